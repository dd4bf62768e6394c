#pragma once
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/view/ScreenCapture.h"

namespace voxelle {

// Screen capture without a window: answers at the end of the frame with a
// screen-sized picture in the main camera's background colour, so code that
// takes screenshots runs the same way in headless games and tests. Lives
// as a frame stage of the runtime it is given.
class HeadlessScreenCapture : public FrameStage, public ScreenCapture {
 public:
  explicit HeadlessScreenCapture(Runtime& runtime);
  ~HeadlessScreenCapture() override;
  HeadlessScreenCapture(const HeadlessScreenCapture&) = delete;
  HeadlessScreenCapture& operator=(const HeadlessScreenCapture&) = delete;

  void RequestCapture(Done done) override;
  void EndFrame() override;

 private:
  Runtime& runtime_;
  std::vector<Done> pending_;
};

}  // namespace voxelle
