/*
 * Adds late widgets to screens that are already built, and hands some of them to the services that
 * work with them. BuildAll runs the other three, finding each card by the child name "Card" and
 * skipping a screen or card that is absent. Run it after the screens, the advert service and the
 * step counter exist: the links to them are made once, during the build, and a missing one is not
 * tried again.
 */
#include "game/ui/panels/OfferButtons.h"

#include "engine/core/Api.h"
#include "engine/core/SceneObject.h"
#include "engine/store/AppPlatform.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/IconFactory.h"
#include "engine/widgets/Text.h"
#include "game/player/CountStep.h"
#include "game/services/MailFeedback.h"
#include "game/services/RewardedAds.h"
#include "game/shop/CoinTable.h"
#include "game/shop/Purchaser.h"
#include "game/ui/UIManager.h"
#include "game/ui/AlternateLayout.h"
#include "game/ui/UiKit.h"
#include "game/ui/panels/AboutPanel.h"

namespace voxelle {

using namespace uikit;

void OfferButtons::BuildFreeCoins(SceneObject& aboutCard, MailFeedback* feedback) {
  Button* offer = MakeLabelledButton(&aboutCard, "FreeCoins", "Watch a video", {0.5f, 1}, {500, 130}, {-60, -1065},
                                     kOrange, [] {
    // The press looks the service up afresh, so it works even if the service appeared after the
    // build; the `bonus` link below does not.
    if (RewardedAds::instance) RewardedAds::instance->BuyCoin();
  }, IconFactory::Play(64));
  // The badge beside the button, clear of its face: the coins a watched video brings.
  SceneObject* badge = Node(&offer->gameObject(), "Bonus", {1, 0.5f}, {190, 80}, {115, 0});
  Picture(badge, IconFactory::RoundedRect(48, 20, 10), kGreen);
  Picture(Node(badge, "Coin", {0, 0.5f}, {56, 56}, {40, 0}), IconFactory::Coin(64), Rgba::White());
  Label(Node(badge, "Amount", {0.5f, 0.5f}, {110, 70}, {25, 0}), "+" + std::to_string(CoinTable::coinFree), 44);
  // Both services get the same button, one as an object and the other as a Button, so a change
  // either makes to it shows for both.
  if (RewardedAds::instance) RewardedAds::instance->bonus = &offer->gameObject();
  if (feedback) feedback->coinFree = offer;
  // Without the offer (no video to show) the card closes up over its row.
  SceneObject* panel = aboutCard.parent();
  // The layout component goes on the card's parent, so a card without one keeps the offer but
  // never closes up.
  if (panel == nullptr) return;
  auto* layout = panel->AddComponent<AlternateLayout>();
  // The short layout applies only while the button exists and is itself switched off. A destroyed
  // button makes the test false, and the card keeps its full size.
  layout->when = [shown = Ref<SceneObject>(&offer->gameObject())] { return shown && !shown->activeSelf(); };
  // Only the height shrinks, by the one row the offer took.
  const Vec2 shorter{AboutPanel::kCardSize.x, AboutPanel::kCardSize.y - AboutPanel::kOfferRow};
  // The shorter card needs its own background, again at a quarter of its size, or the full card's
  // corners would be squashed.
  layout->Add(&aboutCard, {{0.5f, 0.5f}, shorter, {}}, IconFactory::RoundedRect(int(shorter.x / 4), int(shorter.y / 4), 12));
}

void OfferButtons::BuildRestore(SceneObject& offerCard) {
  Button* restore = MakeButton(&offerCard, "Restore", "Restore", {1, 1}, {230, 90}, {-145, -70}, kGrey, [] {
    // The purchaser is searched for at each press, and without one the press does nothing.
    if (auto* p = FindObjectOfType<Purchaser>()) p->RestorePurchases();
  });
  // Only the Apple stores restore purchases; elsewhere the button would do nothing.
  restore->gameObject().SetActive(AppPlatform::IsApple(AppPlatform::Current()));
}

void OfferButtons::BuildStepCounter(SceneObject& inGame) {
  auto* counter = FindObjectOfType<CountStep>(true);
  // With nothing counting steps there is no pill at all, rather than one stuck at a number.
  if (counter == nullptr) return;
  SceneObject* pill = Node(&inGame, "Steps", {0.5f, 1}, {300, 90}, {0, -235});
  Picture(pill, IconFactory::RoundedRect(75, 22, 11), Rgba(0, 0, 0, 0.45f));
  Label(Node(pill, "Caption", {0, 0.5f}, {150, 80}, {85, 0}), "Steps", 44, TextAnchor::MiddleCenter, Rgba(1, 1, 1, 0.75f));
  // The label opens on the present count, not on zero, and is then handed to the counter.
  counter->step = Label(Node(pill, "Count", {1, 0.5f}, {120, 80}, {-70, 0}), std::to_string(counter->countStep), 52,
                        TextAnchor::MiddleCenter, kGold);
}

void OfferButtons::BuildAll(UIManager& ui, MailFeedback* feedback) {
  if (ui.aboutTable)
    if (Transform* card = ui.aboutTable->transform().Find("Card")) BuildFreeCoins(card->gameObject(), feedback);
  // Each pack offer gets its own restore button; either table may be null.
  for (SceneObject* offer : {ui.purchaseTable, ui.purchaseHintTable})
    if (offer)
      if (Transform* card = offer->transform().Find("Card")) BuildRestore(card->gameObject());
  if (ui.inGame) BuildStepCounter(*ui.inGame);
}

}  // namespace voxelle
