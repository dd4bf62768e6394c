#pragma once

namespace voxelle {

// The drawable area in pixels and its density. The window backend keeps it
// current; headless runs use a portrait phone.
struct Screen {
  int width = 540;
  int height = 960;
  float dpi = 160.f;  // a sensible value when the display reports none
};

}  // namespace voxelle
