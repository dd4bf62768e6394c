#pragma once
#include <functional>
#include <string>

namespace voxelle {

class HeadlessApp;
class Camera;
class Runtime;
class SceneObject;

// Plays a level from a string of rolls (U, D, L, R), each made the way a
// player makes it: a real drag through the input layer in the screen
// direction that rolls the cube that way under the current camera.
class Autoplay {
 public:
  struct Outcome {
    std::string level;
    std::string result;  // "win", "lose" or "playing"
    int moves = 0;       // rolls asked for and played
    int steps = 0;       // rolls that settled
    int coins = 0;
    int coinCount = 0;
    std::string error;   // a move letter that is not U, D, L or R
    std::string ToJson() const;
  };

  Autoplay(HeadlessApp& app, Camera& camera, SceneObject& player);
  // Any frame loop: `step` runs one frame of `runtime` (a window's, say).
  Autoplay(Runtime& runtime, std::function<void()> step, Camera& camera, SceneObject& player)
      : runtime_(runtime), step_(std::move(step)), camera_(camera), player_(player) {}

  Outcome Play(const std::string& level, const std::string& moves);

  static constexpr int kMaxFramesPerRoll = 1200;

 private:
  bool Ready() const;
  bool Over() const;
  void Roll(char letter);
  // Steps until Ready() or Over(); false when neither came in `maxFrames`.
  bool RunUntilSettled(int maxFrames);

  Runtime& runtime_;
  std::function<void()> step_;
  Camera& camera_;
  SceneObject& player_;
};

}  // namespace voxelle
