#include "engine/app/HeadlessApp.h"

#include <cmath>

namespace voxelle {

RuntimeOptions HeadlessApp::DefaultOptions() {
  RuntimeOptions o;
  o.persistentPrefs = false;
  o.dataDir = std::filesystem::temp_directory_path() / "voxelle-headless-unused";
  return o;
}

HeadlessApp::HeadlessApp(RuntimeOptions options) : runtime_(std::move(options)) {}

void HeadlessApp::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) Step();
}

bool HeadlessApp::RunUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    Step();
    if (done()) return true;
  }
  return done();
}

void HeadlessApp::RunSeconds(float seconds) {
  const int frames = int(std::ceil(seconds / frameDuration_ - 1e-4f));
  RunFrames(frames);
}

}  // namespace voxelle
