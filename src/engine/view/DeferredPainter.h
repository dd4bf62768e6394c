#pragma once
#include <atomic>
#include <thread>

namespace voxelle {

// Paints the deferred pictures (Texture2D::Deferred) on a worker thread,
// so the panels a first frame does not show are ready before they open,
// and the main thread paints only what it draws. Where there are no
// threads (the browser) each picture is painted when first drawn.
class DeferredPainter {
 public:
  DeferredPainter() = default;
  ~DeferredPainter() { Wait(); }
  DeferredPainter(const DeferredPainter&) = delete;
  DeferredPainter& operator=(const DeferredPainter&) = delete;

  // Starts painting the pictures waiting now, unless a painting is under
  // way (what it missed waits for the next call). Cheap when nothing waits.
  void Start();
  void Wait();

 private:
  std::thread worker_;
  std::atomic<bool> busy_{false};
};

}  // namespace voxelle
