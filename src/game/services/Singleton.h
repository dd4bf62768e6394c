#pragma once
#include "engine/core/Behaviour.h"
#include "game/services/FindOrCreate.h"

namespace voxelle {

// Generic base with the find-or-create accessor. Derive as
// `class X : public Singleton<X>`; once any X is destroyed (at shutdown)
// the accessor returns nothing rather than create a new one.
template <typename T>
class Singleton : public Behaviour {
 public:
  static T* Instance() { return instance_.Get("[Singleton]", true); }

  void OnDestroy() override { instance_.MarkQuitting(); }

 private:
  static inline ClassWideInstance<T> instance_;
};

}  // namespace voxelle
