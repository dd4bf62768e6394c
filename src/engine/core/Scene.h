#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SequenceRunner.h"

namespace voxelle {

class Collider;

// The running scene: root objects, the lifecycle of their behaviours, the
// timed sequences, and deferred destruction. Components are enumerated in
// creation order, so the same level always enumerates the same way.
class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
  // Copies a template (or any object) into the scene with the given world pose.
  SceneObject* Instantiate(const SceneObject& original, Vec3 position, Quat rotation, SceneObject* parent = nullptr);
  // Copies keeping the original's local pose, under `parent` (or at the root).
  SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);

  // Deferred to the end of the frame; safe during any iteration.
  void Destroy(SceneObject* object);
  void Destroy(Component* component);
  // Everything not marked to survive a scene change is destroyed now.
  void UnloadNonSurviving();

  const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }

  // Active objects only, depth first from the roots.
  SceneObject* Find(std::string_view name) const;
  SceneObject* FindWithTag(std::string_view tag) const;
  std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag) const;

  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (std::size_t slot : OfType<T>()) {
      Component* c = components_[slot];
      if (c == nullptr || c->IsDestroyRequested()) continue;
      if (!includeInactive && !IsLive(c)) continue;
      out.push_back(static_cast<T*>(c));
    }
    return out;
  }
  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (std::size_t slot : OfType<T>()) {
      Component* c = components_[slot];
      if (c == nullptr || c->IsDestroyRequested()) continue;
      if (!includeInactive && !IsLive(c)) continue;
      return static_cast<T*>(c);
    }
    return nullptr;
  }

  // Frame phases, called by the runtime's frame loop in this order.
  void RunPendingStarts();
  void RunUpdate();
  void RunSequences(long long frame, double time);
  void RunLateUpdate();
  void RunGui();
  void RunEndOfFrame();
  void FlushDestroyed();

  // Physics reports a new contact: every behaviour of `receiver` hears of `other`.
  void DeliverTriggerEnter(SceneObject& receiver, Collider& other);
  void BroadcastApplicationPause(bool paused);
  void BroadcastApplicationQuit();
  // Destroys every object (program exit): OnDisable and OnDestroy run.
  void DestroyAll();

  SequenceScheduler& sequences() { return sequences_; }
  std::size_t componentCount() const;

 private:
  friend class SceneObject;
  friend class Behaviour;
  static bool IsLive(const Component* c);
  void Register(Component* c);
  void OnComponentAdded(Component* c);
  void ApplyActiveChange(SceneObject* object);
  void WalkActive(SceneObject* object, bool parentActive);
  void Activate(Component* c);
  void Deactivate(Component* c);
  void Teardown(SceneObject* object);
  void TeardownComponent(Component* c);
  void Unregister(Component* c);
  std::unique_ptr<SceneObject> DetachRoot(SceneObject* object);
  void AdoptRoot(std::unique_ptr<SceneObject> object);
  SceneObject* Adopt(std::unique_ptr<SceneObject> copy, SceneObject* parent);
  void RegisterTree(SceneObject* object);
  template <typename Fn>
  void ForEachBehaviour(Fn&& fn);
  void CompactComponents();
  static Behaviour* AsBehaviour(Component* c) { return As<Behaviour>(c); }
  // The slots of `components_` holding a T, in creation order (a slot
  // emptied since is null there). Each type's list only ever looks at the
  // components registered since it was last asked for: the game asks for the
  // main camera many times a frame, and entering a level registers thousands.
  struct TypeSlots {
    std::vector<std::size_t> slots;
    std::size_t scanned = 0;  // components_ below this slot are in `slots` or not a T
  };
  template <typename T>
  const std::vector<std::size_t>& OfType() const {
    TypeSlots& entry = typeCache_[&typeid(T)];
    for (; entry.scanned < components_.size(); ++entry.scanned)
      if (As<T>(components_[entry.scanned]) != nullptr) entry.slots.push_back(entry.scanned);
    return entry.slots;
  }
  // Compaction moves the slots: every list follows, dropping the emptied ones.
  void RenumberTypeSlots(const std::vector<std::size_t>& newSlot);

  std::vector<std::unique_ptr<SceneObject>> roots_;
  std::vector<Component*> components_;  // creation order; null where destroyed
  std::vector<Behaviour*> behaviours_;  // creation order; null where destroyed
  std::vector<Ref<Behaviour>> pendingStart_;
  std::vector<Ref<Object>> pendingDestroy_;
  SequenceScheduler sequences_;
  bool needsCompaction_ = false;
  bool tearingDown_ = false;
  mutable std::unordered_map<const std::type_info*, TypeSlots> typeCache_;
};

}  // namespace voxelle
