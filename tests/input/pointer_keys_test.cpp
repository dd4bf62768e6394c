#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"

using namespace voxelle;

namespace {

using E = InputEvent;

// "held/pressed/released@x,y" of the primary pointer.
std::string Pointer(const Input& in) {
  return std::string(in.pointerHeld() ? "H" : "-") + (in.pointerPressed() ? "P" : "-") +
         (in.pointerReleased() ? "R" : "-") + "@" + std::to_string(int(in.pointerPosition().x)) + "," +
         std::to_string(int(in.pointerPosition().y));
}

std::vector<std::string> PointerFrames(Input& in, const std::vector<std::vector<InputEvent>>& frames) {
  std::vector<std::string> seen;
  for (const auto& f : frames) {
    for (const InputEvent& e : f) in.Push(e);
    in.BeginFrame();
    seen.push_back(Pointer(in) + " touches=" + std::to_string(in.touchCount()));
  }
  return seen;
}

struct OverUiLeftHalf : IPointerOverUi {
  mutable std::vector<int> askedFingers;
  bool IsPointerOverUi(Vec2 at, int fingerId) const override {
    askedFingers.push_back(fingerId);
    return at.x < 100;
  }
};

}  // namespace

TEST(Pointer, IsDrivenByTouchesAndKeepsItsLastPlace) {
  Input in;
  const auto seen = PointerFrames(in, {
                                          {E::TouchDown(1, {10, 10})},
                                          {E::TouchMove(1, {20, 10})},
                                          {E::TouchDown(2, {90, 90})},
                                          {E::TouchUp(1, {25, 10})},
                                          {E::TouchUp(2, {95, 90})},
                                          {},
                                      });
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "HP-@10,10 touches=1", "H--@20,10 touches=1",
                      "H--@20,10 touches=2",  // it stays on the first finger
                      "H--@25,10 touches=2",  // the first finger's last frame
                      "--R@95,90 touches=1",
                      "---@95,90 touches=0",  // it stays where it last was
                  }));
}

// The left button is a finger when none is down; it never adds a second
// finger to a real touch. Mouse state is there either way.
TEST(Pointer, TheMouseStandsInForTheFirstFinger) {
  Input in;
  const auto seen = PointerFrames(in, {
                                          {E::MouseMove({5, 5})},
                                          {E::MouseDown(0, {5, 5})},
                                          {E::MouseMove({9, 5})},
                                          {E::MouseUp(0, {9, 5})},
                                          {E::TouchDown(1, {50, 50})},
                                          {E::MouseDown(0, {7, 7})},
                                          {E::MouseUp(0, {7, 7}), E::TouchUp(1, {50, 50})},
                                          {},
                                      });
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "---@5,5 touches=0",
                      "HP-@5,5 touches=1",
                      "H--@9,5 touches=1",
                      "--R@9,5 touches=1",
                      "HP-@50,50 touches=1",
                      "H--@50,50 touches=1",
                      "--R@50,50 touches=1",
                      "---@50,50 touches=0",
                  }));
  in.Push(E::MouseDown(1, {3, 4}));
  in.BeginFrame();
  EXPECT_TRUE(in.GetMouseButtonDown(1));
  EXPECT_TRUE(in.GetMouseButton(1));
  EXPECT_FALSE(in.pointerHeld()) << "only the left button is a finger";
  EXPECT_EQ(in.mousePosition(), (Vec2{3, 4}));
  in.Push(E::MouseUp(1, {3, 4}));
  in.Push(E::MouseWheel({0, 2}));
  in.BeginFrame();
  EXPECT_TRUE(in.GetMouseButtonUp(1));
  EXPECT_FALSE(in.GetMouseButton(1));
  EXPECT_EQ(in.mouseScrollDelta(), (Vec2{0, 2}));
  in.BeginFrame();
  EXPECT_EQ(in.mouseScrollDelta(), Vec2::Zero());
}

TEST(Keys, ChangeOncePerFrame) {
  Input in;
  in.Push(E::KeyDown(Key::Space));
  in.Push(E::KeyUp(Key::Space));
  in.Push(E::Text("ab"));
  in.BeginFrame();
  EXPECT_TRUE(in.GetKeyDown(Key::Space));
  EXPECT_TRUE(in.GetKey(Key::Space)) << "a press and release together still show a held frame";
  EXPECT_FALSE(in.GetKeyUp(Key::Space));
  EXPECT_EQ(in.inputString(), "ab");
  in.BeginFrame();
  EXPECT_TRUE(in.GetKeyUp(Key::Space));
  EXPECT_FALSE(in.GetKey(Key::Space));
  EXPECT_EQ(in.inputString(), "");
  EXPECT_FALSE(in.GetKeyDown(Key::A));
}

TEST(Pointer, AsksTheWidgetLayerWhetherItIsOverTheInterface) {
  Input in;
  in.Push(E::TouchDown(1, {50, 10}));
  in.BeginFrame();
  EXPECT_FALSE(in.IsPointerOverUi()) << "without widgets nothing is over the interface";
  OverUiLeftHalf ui;
  in.SetPointerOverUi(&ui);
  EXPECT_TRUE(in.IsPointerOverUi());
  in.Push(E::TouchDown(2, {300, 10}));
  in.BeginFrame();
  EXPECT_FALSE(in.IsPointerOverUi(in.GetTouch(1)));
  EXPECT_EQ(ui.askedFingers, (std::vector<int>{-1, 1}));
  in.SetPointerOverUi(nullptr);
  EXPECT_FALSE(in.IsPointerOverUi());
}
