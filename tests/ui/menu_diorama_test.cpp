// The main menu's rolling cube: each tip carries it one cell along the
// island's rim over the edge it pivots on, never through the ground.
#include <gtest/gtest.h>

#include <cmath>

#include "game/ui/MenuDiorama.h"

using namespace voxelle;

TEST(MenuDiorama, EachTipMovesOneCellAlongTheRimAndStaysAboveTheGround) {
  constexpr float roll = 0.5f, rest = 0.5f;
  Vec3 before = MenuDiorama::CubeCentre(0, roll, rest);
  for (int tip = 0; tip < 16; ++tip) {
    for (float k = 0; k <= 1.f; k += 0.125f) {
      const Vec3 c = MenuDiorama::CubeCentre(float(tip) + k * roll, roll, rest);
      EXPECT_GE(c.y, -1e-4f) << "tip " << tip << " at " << k;
      EXPECT_LE(c.y, std::sqrt(0.5f) - 0.5f + 1e-4f);
    }
    const Vec3 after = MenuDiorama::CubeCentre(float(tip) + roll + 0.01f, roll, rest);
    EXPECT_NEAR((after - before).Magnitude(), 1.f, 1e-3f) << "tip " << tip;
    EXPECT_NEAR(after.y, 0.f, 1e-4f);
    before = after;
  }
  EXPECT_NEAR((before - MenuDiorama::CubeCentre(0, roll, rest)).Magnitude(), 0.f, 1e-3f) << "sixteen tips close the loop";
}
