#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace voxelle {

class Slider;
class Toggle;

// The options panel and the preference keys of the player's options.
class OptionUI : public Behaviour {
  VOXELLE_COMPONENT(OptionUI)

  static constexpr const char* KEY_MUSIC = "sound";
  static constexpr const char* KEY_EFFECT = "audio";
  static constexpr const char* KEY_WEATHER = "weather";
  static constexpr const char* KEY_SHADOW = "shadow";  // 1 = shadows off
  static constexpr const char* KEY_SWIPE = "swipe";    // drag in pixels for a full 90° roll

  // First-run defaults, written when a new save is created.
  static void InitSettings();
  // Applies the stored options to the running game at start-up.
  static void ApplySettings();

  Toggle* toggleSound = nullptr;
  Toggle* toggleAudio = nullptr;
  Toggle* toggleWeather = nullptr;
  Toggle* toggleShadow = nullptr;
  Slider* swipe = nullptr;

  void OnEnable() override { _LoadOption(); }

  // Bound to the widgets' change events.
  void SetMusicVolume();
  void SetEffectVolume();
  void SetWeather();
  void SetShadow();
  void SetSwipe();

 private:
  // `inverted`: the switch shows the opposite of the key (on writes 0).
  void _SaveOption(Toggle* toggle, const char* key, bool inverted = false);
  void _LoadToggle(Toggle* toggle, const char* key, bool inverted = false);
  void _LoadSwipe();
  void _LoadOption();
};

}  // namespace voxelle
