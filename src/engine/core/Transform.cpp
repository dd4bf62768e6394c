#include "engine/core/Transform.h"

#include <atomic>

#include "engine/core/MoveList.h"
#include "engine/core/SceneObject.h"

namespace voxelle {

namespace {
// Templates may be assembled on a worker while the scene moves.
std::atomic<unsigned long long> g_stampClock{1};
}

Transform* Transform::parent() const {
  SceneObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

Transform& Transform::root() {
  Transform* t = this;
  while (Transform* p = t->parent()) t = p;
  return *t;
}

int Transform::childCount() const { return int(owner_->children().size()); }

Transform* Transform::GetChild(int index) const {
  const auto& c = owner_->children();
  if (index < 0 || index >= int(c.size())) return nullptr;
  return &c[std::size_t(index)]->transform();
}

Transform* Transform::Find(std::string_view name) const {
  for (const auto& c : owner_->children())
    if (c->name() == name) return &c->transform();
  return nullptr;
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == &other) return true;
  return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  owner_->SetParent(newParent ? &newParent->gameObject() : nullptr, worldPositionStays);
}

void Transform::MarkDirty() {
  // Children inherit the change.
  dirty_ = true;
  stamp_ = g_stampClock.fetch_add(1, std::memory_order_relaxed) + 1;
  if (watchList_ && !listed_) {
    listed_ = true;
    watchList_->Add(this);
  }
  for (const auto& c : owner_->children()) c->transform().MarkDirty();
}

unsigned long long Transform::changeStamp() const { return stamp_; }

void Transform::Watch(MoveList& list) {
  watchList_ = &list;
  ++watchers_;
}

void Transform::Unwatch() {
  if (watchers_ == 0 || --watchers_ > 0) return;
  if (listed_) watchList_->Remove(this);
  listed_ = false;
  watchList_ = nullptr;
}

std::vector<Transform*> MoveList::Take() {
  std::vector<Transform*> out;
  out.swap(moved_);
  for (Transform* t : out) t->listed_ = false;
  return out;
}

void Transform::UpdateWorld() const {
  if (!dirty_) return;
  if (const Transform* p = parent()) {
    const Quat pr = p->rotation();
    const Vec3 ps = p->lossyScale();
    worldPosition_ = p->position() + pr * Vec3::Scale(ps, localPosition_);
    worldRotation_ = pr * localRotation_;
    worldScale_ = Vec3::Scale(ps, localScale_);
  } else {
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  dirty_ = false;
}

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  MarkDirty();
}
void Transform::SetLocalRotation(Quat q) {
  localRotation_ = q.Normalized();
  MarkDirty();
}
void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  MarkDirty();
}

Vec3 Transform::position() const {
  UpdateWorld();
  return worldPosition_;
}
Quat Transform::rotation() const {
  UpdateWorld();
  return worldRotation_;
}
Vec3 Transform::lossyScale() const {
  UpdateWorld();
  return worldScale_;
}

void Transform::SetPosition(Vec3 p) {
  const Transform* pt = parent();
  SetLocalPosition(pt ? pt->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quat q) {
  const Transform* pt = parent();
  SetLocalRotation(pt ? pt->rotation().Inverse() * q : q);
}

void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
  const Transform* pt = parent();
  localPosition_ = pt ? pt->InverseTransformPoint(p) : p;
  localRotation_ = (pt ? pt->rotation().Inverse() * q : q).Normalized();
  MarkDirty();
}

Vec3 Transform::TransformPoint(Vec3 local) const { return position() + rotation() * Vec3::Scale(lossyScale(), local); }

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  const Vec3 s = lossyScale();
  const Vec3 r = rotation().Inverse() * (world - position());
  auto div = [](float a, float b) { return b != 0 ? a / b : 0.f; };
  return {div(r.x, s.x), div(r.y, s.y), div(r.z, s.z)};
}

void Transform::Translate(Vec3 delta, Space space) {
  SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(Vec3 eulerDegrees, Space space) {
  const Quat r = Quat::Euler(eulerDegrees);
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * r);
  else
    SetRotation(r * rotation());
}

void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
  const Quat q = Quat::AngleAxis(degrees, axis);
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(Vec3 worldTarget, Vec3 worldUp) {
  const Vec3 d = worldTarget - position();
  if (d.SqrMagnitude() > 0) SetRotation(Quat::LookRotation(d, worldUp));
}

void Transform::CopyLocalFrom(const Transform& o) {
  // Only used on a fresh copy that has no children yet and is dirty already.
  localPosition_ = o.localPosition_;
  localRotation_ = o.localRotation_;
  localScale_ = o.localScale_;
  dirty_ = true;
}

}  // namespace voxelle
