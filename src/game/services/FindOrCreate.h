#pragma once
// The find-or-create accessor shared by the class-wide instances that may be
// asked for before the scene provides them (the turn scheduler, the debug
// log, and any Singleton<T>).
#include <mutex>
#include <string>
#include <string_view>

#include "engine/core/Api.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"

namespace voxelle {

struct InstanceSlot {
  std::mutex lock;
  bool applicationIsQuitting = false;
};

// `errorTag` opens the "more than one" error ("[Debugger]", "[Singleton]", "[Swarm]").
// `logReuse`: log when an instance already in the scene is taken.
template <typename T>
T* FindOrCreateInstance(Ref<T>& cached, InstanceSlot& slot, std::string_view errorTag, bool logReuse) {
  const std::string typeName(T::StaticTypeName());
  if (slot.applicationIsQuitting) {
    Log::Warning("[Singleton] Instance '" + typeName +
                 "' already destroyed on application quit. Won't create again - returning null.");
    return nullptr;
  }
  std::lock_guard guard(slot.lock);
  if (cached) return cached.get();
  const auto found = FindObjectsOfType<T>();
  cached = found.empty() ? nullptr : found.front();
  if (found.size() > 1) {
    Log::Error(std::string(errorTag) +
               " Something went really wrong  - there should never be more than 1 singleton! Reopening the scene "
               "might fix it.");
    return cached.get();
  }
  if (found.empty()) {
    SceneObject* holder = CurrentScene().CreateObject("(singleton) " + typeName);
    cached = holder->AddComponent<T>();
    holder->SetSurvivesSceneChange(true);
    Log::Info("[Singleton] An instance of " + typeName + " is needed in the scene, so '" + holder->name() +
              "' was created with DontDestroyOnLoad.");
  } else if (logReuse) {
    Log::Info("[Singleton] Using instance already created: " + cached->gameObject().name());
  }
  return cached.get();
}

// The class-wide slot of one such instance, reset with every new runtime.
template <typename T>
class ClassWideInstance {
 public:
  T* Get(std::string_view errorTag, bool logReuse) { return FindOrCreateInstance<T>(cached_, slot_, errorTag, logReuse); }
  // From now on (program exit) the accessor returns nothing.
  void MarkQuitting() { slot_.applicationIsQuitting = true; }

 private:
  Ref<T> cached_;
  InstanceSlot slot_;
  StaticState::Registrar reset_{[this] {
    cached_ = nullptr;
    slot_.applicationIsQuitting = false;
  }};
};

}  // namespace voxelle
