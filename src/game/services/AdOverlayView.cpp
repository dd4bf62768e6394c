#include "game/services/AdOverlayView.h"

#include <cmath>
#include <string>

#include "engine/ads/AdOverlay.h"
#include "engine/core/Scene.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/CanvasScaler.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UiImage.h"

namespace voxelle {

namespace {
Text* Label(SceneObject* o, const std::string& s, int size) {
  auto* t = o->AddComponent<Text>();
  t->text = s;
  t->fontSize = size;
  t->alignment = TextAnchor::MiddleCenter;
  t->raycastTarget = false;
  return t;
}

Button* MakeButton(SceneObject* parent, const char* name, const char* label, Vec2 anchor) {
  SceneObject* o = parent->CreateChild(name);
  o->AddComponent<RectTransform>()->SetFixed(anchor, {300, 120});
  auto* back = o->AddComponent<UiImage>();
  back->color = Rgba(1, 1, 1, 0.2f);
  auto* b = o->AddComponent<Button>();
  b->targetGraphic = Ref<Graphic>(back);
  SceneObject* text = o->CreateChild("Label");
  text->AddComponent<RectTransform>()->SetStretch();
  Label(text, label, 48);
  return b;
}
}  // namespace

AdOverlayView* AdOverlayView::Install(Scene& scene, std::vector<AdOverlay*> overlays) {
  SceneObject* root = scene.CreateObject("AdOverlay");
  root->AddComponent<Canvas>()->sortingOrder = 1000;  // above the game's own overlays
  root->AddComponent<CanvasScaler>()->referenceResolution = {1080, 1920};
  auto* view = root->AddComponent<AdOverlayView>();
  view->overlays = std::move(overlays);
  view->screen = root->CreateChild("Screen");
  view->screen->AddComponent<RectTransform>()->SetStretch();
  auto* dark = view->screen->AddComponent<UiImage>();
  dark->color = Rgba(0.05f, 0.06f, 0.1f, 0.96f);
  dark->raycastTarget = true;  // the game under the advert takes no touch
  SceneObject* title = view->screen->CreateChild("Title");
  title->AddComponent<RectTransform>()->SetFixed({0.5f, 0.6f}, {900, 200});
  Label(title, "Advert", 96);
  SceneObject* count = view->screen->CreateChild("Countdown");
  count->AddComponent<RectTransform>()->SetFixed({0.5f, 0.45f}, {900, 120});
  view->countdown = Label(count, "", 56);
  view->skip = MakeButton(view->screen, "Skip", "Skip", {0.85f, 0.93f});
  view->close = MakeButton(view->screen, "Close", "Close", {0.85f, 0.93f});
  view->skip->onClick += Delegate<>([view] {
    if (AdOverlay* o = view->Shown()) o->Skip();
  });
  view->close->onClick += Delegate<>([view] {
    if (AdOverlay* o = view->Shown()) o->Close();
  });
  view->screen->SetActive(false);
  return view;
}

AdOverlay* AdOverlayView::Shown() const {
  for (AdOverlay* o : overlays)
    if (o && o->visible()) return o;
  return nullptr;
}

void AdOverlayView::Update() {
  AdOverlay* o = Shown();
  if (screen) screen->SetActive(o != nullptr);
  if (o == nullptr) return;
  if (skip) skip->gameObject().SetActive(o->playing());
  if (close) close->gameObject().SetActive(o->closable());
  if (countdown)
    countdown->text = o->playing() ? "Reward in " + std::to_string(int(std::ceil(o->remaining()))) + " s"
                                   : "Reward earned";
}

}  // namespace voxelle
