#pragma once
#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include "engine/math/Vec2.h"

namespace voxelle {

class Runtime;

// For the end-to-end test that plays the real game with a mouse: after each
// frame, one line on `out` whenever what a player could act on has changed.
// Positions are window points from the top-left corner, as a desktop mouse
// tool uses them, so the test never needs to know the level's layout:
//
//   e2e frame=412 state=Playing level=w1.0 steps=3 ready=1 window=540x960
//       panels=InGame,RotationCamera,CoinText player=270,431
//       U=270,311 D=270,551 L=390,431 R=150,431
//       buttons=InGame/Home@55,55,75x75;InGame/Hint@485,55,75x75 levels=-
//
// (one line). `panels` names the shown parts of the interface. `ready=1` means a drag would be taken now and the view has
// held still for a few frames; the letters give where a drag from `player`
// should end to roll that way (U toward -Z, D +Z, L +X, R -X, as the
// headless autoplay names them). A button is listed once it is active,
// interactable, on top where its centre is and has held still; `levels`
// lists the world map's unlocked level buttons that a tap would reach, as
// world.level@x,y. It only reads the game; it changes nothing.
class E2eTrace {
 public:
  // Screen pixels (origin bottom-left) to window points (origin top-left).
  using ToWindow = std::function<Vec2(Vec2 screen)>;
  static constexpr int kStillFrames = 6;

  E2eTrace(Runtime& runtime, ToWindow toWindow, std::FILE* out = stdout);

  // Call once after every frame.
  void AfterFrame();

  // The line for this frame, without the frame number (what is compared).
  std::string Describe();

 private:
  struct Still {
    std::string where;
    int frames = 0;
  };
  // True once `where` has stayed the same for kStillFrames frames in a row.
  bool HeldStill(const std::string& key, const std::string& where);
  std::string Point(Vec2 screen) const;
  template <class Control, class State>
  std::string Controls(const std::string& kind, State state);
  std::string Buttons();
  std::string Toggles();
  std::string LevelButtons();
  bool PlayerReady() const;

  Runtime& runtime_;
  ToWindow toWindow_;
  std::FILE* out_;
  std::string last_;
  std::map<std::string, Still> still_;
};

}  // namespace voxelle
