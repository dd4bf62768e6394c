// The whole game, headless, played by random gestures across every level in
// data/worlds: drags, taps, holds, pinches, pans, button presses, revives,
// replays, level changes and pauses. After every gesture's turn the input
// lock and the running-work count must be released, and after every save
// moment the save must read.
//
// VOXELLE_SOAK_GESTURES sets the length (CI runs the default, a few
// seconds); VOXELLE_SOAK_SEED the seed. scripts/soak runs the long one
// under AddressSanitizer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <random>

#include "SaveFixture.h"
#include "engine/app/HeadlessApp.h"
#include "engine/core/Api.h"
#include "engine/input/ScriptedInput.h"
#include "engine/view/Camera.h"
#include "support/FakeWebClient.h"
#include "support/RecordingShareSheet.h"
#include "engine/widgets/Button.h"
#include "game/core/GameManager.h"
#include "game/core/Swarm.h"
#include "game/save/DataManager.h"
#include "game/catalogue/LevelManager.h"
#include "game/catalogue/WorldCatalogue.h"
#include "game/level/LevelLook.h"
#include "game/player/PlayerControl.h"
#include "game/player/PlayerState.h"
#include "game/app/GameAssembly.h"
#include "game/ui/InterfaceScene.h"
#include "game/services/ServiceSettings.h"

using namespace voxelle;
using namespace voxelle::testing;

namespace {

long EnvNumber(const char* name, long fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

struct Tally {
  std::map<std::string, long> actions;
  long frames = 0, saveChecks = 0, wins = 0, losses = 0;
  std::vector<std::string> problems;    // the save, the game itself
  long turnFaults = 0;                  // a lock or work left after a turn
  std::vector<std::string> firstTurnFaults;
};

class Soak {
 public:
  explicit Soak(unsigned seed) : rng_(seed), dir_(CaseDir("soak")), app_(Options(dir_)) {
    const fs::path data = VOXELLE_GAME_DATA_DIR;
    auto worlds = WorldCatalogue::Load(data / "worlds", look_).worlds;
    for (const auto& w : worlds)
      for (std::size_t i = 0; i < w.levels.size(); ++i) levels_.emplace_back(w.name, std::to_string(i));
    GameAssembly::Options options;
    options.worlds = std::move(worlds);
    options.gameData = data;
    options.debugOverlays = InterfaceScene::DebugOverlaysFromEnvironment();
    Platform platform;
    platform.web = &web_;
    platform.shareSheet = &shares_;
    assembly_ = std::make_unique<GameAssembly>(app_.runtime(), platform, std::move(options));
    game_ = assembly_->game;
    app_.Step();
  }
  ~Soak() {
    assembly_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  Soak(const Soak&) = delete;
  Soak& operator=(const Soak&) = delete;

  const std::vector<LevelData>& levels() const { return levels_; }
  long frames() { return app_.runtime().time().frameCount; }

  void Run(long gestures, Tally& t) {
    long idle = 0;
    for (long g = 0; g < gestures && t.problems.size() < 10; ++g) {
      const std::string what = Gesture();
      ++t.actions[what];
      Settle(t);
      Check(what, g, t);
      // A player who sits on a panel long enough picks a level.
      idle = GameManager::gameState == GameState::Playing ? 0 : idle + 1;
      if (idle > 12) {
        ChangeLevel();
        ++t.actions["level change (idle)"];
        Settle(t);
        idle = 0;
      }
    }
  }

 private:
  static RuntimeOptions Options(const fs::path& dir) {
    RuntimeOptions o;
    o.dataDir = dir;
    return o;
  }
  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  Vec2 ScreenSize() const {
    const Camera* c = Camera::main();
    return c ? Vec2{float(c->pixelWidth()), float(c->pixelHeight())} : Vec2{540, 960};
  }
  Vec2 RandomPoint() {
    const Vec2 s = ScreenSize();
    return {Uniform(0, s.x), Uniform(0, s.y)};
  }
  Vec2 CubeOnScreen() const {
    const Vec3 p = game_.camera->WorldToScreenPoint(game_.player->transform().position());
    return {p.x, p.y};
  }

  void ChangeLevel() {
    if (levels_.empty()) return;
    LevelManager::Instance->nextLevel = levels_[std::size_t(Pick(int(levels_.size())))];
    GameManager::Instance->StartGame();
  }

  void Play(ScriptedInput& script) {
    while (!script.done()) app_.Step();
  }

  // One gesture of a random kind; returns its name.
  std::string Gesture() {
    ScriptedInput script(app_.runtime().input());
    const int roll = Pick(100);
    if (roll < 45) {
      const float angle = Uniform(0, 6.2831853f), length = Uniform(8, 160);
      const Vec2 from = Pick(5) == 0 ? RandomPoint() : CubeOnScreen();
      script.Drag(from, from + Vec2{std::cos(angle), std::sin(angle)} * length, 2 + Pick(14), false)
          .Wait(Pick(20))
          .Release();
      Play(script);
      return "drag";
    }
    if (roll < 55) {
      script.Tap(RandomPoint());
      Play(script);
      return "tap";
    }
    if (roll < 60) {
      script.Hold(RandomPoint(), 1 + Pick(40));
      Play(script);
      return "hold";
    }
    if (roll < 66) {
      const float a = Uniform(40, 400), b = Uniform(40, 400);
      script.Pinch(RandomPoint(), a, b, 2 + Pick(20));
      Play(script);
      return "pinch";
    }
    if (roll < 72) {
      const Vec2 from = RandomPoint();
      script.Pan(from, from + Vec2{Uniform(-200, 200), Uniform(-200, 200)}, 2 + Pick(20));
      Play(script);
      return "pan";
    }
    if (roll < 84) {
      // The player presses whichever button is on screen.
      std::vector<Button*> live;
      for (Button* b : FindObjectsOfType<Button>())
        if (b->IsInteractable()) live.push_back(b);
      if (live.empty()) return "button (none shown)";
      live[std::size_t(Pick(int(live.size())))]->onClick.Raise();
      app_.Step();
      return "button";
    }
    if (roll < 89) {
      if (GameManager::gameState != GameState::Lose) return "revive (not lost)";
      GameManager::Instance->SaveMe();
      app_.Step();
      return "revive";
    }
    if (roll < 94) {
      // The replay button sits on the lose panel.
      if (GameManager::gameState != GameState::Lose) return "replay (not lost)";
      GameManager::Instance->RePlay();
      app_.Step();
      return "replay";
    }
    if (roll < 97) {
      ChangeLevel();
      return "level change";
    }
    app_.runtime().Pause(true);
    app_.Step();
    app_.runtime().Pause(false);
    pauseSaved_ = true;
    return "pause";
  }

  bool TurnOver() const {
    const auto* control = game_.player->GetComponent<PlayerControl>();
    // A cube still tipping over its edge has not ended its turn yet.
    return !control->IsFalling() && control->angle() == 0.f && !PlayerState::isLockController &&
           Swarm::Instance()->countThread == 0;
  }

  void Settle(Tally& t) {
    const long before = app_.runtime().time().frameCount;
    const GameState was = GameManager::gameState;
    app_.RunUntil([&] { return GameManager::gameState != GameState::Playing || TurnOver(); }, 900);
    // Let a win or a loss play out its panel's first frames.
    app_.RunFrames(2);
    t.frames += app_.runtime().time().frameCount - before;
    if (GameManager::gameState == GameState::Win && was != GameState::Win) {
      ++t.wins;
      pauseSaved_ = true;  // the win is a save moment
    }
    if (GameManager::gameState == GameState::Lose && was != GameState::Lose) ++t.losses;
  }

  void Check(const std::string& what, long g, Tally& t) {
    auto problem = [&](const std::string& text) {
      t.problems.push_back("gesture " + std::to_string(g) + " (" + what + "): " + text);
    };
    // Reported once per gesture; the count stays wrong until the next level.
    bool turnReported = false;
    auto turnFault = [&](const std::string& text) {
      if (turnReported) return;
      turnReported = true;
      ++t.turnFaults;
      if (t.firstTurnFaults.size() < 10)
        t.firstTurnFaults.push_back("gesture " + std::to_string(g) + " (" + what + "): " + text);
    };
    const int work = Swarm::Instance()->countThread;
    const auto* control = game_.player->GetComponent<PlayerControl>();
    if (work < 0) turnFault("the running-work count fell to " + std::to_string(work));
    if (GameManager::gameState == GameState::Playing && !control->IsFalling()) {
      if (work > 0) turnFault("the running-work count is " + std::to_string(work) + " after the turn");
      if (PlayerState::isLockController) turnFault("the input lock outlived its turn");
    }
    if (pauseSaved_) {
      pauseSaved_ = false;
      ++t.saveChecks;
      if (!ProgressInFile(dir_)) problem("the save does not read after a save moment");
    }
  }

  std::mt19937 rng_;
  fs::path dir_;
  FakeWebClient web_;  // no traffic leaves the test
  voxelle::testing::RecordingShareSheet shares_;  // nor a shared picture: the desktop's copies it into the home folder
  HeadlessApp app_;
  LevelLook look_;
  std::vector<LevelData> levels_;
  std::unique_ptr<GameAssembly> assembly_;
  GameScene game_;
  bool pauseSaved_ = false;
};

}  // namespace

namespace {

// Plays the soak; turn faults (a lock or work left after a turn) fail it
// only when `strictTurns`, the save and memory faults always.
void RunSoak(bool strictTurns) {
  const long gestures = EnvNumber("VOXELLE_SOAK_GESTURES", 600);
  const unsigned seed = unsigned(EnvNumber("VOXELLE_SOAK_SEED", 7));
  Tally t;
  {
    Soak soak(seed);
    ASSERT_FALSE(soak.levels().empty()) << "no levels found in data/worlds";
    soak.Run(gestures, t);
    std::printf("[soak] seed %u: %ld gestures over %zu levels, %ld frames (%ld settling), %ld wins, %ld losses, "
                "%ld save checks, %zu problems, %ld gestures with a turn fault\n",
                seed, gestures, soak.levels().size(), soak.frames(), t.frames, t.wins, t.losses, t.saveChecks,
                t.problems.size(), t.turnFaults);
  }
  for (const auto& [what, n] : t.actions) std::printf("[soak]   %-22s %ld\n", what.c_str(), n);
  for (const auto& p : t.problems) ADD_FAILURE() << p;
  for (const auto& p : t.firstTurnFaults) {
    if (strictTurns) ADD_FAILURE() << p;
    else std::printf("[soak] open turn fault: %s\n", p.c_str());
  }
  EXPECT_GT(t.actions["drag"], 0);
}

}  // namespace

// Turn faults too: no input lock and no running-work count outlive a turn.
TEST(Soak, RandomGesturesAcrossEveryLevelNeverBreakTheGameOrTheSave) { RunSoak(true); }
