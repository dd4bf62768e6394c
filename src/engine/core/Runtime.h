#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/PlatformServices.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/files/FileSystem.h"
#include "engine/prefs/Prefs.h"

namespace voxelle {

class Input;
class Physics;

// A platform service that takes part in the frame (input, physics, renderer…).
class FrameStage {
 public:
  virtual ~FrameStage() = default;
  virtual void BeginFrame() {}   // before any behaviour runs: read input
  virtual void AfterUpdate() {}  // after the frame ticks and sequences: physics contacts
  virtual void Render() {}       // after the late ticks, before the GUI pass
  virtual void EndFrame() {}     // after the end-of-frame sequences: present
};

struct RuntimeOptions {
  std::filesystem::path dataDir = FileSystem::DefaultDataDir();
  bool persistentPrefs = true;  // false: prefs live in memory only
  bool scratchData = false;     // the data folder is deleted after the run: nothing is flushed to disk
  std::uint64_t seed = 12345;
  float fixedDeltaTime = 0.02f;
  // False when nobody will ever look at this run (a solver's search): work
  // done only for the look (waves, sparks) may then be skipped.
  bool seen = true;
};

// The platform as the game sees it: one scene, the clock, randomness,
// preferences, files, the table of engine services, and the frame loop that
// drives them. One runtime is
// current at a time; the game reaches it through Runtime::Current().
class Runtime {
 public:
  explicit Runtime(RuntimeOptions options = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& Current();
  static bool HasCurrent();

  // Held by a worker thread that builds objects outside the running scene
  // (level templates assembled ahead): no runtime is current on that
  // thread, so what it builds joins no world of the running game.
  class OffThisThread {
   public:
    OffThisThread();
    ~OffThisThread();
    OffThisThread(const OffThisThread&) = delete;
    OffThisThread& operator=(const OffThisThread&) = delete;
  };

  Scene& scene() { return *scene_; }
  Time& time() { return time_; }
  Screen& screen() { return screen_; }
  Random& random() { return random_; }
  Prefs& prefs() { return *prefs_; }
  FileSystem& files() { return files_; }
  // The engine services (web, audio, adverts…), filled by the game's assembly.
  PlatformServices& platform() { return platform_; }
  // Touches, pointer and keys of this frame (engine/input/Input.h).
  Input& input() { return *input_; }
  // Ray casts and trigger contacts (engine/physics/Physics.h).
  Physics& physics() { return *physics_; }
  bool seen() const { return options_.seen; }

  // Stages run in the order added; the runtime does not own them.
  void AddStage(FrameStage* stage);
  void RemoveStage(FrameStage* stage);

  // One whole frame lasting `deltaTime` seconds.
  void Frame(float deltaTime);
  // The platform's pause notification (focus lost, minimised).
  void Pause(bool paused);
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // Application quit: OnApplicationQuit, then every object is destroyed.
  void Shutdown();

 private:
  RuntimeOptions options_;
  FileSystem files_;
  PlatformServices platform_;
  std::unique_ptr<Prefs> prefs_;
  Time time_;
  Screen screen_;
  Random random_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<Physics> physics_;
  std::vector<FrameStage*> stages_;
  Runtime* previous_ = nullptr;
  bool quitRequested_ = false;
  bool shutDown_ = false;
};

}  // namespace voxelle
