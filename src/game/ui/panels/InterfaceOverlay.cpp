#include "game/ui/panels/InterfaceOverlay.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Scene.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/CanvasScaler.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UiImage.h"
#include "game/services/Debugger.h"
#include "game/ui/CustomScaleUI.h"
#include "game/ui/FPSDisplay.h"
#include "game/ui/UiKit.h"

namespace voxelle {

using namespace uikit;

namespace {

// The on-screen log lives on the top canvas, small and out of the way, and
// shows only when asked for.
void PlaceDebugger(Scene& scene, SceneObject* overlay, bool shown) {
  Debugger* debugger = nullptr;
  for (Debugger* d : scene.FindObjectsOfType<Debugger>(true))
    if (d->GetComponent<Text>()) debugger = d;
  if (debugger == nullptr) return;
  debugger->EnableUI = shown;
  SceneObject& o = debugger->gameObject();
  o.SetParent(overlay, false);
  auto* rt = o.GetComponent<RectTransform>();
  if (rt == nullptr) rt = o.AddComponent<RectTransform>();
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 0.16f};
  rt->sizeDelta = {-40, 0};
  if (auto* text = o.GetComponent<Text>()) {
    text->fontSize = 30;
    text->alignment = TextAnchor::LowerLeft;
    text->color = Rgba(1, 1, 1, 0.7f);
    text->raycastTarget = false;
  }
}

}  // namespace

InterfaceOverlay InterfaceOverlay::Build(Scene& scene, bool debugOverlays) {
  InterfaceOverlay out;
  SceneObject* overlay = scene.CreateObject("Overlay");
  out.root = overlay;
  out.canvas = overlay->AddComponent<Canvas>();
  out.canvas->sortingOrder = 100;
  overlay->AddComponent<CanvasScaler>()->referenceResolution = {1080, 1920};
  overlay->AddComponent<CustomScaleUI>();
  PlaceDebugger(scene, overlay, debugOverlays);
  SceneObject* fade = Stretch(overlay, "Fade");
  out.fade = Picture(fade, nullptr, Rgba(0, 0, 0, 0));
  fade->SetActive(false);
  // Kept when hidden: having it in the scene is what holds the game at 60 frames a second.
  overlay->AddComponent<FPSDisplay>()->SetEnabled(debugOverlays);
  return out;
}

}  // namespace voxelle
