#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"

using namespace voxelle;

TEST(Random, TheSameSeedGivesTheSameGame) {
  Random a(7), b(7), c(8);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const int x = a.Range(0, 1000);
    EXPECT_EQ(x, b.Range(0, 1000));
    differs |= x != c.Range(0, 1000);
  }
  EXPECT_TRUE(differs);
}

TEST(Random, RangesStayInsideAndCoverTheirValues) {
  Random r(1);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = r.Range(3, 11);  // 3 … 10
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 11);
    seen.insert(v);
    const float f = r.Range(3.f, 10.f);
    ASSERT_GE(f, 3.f);
    ASSERT_LE(f, 10.f);
  }
  EXPECT_EQ(seen.size(), 8u);
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(-4, -3), -4);
}
