#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/app/HeadlessApp.h"
#include "engine/core/Log.h"

using namespace voxelle;

namespace {

struct Runner : Behaviour {
  VOXELLE_COMPONENT(Runner)
  std::vector<std::string> log;
  long long Frame() const { return Runtime::Current().time().frameCount; }
  void Note(const std::string& s) { log.push_back(s + "@" + std::to_string(Frame())); }

  Sequence WaitAndNote(float seconds, std::string what) {
    Note(what + ":start");
    co_await WaitSeconds{seconds};
    Note(what + ":end");
  }
  Sequence Frames(int n) {
    for (int i = 0; i < n; ++i) {
      Note("f" + std::to_string(i));
      co_await NextFrame{};
    }
    Note("done");
  }
  Sequence Nested() {
    Note("outer");
    co_await Frames(2);
    Note("outer-after");
  }
  Sequence EndOfFrameThenLate() {
    co_await EndOfFrame{};
    Note("eof");
  }
  Sequence StopsItself() {
    Note("before");
    StopAllCoroutines();
    co_await NextFrame{};
    Note("never");
  }
  Sequence Throws() {
    co_await NextFrame{};
    throw std::runtime_error("boom");
  }
  void LateUpdate() override {
    if (!log.empty() && log.back().rfind("late", 0) != 0) log.push_back("late@" + std::to_string(Frame()));
  }
};

struct Fixture : ::testing::Test {
  HeadlessApp app;
  SceneObject* obj = app.scene().CreateObject("runner");
  Runner* r = obj->AddComponent<Runner>();
};

}  // namespace

TEST_F(Fixture, FirstStepRunsInsideTheStartCall) {
  app.Step();
  r->StartCoroutine(r->Frames(3));
  EXPECT_EQ(r->log, (std::vector<std::string>{"f0@1"}));
  app.RunFrames(3);
  EXPECT_EQ(r->log, (std::vector<std::string>{"f0@1", "f1@2", "late@2", "f2@3", "late@3", "done@4", "late@4"}));
}

TEST_F(Fixture, WaitSecondsResumesOnTheFirstFrameAtOrPastTheTime) {
  r->StartCoroutine(r->WaitAndNote(0.5f, "w"));  // started at time 0
  auto ended = [&] {
    for (auto& s : r->log)
      if (s.rfind("w:end", 0) == 0) return s;
    return std::string();
  };
  app.RunUntil([&] { return !ended().empty(); }, 100);
  // 30 frames of 1/60 s reach 0.5 s at the start of frame 31.
  EXPECT_EQ(ended(), "w:end@31");
}

TEST_F(Fixture, NestedSequencesRunAsOne) {
  app.Step();
  r->StartCoroutine(r->Nested());
  app.RunFrames(3);
  std::vector<std::string> got;
  for (auto& s : r->log)
    if (s.rfind("late", 0) != 0) got.push_back(s);
  EXPECT_EQ(got, (std::vector<std::string>{"outer@1", "f0@1", "f1@2", "done@3", "outer-after@3"}));
}

TEST_F(Fixture, EndOfFrameComesAfterTheLateTick) {
  app.Step();
  r->log = {"x"};
  r->StartCoroutine(r->EndOfFrameThenLate());
  app.Step();
  EXPECT_EQ(r->log, (std::vector<std::string>{"x", "late@2", "eof@2"}));
}

TEST_F(Fixture, SequencesStopWithTheirOwnerDeactivatedOrDestroyed) {
  r->StartCoroutine(r->Frames(100));
  app.RunFrames(2);
  EXPECT_EQ(app.scene().sequences().ActiveCount(), 1u);
  obj->SetActive(false);
  EXPECT_EQ(app.scene().sequences().ActiveCount(), 0u) << "a sequence must not survive its owner's deactivation";
  obj->SetActive(true);
  const auto before = r->log.size();
  app.RunFrames(3);
  for (std::size_t i = before; i < r->log.size(); ++i) EXPECT_EQ(r->log[i].rfind("f", 0), std::string::npos);

  r->StartCoroutine(r->Frames(100));
  app.scene().Destroy(obj);
  app.Step();
  EXPECT_EQ(app.scene().sequences().ActiveCount(), 0u);
}

TEST_F(Fixture, ASequenceStartedOnAnInactiveObjectDoesNotRun) {
  obj->SetActive(false);
  LogCapture logs;
  EXPECT_FALSE(r->StartCoroutine(r->Frames(3)));
  EXPECT_TRUE(r->log.empty());
  EXPECT_TRUE(logs.Contains("inactive"));
}

TEST_F(Fixture, StopAllFromInsideEndsAtTheNextWait) {
  r->StartCoroutine(r->StopsItself());
  app.RunFrames(3);
  EXPECT_EQ(r->log.front(), "before@0");
  for (auto& s : r->log) EXPECT_EQ(s.find("never"), std::string::npos);
  EXPECT_EQ(app.scene().sequences().ActiveCount(), 0u);
}

TEST_F(Fixture, StopOneLeavesTheOthers) {
  const SequenceId a = r->StartCoroutine(r->Frames(100));
  r->StartCoroutine(r->WaitAndNote(100, "long"));
  r->StopCoroutine(a);
  EXPECT_EQ(app.scene().sequences().ActiveCount(), 1u);
}

TEST_F(Fixture, AnErrorEndsTheSequenceAndIsLogged) {
  LogCapture logs;
  r->StartCoroutine(r->Throws());
  app.RunFrames(2);
  EXPECT_TRUE(logs.Contains("boom"));
  EXPECT_EQ(app.scene().sequences().ActiveCount(), 0u);
}
