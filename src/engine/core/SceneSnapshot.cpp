#include "engine/core/SceneSnapshot.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeTest.h"

namespace voxelle {

namespace {
constexpr std::int32_t kHomeParent = -1;
constexpr std::int32_t kForeignParent = -2;
// Bit for bit: a restore must give back exactly what was captured.
template <typename T>
bool Same(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

void SceneSnapshot::Cover(SceneObject* level, std::span<SceneObject* const> others, FreeMotion freeMotion) {
  entries_.clear();
  if (level) Add(*level, freeMotion, true, false, false);
  for (SceneObject* r : others)
    if (r) Add(*r, freeMotion, true, false, true);
  index_.clear();
  live_.clear();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    index_.emplace_back(entries_[i].object.get(), int(i));
    if (entries_[i].live) live_.push_back(i);
  }
  std::sort(index_.begin(), index_.end());
  for (Entry& e : entries_) {
    const int home = IndexOf(e.homeParent);
    e.homeLink = home >= 0 ? home : kHomeParent;
  }
}

namespace {
std::uint32_t BehaviourCount(const SceneObject& o) {
  std::uint32_t n = 0;
  for (const auto& c : o.components())
    if (As<const Behaviour>(c.get())) ++n;
  return n;
}
bool HasBehaviour(const SceneObject& o) { return BehaviourCount(o) > 0; }
}  // namespace

void SceneSnapshot::Add(SceneObject& o, const FreeMotion& freeMotion, bool isRoot, bool behaviourAbove, bool whole) {
  const bool carries = whole || (!isRoot && (behaviourAbove || HasBehaviour(o)));
  entries_.push_back({Ref<SceneObject>(&o), o.parent(), freeMotion && freeMotion(o), isRoot || carries});
  for (const auto& child : o.children()) Add(*child, freeMotion, false, carries, whole);
}

int SceneSnapshot::IndexOf(const SceneObject* o) const {
  const auto it = std::lower_bound(index_.begin(), index_.end(), std::pair<const SceneObject*, int>{o, -1});
  return it != index_.end() && it->first == o ? it->second : -1;
}

bool SceneSnapshot::Covers(const Behaviour* b) const { return b && IndexOf(&b->gameObject()) >= 0; }

std::vector<std::uint8_t> SceneSnapshot::Capture(StateWriter::Mode mode) const {
  StateWriter w(mode);
  for (const std::size_t i : live_) {
    const Entry& e = entries_[i];
    const SceneObject* o = e.object.get();
    if (!o) {
      w.Put(std::uint8_t(0xFF));  // gone: a state no restore can reach
      continue;
    }
    w.Put(std::uint8_t(o->activeSelf()));
    const SceneObject* parent = o->parent();
    // Most pieces stay under the parent they were covered under.
    std::int32_t link = e.homeLink;
    if (parent != e.homeParent) {
      link = IndexOf(parent);
      if (link < 0) link = kForeignParent;
    }
    w.Put(link);
    const Transform& t = o->transform();
    if (e.freeMotion) {
      w.Aside(t.localPosition());
      w.Aside(t.localRotation());
    } else {
      w.Put(t.localPosition());
      w.Put(t.localRotation());
    }
    w.Aside(t.localScale());
    w.Aside(BehaviourCount(*o));  // renderers and the like may come and go
    for (const auto& c : o->components()) {
      const auto* b = As<const Behaviour>(c.get());
      if (!b) continue;
      w.Put(std::uint8_t(b->enabled()));
      b->WriteState(w);
    }
  }
  return w.Take();
}

bool SceneSnapshot::Restore(std::span<const std::uint8_t> bytes) const {
  StateReader r(bytes);
  for (const std::size_t i : live_) {
    const Entry& e = entries_[i];
    SceneObject* o = e.object.get();
    std::uint8_t active = 0;
    r.Get(active);
    if (!o || active > 1) return false;
    std::int32_t link = 0;
    r.Get(link);
    SceneObject* parent = nullptr;
    if (link == kHomeParent) parent = e.homeParent;
    else if (link >= 0 && std::size_t(link) < entries_.size()) parent = entries_[std::size_t(link)].object.get();
    else return false;
    if (parent != o->parent()) o->SetParent(parent, false);
    Vec3 position, scale;
    Quat rotation;
    std::uint32_t components = 0;
    r.Get(position);
    r.Get(rotation);
    r.Get(scale);
    r.Get(components);
    if (!r.ok() || components != BehaviourCount(*o)) return false;
    // Only what differs is set: an untouched transform keeps its stamp, so
    // the physics world has nothing to take again for it.
    Transform& t = o->transform();
    if (!Same(t.localPosition(), position)) t.SetLocalPosition(position);
    if (!Same(t.localRotation(), rotation)) t.SetLocalRotation(rotation);
    if (!Same(t.localScale(), scale)) t.SetLocalScale(scale);
    if (bool(active) != o->activeSelf()) o->SetActive(bool(active));
    for (const auto& c : o->components()) {
      auto* b = As<Behaviour>(c.get());
      if (!b) continue;
      std::uint8_t enabled = 0;
      r.Get(enabled);
      b->StopAllCoroutines();
      if (bool(enabled) != b->enabled()) b->SetEnabled(bool(enabled));
      b->ReadState(r);
    }
  }
  return r.ok() && r.atEnd();
}

}  // namespace voxelle
