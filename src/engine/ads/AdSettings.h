#pragma once

namespace voxelle {

// How a stand-in advert network behaves; tests and developers choose.
enum class AdFill {
  Fills,        // a video arrives after the load delay
  NeverLoads,   // loading never finishes
  FailsToLoad,  // loading ends with "failed to load"
};

// How a shown video ends when the viewer does not press anything.
enum class AdOutcome {
  Finished,  // watched to the end, then closed
  Skipped,   // the skip control is pressed
  Failed,    // the video cannot be shown
};

}  // namespace voxelle
