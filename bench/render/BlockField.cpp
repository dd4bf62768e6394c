#include "BlockField.h"

#include <cmath>

namespace voxelle::bench {

namespace {
int Side(int count) { return int(std::ceil(std::sqrt(float(count)))); }
}  // namespace

std::vector<Vec3> BlockPositions(int count) {
  std::vector<Vec3> out;
  const int side = Side(count);
  for (int i = 0; i < count; ++i) {
    const int x = i % side, z = i / side;
    out.push_back({float(x) * 1.1f, (i % 4 == 0) ? 1.f : 0.f, float(z) * 1.1f});
  }
  return out;
}

Vec3 FieldCentre(int count) {
  const float half = float(Side(count)) * 1.1f * 0.5f;
  return {half, 0, half};
}

Vec3 FieldCameraPosition(int count) {
  const float s = float(Side(count)) * 1.1f;
  return FieldCentre(count) + Vec3{-0.35f * s, 0.75f * s, -0.7f * s};
}

}  // namespace voxelle::bench
