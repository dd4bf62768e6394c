#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Multicast.h"
#include "game/catalogue/LevelsAhead.h"
#include "game/catalogue/World.h"
#include "game/catalogue/packages/PackageDownload.h"
#include "game/catalogue/packages/PackageListing.h"
#include "game/save/records/level_data.h"

#include <memory>
#include <mutex>

namespace voxelle {

class LevelLook;

// Knows the worlds and their levels, builds the level about to be played
// and remembers it as the level in progress.
class LevelManager : public Behaviour {
  VOXELLE_COMPONENT(LevelManager)

  static Notifier BeforeGeneratingLevel;
  static Notifier AfterGeneratedLevel;
  static inline const std::string FILE_DATA_LEVEL_NAME = "LevelPlaying";
  static LevelManager* Instance;

  std::string NAME_FILE = "world";
  std::string pathLOCAL;
  std::string pathServer;
  SceneObject* data = nullptr;  // the level instance being played
  SceneObject* lightGame = nullptr;  // the scene's main light; found by Init when not set
  std::vector<World> worlds;
  bool testLocal = true;        // local mode: keep `worlds` as the game's data set them
  LevelData nextLevel;          // empty names: resume the level in progress
  // The package server's base address; it ends in "/android/".
  std::string serverBase = "https://packages.invalid/android/";
  std::shared_ptr<LevelLook> look;  // pictures for levels read from packages

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void Init();
  void InitData();
  void StartGame();
  void LoadLevelPlaying();
  void LoadLevel(const std::string& worldName, const std::string& levelName);
  // The exit names the level it leads to; that level's template is then
  // assembled while the victory panel shows, so entering it is a clone.
  void SetLevel(const LevelData& level);
  // Assembles the level's template ahead, off the frame loop where there
  // are threads; `first` before anything else waiting (the player picked it).
  void PrepareAhead(const LevelData& level, bool first = false);
  // The template of "w2", "4"; empty when there is no such level.
  LevelTemplate FindLevel(const LevelData& level) const;
  LevelsAhead& ahead() { return _ahead; }
  void SetUpWorld(const std::string& name);
  void GenLevel(int index);
  void ClearData();
  void ResetLight();
  const std::string& LoadingLevel() const { return _loadingLevel; }

  // The download started last, for the status line on screen.
  struct DownloadStatus {
    enum class Phase { None, Running, Failed, Done };
    enum class Joins { Now, AlreadyHere, Unreadable };  // how a finished world reaches the map
    Phase phase = Phase::None;
    std::string name;                          // the package, "world2"
    std::string world;                         // Done: the world it holds, "w2"
    std::shared_ptr<DownloadOutcome> outcome;  // its request: bytes so far
    std::string error;                         // Failed: why
    Joins joins = Joins::Now;
    void Fail(std::string why) {
      phase = Phase::Failed;
      error = std::move(why);
    }
  };
  const DownloadStatus& downloadStatus() const { return _download; }

  // Downloads: package name -> "<name>.vx" in the data directory, every
  // level checked by the game's loader first; the world joins the
  // catalogue at once (see DownloadStatus::joins).
  void DownLoadAsset(const std::string& url, const std::string& name);
  Sequence GetAssetBundle(std::string url, std::string name);
  // A timed sequence: the packages on the server that are not here yet, in
  // `out.names`, probed by awaited requests within the listing's limits.
  Sequence _GetNamesDataServer(std::string url, ListingOutcome& out, ListingLimits limits = {});

 private:
  void _SaveLevelPlaying(const std::string& worldName, const std::string& levelName);
  std::optional<World> _ReadPackage(const std::string& fileName);
  bool _HasWorld(const std::string& name) const;
  DownloadStatus::Joins _AddDownloadedWorld(const std::string& fileName);
  DownloadStatus _download;
  std::vector<LevelTemplate> levels_;
  LevelTemplate _levelInPlay;  // the template `data` was cloned from
  Ref<SceneObject> _light;
  std::weak_ptr<const Template> _lightOf;  // the world rig `_light` was cloned from
  std::string _loadingLevel;
  bool _worldSetUp = false;
  std::shared_ptr<std::mutex> _lookMutex = std::make_shared<std::mutex>();  // one assembly at a time uses `look`
  LevelsAhead _ahead;
};

}  // namespace voxelle
