#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/input/Key.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Vec2.h"

namespace voxelle {


// The keyboard of a desktop, made into what a finger does on a phone:
// - arrows and W/A/S/D roll the cube toward that side of the screen, as a
//   drag from the cube in the on-screen direction of the nearest roll, fed
//   through the input layer like any finger; a press while a turn runs waits
//   for the next turn (a few presses queue up), and a held key keeps rolling;
// - Q and E turn the view a quarter turn, as a drag of the level rotation;
// - C brings the view back onto the level, as a double tap does;
// - Esc goes back: closes the top panel, or leaves the level for the menu;
//   on the menu it does nothing.
// A key drag starts only where a finger would reach the game (not under an
// open panel), so keys never act behind a panel. Create it before the game
// scene: it must look at the frame before the cube does.
class DesktopKeys : public Behaviour {
  VOXELLE_COMPONENT(DesktopKeys)
 public:
  static constexpr int kDragFrames = 8;         // frames of the scripted drag
  static constexpr int kMaxHoldFrames = 120;    // a roll drag is let go by then at the latest
  static constexpr int kTurnFrames = 12;        // frames of the quarter-turn drag
  static constexpr int kTurnSettleFrames = 45;  // held still after it while the view eases in
  // Presses kept while the cube is busy: enough for quick fingers, few enough
  // that a mashed key does not run on for seconds after it is let go.
  static constexpr std::size_t kMaxQueuedRolls = 3;

  DesktopKeys();
  // A clone starts with no gesture of its own.
  DesktopKeys(const DesktopKeys& o) : Behaviour(o) {}
  ~DesktopKeys() override;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // What Esc did, for the log and the tests.
  enum class Back { Nothing, ClosedPanel, LeftLevel };
  Back GoBack();

  // The screen direction (y up) a roll key asks for; zero for other keys.
  static Vec2 RollKeyDirection(Key key);

 private:
  enum class Gesture { None, Roll, Turn };
  bool CubeReady() const;
  // Where a finger would reach the game rather than the interface, if anywhere.
  bool FreePoint(Vec2& at) const;
  void StartRoll(Vec2 screenDirection);
  void StartTurn(int direction);
  void Follow();

  std::unique_ptr<ScriptedInput> script_;
  Gesture gesture_ = Gesture::None;
  int frames_ = 0;
  bool turnStarted_ = false;
  Vec2 turnFrom_;
  int turnDirection_ = 0;
  std::vector<Vec2> pendingRolls_;  // roll keys pressed while the cube was busy, oldest first
  int pendingTurn_ = 0;
};

}  // namespace voxelle
