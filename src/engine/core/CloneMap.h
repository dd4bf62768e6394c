#pragma once
#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace voxelle {

// From each object and component of a template to its copy in a clone.
// References to things outside the template are left as they are.
class CloneMap {
 public:
  void Add(const Object* original, Object* copy) {
    pairs_.emplace_back(original, copy);
    sorted_ = false;
  }
  void Reserve(std::size_t n) { pairs_.reserve(n); }

  template <typename T>
  void Remap(T*& p) const {
    if (p == nullptr) return;
    if (Object* c = Lookup(static_cast<const Object*>(p))) p = static_cast<T*>(c);
  }
  template <typename T>
  void Remap(Ref<T>& r) const {
    T* raw = r.unsafe_raw();
    if (raw == nullptr) return;
    if (Object* c = Lookup(static_cast<const Object*>(raw))) r = Ref<T>(static_cast<T*>(c));
  }
  void Remap(Transform*& t) const {
    if (t == nullptr) return;
    if (Object* c = Lookup(&t->gameObject())) t = &static_cast<SceneObject*>(c)->transform();
  }
  template <typename Container>
  void RemapAll(Container& c) const {
    for (auto& e : c) Remap(e);
  }
  std::size_t size() const { return pairs_.size(); }

  // The copy of `original`, or null when it lies outside the template.
  Object* Lookup(const Object* original) const {
    if (!sorted_) {
      std::sort(pairs_.begin(), pairs_.end());
      sorted_ = true;
    }
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), original,
                               [](const auto& pr, const Object* key) { return pr.first < key; });
    return it != pairs_.end() && it->first == original ? it->second : nullptr;
  }

 private:
  // A flat sorted table: one allocation for the whole clone.
  mutable std::vector<std::pair<const Object*, Object*>> pairs_;
  mutable bool sorted_ = true;
};

}  // namespace voxelle
