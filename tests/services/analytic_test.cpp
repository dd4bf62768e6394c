#include <gtest/gtest.h>

#include <variant>

#include "engine/analytics/MemoryAnalytics.h"
#include "engine/app/HeadlessApp.h"
#include "game/core/GameManager.h"
#include "game/services/Analytic.h"

using namespace voxelle;

namespace {

// An analytics behaviour in an otherwise empty scene, its events kept in memory.
struct AnalyticScene {
  HeadlessApp app;
  MemoryAnalytics sink;
  Analytic* analytic = nullptr;
  AnalyticScene() {
    app.runtime().platform().analytics = &sink;
    analytic = app.scene().CreateObject("Analytic")->AddComponent<Analytic>();
    app.Step();
  }
  void Seconds(float s) { app.RunFrames(int(s * 60.f + 0.5f)); }
  static void Lose() { GameManager::loseGameDelegate.Raise({}); }
};

const AnalyticsValue& Param(const MemoryAnalytics::Event& e, const std::string& key) {
  for (const auto& [k, v] : *e.params)
    if (k == key) return v;
  static const AnalyticsValue none = std::string("<missing>");
  ADD_FAILURE() << "no key " << key << " in " << e.name;
  return none;
}
float F(const AnalyticsValue& v) { return std::get<float>(v); }
int I(const AnalyticsValue& v) { return std::get<std::int32_t>(v); }
std::string S(const AnalyticsValue& v) { return std::get<std::string>(v); }
std::vector<std::string> Keys(const MemoryAnalytics::Event& e) {
  std::vector<std::string> k;
  for (const auto& p : *e.params) k.push_back(p.first);
  return k;
}

}  // namespace

TEST(Analytic, TwoLossesThenAWinCountReplaysAndTheTimeOfAllAttempts) {
  AnalyticScene s;
  s.analytic->LevelStartLog("W2L1");
  s.Seconds(1.f);
  s.Lose();  // through the flow event it subscribed to
  s.Seconds(2.f);
  s.Lose();
  s.Seconds(0.5f);
  s.analytic->VictoryLog(4);

  ASSERT_EQ(s.sink.events.size(), 3u);
  for (const auto& e : s.sink.events) EXPECT_EQ(e.name, "W2L1");
  const auto& lose1 = s.sink.events[0];
  const auto& lose2 = s.sink.events[1];
  const auto& win = s.sink.events[2];
  EXPECT_EQ(Keys(lose1), (std::vector<std::string>{"RESULT", "REPLAYS", "DURATION"}));
  EXPECT_EQ(S(Param(lose1, "RESULT")), "GAMEOVER");
  EXPECT_EQ(I(Param(lose1, "REPLAYS")), 1);
  EXPECT_NEAR(F(Param(lose1, "DURATION")), 1.f, 1e-3);
  EXPECT_EQ(I(Param(lose2, "REPLAYS")), 2);
  EXPECT_NEAR(F(Param(lose2, "DURATION")), 2.f, 1e-3);
  EXPECT_EQ(Keys(win), (std::vector<std::string>{"RESULT", "REPLAYS", "TOTAL_TIME"}));
  EXPECT_EQ(S(Param(win, "RESULT")), "VICTORY");
  EXPECT_EQ(I(Param(win, "REPLAYS")), 2);
  EXPECT_NEAR(F(Param(win, "TOTAL_TIME")), 3.5f, 1e-3);
  EXPECT_EQ(s.analytic->Replays, 2);
  EXPECT_EQ(s.analytic->totalDuration(), 0.f);  // cleared after the win
}

TEST(Analytic, LeavingTwiceInARowSendsOneLeaveEvent) {
  AnalyticScene s;
  s.analytic->LevelStartLog("W1L3");
  s.Seconds(1.f);
  s.Lose();
  s.Seconds(1.f);
  s.analytic->BackActionLog();
  s.analytic->BackActionLog();
  s.Seconds(1.f);  // no longer counted
  ASSERT_EQ(s.sink.events.size(), 2u);
  const auto& leave = s.sink.events[1];
  EXPECT_EQ(leave.name, "W1L3");
  EXPECT_EQ(Keys(leave), (std::vector<std::string>{"INGAME_BACK", "REPLAYS", "TOTAL_TIME"}));
  EXPECT_EQ(S(Param(leave, "INGAME_BACK")), "LEVEL");  // the constant, not the level's name
  EXPECT_NEAR(F(Param(leave, "TOTAL_TIME")), 2.f, 1e-3);
  EXPECT_FALSE(s.analytic->isInGame());
  EXPECT_EQ(s.analytic->countTime(), 0.f);
}

TEST(Analytic, CapturesSendOnlyInLevelAndRestartTheClock) {
  AnalyticScene s;
  s.analytic->LevelStartLog("W1L1");
  s.analytic->CaptureScreenLog(true);  // at the instant of the load: nothing to report
  EXPECT_TRUE(s.sink.events.empty());
  s.Seconds(1.f);
  s.analytic->CaptureScreenLog(false);  // result-screen captures are never events
  EXPECT_TRUE(s.sink.events.empty());
  s.analytic->CaptureScreenLog(true);
  ASSERT_EQ(s.sink.events.size(), 1u);
  EXPECT_EQ(s.sink.events[0].name, "INGAME_CAPTURE");
  EXPECT_EQ(Keys(s.sink.events[0]), (std::vector<std::string>{"LEVEL", "REPLAYS", "DURATION"}));
  EXPECT_NEAR(F(Param(s.sink.events[0], "DURATION")), 1.f, 1e-3);
  // The time before the capture is not part of the attempt's total.
  s.Seconds(0.5f);
  s.analytic->VictoryLog(0);
  EXPECT_NEAR(F(Param(s.sink.events[1], "TOTAL_TIME")), 0.5f, 1e-3);
}

TEST(Analytic, ReviveAndAdvertEventsRestartCountingAfterALeave) {
  AnalyticScene s;
  s.analytic->LevelStartLog("W3L2");
  s.analytic->BackActionLog();
  GameManager::saveMeGameDelegate.Raise({});
  s.Seconds(1.f);
  EXPECT_NEAR(s.analytic->countTime(), 1.f, 1e-3);
  s.analytic->BackActionLog();
  s.analytic->WatchAdLog("Fallback");
  EXPECT_TRUE(s.analytic->isInGame());
  ASSERT_EQ(s.sink.events.size(), 4u);
  EXPECT_EQ(s.sink.events[1].name, "SAVEME");
  EXPECT_EQ(s.sink.events[3].name, "WATCHADFallback");
}

// Every other event: its name and its keys with their value kinds, in order.
TEST(Analytic, EventNamesKeysAndValueKinds) {
  struct Row {
    std::function<void(Analytic&)> send;
    std::string name;
    std::vector<std::pair<std::string, std::size_t>> keys;  // variant index: 0 text, 1 int, 2 float
  };
  const std::vector<Row> rows = {
      {[](Analytic& a) { a.SaveMeLog(); }, "SAVEME", {{"LEVEL", 0}, {"COINS", 1}, {"REPLAYS", 1}, {"DURATION", 2}}},
      {[](Analytic& a) { a.HintUsingLog(); },
       "HINT",
       {{"LEVEL", 0}, {"COINS", 1}, {"HINT_POINT", 1}, {"REPLAYS", 1}, {"DURATION", 2}}},
      {[](Analytic& a) { a.WatchAdLog("Primary"); },
       "WATCHADPrimary",
       {{"LEVEL", 0}, {"COINS", 1}, {"REPLAYS", 1}, {"DURATION", 2}}},
      {[](Analytic& a) { a.PurchaseLog("consumable_hint_10"); }, "PURCHASE", {{"PRODUCT", 0}}},
      {[](Analytic& a) { a.OptionLog("Music", "0"); }, "ACTION", {{"TOGGLE_Music", 0}}},
      {[](Analytic& a) { a.FeedbackLog("Send"); }, "ACTION", {{"BUTTON", 0}}},
  };
  for (const Row& row : rows) {
    AnalyticScene s;
    s.analytic->LevelStartLog("W1L2");
    row.send(*s.analytic);
    ASSERT_EQ(s.sink.events.size(), 1u) << row.name;
    const auto& e = s.sink.events[0];
    EXPECT_EQ(e.name, row.name);
    ASSERT_TRUE(e.params.has_value());
    ASSERT_EQ(e.params->size(), row.keys.size()) << row.name;
    for (size_t i = 0; i < row.keys.size(); ++i) {
      EXPECT_EQ((*e.params)[i].first, row.keys[i].first) << row.name;
      EXPECT_EQ((*e.params)[i].second.index(), row.keys[i].second) << row.name << " " << row.keys[i].first;
    }
  }
}

TEST(Analytic, TheFeedbackFormEventCarriesNoMap) {
  AnalyticScene s;
  Analytic::Send(Analytic::OPEN_MAIL_FEEDBACK);
  ASSERT_EQ(s.sink.events.size(), 1u);
  EXPECT_EQ(s.sink.events[0].name, "Open Mail Feedback");
  EXPECT_FALSE(s.sink.events[0].params.has_value());
}
