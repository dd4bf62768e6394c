#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/SceneSnapshot.h"
#include "game/app/GameAssembly.h"

namespace voxelle {

class HeadlessApp;
class Template;

// One level running in the real game without a window, for a solver: rolls
// are made as a player makes them (a drag through the input layer) and the
// level's whole turn state can be captured and put back between turns.
class LevelSession {
 public:
  enum class Roll { Settled, Blocked, Win, Lose, Stuck };
  struct Options {
    // Frames may be longer than a screen's: the turn logic waits on the
    // same conditions, only fewer frames pass. Replays use 1/60.
    float frameTime = 1.f / 60.f;
    int maxFramesPerRoll = 2000;
  };

  LevelSession(std::shared_ptr<Template> level, Options options);
  ~LevelSession();
  LevelSession(const LevelSession&) = delete;
  LevelSession& operator=(const LevelSession&) = delete;

  // False when the level could not be built or never came to rest.
  bool ready() const { return ready_; }

  // U (toward −Z), D (+Z), L (+X) or R (−X), as the autoplay reads them.
  Roll Play(char letter);

  using State = std::vector<std::uint8_t>;
  State Capture() const;
  // The state's identity: what decides the future, rounded.
  State Key() const;
  bool Restore(const State& state);

  HeadlessApp& app() { return *app_; }
  GameScene& game() { return assembly_->game; }

  int coins() const;
  int coinCount() const;
  long long frames() const;

 private:
  bool AtRest() const;
  bool Over() const;
  bool RunUntilRest();
  void OnDie() { died_ = true; }

  Options options_;
  std::filesystem::path scratch_;
  std::unique_ptr<HeadlessApp> app_;
  std::unique_ptr<GameAssembly> assembly_;
  SceneSnapshot snapshot_;
  bool ready_ = false;
  bool died_ = false;
};

}  // namespace voxelle
