#pragma once
#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace voxelle {

// From each object and component of a template to its copy in a clone.
// References to things outside the template are left as they are.
class CloneMap {
 public:
  void Add(const Object* original, Object* copy) { map_[original] = copy; }

  template <typename T>
  void Remap(T*& p) const {
    if (p == nullptr) return;
    auto it = map_.find(static_cast<const Object*>(p));
    if (it != map_.end()) p = static_cast<T*>(it->second);
  }
  template <typename T>
  void Remap(Ref<T>& r) const {
    T* raw = r.unsafe_raw();
    if (raw == nullptr) return;
    auto it = map_.find(static_cast<const Object*>(raw));
    if (it != map_.end()) r = Ref<T>(static_cast<T*>(it->second));
  }
  void Remap(Transform*& t) const {
    if (t == nullptr) return;
    auto it = map_.find(&t->gameObject());
    if (it != map_.end()) t = &static_cast<SceneObject*>(it->second)->transform();
  }
  template <typename Container>
  void RemapAll(Container& c) const {
    for (auto& e : c) Remap(e);
  }
  std::size_t size() const { return map_.size(); }

 private:
  std::unordered_map<const Object*, Object*> map_;
};

}  // namespace voxelle
