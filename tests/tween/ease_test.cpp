#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace voxelle {
namespace {

constexpr Ease kAll[] = {Ease::Linear,    Ease::InQuad,   Ease::OutQuad,    Ease::InOutQuad,
                         Ease::InCubic,   Ease::OutCubic, Ease::InOutCubic, Ease::InBack,
                         Ease::OutBack,   Ease::InOutBack};

TEST(Ease, EveryCurveRunsFromStartToEndAndKeepsItsName) {
  for (Ease e : kAll) {
    SCOPED_TRACE(std::string(Easing::Name(e)));
    EXPECT_FLOAT_EQ(Easing::Evaluate(e, 0.f), 0.f);
    EXPECT_NEAR(Easing::Evaluate(e, 1.f), 1.f, 1e-6f);
    // Outside the run the ends hold.
    EXPECT_FLOAT_EQ(Easing::Evaluate(e, -0.5f), Easing::Evaluate(e, 0.f));
    EXPECT_FLOAT_EQ(Easing::Evaluate(e, 2.f), Easing::Evaluate(e, 1.f));
    EXPECT_EQ(Easing::FromName(Easing::Name(e)), e);
  }
}

TEST(Ease, CurvesHaveTheirShapes) {
  struct Case {
    Ease ease;
    float t, expected;
  } cases[] = {
      {Ease::Linear, 0.3f, 0.3f},       {Ease::InQuad, 0.5f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.5f, 0.5f},   {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},    {Ease::OutCubic, 0.5f, 0.875f},  {Ease::InOutCubic, 0.25f, 0.0625f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(Easing::Name(c.ease)) + " at " + std::to_string(c.t));
    EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-6f);
  }
  // Back curves pull back before leaving and overshoot before settling.
  EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.2f), 0.f);
  EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.8f), 1.f);
  EXPECT_LT(Easing::Evaluate(Ease::InOutBack, 0.1f), 0.f);
  EXPECT_GT(Easing::Evaluate(Ease::InOutBack, 0.9f), 1.f);
}

TEST(Ease, NamesAsDesignersWriteThem) {
  EXPECT_EQ(Easing::FromName("easeInOutQuad"), Ease::InOutQuad);
  EXPECT_EQ(Easing::FromName("linear"), Ease::Linear);
  EXPECT_FALSE(Easing::FromName("easeinoutquad"));
  EXPECT_FALSE(Easing::FromName("bounce"));
  EXPECT_EQ(Easing::LoopFromName("pingPong"), LoopType::PingPong);
  EXPECT_EQ(Easing::LoopFromName("loop"), LoopType::Loop);
  EXPECT_EQ(Easing::LoopFromName("none"), LoopType::Once);
  EXPECT_EQ(Easing::LoopFromName("once"), LoopType::Once);
  EXPECT_FALSE(Easing::LoopFromName("pingpong"));
}

}  // namespace
}  // namespace voxelle
