/*
 * Builds the hidden victory panel: a card with the review rows, the next-level button, a quote and
 * the way back to the menu. Build puts one WinUI on the panel, BuildReview stores the row widgets
 * in it, and the button handlers reach the game through Ui() only when tapped. LayOutForLandscape
 * runs once the card is complete, because it finds the children by name to give each a second
 * placement. The node names are therefore shared between both layouts and must change together.
 */
#include "game/ui/panels/WinPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/IconFactory.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UiImage.h"
#include "game/ui/AlternateLayout.h"
#include "game/ui/Quotes.h"
#include "game/ui/UiKit.h"
#include "game/ui/WinUI.h"
#include "game/ui/panels/PanelActions.h"

namespace voxelle {

using namespace uikit;
using panels::Ui;

namespace {

// The rank bar; rolls against par, then what was taken: coins of the
// level's total and the revive bonus.
void BuildReview(SceneObject* card, WinUI& win) {
  win.reviewText = Label(Node(card, "Review", {0.5f, 1}, {840, 120}, {0, -240}), "", 84);
  SceneObject* bar = Node(card, "Bar", {0.5f, 1}, {720, 60}, {0, -360});
  // The rounded shape is made at a quarter of the node's size: 720 by 60 gives 180 by 15. The coin
  // box does the same, with 110 / 4 rounded up to 28.
  Picture(bar, IconFactory::RoundedRect(180, 15, 7), Rgba(1, 1, 1, 0.15f));
  win.reviewProcess = Picture(Stretch(bar, "Fill", 6), nullptr, kGold);
  // Horizontal fill at amount 0 starts the bar empty; progress is then shown by raising
  // fillAmount, not by resizing the node.
  win.reviewProcess->fillMethod = UiImage::FillMethod::Horizontal;
  win.reviewProcess->fillAmount = 0;

  win.movesText = Label(Node(card, "Moves", {0.5f, 1}, {840, 80}, {0, -460}), "", 56);
  win.parMark = Label(Node(card, "Par", {0.5f, 1}, {840, 64}, {0, -530}), "", 46, TextAnchor::MiddleCenter, kGold);
  SceneObject* coins = Node(card, "Coins", {0.5f, 1}, {380, 110}, {-200, -640});
  Picture(coins, IconFactory::RoundedRect(95, 28, 12), Rgba(1, 1, 1, 0.08f));
  Picture(Node(coins, "Icon", {0, 0.5f}, {80, 80}, {60, 0}), IconFactory::Coin(64), Rgba::White());
  win.coinsText = Label(Node(coins, "Count", {0.5f, 0.5f}, {240, 100}, {40, 0}), "", 56, TextAnchor::MiddleCenter, kGold);
  SceneObject* reward = Node(card, "Reward", {0.5f, 1}, {380, 110}, {200, -640});
  win.heartIcon = Picture(Node(reward, "Heart", {0, 0.5f}, {80, 80}, {60, 0}), IconFactory::Heart(64), Rgba::White());
  win.heartCount = Label(Node(reward, "HeartCount", {0, 0.5f}, {90, 90}, {150, 0}), "", 56, TextAnchor::MiddleLeft);
  win.rewardLabel = Label(Node(reward, "RewardLabel", {0, 0.5f}, {160, 90}, {275, 0}), "", 44, TextAnchor::MiddleLeft);
  // All three reward parts start hidden and the Reward node has no backdrop of its own, so a win
  // without a reward leaves that half of the row blank.
  win.heartIcon->gameObject().SetActive(false);
  win.heartCount->gameObject().SetActive(false);
  win.rewardLabel->gameObject().SetActive(false);
}

// On a landscape screen the card turns wide: the review on the left, the
// way on (Next, the quote, Menu) on the right, so nothing runs off a short screen.
void LayOutForLandscape(AlternateLayout& layout, SceneObject* card) {
  constexpr Vec2 kWide{1800, 880};
  // Column centres measured from the card's middle. The 840-wide rows on the left span -860 to -20
  // and the 760-wide quote spans 80 to 840, so both columns stay inside the 1800-wide card without
  // touching.
  constexpr float kLeft = -440, kRight = 460;
  layout.Add(card, {{0.5f, 0.5f}, kWide, {}}, IconFactory::RoundedRect(int(kWide.x / 4), int(kWide.y / 4), 12));
  const struct {
    const char* name;
    AlternateLayout::Placement place;
  } places[] = {
      {"Title", {{0.5f, 1}, {840, 150}, {kLeft, -110}}},   {"Review", {{0.5f, 1}, {840, 120}, {kLeft, -235}}},
      {"Bar", {{0.5f, 1}, {720, 60}, {kLeft, -345}}},      {"Moves", {{0.5f, 1}, {840, 80}, {kLeft, -440}}},
      {"Par", {{0.5f, 1}, {840, 64}, {kLeft, -510}}},      {"Coins", {{0.5f, 1}, {380, 110}, {kLeft - 200, -620}}},
      {"Reward", {{0.5f, 1}, {380, 110}, {kLeft + 200, -620}}},
      {"NextLevel", {{0.5f, 1}, {560, 170}, {kRight, -250}}}, {"Quote", {{0.5f, 1}, {760, 110}, {kRight, -430}}},
      {"Home", {{0.5f, 0}, {420, 140}, {kRight, 150}}},
  };
  // A name that isn't found is skipped silently, so a renamed node would keep its portrait place
  // on the wide card. Nested nodes such as Fill, Icon and Heart need no entry, as they move with
  // their parents.
  for (const auto& p : places)
    if (Transform* t = card->transform().Find(p.name)) layout.Add(&t->gameObject(), p.place);
}

}  // namespace

WinPanel WinPanel::Build(SceneObject* root) {
  SceneObject* p = Panel(root, "WinTable");
  SceneObject* card = Card(p, "Card", {920, 1240});
  Label(Node(card, "Title", {0.5f, 1}, {840, 150}, {0, -110}), "Level Complete", 90, TextAnchor::MiddleCenter, kGold);
  auto* win = p->AddComponent<WinUI>();
  // A tap anywhere on the panel shows the whole review at once.
  auto* skip = p->AddComponent<Button>();
  skip->targetGraphic = Ref<Graphic>(p->GetComponent<UiImage>());
  // The captured pointer stays valid for the button's life, since WinUI and this button sit on the
  // same object.
  skip->onClick += Delegate<>([win] { win->Skip(); });
  BuildReview(card, *win);

  win->nextLevel = MakeLabelledButton(card, "NextLevel", "Next", {0.5f, 1}, {560, 170}, {0, -800}, Rgba::White(), [] {
    if (Ui()) Ui()->NextLevel();
  }, IconFactory::Play(96));
  // The button itself is white, so its icon and label are recoloured green to stand out against
  // it.
  if (auto* icon = win->nextLevel->transform().Find("Icon")) icon->gameObject().GetComponent<UiImage>()->color = kGreen;
  if (auto* label = win->nextLevel->gameObject().GetComponentInChildren<Text>(true)) label->color = kGreen;
  // The quote covers 895 to 1005 below the card's top, between Next, which ends at 885, and Menu,
  // which begins at 1060 on the 1240-high card.
  SceneObject* quoteObject = Node(card, "Quote", {0.5f, 1}, {820, 110}, {0, -950});
  Text* quote = Label(quoteObject, "", 44);
  quote->horizontalOverflow = Text::HorizontalOverflow::Wrap;
  win->quote = quote;
  auto* quotes = quoteObject->AddComponent<Quotes>();
  quotes->quote = quote;
  quotes->quotes = {"Thank you, for playing this puzzle."};
  MakeLabelledButton(card, "Home", "Menu", {0.5f, 0}, {420, 140}, {0, 110}, kGrey, [] {
    if (Ui()) Ui()->Exit(true);
  }, IconFactory::Arrow(64, IconFactory::Direction::Left));
  LayOutForLandscape(*p->AddComponent<AlternateLayout>(), card);
  p->SetActive(false);
  return {p, win};
}

}  // namespace voxelle
