/*
 * Switches a set of nodes between the placement they had when added and an alternate one. Add
 * records both, and Apply, run on enable and on every late update, moves the nodes only when the
 * condition's answer differs from the state last applied.
 */
#include "game/ui/AlternateLayout.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/UiImage.h"

namespace voxelle {

bool AlternateLayout::IsLandscape() {
  // From 4:3 on: a wide layout on a near-square window runs off its right
  // edge, where the portrait one, scaled by height, still fits.
  const Screen& s = Runtime::Current().screen();
  // Multiplied out to avoid a division: 1024x768 gives 3072 on both sides and counts as landscape,
  // 1000x768 gives 3000 and does not.
  return s.width * 3 >= s.height * 4;
}

void AlternateLayout::Add(SceneObject* node, Placement other, std::shared_ptr<Texture2D> otherSprite) {
  const auto* rect = node->GetComponent<RectTransform>();
  if (rect == nullptr) return;
  Entry e;
  e.node = node;
  e.built = {rect->anchorMin, rect->sizeDelta, rect->anchoredPosition()};
  e.other = other;
  if (otherSprite) {
    if (const auto* image = node->GetComponent<UiImage>()) e.builtSprite = image->sprite;
    e.otherSprite = std::move(otherSprite);
  }
  entries_.push_back(std::move(e));
  state_ = State::Unknown;  // the next Apply places it
}

void AlternateLayout::RemapReferences(const CloneMap& map) {
  // Points a clone's entries at its own nodes, or Apply would move those of the original.
  for (Entry& e : entries_) map.Remap(e.node);
}

void AlternateLayout::Apply() {
  const State want = when && when() ? State::Alternate : State::Built;
  if (want == state_) return;
  state_ = want;
  const bool other = want == State::Alternate;
  for (const Entry& e : entries_) {
    SceneObject* node = e.node.get();
    // A node destroyed since it was added is skipped.
    if (node == nullptr) continue;
    const Placement& p = other ? e.other : e.built;
    if (auto* rect = node->GetComponent<RectTransform>()) rect->SetFixed(p.anchor, p.size, p.pos);
    if (e.otherSprite)
      if (auto* image = node->GetComponent<UiImage>()) image->sprite = other ? e.otherSprite : e.builtSprite;
  }
}

}  // namespace voxelle
