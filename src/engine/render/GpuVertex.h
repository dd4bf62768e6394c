#pragma once

namespace voxelle {

// The interleaved vertex every mesh draw reads.
struct GpuVertex {
  float position[3];
  float normal[3];
  float color[4];
  float uv[2];
};

// Per-instance data of an instanced draw: model matrix columns, then tint.
struct GpuInstance {
  float model[16];
  float tint[4];
};

}  // namespace voxelle
