#include "game/ui/panels/TutorialOverlays.h"

#include <functional>
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/widgets/IconFactory.h"
#include "engine/widgets/RectTransform.h"
#include "game/hints/GuideMotion.h"
#include "game/hints/Guideline.h"
#include "game/hints/Guides.h"
#include "game/hints/InstallHints.h"
#include "game/hints/LevelGuides.h"
#include "game/ui/AlternateLayout.h"
#include "game/ui/GamePictures.h"
#include "game/ui/UiKit.h"

namespace voxelle {

using namespace uikit;

namespace {

// The level whose start points the player at the camera-lock button.
constexpr const char* kEyeNoticeLevel = "W1L2";

// One tutorial overlay: a caption over the bottom of the screen (at the
// left on a wide one, where a level framed low would put the cube under
// it), and what `act` adds to show the gesture. Overlays take no taps.
std::shared_ptr<Template> GuideOverlay(const std::string& name, Guideline::OffWhen mode, const std::string& caption,
                                       const std::function<void(SceneObject&)>& act) {
  auto tpl = std::make_shared<Template>(name);
  SceneObject& root = tpl->root();
  root.AddComponent<RectTransform>()->SetStretch();
  SceneObject* band = Node(&root, "Caption", {0.5f, 0}, {900, 110}, {0, 430});
  Picture(band, IconFactory::RoundedRect(225, 28, 14), Rgba(0.06f, 0.07f, 0.11f, 0.7f));
  FittedLabel(Stretch(band, "Text", 14), caption, 50);
  root.AddComponent<AlternateLayout>()->Add(band, {{0.17f, 0.5f}, {900, 110}, {}});
  act(root);
  root.AddComponent<Guideline>()->Mode = mode;
  return tpl;
}

// A hand whose fingertip strokes from `from` to `to` (canvas units from `anchor`).
void Hand(SceneObject& root, Vec2 anchor, Vec2 from, Vec2 to, bool onTarget) {
  constexpr float kSize = 220, kTip = kSize * 0.38f;  // the fingertip above the picture's centre
  SceneObject* hand = Node(&root, "Hand", anchor, {kSize, kSize});
  SceneObject* touch = Node(hand, "Touch", {0.5f, 0.88f}, {110, 110});
  Picture(touch, GamePictures::Touch(96), Rgba(1, 1, 1, 0.8f));
  Picture(hand, GamePictures::Hand(256), Rgba::White());
  auto* m = hand->AddComponent<GuideMotion>();
  m->from = from - Vec2{0, kTip};
  m->to = to - Vec2{0, kTip};
  m->touch = touch;
  m->followTarget = onTarget;
}

// A fingertip alone, for the two-finger gestures.
void Fingertip(SceneObject& root, const char* name, Vec2 from, Vec2 to) {
  SceneObject* holder = Node(&root, name, {0.5f, 0.5f}, {120, 120});
  SceneObject* dot = Stretch(holder, "Touch");
  Picture(dot, GamePictures::Touch(96), Rgba::White());
  auto* m = holder->AddComponent<GuideMotion>();
  m->from = from;
  m->to = to;
  m->touch = dot;
}

// A bobbing arrow over the switch to roll onto.
// A gold arrow bobbing over the guide's target (a switch, the exit, the water).
void SwitchArrow(SceneObject& r) {
  SceneObject* arrow = Node(&r, "Arrow", {0.5f, 0.5f}, {110, 110});
  Picture(arrow, IconFactory::Arrow(64, IconFactory::Direction::Down), kGold);
  auto* m = arrow->AddComponent<GuideMotion>();
  m->from = {0, 170};
  m->to = {0, 110};
  m->period = 1.f;
  m->followTarget = true;
}

}  // namespace

void TutorialOverlays::BuildNotices(SceneObject& inGame) {
  AddHintNotice(inGame, NoticeHint::ShowMode::ShowByReplay, {1, 1}, {-110, -275}, IconFactory::Direction::Up);
  NoticeHint* eye = AddHintNotice(inGame, NoticeHint::ShowMode::ShowOnce, {0, 1}, {255, -275}, IconFactory::Direction::Left);
  eye->transform().parent()->gameObject().SetName("EyeNoticeHolder");
  eye->showOnceAtLevel = kEyeNoticeLevel;
  eye->showOnceAfterDuration = 2;
  eye->isWaitForCameraControl = true;
}

// Guides scales what it shows by ten; its own node undoes that.
void TutorialOverlays::BuildGuides(SceneObject& inGame) {
  SceneObject* host = Stretch(&inGame, "Guides");
  host->transform().SetLocalScale({0.1f, 0.1f, 1});
  auto* guides = host->AddComponent<Guides>();
  using M = Guideline::OffWhen;
  const auto overlay = [](const char* event, M mode, const std::string& caption,
                          const std::function<void(SceneObject&)>& act) {
    const std::string name = LevelGuides::EventName(event);
    return GuideEvent{name, GuideOverlay(name, mode, caption, act)};
  };
  guides->events = {
      overlay("swipe", M::Swipe, "Drag up to roll the cube away",
              [](SceneObject& r) { Hand(r, {0.5f, 0.5f}, {0, -150}, {0, 110}, true); }),
      overlay("rotate", M::Rotate, "Drag the compass to turn the level",
              [](SceneObject& r) { Hand(r, {0.5f, 0}, {180, 120}, {-180, 120}, false); }),
      overlay("pan", M::Pan, "Two fingers move the view (right mouse drag)",
              [](SceneObject& r) {
                Fingertip(r, "FingerA", {-80, -160}, {-80, 160});
                Fingertip(r, "FingerB", {80, -160}, {80, 160});
              }),
      overlay("pinch", M::Pinch, "Spread two fingers to zoom (mouse wheel)",
              [](SceneObject& r) {
                Fingertip(r, "FingerA", {-50, -50}, {-210, -210});
                Fingertip(r, "FingerB", {50, 50}, {210, 210});
              }),
      overlay("switch", M::Trigger, "Roll onto the switch", SwitchArrow),
      // Pointers that go with the next roll: the exit to aim for, the water to keep out of.
      overlay("goal", M::Swipe, "Roll onto the glowing block to win", SwitchArrow),
      overlay("water", M::Swipe, "Blue water sinks the cube: keep to the blocks", SwitchArrow),
  };
}

}  // namespace voxelle
