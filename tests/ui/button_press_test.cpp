#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UiWorld.h"
#include "engine/input/ScriptedInput.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/IconFactory.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/UiImage.h"
#include "game/ui/ButtonPress.h"

using namespace voxelle;
using voxelle::testing::UiWorld;

namespace {

// The main menu's buttons, each built by a different kit call.
const std::vector<std::string> kMenuButtons = {"Main/Play", "ButtonsBottom/Shop", "ButtonsBottom/About"};

Rgba Times(Rgba a, Rgba b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

struct PressedButton {
  Button* button = nullptr;
  ButtonPress* press = nullptr;
  Transform* label = nullptr;
  Vec2 centre;
  float labelRestY = 0;
  int clicks = 0;
};

class ButtonPressLook : public ::testing::Test {
 protected:
  void SetUp() override {
    u.m().SetUIInGame(false);
    u.m().ActiveMain(true);
    u.Frames(2);
  }

  PressedButton Watch(const std::string& path) {
    PressedButton p;
    p.button = u.ButtonAt(path);
    if (p.button == nullptr) return p;
    p.press = p.button->GetComponent<ButtonPress>();
    p.label = p.button->transform().Find("Label");
    const auto corners = RectTransform::Resolve(p.button->gameObject()).ScreenCorners();
    p.centre = (corners[0] + corners[2]) * 0.5f;
    if (p.label) p.labelRestY = p.label->localPosition().y;
    return p;
  }

  UiWorld u;
  EventSystem events{u.w.app.runtime()};
};

TEST_F(ButtonPressLook, AHeldButtonSinksAndDarkensAndAFingerSlidOffNeitherPressesItNorKeepsItDown) {
  for (const std::string& path : kMenuButtons) {
    SCOPED_TRACE(path);
    PressedButton p = Watch(path);
    ASSERT_NE(p.press, nullptr);
    ASSERT_NE(p.label, nullptr);
    p.button->onClick += Delegate<>([&p] { ++p.clicks; });
    const float sink = float(p.press->height) * 2 * IconFactory::kButtonSinkShare;

    u.w.script.Drag(p.centre, p.centre + Vec2(4, 2), 2, false).Wait(6);
    u.Frames(u.w.script.framesLeft());
    EXPECT_FLOAT_EQ(p.press->shownDepth(), 1.f) << "flat on its lip while held";
    EXPECT_NEAR(p.label->localPosition().y, p.labelRestY - sink, 1e-3f) << "the label rides down with the face";
    EXPECT_EQ(p.button->graphic()->drawColor(), Times(p.button->graphic()->color, p.button->pressedColor));

    // Slid well off the button, still held: it comes back up at once.
    u.w.script.Continue(p.centre + Vec2(0, 600), 4).Wait(30);
    u.Frames(u.w.script.framesLeft());
    EXPECT_FALSE(p.button->isPressed());
    EXPECT_FLOAT_EQ(p.press->shownDepth(), 0.f);
    EXPECT_NEAR(p.label->localPosition().y, p.labelRestY, 1e-3f);
    EXPECT_EQ(p.button->graphic()->drawColor(), p.button->graphic()->color);

    u.w.script.Release();
    u.Frames(u.w.script.framesLeft() + 2);
    EXPECT_EQ(p.clicks, 0) << "lifted away from the button";
    EXPECT_TRUE(UiWorld::Shown(u.m().main)) << "the menu is still there";
  }
}

TEST_F(ButtonPressLook, ATapPressesTheButtonAndItSpringsBackPastItsRestThenSettles) {
  for (const std::string& path : kMenuButtons) {
    SCOPED_TRACE(path);
    PressedButton p = Watch(path);
    ASSERT_NE(p.press, nullptr);
    p.button->onClick += Delegate<>([&p] { ++p.clicks; });
    u.w.script.Hold(p.centre, 4);
    u.Frames(u.w.script.framesLeft());
    EXPECT_EQ(p.clicks, 1);
    float lowest = 0;
    for (int frame = 0; frame < 40; ++frame) {
      u.Frames(1);
      lowest = std::min(lowest, p.press->depth());
    }
    EXPECT_LT(lowest, -0.1f) << "a spring, not a slide";
    EXPECT_FLOAT_EQ(p.press->depth(), 0.f) << "settled";
    EXPECT_FLOAT_EQ(p.press->shownDepth(), 0.f);
    if (p.label) {
      EXPECT_NEAR(p.label->localPosition().y, p.labelRestY, 1e-3f);
    }
    // Back to the menu for the next button.
    u.Frames(80);
    u.m().SetUIInGame(false);
    u.m().ActiveMain(true);
    u.Frames(80);
  }
}

TEST_F(ButtonPressLook, EveryFaceOfAPressIsPaintedAheadAndIsTheFaceOfItsStep) {
  // Between frames the painter's worker paints the pictures made so far;
  // a face first made at the press would be painted on the main thread.
  Texture2D::PaintDeferred();
  for (const std::string& path : kMenuButtons) {
    SCOPED_TRACE(path);
    PressedButton p = Watch(path);
    ASSERT_NE(p.press, nullptr);
    auto* face = p.button->GetComponent<UiImage>();
    ASSERT_NE(face, nullptr);
    std::vector<float> steps;
    u.w.script.Hold(p.centre, 4);
    for (int frame = 0; frame < 50; ++frame) {
      u.Frames(1);
      const float step = p.press->shownDepth();
      if (std::find(steps.begin(), steps.end(), step) != steps.end()) continue;
      steps.push_back(step);
      SCOPED_TRACE(step);
      ASSERT_NE(face->sprite, nullptr);
      EXPECT_TRUE(face->sprite->painted()) << "made only when first shown";
      const auto expected = IconFactory::RaisedButton(p.press->width, p.press->height, p.press->corner, step);
      EXPECT_TRUE(face->sprite->pixels() == expected->pixels()) << "not the face of its step";
    }
    EXPECT_GE(steps.size(), 4u) << "the press went down and sprang back through its steps";
    u.Frames(80);
    u.m().SetUIInGame(false);
    u.m().ActiveMain(true);
    u.Frames(80);
  }
}

}  // namespace
