/*
 * Runs the victory panel. When it opens, OnEnable passes the coins to Review, which works out the
 * bar's ratio and the rank and starts ProcessEffect; Summarise fills the lines for moves, par and
 * coins. ProcessEffect plays the bar, then any bonus, then the message, whose fade leads on to
 * FadeButton and the quote. Skip stops that chain and sets its end state directly. Both paths read
 * _process and clear GameManager's IsRewarded once they have put the bonus on show.
 */
#include "game/ui/WinUI.h"

#include <algorithm>

#include "engine/core/Api.h"
#include "engine/math/Mathf.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UiImage.h"
#include "game/core/GameManager.h"
#include "game/catalogue/LevelManager.h"
#include "game/level/LevelInfo.h"
#include "game/player/CountStep.h"
#include "game/player/PlayerState.h"
#include "game/ui/CountingNumber.h"

namespace voxelle {

// Review indexes this list with 0 to 4, so it must keep at least five entries, lowest rank first.
WinUI::WinUI() : _PlayerRanking{"You Made it !", "Well Played !", "Great !", "Awesome !", "Perfect !"} {}

void WinUI::OnEnable() {
  if (playerState == nullptr) playerState = FindObjectOfType<PlayerState>();
  if (playerState) Review(playerState->coin, playerState->coinCount);
  const CountStep* steps = FindObjectOfType<CountStep>();
  const LevelManager* levels = LevelManager::Instance;
  const LevelInfo* info = levels && levels->data ? levels->data->GetComponent<LevelInfo>() : nullptr;
  if (playerState) Summarise(steps ? steps->countStep : 0, info ? info->par : 0, playerState->coin, playerState->coinCount);
}

std::string WinUI::MovesLine(int moves, int par) {
  std::string line = std::to_string(moves) + (moves == 1 ? " move" : " moves");
  if (par > 0) line += ", par " + std::to_string(par);
  return line;
}

// 12 moves against a par of 10 give "2 over par"; without a par the string is empty, which blanks
// the mark.
std::string WinUI::ParLine(int moves, int par) {
  if (par <= 0) return "";
  if (moves <= par) return "On par!";
  return std::to_string(moves - par) + " over par";
}

void WinUI::Summarise(int moves, int par, int collectedCoin, int total) {
  if (movesText) movesText->text = MovesLine(moves, par);
  if (parMark) {
    parMark->text = ParLine(moves, par);
    // Gold when the player matched the shortest way, quiet otherwise.
    parMark->color = moves <= par ? Rgba(1.f, 0.82f, 0.25f, 1) : Rgba(1, 1, 1, 0.7f);
  }
  if (coinsText) {
    // The coins taken tick up once the panel is in.
    CountingNumber& counter = CountingNumber::On(*coinsText);
    counter.suffix = " / " + std::to_string(total);
    counter.SetAt(0);
    counter.CountTo(collectedCoin, kCoinsCountDelay);
  }
  if (rewardLabel) rewardLabel->gameObject().SetActive(false);
}

void WinUI::Review(int collectedCoin, int total) {
  // A level without coins had nothing to miss: it counts as a full collection.
  _process = total > 0 ? std::clamp(float(collectedCoin) / float(total), 0.f, 1.f) : 1.f;
  // The cast rounds down: 7 coins of 10 give 3.5, so rank 3 and "Great !" at index 2. Ranks 0 and
  // 1 share the first name, and rank 5 needs a full bar.
  _playerLevelRank = int(_process * 5);
  if (reviewText) reviewText->text = _PlayerRanking[std::size_t(std::max(_playerLevelRank - 1, 0))];
  StartCoroutine(ProcessEffect(0.4f));
}

Sequence WinUI::ProcessEffect(float speed) {
  float progress = 0;
  // The count goes with its heart: a win that grants nothing shows neither,
  // not the count an earlier win left.
  if (heartIcon) heartIcon->gameObject().SetActive(false);
  if (heartCount) heartCount->gameObject().SetActive(false);
  // Next is there from the start: the review plays on around it.
  ShowNextAtOnce();
  if (reviewText) reviewText->gameObject().SetActive(false);
  if (quote) quote->gameObject().SetActive(false);
  if (reviewProcess) {
    reviewProcess->fillAmount = 0;
    // Each step starts from the current fill with a growing fraction, so the bar does not move
    // evenly. The loop ends on exact equality, which the landing at progress 1 ensures: at speed
    // 0.4 that comes after about 2.5 seconds at the latest. A ratio of 0 skips the loop.
    while (reviewProcess->fillAmount != _process) {
      progress += speed * DeltaTime();
      // Lands exactly on the ratio once the progress is full.
      reviewProcess->fillAmount = progress >= 1 ? _process : Mathf::Lerp(reviewProcess->fillAmount, _process, progress);
      co_await NextFrame{};
    }
  }
  if (GameManager::Instance && GameManager::Instance->IsRewarded) {
    ShowHeart();
    co_await WaitSeconds{0.5};
  }
  if (reviewText) StartCoroutine(FadeGraphic(reviewText, true));
}

void WinUI::ShowHeart() {
  if (heartIcon) {
    heartIcon->gameObject().SetActive(true);
    StartCoroutine(FadeGraphic(heartIcon, false));
  }
  if (heartCount && GameManager::Instance) {
    heartCount->text = "+" + std::to_string(GameManager::Instance->SaveMeReward());
    StartCoroutine(FadeGraphic(heartCount, false));
  }
  // Cleared once shown, so a later Skip does not take the bonus for one still to come.
  if (GameManager::Instance) GameManager::Instance->IsRewarded = false;
  ShowRewardLabel();
}

void WinUI::ShowRewardLabel() {
  if (rewardLabel == nullptr || GameManager::Instance == nullptr) return;
  rewardLabel->text = GameManager::Instance->SaveMeReward() == 1 ? "revive" : "revives";
  rewardLabel->gameObject().SetActive(true);
}

void WinUI::ShowNextAtOnce() {
  if (nextLevel == nullptr) return;
  nextLevel->gameObject().SetActive(true);
  if (auto* image = nextLevel->gameObject().GetComponent<UiImage>()) image->color = Rgba::White();
}

// graphic must not be null; the callers check. The seconds elapsed serve as the lerp fraction,
// taken from the colour already reached, so the fade closes in faster than an even one. nextButton
// makes FadeButton follow once the graphic is white.
Sequence WinUI::FadeGraphic(Graphic* graphic, bool nextButton) {
  graphic->gameObject().SetActive(true);
  graphic->color = Rgba(1, 1, 1, 0);
  float elapsed = 0;
  while (!(graphic->color == Rgba::White())) {
    elapsed += DeltaTime();
    graphic->color = Mathf::Lerp(graphic->color, Rgba::White(), elapsed);
    co_await NextFrame{};
  }
  if (nextButton) StartCoroutine(FadeButton());
}

void WinUI::Skip() {
  // This comes first, or a running bar or fade would write over the end state set below.
  StopAllCoroutines();
  if (coinsText) {
    CountingNumber& counter = CountingNumber::On(*coinsText);
    counter.SetAt(counter.target());
  }
  if (reviewProcess) reviewProcess->fillAmount = _process;
  // A flag still set means ShowHeart has not run for this win, so its work is done here without
  // the fades.
  if (GameManager::Instance && GameManager::Instance->IsRewarded) {
    if (heartCount) heartCount->text = "+" + std::to_string(GameManager::Instance->SaveMeReward());
    GameManager::Instance->IsRewarded = false;
    ShowRewardLabel();
    for (Graphic* g : {static_cast<Graphic*>(heartIcon), static_cast<Graphic*>(heartCount)})
      if (g) g->gameObject().SetActive(true);
  }
  Graphic* nextImage = nextLevel ? nextLevel->gameObject().GetComponent<UiImage>() : nullptr;
  // The heart and its count are whitened only if already active, so a win without a bonus keeps
  // them hidden; the message, next button and quote are shown regardless.
  for (Graphic* g : {static_cast<Graphic*>(heartIcon), static_cast<Graphic*>(heartCount), static_cast<Graphic*>(reviewText),
                     nextImage, static_cast<Graphic*>(quote)})
    if (g && (g == nextImage || g == reviewText || g == quote || g->gameObject().activeSelf())) {
      g->gameObject().SetActive(true);
      g->color = Rgba::White();
    }
}

Sequence WinUI::FadeButton() {
  // The button has been there since the panel opened; only the quote is left to come.
  ShowNextAtOnce();
  if (quote) co_await FadeGraphic(quote, false);
}

}  // namespace voxelle
