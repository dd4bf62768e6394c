#include "engine/core/Runtime.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"

namespace voxelle {

namespace {
Runtime* g_current = nullptr;
thread_local bool t_offTheRuntime = false;
}

Runtime::Runtime(RuntimeOptions options)
    : options_(std::move(options)), files_(options_.dataDir, options_.scratchData), random_(options_.seed) {
  StaticState::ResetAll();
  previous_ = g_current;
  g_current = this;
  if (options_.persistentPrefs) {
    std::string error;
    if (!files_.EnsureDataDir(&error)) Log::Error("[Runtime] " + error);
    prefs_ = std::make_unique<Prefs>(&files_);
    prefs_->DeferWrites(true);
  } else {
    prefs_ = std::make_unique<Prefs>();
  }
  time_.fixedDeltaTime = options_.fixedDeltaTime;
  scene_ = std::make_unique<Scene>();
  // Input is read before anything else in the frame; the contact step runs
  // after the frame ticks. Stages added later (the renderer) follow these.
  input_ = std::make_unique<Input>();
  physics_ = std::make_unique<Physics>(*scene_);
  AddStage(input_.get());
  AddStage(physics_.get());
}

Runtime::~Runtime() {
  Shutdown();
  scene_.reset();
  // After the scene: destroyed colliders still unregister themselves.
  physics_.reset();
  input_.reset();
  g_current = previous_;
}

Runtime& Runtime::Current() {
  if (g_current == nullptr || t_offTheRuntime) {
    Log::Error(t_offTheRuntime ? "[Runtime] the runtime was reached from a worker thread" : "[Runtime] no runtime is running");
    std::abort();
  }
  return *g_current;
}

bool Runtime::HasCurrent() { return g_current != nullptr && !t_offTheRuntime; }

Runtime::OffThisThread::OffThisThread() { t_offTheRuntime = true; }
Runtime::OffThisThread::~OffThisThread() { t_offTheRuntime = false; }

void Runtime::AddStage(FrameStage* stage) { stages_.push_back(stage); }
void Runtime::RemoveStage(FrameStage* stage) { std::erase(stages_, stage); }

void Runtime::Frame(float deltaTime) {
  time_.deltaTime = deltaTime;
  ++time_.frameCount;
  Scene& s = *scene_;
  s.sequences().SetClock(time_.frameCount, time_.time);
  for (auto* st : stages_) st->BeginFrame();
  s.RunPendingStarts();
  s.RunUpdate();
  s.RunSequences(time_.frameCount, time_.time);
  for (auto* st : stages_) st->AfterUpdate();
  s.RunLateUpdate();
  for (auto* st : stages_) st->Render();
  s.RunGui();
  s.RunEndOfFrame();
  for (auto* st : stages_) st->EndFrame();
  s.FlushDestroyed();
  prefs_->Flush();
  time_.time += deltaTime;
  time_.realtimeSinceStartup += deltaTime;
}

void Runtime::Pause(bool paused) {
  scene_->BroadcastApplicationPause(paused);
  prefs_->Flush();  // the process may not come back
}

void Runtime::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  scene_->BroadcastApplicationQuit();
  scene_->DestroyAll();
  prefs_->Flush();
}

}  // namespace voxelle
