#pragma once
#include <string>

namespace voxelle {

// SDL's lifetime. Video and audio start separately: a machine without a
// sound device still gets a window, and the game plays silently.
class SdlSession {
 public:
  SdlSession();
  ~SdlSession();
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;

  bool videoOk() const { return video_; }
  bool audioOk() const { return audio_; }
  const std::string& error() const { return error_; }

  // With neither DISPLAY nor WAYLAND_DISPLAY set (and no driver chosen),
  // picks SDL's offscreen driver: a real GL ES context through EGL, no
  // X server. Call before constructing a session.
  static void PreferOffscreenWithoutDisplay();

 private:
  bool video_ = false;
  bool audio_ = false;
  std::string error_;
};

}  // namespace voxelle
