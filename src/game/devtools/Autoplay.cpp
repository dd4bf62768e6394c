#include "game/devtools/Autoplay.h"

#include "engine/app/HeadlessApp.h"
#include "engine/core/JsonText.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/view/Camera.h"
#include "game/core/GameManager.h"
#include "game/player/CountStep.h"
#include "game/player/PlayerControl.h"
#include "game/player/PlayerState.h"
#include "game/player/RollDirections.h"

namespace voxelle {

std::string Autoplay::Outcome::ToJson() const {
  // The level's name and the error come from outside (the command line, a level file).
  std::string s = "{\"level\":" + JsonQuoted(level) + ",\"result\":" + JsonQuoted(result) +
                  ",\"moves\":" + std::to_string(moves) +
                  ",\"steps\":" + std::to_string(steps) + ",\"coins\":" + std::to_string(coins) +
                  ",\"coinCount\":" + std::to_string(coinCount);
  if (!error.empty()) s += ",\"error\":" + JsonQuoted(error);
  return s + "}";
}

Autoplay::Autoplay(HeadlessApp& app, Camera& camera, SceneObject& player)
    : Autoplay(app.runtime(), [&app] { app.Step(); }, camera, player) {}

bool Autoplay::RunUntilSettled(int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    step_();
    if (Ready() || Over()) return true;
  }
  return Ready() || Over();
}

bool Autoplay::Over() const { return GameManager::gameState != GameState::Playing; }

bool Autoplay::Ready() const {
  const auto* control = player_.GetComponent<PlayerControl>();
  return GameManager::gameState == GameState::Playing && !PlayerState::isLockController && !control->IsFalling() &&
         control->angle() == 0.f && runtime_.scene().sequences().ActiveCount() == 0;
}

void Autoplay::Roll(char letter) {
  const Vec3 at = player_.transform().position();
  const Vec3 a = camera_.WorldToScreenPoint(at);
  const Vec2 dir = RollDirections::OnScreen(camera_, at, letter);
  const Vec2 from{a.x, a.y};
  ScriptedInput script(runtime_.input());
  // Four fifths of the full roll length of the stored swipe setting (80 px at
  // the default): the cube tips well past the 30 degrees a release completes.
  const float length = player_.GetComponent<PlayerControl>()->limitDrag * 0.8f;
  script.Drag(from, from + dir * length, 12, false).Wait(30).Release();
  while (!script.done()) step_();
}

Autoplay::Outcome Autoplay::Play(const std::string& level, const std::string& moves) {
  Outcome out;
  out.level = level;
  for (char c : moves) {
    if (c != 'U' && c != 'D' && c != 'L' && c != 'R') {
      out.error = std::string("unknown move '") + c + "'";
      break;
    }
    if (!RunUntilSettled(kMaxFramesPerRoll) || Over()) break;
    Roll(c);
    out.moves += 1;
    RunUntilSettled(kMaxFramesPerRoll);
    if (Over()) break;
  }
  const auto* state = player_.GetComponent<PlayerState>();
  out.coins = state->coin;
  out.coinCount = state->coinCount;
  if (auto* counter = runtime_.scene().FindObjectOfType<CountStep>(true)) out.steps = counter->countStep;
  switch (GameManager::gameState) {
    case GameState::Win: out.result = "win"; break;
    case GameState::Lose: out.result = "lose"; break;
    default: out.result = "playing"; break;
  }
  return out;
}

}  // namespace voxelle
