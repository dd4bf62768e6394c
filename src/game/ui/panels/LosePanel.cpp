/*
 * Builds the game-over card and leaves it switched off until something shows its panel. Each
 * button looks its service up when pressed: revive and replay go to the game flow, the video to
 * the adverts, the menu to the screen flow. A press does nothing while that service is null. The
 * caller gets pointers to the panel and the video button alone.
 */
#include "game/ui/panels/LosePanel.h"

#include "engine/core/SceneObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/IconFactory.h"
#include "engine/widgets/Text.h"
#include "game/services/RewardedAds.h"
#include "game/ui/SaveMe.h"
#include "game/ui/UiKit.h"
#include "game/ui/panels/PanelActions.h"

namespace voxelle {

using namespace uikit;
using panels::Game;
using panels::Ui;

LosePanel LosePanel::Build(SceneObject* root) {
  LosePanel out;
  SceneObject* p = Panel(root, "GameOverTable");
  SceneObject* card = Card(p, "Card", {900, 1050});
  Label(Node(card, "Title", {0.5f, 1}, {820, 160}, {0, -120}), "Game Over", 100, TextAnchor::MiddleCenter, kRed);
  Button* revive = MakeButton(card, "Revive", "", {0.5f, 0.5f}, {620, 170}, {0, 150}, kGreen, [] {
    if (Game()) Game()->SaveMeOfCoin();
  });
  // The button's own caption is empty, so the heart, the word and the count are separate children.
  // All three sit 8 units up and must move together to stay level.
  Picture(Node(&revive->gameObject(), "Heart", {0, 0.5f}, {84, 84}, {94, 8}), IconFactory::Heart(64), Rgba::White());
  Label(Node(&revive->gameObject(), "Label", {0.5f, 0.5f}, {300, 120}, {10, 8}), "Revive", 64);
  auto* counter = revive->gameObject().AddComponent<SaveMe>();
  counter->saveMe = Label(Node(&revive->gameObject(), "Count", {1, 0.5f}, {120, 120}, {-80, 8}), "0", 60);
  MakeLabelledButton(card, "Replay", "Replay", {0.5f, 0.5f}, {620, 170}, {0, -50}, kBlue, [] {
    if (Game()) Game()->RePlay();
  }, IconFactory::Replay(64));
  out.videoButton = MakeLabelledButton(card, "Video", "Watch a video", {0.5f, 0.5f}, {620, 140}, {0, -235}, kOrange, [] {
    if (RewardedAds::instance) RewardedAds::instance->SaveMe();
  }, IconFactory::Play(64));
  MakeLabelledButton(card, "Home", "Menu", {0.5f, 0}, {420, 140}, {0, 120}, kGrey, [] {
    if (Ui()) Ui()->Exit(true);
  }, IconFactory::Arrow(64, IconFactory::Direction::Left));
  p->SetActive(false);
  out.panel = p;
  return out;
}

}  // namespace voxelle
