/*
 * Builds the compass strip and the two turn buttons, then connects them to the scene's
 * CameraRotation. Compass and TurnButton make only the look and an EventTrigger each; what a drag
 * or a press does is bound in Build through CameraRig. The rotation is looked up once, so it must
 * be in the scene before this runs, or the control shows but turns nothing. The control is
 * returned without being hidden, which is left to the caller.
 */
#include "game/ui/panels/RotationControl.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Api.h"
#include "engine/core/Scene.h"
#include "engine/widgets/EventTrigger.h"
#include "engine/widgets/IconFactory.h"
#include "engine/widgets/UiImage.h"
#include "game/camera/CameraRig.h"
#include "game/camera/CameraRotation.h"
#include "game/camera/CompassPointer.h"
#include "game/ui/UiKit.h"

namespace voxelle {

using namespace uikit;

namespace {

constexpr float kStrip = 640;  // the compass: a full turn across it

// The strip with its ticks; returns the pointer that shows the heading.
SceneObject* Compass(SceneObject* control, EventTrigger*& handle) {
  // The extra 60 units put 30 beyond each outermost tick. At 700 wide in the middle of a 1000-wide
  // control, the strip runs from 150 to 850 and clears the turn buttons, which end at 140 and
  // begin at 860.
  SceneObject* compass = Node(control, "Compass", {0.5f, 0.5f}, {kStrip + 60, 110});
  UiImage* back = Picture(compass, IconFactory::RoundedRect(175, 28, 14), Rgba(0.08f, 0.09f, 0.13f, 0.55f), true);
  handle = compass->AddComponent<EventTrigger>();
  handle->targetGraphic = Ref<Graphic>(back);
  // Ticks every eighth of a turn, the quarter turns taller.
  for (int i = -4; i <= 4; ++i) {
    // Ticks stand 640 / 8 = 80 units apart, from -320 to 320. Even steps are the quarter turns; an
    // odd negative such as -3 leaves -1, not 0, so it stays short. The two end ticks mark the same
    // heading, a full turn apart.
    const bool quarter = i % 2 == 0;
    Picture(Node(compass, "Tick", {0.5f, 0.5f}, {quarter ? 8.f : 5.f, quarter ? 50.f : 28.f}, {kStrip / 8 * float(i), 0}),
            nullptr, Rgba(1, 1, 1, quarter ? 0.55f : 0.3f));
  }
  SceneObject* pointer = Node(compass, "CompassPointer", {0.5f, 0.5f}, {34, 96});
  Picture(pointer, IconFactory::RoundedRect(17, 48, 8), kGold);
  Picture(Node(pointer, "Arrow", {0.5f, 1}, {44, 44}, {0, 18}), IconFactory::Arrow(48, IconFactory::Direction::Down), kGold);
  return pointer;
}

// A round button with an arrow on it. It has no action of its own: the returned trigger stays idle
// until it is bound.
EventTrigger* TurnButton(SceneObject* control, const char* name, Vec2 anchor, Vec2 pos, IconFactory::Direction d) {
  SceneObject* o = Node(control, name, anchor, {130, 130}, pos);
  UiImage* b = Picture(o, IconFactory::Circle(96), Rgba(0.16f, 0.18f, 0.25f, 0.85f), true);
  Picture(Node(o, "Icon", {0.5f, 0.5f}, {70, 70}), IconFactory::Arrow(64, d), Rgba::White());
  auto* trigger = o->AddComponent<EventTrigger>();
  trigger->targetGraphic = Ref<Graphic>(b);
  return trigger;
}

}  // namespace

SceneObject* RotationControl::Build(SceneObject* root) {
  SceneObject* control = Node(root, "RotationCamera", {0.5f, 0}, {1000, 150}, {0, 120});
  EventTrigger* handle = nullptr;
  SceneObject* pointer = Compass(control, handle);
  EventTrigger* left = TurnButton(control, "RotateLeft", {0, 0.5f}, {75, 0}, IconFactory::Direction::Left);
  EventTrigger* right = TurnButton(control, "RotateRight", {1, 0.5f}, {-75, 0}, IconFactory::Direction::Right);

  if (CameraRotation* rotation = CurrentScene().FindObjectOfType<CameraRotation>(true)) {
    // The rotation gets the same length the ticks were laid out with, so a new kStrip changes both
    // together and the pointer still agrees with the ticks.
    rotation->limit = kStrip;
    CameraRig::BindRotationHandle(*rotation, *handle, pointer);
    // The left button turns the view as a drag to the left does.
    CameraRig::BindRotationButton(*rotation, *left, pointer, 1);
    CameraRig::BindRotationButton(*rotation, *right, pointer, -1);
    // Added only when there is a rotation to follow; otherwise the pointer rests in the middle.
    pointer->AddComponent<CompassPointer>()->rotation = rotation;
  }
  return control;
}

}  // namespace voxelle
