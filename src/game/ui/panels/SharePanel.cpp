/*
 * Puts the screenshot feature into screens that already exist: a capture button in the level, a
 * share panel, and small previews on the result screens. Preview adds each picture to
 * share.images, so one capture can be shown in all of them. The screens held by `ui` must be built
 * first, since a null one is simply skipped. Buttons keep a reference to `share`, which therefore
 * has to outlive them, and a second Build would add everything again.
 */
#include "game/ui/panels/SharePanel.h"

#include "engine/core/SceneObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/IconFactory.h"
#include "engine/widgets/UiImage.h"
#include "game/services/SnapshotShare.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiKit.h"

namespace voxelle {

using namespace uikit;

namespace {

// A square preview of the last capture on `parent`; a tap on it shares it.
SceneObject* Preview(SceneObject* parent, const char* name, Vec2 anchor, float side, Vec2 pos, SnapshotShare& share,
                     Side captionSide) {
  // The frame is 24 larger than the picture and the shot is inset by 12 on each side, so the shot
  // comes out at exactly `side`: 560 gives a frame of 584 with a white rim.
  SceneObject* frame = Node(parent, name, anchor, {side + 24, side + 24}, pos);
  Picture(frame, IconFactory::RoundedRect(int(side / 4), int(side / 4), 8), Rgba::White(), true);
  UiImage* shot = Picture(Stretch(frame, "Shot", 12), nullptr, Rgba::White());
  auto* tap = frame->AddComponent<Button>();
  // The frame, not the shot, is the button's graphic, so the rim belongs to the button too.
  tap->targetGraphic = Ref<Graphic>(frame->GetComponent<UiImage>());
  tap->onClick += Delegate<>([&share] { share.Share(); });
  CaptionOnFirstUse(*tap, "Share", captionSide);
  // The share panel's shot is always first in the list; the places after it depend on which result
  // screens exist.
  share.images.push_back(shot);
  return frame;
}

}  // namespace

void SharePanel::Build(SceneObject& canvasRoot, UIManager& ui, SnapshotShare& share) {
  if (ui.inGame) {
    Button* capture = MakeButton(ui.inGame, "Capture", "", {1, 1}, {130, 130}, {-110, -440},
                                 Rgba(0.16f, 0.18f, 0.25f, 0.85f), [&share] { share.CaptureInGame(); },
                                 IconFactory::Share(64));
    CaptionOnFirstUse(*capture, "Share", Side::Left);
  }

  // The in-level share panel; its first child is the card the capture pulses.
  SceneObject* panel = Stretch(&canvasRoot, "SharePanel");
  Picture(panel, nullptr, kDim, true);
  SceneObject* card = Node(panel, "Card", {0.5f, 0.5f}, {820, 1040});
  Picture(card, IconFactory::RoundedRect(205, 260, 12), kCard, true);
  Label(Node(card, "Title", {0.5f, 1}, {740, 120}, {0, -90}), "Share", 80, TextAnchor::MiddleCenter, kGold);
  Preview(card, "Preview", {0.5f, 1}, 560, {0, -460}, share, Side::Below);
  MakeLabelledButton(card, "Share", "Share", {0.5f, 0}, {340, 140}, {-185, 120}, kGreen, [&share] { share.Share(); },
                     IconFactory::Share(64));
  MakeButton(card, "Close", "Close", {0.5f, 0}, {340, 140}, {185, 120}, kGrey, [&share] { share.BackShareInGame(); });
  panel->SetActive(false);
  // The service gets the whole panel, dimming included, to show and hide as one.
  share.captureInGame = panel;

  // Above the result cards: the capture a win or a loss took, shown by their screens.
  if (ui.winTable) share.captureMain = Preview(ui.winTable, "Capture", {0.5f, 1}, 220, {0, -190}, share, Side::Right);
  // Unlike the win screen's preview, this frame is not kept in `share`; the service knows only the
  // shot inside it.
  if (ui.gameOverTable) Preview(ui.gameOverTable, "Capture", {0.5f, 1}, 220, {0, -270}, share, Side::Right);
}

}  // namespace voxelle
