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
  // True for a stage that puts the scene on a screen. Without one, work done
  // only for the look (a sheet of waves) can be skipped.
  virtual bool DrawsScene() const { return false; }
};

struct RuntimeOptions {
  std::filesystem::path dataDir = FileSystem::DefaultDataDir();
  bool persistentPrefs = true;  // false: prefs live in memory only
  std::uint64_t seed = 12345;
  float fixedDeltaTime = 0.02f;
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

  // Stages run in the order added; the runtime does not own them.
  void AddStage(FrameStage* stage);
  void RemoveStage(FrameStage* stage);
  // Whether any stage draws the scene (a window does; headless runs do not).
  bool drawsScene() const;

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
