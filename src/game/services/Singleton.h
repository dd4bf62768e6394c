#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/StaticState.h"
#include "game/services/FindOrCreate.h"

namespace voxelle {

// Generic base with the find-or-create accessor. Derive as
// `class X : public Singleton<X>`; once any X is destroyed (at shutdown)
// the accessor returns nothing rather than create a new one.
template <typename T>
class Singleton : public Behaviour {
 public:
  static T* Instance() { return FindOrCreateInstance<T>(instance_, slot_, "[Singleton]", true); }

  void OnDestroy() override { slot_.applicationIsQuitting = true; }

 private:
  static inline Ref<T> instance_;
  static inline InstanceSlot slot_;
  static inline StaticState::Registrar reset_{[] {
    instance_ = nullptr;
    slot_.applicationIsQuitting = false;
  }};
};

}  // namespace voxelle
