#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"

using namespace voxelle;

namespace {

using E = InputEvent;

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

// One frame's touches as "finger:phase@x,y", with "+dx,dy" when moved.
std::string Describe(const Input& in) {
  std::string s;
  for (const Touch& t : in.touches()) {
    if (!s.empty()) s += " ";
    s += std::to_string(t.fingerId) + ":" + PhaseName(t.phase) + "@" + std::to_string(int(t.position.x)) + "," +
         std::to_string(int(t.position.y));
    if (t.deltaPosition != Vec2::Zero())
      s += "+" + std::to_string(int(t.deltaPosition.x)) + "," + std::to_string(int(t.deltaPosition.y));
  }
  return s.empty() ? "-" : s;
}

// Feeds one list of events per frame and describes every frame.
std::vector<std::string> Frames(const std::vector<std::vector<InputEvent>>& frames) {
  Input in;
  std::vector<std::string> seen;
  for (const auto& f : frames) {
    for (const InputEvent& e : f) in.Push(e);
    in.BeginFrame();
    seen.push_back(Describe(in));
  }
  return seen;
}

}  // namespace

// The phases a phone reports, frame by frame, for the events of each frame.
TEST(Touches, FollowThePhoneSequenceOfPhases) {
  struct Case {
    const char* what;
    std::vector<std::vector<InputEvent>> frames;
    std::vector<std::string> expected;
  } cases[] = {
      {"tap", {{E::TouchDown(7, {10, 20})}, {E::TouchUp(7, {10, 20})}, {}}, {"0:B@10,20", "0:E@10,20", "-"}},
      {"drag",
       {{E::TouchDown(7, {10, 20})},
        {E::TouchMove(7, {15, 20})},
        {E::TouchMove(7, {25, 30})},
        {},
        {E::TouchUp(7, {30, 30})},
        {}},
       {"0:B@10,20", "0:M@15,20+5,0", "0:M@25,30+10,10", "0:S@25,30", "0:E@30,30+5,0", "-"}},
      {"down and up between two frames",
       {{E::TouchDown(7, {10, 20}), E::TouchUp(7, {10, 20})}, {}, {}},
       {"0:B@10,20", "0:E@10,20", "-"}},
      // A slow frame must not move the start of a drag to where the finger got to.
      {"down and a move between two frames: it begins where it came down",
       {{E::TouchDown(7, {10, 20}), E::TouchMove(7, {12, 20})}, {}, {}},
       {"0:B@10,20", "0:M@12,20+2,0", "0:S@12,20"}},
      {"a second tap in the frame the first one ends",
       {{E::TouchDown(7, {10, 20})},
        {E::TouchUp(7, {10, 20}), E::TouchDown(7, {50, 60})},
        {},
        {E::TouchUp(7, {50, 60})}},
       {"0:B@10,20", "0:E@10,20", "0:B@50,60", "0:E@50,60"}},
      {"a cancelled touch ends like a lift",
       {{E::TouchDown(7, {10, 20})}, {E::TouchCancel(7, {11, 20})}, {}},
       {"0:B@10,20", "0:E@11,20+1,0", "-"}},
      {"stray moves and lifts change nothing", {{E::TouchMove(9, {1, 1}), E::TouchUp(9, {1, 1})}}, {"-"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Frames(c.frames), c.expected) << c.what;
}

// Fingers take the lowest free number; the list is ordered by number; a
// number is free again only after its Ended frame.
TEST(Touches, FingersAreNumberedLikeAPhoneNumbersThem) {
  const auto seen = Frames({
      {E::TouchDown(100, {1, 1})},
      {E::TouchDown(200, {2, 2})},
      {E::TouchUp(100, {1, 1}), E::TouchDown(300, {3, 3})},
      {},
      {E::TouchDown(400, {4, 4})},
  });
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "0:B@1,1",
                      "0:S@1,1 1:B@2,2",
                      "0:E@1,1 1:S@2,2 2:B@3,3",
                      "1:S@2,2 2:S@3,3",
                      "0:B@4,4 1:S@2,2 2:S@3,3",
                  }));
}

// Events that arrive during a frame wait for the next one: what the
// behaviours read holds still while they run.
TEST(Touches, AFrameSeesOnlyWhatCameBeforeIt) {
  Input in;
  in.Push(E::TouchDown(1, {5, 5}));
  EXPECT_EQ(in.touchCount(), 0);
  in.BeginFrame();
  in.Push(E::TouchMove(1, {9, 9}));
  EXPECT_EQ(Describe(in), "0:B@5,5");
  in.BeginFrame();
  EXPECT_EQ(Describe(in), "0:M@9,9+4,4");
}
