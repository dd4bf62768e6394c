#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/CloneMap.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace voxelle {

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name(); }
bool Component::CompareTag(std::string_view tag) const { return owner_->CompareTag(tag); }

SceneObject::SceneObject(std::string name) : name_(std::move(name)), transform_(this) {}

SceneObject::~SceneObject() {
  // Children first, then components, so a component's destructor still sees its object.
  children_.clear();
  components_.clear();
}

SceneObject* SceneObject::root() {
  SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

SceneObject* SceneObject::CreateChild(std::string name) {
  auto child = std::make_unique<SceneObject>(std::move(name));
  SceneObject* raw = child.get();
  child->scene_ = nullptr;
  child->parent_ = this;
  child->activeInHierarchy_ = activeInHierarchy_;
  children_.push_back(std::move(child));
  raw->transform_.MarkDirty();
  raw->scene_ = scene_;
  return raw;
}

void SceneObject::Attach(std::unique_ptr<Component> c) {
  c->owner_ = this;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  if (scene_) scene_->OnComponentAdded(raw);
}

void SceneObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  if (scene_) {
    scene_->ApplyActiveChange(this);
  } else {
    RecomputeActive(parent_ ? parent_->activeInHierarchy_ : true);
  }
}

void SceneObject::RecomputeActive(bool parentActive) {
  activeInHierarchy_ = parentActive && activeSelf_;
  for (auto& c : children_) c->RecomputeActive(activeInHierarchy_);
}

std::unique_ptr<SceneObject> SceneObject::DetachChild(SceneObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](auto& p) { return p.get() == child; });
  if (it == children_.end()) return nullptr;
  auto owned = std::move(*it);
  children_.erase(it);
  owned->parent_ = nullptr;
  return owned;
}

void SceneObject::AdoptChild(std::unique_ptr<SceneObject> child) {
  child->parent_ = this;
  children_.push_back(std::move(child));
}

void SceneObject::SetSceneRecursive(Scene* s) {
  scene_ = s;
  for (auto& c : children_) c->SetSceneRecursive(s);
}

void SceneObject::SetParent(SceneObject* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->scene_ != scene_) {
    Log::Error("[SceneObject] cannot parent '" + name_ + "' across a scene and a template");
    return;
  }
  for (SceneObject* p = newParent; p; p = p->parent_) {
    if (p == this) {
      Log::Error("[SceneObject] cannot parent '" + name_ + "' under its own descendant");
      return;
    }
  }
  const Vec3 pos = transform_.position();
  const Quat rot = transform_.rotation();
  const Vec3 scale = transform_.lossyScale();

  std::unique_ptr<SceneObject> self;
  if (parent_) {
    self = parent_->DetachChild(this);
  } else if (scene_) {
    self = scene_->DetachRoot(this);
  } else {
    Log::Error("[SceneObject] a template root cannot be reparented: '" + name_ + "'");
    return;
  }
  if (newParent) {
    newParent->AdoptChild(std::move(self));
  } else {
    scene_->AdoptRoot(std::move(self));
  }
  transform_.MarkDirty();
  if (worldPositionStays) {
    transform_.SetPosition(pos);
    transform_.SetRotation(rot);
    const Vec3 ps = newParent ? newParent->transform_.lossyScale() : Vec3::One();
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    transform_.SetLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
  }
  if (scene_) scene_->ApplyActiveChange(this);
  else RecomputeActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::SetSiblingIndex(int index) {
  if (parent_ == nullptr) return;
  auto& list = parent_->children_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == this; });
  if (it == list.end()) return;
  auto self = std::move(*it);
  list.erase(it);
  const auto at = std::size_t(std::clamp(index, 0, int(list.size())));
  list.insert(list.begin() + std::ptrdiff_t(at), std::move(self));
}

int SceneObject::GetSiblingIndex() const {
  if (parent_ == nullptr) return 0;
  const auto& list = parent_->children_;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return int(i);
  return 0;
}

std::unique_ptr<SceneObject> SceneObject::CopyTree(CloneMap& map) const {
  auto copy = std::make_unique<SceneObject>(name_);
  map.Add(this, copy.get());
  copy->tag_ = tag_;
  copy->activeSelf_ = activeSelf_;
  copy->survives_ = survives_;
  copy->transform_.CopyLocalFrom(transform_);
  copy->components_.reserve(components_.size());
  for (const auto& c : components_) {
    auto cc = c->Clone();
    cc->owner_ = copy.get();
    map.Add(c.get(), cc.get());
    copy->components_.push_back(std::move(cc));
  }
  copy->children_.reserve(children_.size());
  for (const auto& ch : children_) {
    auto cch = ch->CopyTree(map);
    cch->parent_ = copy.get();
    copy->children_.push_back(std::move(cch));
  }
  return copy;
}

namespace {
void RemapTree(SceneObject& o, const CloneMap& map) {
  for (const auto& c : o.components()) c->RemapReferences(map);
  for (const auto& ch : o.children()) RemapTree(*ch, map);
}
}  // namespace

std::unique_ptr<SceneObject> SceneObject::DeepCopy() const {
  CloneMap map;
  auto copy = CopyTree(map);
  RemapTree(*copy, map);
  copy->RecomputeActive(true);
  return copy;
}

}  // namespace voxelle
