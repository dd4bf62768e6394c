#include "engine/view/DeferredPainter.h"

#include <system_error>

#include "engine/view/Texture2D.h"

namespace voxelle {

void DeferredPainter::Start() {
  if (busy_.load(std::memory_order_acquire) || !Texture2D::DeferredWaiting()) return;
  Wait();
  busy_.store(true, std::memory_order_release);
  try {
    worker_ = std::thread([this] {
      Texture2D::PaintDeferred();
      busy_.store(false, std::memory_order_release);
    });
  } catch (const std::system_error&) {
    busy_.store(false, std::memory_order_release);  // no threads: pictures are painted as they are drawn
  }
}

void DeferredPainter::Wait() {
  if (worker_.joinable()) worker_.join();
}

}  // namespace voxelle
