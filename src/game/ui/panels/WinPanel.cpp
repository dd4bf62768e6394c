#include "game/ui/panels/WinPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/IconFactory.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UiImage.h"
#include "game/ui/Quotes.h"
#include "game/ui/UiKit.h"
#include "game/ui/WinUI.h"
#include "game/ui/panels/PanelActions.h"

namespace voxelle {

using namespace uikit;
using panels::Ui;

namespace {

// The rank bar and the hearts of the first-clear revives.
void BuildReview(SceneObject* card, WinUI& win) {
  win.reviewText = Label(Node(card, "Review", {0.5f, 1}, {840, 130}, {0, -260}), "", 84);
  SceneObject* bar = Node(card, "Bar", {0.5f, 1}, {720, 60}, {0, -400});
  Picture(bar, IconFactory::RoundedRect(180, 15, 7), Rgba(1, 1, 1, 0.15f));
  win.reviewProcess = Picture(Stretch(bar, "Fill", 6), nullptr, kGold);
  win.reviewProcess->fillMethod = UiImage::FillMethod::Horizontal;
  win.reviewProcess->fillAmount = 0;

  win.heartIcon = Picture(Node(card, "Heart", {0.5f, 1}, {90, 90}, {-60, -500}), IconFactory::Heart(64), Rgba::White());
  win.heartCount = Label(Node(card, "HeartCount", {0.5f, 1}, {160, 90}, {60, -500}), "", 60, TextAnchor::MiddleLeft);
  win.heartIcon->gameObject().SetActive(false);
  win.heartCount->gameObject().SetActive(false);
}

}  // namespace

WinPanel WinPanel::Build(SceneObject* root) {
  SceneObject* p = Panel(root, "WinTable");
  SceneObject* card = Card(p, "Card", {920, 1080});
  Label(Node(card, "Title", {0.5f, 1}, {840, 150}, {0, -110}), "Level Complete", 90, TextAnchor::MiddleCenter, kGold);
  auto* win = p->AddComponent<WinUI>();
  auto* skip = p->AddComponent<Button>();
  skip->targetGraphic = Ref<Graphic>(p->GetComponent<UiImage>());
  skip->onClick += Delegate<>([win] { win->Skip(); });
  BuildReview(card, *win);

  // The panel fades this button's picture in to plain white, so the colour is in the label.
  win->nextLevel = MakeButton(card, "NextLevel", "Next", {0.5f, 1}, {560, 170}, {0, -660}, Rgba::White(), [] {
    if (Ui()) Ui()->StartGame();
  });
  if (auto* label = win->nextLevel->gameObject().GetComponentInChildren<Text>(true)) label->color = kGreen;
  SceneObject* quoteObject = Node(card, "Quote", {0.5f, 1}, {820, 120}, {0, -820});
  Text* quote = Label(quoteObject, "", 42);
  quote->horizontalOverflow = Text::HorizontalOverflow::Wrap;
  win->quote = quote;
  auto* quotes = quoteObject->AddComponent<Quotes>();
  quotes->quote = quote;
  quotes->quotes = {"Thank you, for playing this puzzle."};
  MakeButton(card, "Home", "Menu", {0.5f, 0}, {420, 140}, {0, 120}, kGrey, [] {
    if (Ui()) Ui()->Exit(true);
  });
  p->SetActive(false);
  return {p, win};
}

}  // namespace voxelle
