#pragma once
#include <utility>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/view/ScreenCapture.h"

namespace voxelle {

// Screen capture without a window: answers at the end of the frame with a
// picture of the asked part of the screen in the main camera's background colour, so code that
// takes screenshots runs the same way in headless games and tests. Lives
// as a frame stage of the runtime it is given.
class HeadlessScreenCapture : public FrameStage, public ScreenCapture {
 public:
  explicit HeadlessScreenCapture(Runtime& runtime);
  ~HeadlessScreenCapture() override;
  HeadlessScreenCapture(const HeadlessScreenCapture&) = delete;
  HeadlessScreenCapture& operator=(const HeadlessScreenCapture&) = delete;

  using ScreenCapture::RequestCapture;
  void RequestCapture(Area area, Done done) override;
  void EndFrame() override;

 private:
  Runtime& runtime_;
  std::vector<std::pair<Area, Done>> pending_;
};

}  // namespace voxelle
