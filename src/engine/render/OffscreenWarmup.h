#pragma once

namespace voxelle {

// When to warm the screen effect's path up, so that its first frame does not
// stop the game while the driver builds the scene's programs again for the
// offscreen target's formats (and the effect's own program): once the level
// has been quiet for a while after each change of its static blocks, a few
// of the scene's draws a frame are drawn into a one-pixel target of those
// formats, cut to one triangle, then the effect's program once. (The full
// target is made when the effect first shows: made ahead, its two cleared
// buffers would stay in memory in every session.) A frame that shows the
// effect warms all of it for real, so that ends the round.
class OffscreenWarmup {
 public:
  static constexpr int kQuietFrames = 30;
  static constexpr int kDrawsPerFrame = 1;

  struct Step {
    enum class Kind { None, SceneDraws, Effect };
    Kind kind = Kind::None;
    int first = 0, count = 0;  // the scene's draws to probe, in drawing order
  };

  // What this frame probes. `sceneChanges` counts the static blocks'
  // rebuilds; `effectShown` is whether the frame draws the effect itself.
  Step Next(int sceneChanges, bool effectShown);
  // After probing the scene: how many draws it had in all.
  void Probed(int sceneDraws);

 private:
  enum class Phase { Waiting, Scene, Effect, Done };
  Phase phase_ = Phase::Waiting;
  int changes_ = -1;
  int quiet_ = 0;
  int next_ = 0;
};

}  // namespace voxelle
