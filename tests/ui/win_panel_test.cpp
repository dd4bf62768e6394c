#include <gtest/gtest.h>

#include "UiWorld.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UiImage.h"
#include "game/ui/WinUI.h"

using namespace voxelle;
using voxelle::testing::UiWorld;

namespace {

// Runs frames until `done` or a limit; returns the frames run.
template <typename F>
int RunUntil(UiWorld& u, F done, int limit = 400) {
  int n = 0;
  while (!done() && n < limit) {
    u.Frames(1);
    ++n;
  }
  return n;
}

}  // namespace

TEST(WinPanel, TheRankMessageAndTheBarFollowTheShareOfCoins) {
  struct Case {
    int collected, total;
    const char* message;
    float fill;
  };
  const Case cases[] = {
      {0, 10, "You Made it !", 0.f}, {3, 10, "You Made it !", 0.3f}, {2, 5, "Well Played !", 0.4f},
      {3, 5, "Great !", 0.6f},       {4, 5, "Awesome !", 0.8f},      {5, 5, "Perfect !", 1.f},
      {9, 10, "Awesome !", 0.9f},    {0, 0, "Perfect !", 1.f},  // no coins: nothing was missed
  };
  UiWorld u;
  WinUI& win = *u.ui.winUI;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.collected) + "/" + std::to_string(c.total));
    // Shown as after a win: the panel reviews the player's counts.
    u.w.state->coin = c.collected;
    u.w.state->coinCount = c.total;
    u.m().winTable->SetActive(true);
    EXPECT_EQ(win.reviewText->text, c.message);
    // An empty bar has nothing to fill: the message comes at once; otherwise it waits.
    EXPECT_EQ(win.reviewText->gameObject().activeSelf(), c.fill == 0.f);
    EXPECT_TRUE(win.nextLevel->gameObject().activeSelf()) << "next is reachable while the review plays";
    const int frames = RunUntil(u, [&] { return win.reviewProcess->fillAmount == c.fill; });
    EXPECT_LE(frames, 151) << "the bar is full after at most 2.5 s";
    EXPECT_FLOAT_EQ(win.reviewProcess->fillAmount, c.fill);
    u.m().winTable->SetActive(false);  // the panel's sequences stop with it
  }
}

TEST(WinPanel, NextAtOnceThenTheMessageThenTheQuoteFadeIn) {
  UiWorld u;
  WinUI& win = *u.ui.winUI;
  GameManager::Instance->IsRewarded = false;
  u.m().winTable->SetActive(true);  // reviews the player's 0 of 0 coins
  const int toMessage = RunUntil(u, [&] { return win.reviewText->gameObject().activeSelf(); });
  EXPECT_GE(toMessage, 60) << "the bar fills first";
  EXPECT_LE(toMessage, 152) << "no hearts, no pause";
  EXPECT_FALSE(win.heartIcon->gameObject().activeSelf());
  EXPECT_LT(win.reviewText->color.a, 0.2f);
  EXPECT_TRUE(win.nextLevel->gameObject().activeSelf()) << "next has been there from the start";
  EXPECT_FALSE(win.quote->gameObject().activeSelf()) << "the quote waits for the message";
  RunUntil(u, [&] { return win.quote->gameObject().activeSelf(); });
  EXPECT_TRUE(win.reviewText->color == Rgba::White());
  RunUntil(u, [&] { return win.quote->color == Rgba::White(); });
  EXPECT_TRUE(win.quote->color == Rgba::White());
  const std::string& q = win.quote->text;
  ASSERT_GE(q.size(), 2u);
  EXPECT_EQ(q.front(), '"');
  EXPECT_EQ(q.back(), '"');
}

TEST(WinPanel, TheReviveBonusShowsOnceOnTheWinThatGrantedIt) {
  UiWorld u;
  WinUI& win = *u.ui.winUI;
  GameManager::Instance->IsRewarded = true;
  u.m().winTable->SetActive(true);
  RunUntil(u, [&] { return win.heartIcon->gameObject().activeSelf(); });
  EXPECT_TRUE(win.heartCount->gameObject().activeSelf());
  EXPECT_EQ(win.heartCount->text, "+" + std::to_string(GameManager::Instance->SaveMeReward()));
  EXPECT_FALSE(GameManager::Instance->IsRewarded);
  EXPECT_FALSE(win.reviewText->gameObject().activeSelf()) << "the message waits 0.5 s after the hearts";
  const int pause = RunUntil(u, [&] { return win.reviewText->gameObject().activeSelf(); });
  EXPECT_GE(pause, 29);
  EXPECT_LE(pause, 32);

  u.m().winTable->SetActive(false);
  u.m().winTable->SetActive(true);  // the next win grants nothing
  EXPECT_FALSE(win.heartIcon->gameObject().activeSelf());
  RunUntil(u, [&] { return win.reviewText->gameObject().activeSelf(); });
  EXPECT_FALSE(win.heartIcon->gameObject().activeSelf());
  EXPECT_FALSE(win.heartCount->gameObject().activeSelf()) << "no count left from the win before";
  EXPECT_FALSE(win.rewardLabel->gameObject().activeSelf());
}
