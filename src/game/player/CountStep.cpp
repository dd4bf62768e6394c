#include "game/player/CountStep.h"

#include "engine/core/StateStream.h"
#include "engine/widgets/Text.h"
#include "game/core/Counts.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerControl.h"

namespace voxelle {

void CountStep::Awake() {
  GameManager::startGameDelegate += GameManager::EventDelegate::Handler::Bind(this, &CountStep::_Clear);
  GameManager::rePlayGameDelegate += GameManager::EventDelegate::Handler::Bind(this, &CountStep::_Clear);
  PlayerControl::turnEnd += PlayerControl::TurnPlayer::Handler::Bind(this, &CountStep::_Count);
}

void CountStep::OnDestroy() {
  GameManager::startGameDelegate -= GameManager::EventDelegate::Handler::Bind(this, &CountStep::_Clear);
  GameManager::rePlayGameDelegate -= GameManager::EventDelegate::Handler::Bind(this, &CountStep::_Clear);
  PlayerControl::turnEnd -= PlayerControl::TurnPlayer::Handler::Bind(this, &CountStep::_Count);
}

void CountStep::_Clear(const std::vector<std::string>&) {
  countStep = 0;
  Show();
}

void CountStep::_Count(RayHit) {
  countStep = SaturatingAdd(countStep, 1);
  Show();
}

void CountStep::Show() {
  if (step) step->text = std::to_string(countStep);
}

void CountStep::WriteState(StateWriter& w) const { w.Aside(countStep); }
void CountStep::ReadState(StateReader& r) { r.Aside(countStep); }

}  // namespace voxelle
