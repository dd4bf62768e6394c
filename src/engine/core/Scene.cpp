#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/CloneMap.h"
#include "engine/core/Log.h"

namespace voxelle {

Scene::Scene() = default;

Scene::~Scene() {
  sequences_.StopEverything();
  // Free without lifecycle calls: the runtime runs DestroyAll first when it
  // wants OnDestroy to be heard.
  tearingDown_ = true;
  roots_.clear();
}

bool Scene::IsLive(const Component* c) { return c->gameObject().activeInHierarchy(); }

SceneObject* Scene::CreateObject(std::string name, SceneObject* parent) {
  if (parent) return parent->CreateChild(std::move(name));
  auto o = std::make_unique<SceneObject>(std::move(name));
  o->scene_ = this;
  SceneObject* raw = o.get();
  roots_.push_back(std::move(o));
  return raw;
}

void Scene::Register(Component* c) {
  c->sceneSlot_ = components_.size();
  components_.push_back(c);
  if (auto* b = AsBehaviour(c)) {
    b->behaviourSlot_ = behaviours_.size();
    behaviours_.push_back(b);
  }
}

void Scene::OnComponentAdded(Component* c) {
  Register(c);
  if (c->gameObject().activeInHierarchy()) Activate(c);
}

void Scene::Activate(Component* c) {
  auto* b = AsBehaviour(c);
  if (b == nullptr || b->IsDestroyRequested()) return;
  if (!b->awoken_) {
    b->awoken_ = true;
    b->Awake();
  }
  if (b->enabled_ && b->gameObject().activeInHierarchy() && !b->enableDelivered_) {
    b->enableDelivered_ = true;
    b->OnEnable();
    if (!b->started_) pendingStart_.emplace_back(b);
  }
}

void Scene::Deactivate(Component* c) {
  auto* b = AsBehaviour(c);
  if (b == nullptr) return;
  if (b->enableDelivered_) {
    b->enableDelivered_ = false;
    b->OnDisable();
  }
  sequences_.StopAll(b);  // sequences end with their object's activity
}

void Scene::ApplyActiveChange(SceneObject* object) {
  WalkActive(object, object->parent_ ? object->parent_->activeInHierarchy_ : true);
}

void Scene::WalkActive(SceneObject* o, bool parentActive) {
  const bool was = o->activeInHierarchy_;
  const bool now = parentActive && o->activeSelf_;
  o->activeInHierarchy_ = now;
  if (was != now) {
    Ref<SceneObject> guard(o);
    for (std::size_t i = 0; i < o->components_.size() && guard; ++i) {
      Component* c = o->components_[i].get();
      if (now) Activate(c);
      else Deactivate(c);
    }
    if (!guard) return;
  }
  for (std::size_t i = 0; i < o->children_.size(); ++i) WalkActive(o->children_[i].get(), o->activeInHierarchy_);
}

void Scene::RegisterTree(SceneObject* o) {
  for (auto& c : o->components_) Register(c.get());
  for (auto& ch : o->children_) RegisterTree(ch.get());
}

namespace {
void ClearActive(SceneObject& o, std::vector<SceneObject*>& stack) {
  stack.push_back(&o);
  for (const auto& ch : o.children()) ClearActive(*ch, stack);
}
void RemapTree(SceneObject& o, const CloneMap& map) {
  for (const auto& c : o.components()) c->RemapReferences(map);
  for (const auto& ch : o.children()) RemapTree(*ch, map);
}
}  // namespace

SceneObject* Scene::Adopt(std::unique_ptr<SceneObject> copy, SceneObject* parent) {
  SceneObject* raw = copy.get();
  if (parent) {
    if (parent->scene_ != this) {
      Log::Error("[Scene] Instantiate: the parent is not in this scene");
      parent = nullptr;
    }
  }
  if (parent) parent->AdoptChild(std::move(copy));
  else roots_.push_back(std::move(copy));
  raw->SetSceneRecursive(this);
  return raw;
}

SceneObject* Scene::Instantiate(const SceneObject& original, SceneObject* parent) {
  CloneMap map;
  auto copy = original.CopyTree(map);
  RemapTree(*copy, map);
  std::vector<SceneObject*> all;
  ClearActive(*copy, all);
  for (SceneObject* o : all) o->activeInHierarchy_ = false;
  SceneObject* raw = Adopt(std::move(copy), parent);
  RegisterTree(raw);
  ApplyActiveChange(raw);
  return raw;
}

SceneObject* Scene::Instantiate(const SceneObject& original, Vec3 position, Quat rotation, SceneObject* parent) {
  CloneMap map;
  auto copy = original.CopyTree(map);
  RemapTree(*copy, map);
  std::vector<SceneObject*> all;
  ClearActive(*copy, all);
  for (SceneObject* o : all) o->activeInHierarchy_ = false;
  SceneObject* raw = Adopt(std::move(copy), parent);
  raw->transform_.SetPositionAndRotation(position, rotation);
  RegisterTree(raw);
  ApplyActiveChange(raw);
  return raw;
}

void Scene::Destroy(SceneObject* object) {
  if (object == nullptr || object->IsDestroyRequested()) return;
  object->MarkDestroyRequested();
  pendingDestroy_.emplace_back(object);
}

void Scene::Destroy(Component* component) {
  if (component == nullptr || component->IsDestroyRequested()) return;
  component->MarkDestroyRequested();
  pendingDestroy_.emplace_back(component);
}

void Scene::Unregister(Component* c) {
  if (c->sceneSlot_ < components_.size() && components_[c->sceneSlot_] == c) components_[c->sceneSlot_] = nullptr;
  if (auto* b = AsBehaviour(c))
    if (b->behaviourSlot_ < behaviours_.size() && behaviours_[b->behaviourSlot_] == b)
      behaviours_[b->behaviourSlot_] = nullptr;
  needsCompaction_ = true;
}

void Scene::TeardownComponent(Component* c) {
  if (auto* b = AsBehaviour(c)) {
    if (b->enableDelivered_) {
      b->enableDelivered_ = false;
      b->OnDisable();
    }
    sequences_.StopAll(b);
    if (b->awoken_) b->OnDestroy();
  }
  Unregister(c);
}

void Scene::Teardown(SceneObject* o) {
  o->MarkDestroyRequested();
  for (std::size_t i = 0; i < o->components_.size(); ++i) {
    o->components_[i]->MarkDestroyRequested();
    TeardownComponent(o->components_[i].get());
  }
  for (std::size_t i = 0; i < o->children_.size(); ++i) Teardown(o->children_[i].get());
}

std::unique_ptr<SceneObject> Scene::DetachRoot(SceneObject* object) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& p) { return p.get() == object; });
  if (it == roots_.end()) return nullptr;
  auto owned = std::move(*it);
  roots_.erase(it);
  return owned;
}

void Scene::AdoptRoot(std::unique_ptr<SceneObject> object) {
  object->parent_ = nullptr;
  roots_.push_back(std::move(object));
}

void Scene::FlushDestroyed() {
  // OnDestroy may destroy more; keep going until nothing is pending.
  for (int round = 0; round < 64 && !pendingDestroy_.empty(); ++round) {
    auto batch = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (auto& ref : batch) {
      Object* obj = ref.get();
      if (obj == nullptr) continue;
      if (auto* so = dynamic_cast<SceneObject*>(obj)) {
        Teardown(so);
        if (so->parent_) so->parent_->DetachChild(so).reset();
        else DetachRoot(so).reset();
      } else if (auto* c = dynamic_cast<Component*>(obj)) {
        TeardownComponent(c);
        auto& list = c->gameObject().components_;
        std::erase_if(list, [&](auto& p) { return p.get() == c; });
      }
    }
  }
  CompactComponents();
}

void Scene::CompactComponents() {
  if (!needsCompaction_) return;
  if (!typeCache_.empty()) {
    std::vector<std::size_t> newSlot(components_.size() + 1);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < components_.size(); ++i) {
      newSlot[i] = kept;
      kept += components_[i] != nullptr;
    }
    newSlot[components_.size()] = kept;
    RenumberTypeSlots(newSlot);
  }
  std::erase(components_, nullptr);
  std::erase(behaviours_, nullptr);
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->sceneSlot_ = i;
  for (std::size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->behaviourSlot_ = i;
  needsCompaction_ = false;
}

void Scene::RenumberTypeSlots(const std::vector<std::size_t>& newSlot) {
  for (auto& [type, entry] : typeCache_) {
    std::size_t kept = 0;
    for (std::size_t slot : entry.slots)
      if (components_[slot] != nullptr) entry.slots[kept++] = newSlot[slot];
    entry.slots.resize(kept);
    entry.scanned = newSlot[entry.scanned];
  }
}

void Scene::UnloadNonSurviving() {
  for (auto& r : roots_)
    if (!r->survivesSceneChange()) Destroy(r.get());
  FlushDestroyed();
}

void Scene::DestroyAll() {
  for (auto& r : roots_) Destroy(r.get());
  FlushDestroyed();
}

namespace {
SceneObject* FindIn(SceneObject* o, std::string_view name) {
  if (!o->activeInHierarchy()) return nullptr;
  if (o->name() == name) return o;
  for (const auto& c : o->children())
    if (auto* f = FindIn(c.get(), name)) return f;
  return nullptr;
}
void CollectTagged(SceneObject* o, std::string_view tag, std::vector<SceneObject*>& out) {
  if (!o->activeInHierarchy()) return;
  if (o->CompareTag(tag)) out.push_back(o);
  for (const auto& c : o->children()) CollectTagged(c.get(), tag, out);
}
}  // namespace

SceneObject* Scene::Find(std::string_view name) const {
  for (const auto& r : roots_)
    if (auto* f = FindIn(r.get(), name)) return f;
  return nullptr;
}

SceneObject* Scene::FindWithTag(std::string_view tag) const {
  auto all = FindObjectsWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

std::vector<SceneObject*> Scene::FindObjectsWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  for (const auto& r : roots_) CollectTagged(r.get(), tag, out);
  return out;
}

void Scene::RunPendingStarts() {
  for (int round = 0; round < 16 && !pendingStart_.empty(); ++round) {
    auto batch = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& ref : batch) {
      Behaviour* b = ref.get();
      if (b == nullptr || b->started_ || !b->isActiveAndEnabled()) continue;
      b->started_ = true;
      b->Start();
    }
  }
}

template <typename Fn>
void Scene::ForEachBehaviour(Fn&& fn) {
  const std::size_t n = behaviours_.size();  // ones added now wait for the next frame
  for (std::size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (b != nullptr && b->started_ && b->enabled_ && b->gameObject().activeInHierarchy()) fn(*b);
  }
}

void Scene::RunUpdate() {
  ForEachBehaviour([](Behaviour& b) { b.Update(); });
}
void Scene::RunLateUpdate() {
  ForEachBehaviour([](Behaviour& b) { b.LateUpdate(); });
}
void Scene::RunGui() {
  ForEachBehaviour([](Behaviour& b) { b.OnGUI(); });
}
void Scene::RunSequences(long long frame, double time) { sequences_.RunFrame(frame, time); }
void Scene::RunEndOfFrame() { sequences_.RunEndOfFrame(); }

void Scene::DeliverTriggerEnter(SceneObject& receiver, Collider& other) {
  Ref<SceneObject> guard(&receiver);
  std::vector<Ref<Behaviour>> targets;
  for (const auto& c : receiver.components())
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) targets.emplace_back(b);
  for (auto& t : targets) {
    if (!guard) return;
    if (Behaviour* b = t.get(); b && b->isActiveAndEnabled()) b->OnTriggerEnter(other);
  }
}

void Scene::BroadcastApplicationPause(bool paused) {
  const std::size_t n = behaviours_.size();
  for (std::size_t i = 0; i < n; ++i)
    if (Behaviour* b = behaviours_[i]; b && b->isActiveAndEnabled()) b->OnApplicationPause(paused);
}

void Scene::BroadcastApplicationQuit() {
  const std::size_t n = behaviours_.size();
  for (std::size_t i = 0; i < n; ++i)
    if (Behaviour* b = behaviours_[i]; b && b->isActiveAndEnabled()) b->OnApplicationQuit();
}

std::size_t Scene::componentCount() const {
  return std::size_t(std::count_if(components_.begin(), components_.end(), [](auto* c) { return c != nullptr; }));
}

}  // namespace voxelle
