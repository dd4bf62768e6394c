#pragma once

namespace voxelle {

// When to warm the screen effect's path up, so that its first frame does not
// stop the game while the driver builds the scene's programs again for the
// offscreen target (and the effect's own program): once the level has been
// quiet for a while after each change of its static blocks, the target is
// made a buffer a frame, then a few of the scene's draws a frame are drawn
// into it, cut to one triangle in one pixel, then the effect's program once. A frame that shows the effect
// warms all of it for real, so that ends the round.
class OffscreenWarmup {
 public:
  static constexpr int kQuietFrames = 30;
  static constexpr int kDrawsPerFrame = 1;

  struct Step {
    enum class Kind { None, Target, SceneDraws, Effect };
    Kind kind = Kind::None;
    int first = 0, count = 0;  // the scene's draws to probe, in drawing order
  };

  // What this frame probes. `sceneChanges` counts the static blocks'
  // rebuilds; `effectShown` is whether the frame draws the effect itself.
  Step Next(int sceneChanges, bool effectShown);
  // After a step of making the target: whether it is whole.
  void Prepared(bool whole);
  // After probing the scene: how many draws it had in all.
  void Probed(int sceneDraws);

 private:
  enum class Phase { Waiting, Target, Scene, Effect, Done };
  Phase phase_ = Phase::Waiting;
  int changes_ = -1;
  int quiet_ = 0;
  int next_ = 0;
};

}  // namespace voxelle
