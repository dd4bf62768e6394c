#pragma once
#include <vector>

#include "engine/math/Vec3.h"

namespace voxelle::bench {

// Where the benchmark blocks stand: a square-ish grid on the ground, with
// every fourth block raised so shadows fall across neighbours.
std::vector<Vec3> BlockPositions(int count);
// A camera pose that sees the whole field at 16:9.
Vec3 FieldCameraPosition(int count);
Vec3 FieldCentre(int count);

}  // namespace voxelle::bench
