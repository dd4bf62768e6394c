#include "game/ui/ButtonPress.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Api.h"
#include "engine/core/SceneObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/IconFactory.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/UiImage.h"

namespace voxelle {

namespace {
// Down at once (a press must feel immediate), up on a lively spring.
constexpr float kPressRate = 40;      // per second, toward flat
constexpr float kStiffness = 900;     // per second squared
constexpr float kDamping = 24;        // per second: overshoots about a quarter, settles in a third of a second
constexpr float kRest = 0.001f;
}  // namespace

std::shared_ptr<Texture2D>& ButtonPress::Face(float step) {
  auto& sprite = faces_[std::size_t((step + 0.25f) * 4 + 0.5f)];
  if (!sprite) sprite = IconFactory::RaisedButton(width, height, corner, step);
  return sprite;
}

void ButtonPress::Start() {
  for (int quarter = -1; quarter <= 4; ++quarter) Face(float(quarter) / 4);
}

void ButtonPress::LateUpdate() {
  const auto* button = GetComponent<Button>();
  const float dt = std::min(DeltaTime(), 0.05f);
  if (button != nullptr && button->isPressed() && button->IsInteractable()) {
    depth_ += (1 - depth_) * std::min(1.f, dt * kPressRate);
    velocity_ = 0;
  } else if (std::abs(depth_) > kRest || std::abs(velocity_) > kRest) {
    velocity_ += (-kStiffness * depth_ - kDamping * velocity_) * dt;
    depth_ += velocity_ * dt;
  } else {
    depth_ = velocity_ = 0;
  }
  Show(depth_);
}

void ButtonPress::OnDisable() {
  // A button hidden mid-press comes back raised.
  depth_ = velocity_ = 0;
  Show(0);
}

void ButtonPress::Show(float depth) {
  const float step = std::round(std::clamp(depth, -0.25f, 1.f) * 4) / 4;
  if (step == shown_) return;
  if (auto* face = GetComponent<UiImage>()) face->sprite = Face(step);
  // The label and picture ride on the face: canvas units, as the picture's height is half the button's.
  const float unit = float(height) * 2 * IconFactory::kButtonSinkShare;
  const float dy = -(step - shown_) * unit;
  for (const auto& child : gameObject().children()) {
    if (child->GetComponent<RectTransform>() == nullptr) continue;
    Vec3 p = child->transform().localPosition();
    p.y += dy;
    child->transform().SetLocalPosition(p);
  }
  shown_ = step;
}

}  // namespace voxelle
