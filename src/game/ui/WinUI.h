#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Sequence.h"

namespace voxelle {

class Button;
class Graphic;
class PlayerState;
class Text;
class UiImage;

// The victory panel: fills a bar to the share of coins collected, names the
// rank, shows a revive bonus, then fades in the message, the next button and a quote.
class WinUI : public Behaviour {
  VOXELLE_COMPONENT(WinUI)

  WinUI();

  Text* reviewText = nullptr;
  UiImage* reviewProcess = nullptr;
  Button* nextLevel = nullptr;
  PlayerState* playerState = nullptr;
  Text* quote = nullptr;
  Text* heartCount = nullptr;
  UiImage* heartIcon = nullptr;
  // The summary beside the rank: rolls against the level's par, coins taken
  // of the level's total, and the word under the revive bonus.
  Text* movesText = nullptr;
  Text* parMark = nullptr;
  Text* coinsText = nullptr;
  Text* rewardLabel = nullptr;

  static constexpr float kCoinsCountDelay = 0.35f;  // seconds: the panel settles first

  void OnEnable() override;
  void Review(int collectedCoin, int total);

  Sequence ProcessEffect(float speed);
  Sequence FadeGraphic(Graphic* graphic, bool nextButton);
  Sequence FadeButton();
  void ShowHeart();
  // A tap on the panel ends the review at once: the bar full to the ratio,
  // the message, the next-level button and the quote shown, so the next
  // level never waits on the animation.
  void Skip();
  // Fills the summary lines; par 0 means the level gives none.
  void Summarise(int moves, int par, int collectedCoin, int total);
  static std::string MovesLine(int moves, int par);
  static std::string ParLine(int moves, int par);

  float process() const { return _process; }
  int playerLevelRank() const { return _playerLevelRank; }
  const std::vector<std::string>& ranking() const { return _PlayerRanking; }

 private:
  void ShowRewardLabel();
  void ShowNextAtOnce();
  float _process = 0;
  int _playerLevelRank = 0;
  std::vector<std::string> _PlayerRanking;
};

}  // namespace voxelle
