#include "game/services/Weather.h"

#include "engine/core/Api.h"
#include "game/core/GameManager.h"
#include "game/ui/OptionUI.h"

namespace voxelle {

namespace {
using Flow = GameManager::EventDelegate::Handler;
}

void Weather::Start() {
  ActiveWeather();
  GameManager::startGameDelegate += Flow::Bind(this, &Weather::_OnStart);
  GameManager::clearGameDelegate += Flow::Bind(this, &Weather::_OnClear);
}

void Weather::OnDestroy() {
  GameManager::startGameDelegate -= Flow::Bind(this, &Weather::_OnStart);
  GameManager::clearGameDelegate -= Flow::Bind(this, &Weather::_OnClear);
}

void Weather::ActiveWeather() { active = GamePrefs().GetInt(OptionUI::KEY_WEATHER) == 1; }

void Weather::Init() {
  if (!active) return;
  const auto& children = gameObject().children();
  const int n = int(children.size());
  // n + 1 outcomes: each effect, or none, equally likely.
  const int r = GameRandom().Range(0, n + 1);
  for (int i = 0; i < n; ++i) children[size_t(i)]->SetActive(i == r);
}

void Weather::DeactiveWeather() {
  for (const auto& child : gameObject().children()) child->SetActive(false);
}

}  // namespace voxelle
