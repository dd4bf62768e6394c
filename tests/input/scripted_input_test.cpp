#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/app/HeadlessApp.h"
#include "engine/core/Behaviour.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

using namespace voxelle;

namespace {

std::string PhaseName(TouchPhase p) {
  switch (p) {
    case TouchPhase::Began:
      return "B";
    case TouchPhase::Moved:
      return "M";
    case TouchPhase::Stationary:
      return "S";
    case TouchPhase::Ended:
      return "E";
  }
  return "?";
}

// What a behaviour reads in its Update, frame after frame.
struct TouchWatcher : Behaviour {
  VOXELLE_COMPONENT(TouchWatcher)
  std::vector<std::string> frames;
  void Update() override {
    const Input& in = Runtime::Current().input();
    std::string s;
    for (const Touch& t : in.touches()) {
      if (!s.empty()) s += " ";
      s += std::to_string(t.fingerId) + ":" + PhaseName(t.phase) + "@" + std::to_string(int(t.position.x)) + "," +
           std::to_string(int(t.position.y));
      if (t.deltaPosition != Vec2::Zero())
        s += "+" + std::to_string(int(t.deltaPosition.x)) + "," + std::to_string(int(t.deltaPosition.y));
    }
    frames.push_back(s.empty() ? "-" : s);
  }
};

}  // namespace

TEST(ScriptedInput, GesturesReachBehavioursFrameByFrame) {
  struct Case {
    const char* what;
    std::function<void(ScriptedInput&)> script;
    std::vector<std::string> expected;
  } cases[] = {
      {"two taps",
       [](ScriptedInput& s) {
         s.Tap({5, 5}).Tap({9, 9});
       },
       {"0:B@5,5", "0:E@5,5", "0:B@9,9", "0:E@9,9", "-"}},
      {"hold",
       [](ScriptedInput& s) {
         s.Hold({5, 5}, 2);
       },
       {"0:B@5,5", "0:S@5,5", "0:S@5,5", "0:E@5,5", "-"}},
      {"drag held, rested, carried on, released",
       [](ScriptedInput& s) {
         s.Drag({0, 0}, {20, 10}, 2, false).Wait(1).Continue({40, 10}, 2).Release();
       },
       {"0:B@0,0", "0:M@10,5+10,5", "0:M@20,10+10,5", "0:S@20,10", "0:M@30,10+10,0", "0:M@40,10+10,0", "0:E@40,10",
        "-"}},
      {"pinch apart",
       [](ScriptedInput& s) {
         s.Pinch({200, 300}, 100, 200, 2);
       },
       {"0:B@150,300 1:B@250,300", "0:M@125,300+-25,0 1:M@275,300+25,0", "0:M@100,300+-25,0 1:M@300,300+25,0",
        "0:E@100,300 1:E@300,300", "-"}},
      {"two-finger pan",
       [](ScriptedInput& s) {
         s.Pan({200, 300}, {240, 300}, 2);
       },
       {"0:B@160,300 1:B@240,300", "0:M@180,300+20,0 1:M@260,300+20,0", "0:M@200,300+20,0 1:M@280,300+20,0",
        "0:E@200,300 1:E@280,300", "-"}},
  };
  for (const Case& c : cases) {
    HeadlessApp app;
    auto* watcher = app.scene().CreateObject("watcher")->AddComponent<TouchWatcher>();
    app.Step();  // the watcher starts
    watcher->frames.clear();
    ScriptedInput script(app.runtime().input());
    c.script(script);
    const int frames = script.framesLeft();
    EXPECT_EQ(frames + 1, int(c.expected.size())) << c.what;
    app.RunFrames(frames + 1);
    EXPECT_TRUE(script.done()) << c.what;
    EXPECT_EQ(watcher->frames, c.expected) << c.what;
  }
}

// A drag read the way the player's swipe reads it: the press and the
// release land on the pointer in the frames of Began and Ended.
TEST(ScriptedInput, DrivesThePrimaryPointerToo) {
  HeadlessApp app;
  ScriptedInput script(app.runtime().input());
  script.Drag({100, 100}, {100, 400}, 3);
  const Input& in = app.runtime().input();
  std::vector<std::string> seen;
  while (!script.done()) {
    app.Step();
    seen.push_back(std::string(in.pointerPressed() ? "P" : "") + (in.pointerHeld() ? "H" : "") +
                   (in.pointerReleased() ? "R" : "") + std::to_string(int(in.pointerPosition().y)));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"PH100", "H200", "H300", "H400", "R400"}));
}
