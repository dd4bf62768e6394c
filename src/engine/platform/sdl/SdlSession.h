#pragma once
#include <string>

namespace voxelle {

// SDL's lifetime, with its video. Audio starts where the sound device is
// opened (SdlMixerAudio, on the audio worker), off the way to the first
// frame: a machine without a sound device still gets a window, and the game
// plays silently.
class SdlSession {
 public:
  SdlSession();
  ~SdlSession();
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;

  bool videoOk() const { return video_; }
  const std::string& error() const { return error_; }

  // With neither DISPLAY nor WAYLAND_DISPLAY set (and no driver chosen),
  // picks SDL's offscreen driver: a real GL ES context through EGL, no
  // X server. Call before constructing a session.
  static void PreferOffscreenWithoutDisplay();

 private:
  bool video_ = false;
  std::string error_;
};

}  // namespace voxelle
