#pragma once
#include "engine/math/Vec3.h"

namespace voxelle {

// Where origin + t·direction crosses the front face of triangle (a, b, c),
// for 0 ≤ t ≤ maxT. The front face is the side its normal Cross(b - a, c - a)
// points to; a ray reaching the back face passes through, as the platform's
// mesh colliders let rays leave a closed mesh they start in. `direction`
// need not be unit length: t is measured in multiples of it.
bool RaycastTriangleFront(Vec3 origin, Vec3 direction, Vec3 a, Vec3 b, Vec3 c, float maxT, float& t);

}  // namespace voxelle
