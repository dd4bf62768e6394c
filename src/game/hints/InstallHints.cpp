#include "game/hints/InstallHints.h"

#include "engine/core/SceneObject.h"
#include "engine/widgets/IconFactory.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UiImage.h"
#include "game/hints/HintSystem.h"
#include "game/hints/LevelGuides.h"

namespace voxelle {

namespace {
constexpr float kHolderScale = 100.f;  // 0.05 units of bob → 5 canvas units
}

void InstallHints(SceneObject& systems) {
  if (systems.GetComponent<HintSystem>() == nullptr) systems.AddComponent<HintSystem>();
  if (systems.GetComponent<LevelGuides>() == nullptr) systems.AddComponent<LevelGuides>();
}

Text* AddHintCounter(SceneObject& button) {
  button.SetName("ButtonShowHint");
  // A dark badge on the button's corner keeps the count readable on the orange.
  SceneObject* badge = button.CreateChild("HintBadge");
  badge->AddComponent<RectTransform>()->SetFixed({1, 0}, {84, 60}, {-6, 6});
  auto* back = badge->AddComponent<UiImage>();
  back->sprite = IconFactory::RoundedRect(42, 30, 14);
  back->color = Rgba(0.08f, 0.09f, 0.13f, 0.9f);
  back->raycastTarget = false;
  SceneObject* t = button.CreateChild("TextRemainingHint");
  t->AddComponent<RectTransform>()->SetFixed({1, 0}, {84, 60}, {-6, 6});
  auto* text = t->AddComponent<Text>();
  text->fontSize = 44;
  text->alignment = TextAnchor::MiddleCenter;
  text->raycastTarget = false;
  return text;
}

NoticeHint* AddHintNotice(SceneObject& inGame, NoticeHint::ShowMode mode, Vec2 anchor, Vec2 position,
                          IconFactory::Direction pointing) {
  SceneObject* holder = inGame.CreateChild("HintNoticeHolder");
  holder->AddComponent<RectTransform>()->SetFixed(anchor, {1, 1}, position);
  holder->transform().SetLocalScale({kHolderScale, kHolderScale, 1});
  SceneObject* n = holder->CreateChild("NoticeHint");
  n->AddComponent<RectTransform>()->SetFixed({0.5f, 0.5f}, {1.2f, 1.2f});
  auto* image = n->AddComponent<UiImage>();
  image->sprite = IconFactory::Arrow(64, pointing);
  image->color = Rgba(1.f, 0.82f, 0.25f, 1.f);
  image->raycastTarget = false;
  auto* notice = n->AddComponent<NoticeHint>();
  notice->showMode = mode;
  return notice;
}

}  // namespace voxelle
