#pragma once
#include <functional>

#include "engine/core/Runtime.h"

namespace voxelle {

// Runs the frame loop without a window, with a fixed frame duration and a
// fixed seed, so every run is repeatable. Every integration test uses it.
class HeadlessApp {
 public:
  static constexpr float kFrameDuration = 1.f / 60.f;

  explicit HeadlessApp(RuntimeOptions options = DefaultOptions());

  // In-memory prefs and a data directory nobody reads: for tests that
  // touch no files.
  static RuntimeOptions DefaultOptions();

  Runtime& runtime() { return runtime_; }
  Scene& scene() { return runtime_.scene(); }

  void Step() { runtime_.Frame(frameDuration_); }
  void RunFrames(int frames);
  // Runs until `done` holds (checked after each frame) or `maxFrames` pass;
  // returns whether it held.
  bool RunUntil(const std::function<bool()>& done, int maxFrames);
  // Runs frames covering at least `seconds` of game time.
  void RunSeconds(float seconds);

  void SetFrameDuration(float seconds) { frameDuration_ = seconds; }
  float frameDuration() const { return frameDuration_; }

 private:
  Runtime runtime_;
  float frameDuration_ = kFrameDuration;
};

}  // namespace voxelle
