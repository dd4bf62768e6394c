#include "game/ui/OptionUI.h"

#include <cstdio>

#include "engine/core/Api.h"
#include "engine/core/SceneObject.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Toggle.h"
#include "game/core/GameKey.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerControl.h"
#include "game/services/Analytic.h"
#include "game/services/SoundManager.h"
#include "game/services/Weather.h"

namespace voxelle {

namespace {
// The first-run options; `all` writes each one, otherwise only those the
// preferences do not hold.
void WriteFirstRunSettings(bool all) {
  Prefs& p = GamePrefs();
  for (const char* key : {OptionUI::KEY_MUSIC, OptionUI::KEY_EFFECT, OptionUI::KEY_WEATHER, OptionUI::KEY_SHADOW})
    if (all || !p.HasKey(key)) p.SetInt(key, 1);
  if (all || !p.HasKey(OptionUI::KEY_SWIPE)) p.SetFloat(OptionUI::KEY_SWIPE, 100.f);
  if (all || !p.HasKey(GameKey::CAMERA_IS_LOCKED)) p.SetInt(GameKey::CAMERA_IS_LOCKED, 1);
}
}  // namespace

void OptionUI::InitSettings() { WriteFirstRunSettings(true); }

void OptionUI::ApplySettings() {
  // Preferences lost or set aside as damaged while the save was kept start
  // from the first run's options, not with music, effects and weather off.
  WriteFirstRunSettings(false);
  Prefs& p = GamePrefs();
  if (SoundManager::instance) {
    SoundManager::instance->SetMusicVolume(float(p.GetInt(KEY_MUSIC)));
    SoundManager::instance->volSFX = float(p.GetInt(KEY_EFFECT));
  }
  if (auto* weather = FindObjectOfType<Weather>()) weather->ActiveWeather();
  if (auto* gm = FindObjectOfType<GameManager>()) gm->SetQuality();
  if (auto* pc = FindObjectOfType<PlayerControl>()) pc->SetSwipe();
}

void OptionUI::SetMusicVolume() {
  _SaveOption(toggleSound, KEY_MUSIC);
  if (SoundManager::instance) SoundManager::instance->SetMusicVolume(float(GamePrefs().GetInt(KEY_MUSIC)));
}

void OptionUI::SetEffectVolume() {
  _SaveOption(toggleAudio, KEY_EFFECT);
  if (SoundManager::instance) SoundManager::instance->volSFX = float(GamePrefs().GetInt(KEY_EFFECT));
}

void OptionUI::SetWeather() {
  _SaveOption(toggleWeather, KEY_WEATHER);
  if (auto* weather = FindObjectOfType<Weather>()) weather->ActiveWeather();
}

void OptionUI::SetShadow() {
  // The switch reads "Shadows": on is the key's 0 (all shadows), off its 1.
  _SaveOption(toggleShadow, KEY_SHADOW, true);
  if (auto* gm = FindObjectOfType<GameManager>()) gm->SetQuality();
}

void OptionUI::SetSwipe() {
  if (swipe) GamePrefs().SetFloat(KEY_SWIPE, swipe->value());
  if (auto* pc = FindObjectOfType<PlayerControl>()) pc->SetSwipe();
  if (Analytic::instance) {
    // The stored value as the shortest text that reads back the same: 100, 72.5.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(GamePrefs().GetFloat(KEY_SWIPE)));
    Analytic::instance->OptionLog(KEY_SWIPE, buf);
  }
}

void OptionUI::_SaveOption(Toggle* toggle, const char* key, bool inverted) {
  if (toggle == nullptr) return;
  GamePrefs().SetInt(key, toggle->isOn() != inverted ? 1 : 0);
  // The click is asked for before an effects change is applied, so it sounds at the old volume.
  if (SoundManager::instance) SoundManager::instance->PlayButtonClick();
  if (Analytic::instance) Analytic::instance->OptionLog(toggle->gameObject().name(), std::to_string(GamePrefs().GetInt(key)));
}

void OptionUI::_LoadToggle(Toggle* toggle, const char* key, bool inverted) {
  if (toggle) toggle->SetIsOnWithoutNotify((GamePrefs().GetInt(key) == 1) != inverted);
}

void OptionUI::_LoadSwipe() {
  if (swipe) swipe->SetValueWithoutNotify(GamePrefs().GetFloat(KEY_SWIPE));
}

void OptionUI::_LoadOption() {
  _LoadToggle(toggleAudio, KEY_EFFECT);
  _LoadToggle(toggleSound, KEY_MUSIC);
  _LoadToggle(toggleWeather, KEY_WEATHER);
  _LoadToggle(toggleShadow, KEY_SHADOW, true);
  _LoadSwipe();
}

}  // namespace voxelle
