#pragma once
// Short forms of the scene services, on the current runtime.
#include "engine/core/Runtime.h"

namespace voxelle {

inline Scene& CurrentScene() { return Runtime::Current().scene(); }
inline const Time& GameTime() { return Runtime::Current().time(); }
inline float DeltaTime() { return Runtime::Current().time().deltaTime; }
inline Random& GameRandom() { return Runtime::Current().random(); }
inline Prefs& GamePrefs() { return Runtime::Current().prefs(); }
inline PlatformServices& Services() { return Runtime::Current().platform(); }

inline void Destroy(SceneObject* o) {
  if (o == nullptr) return;
  if (o->scene()) o->scene()->Destroy(o);
}
inline void Destroy(Component* c) {
  if (c != nullptr && c->gameObject().scene()) c->gameObject().scene()->Destroy(c);
}
inline SceneObject* Instantiate(const SceneObject& original, Vec3 position, Quat rotation,
                                SceneObject* parent = nullptr) {
  return CurrentScene().Instantiate(original, position, rotation, parent);
}
template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
  return CurrentScene().FindObjectOfType<T>(includeInactive);
}
template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  return CurrentScene().FindObjectsOfType<T>(includeInactive);
}

}  // namespace voxelle
