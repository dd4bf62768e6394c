#pragma once

namespace voxelle {

// Whether a ray cast sees trigger colliders. Ray casts see them unless told
// otherwise, as the platform's do.
enum class TriggerMode {
  Collide,  // triggers are hit like any collider
  Ignore,   // rays pass through triggers
};

}  // namespace voxelle
