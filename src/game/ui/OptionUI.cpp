#include "game/ui/OptionUI.h"

#include "engine/core/Api.h"
#include "game/core/GameKey.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerControl.h"

namespace voxelle {

void OptionUI::InitSettings() {
  Prefs& p = GamePrefs();
  p.SetInt(KEY_MUSIC, 1);
  p.SetInt(KEY_EFFECT, 1);
  p.SetInt(KEY_WEATHER, 1);
  p.SetInt(KEY_SHADOW, 1);
  p.SetFloat(KEY_SWIPE, 100.f);
  p.SetInt(GameKey::CAMERA_IS_LOCKED, 1);
}

void OptionUI::ApplySettings() {
  // Music, effects and weather join here as their services arrive.
  if (auto* gm = FindObjectOfType<GameManager>()) gm->SetQuality();
  if (auto* pc = FindObjectOfType<PlayerControl>()) pc->SetSwipe();
}

}  // namespace voxelle
