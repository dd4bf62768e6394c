#pragma once
#include <string_view>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace voxelle {

class MoveList;
class SceneObject;

enum class Space { World, Self };

// Position, rotation and scale of a scene object relative to its parent.
// World values are cached and recomputed after a change up the chain.
class Transform {
 public:
  explicit Transform(SceneObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& gameObject() const { return *owner_; }
  Transform* parent() const;
  Transform& root();
  int childCount() const;
  Transform* GetChild(int index) const;
  // Direct child by name (any active state).
  Transform* Find(std::string_view name) const;
  bool IsChildOf(const Transform& other) const;
  // Reparents keeping the world pose (default) or the local values.
  void SetParent(Transform* parent, bool worldPositionStays = true);

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(Quat q);
  void SetLocalScale(Vec3 s);
  void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(Quat::Euler(e)); }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetPosition(Vec3 p);
  void SetRotation(Quat q);
  void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
  void SetPositionAndRotation(Vec3 p, Quat q);

  Vec3 right() const { return rotation() * Vec3::Right(); }
  Vec3 up() const { return rotation() * Vec3::Up(); }
  Vec3 forward() const { return rotation() * Vec3::Forward(); }

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return rotation().Inverse() * world; }
  Vec3 TransformVector(Vec3 local) const { return rotation() * Vec3::Scale(lossyScale(), local); }

  void Translate(Vec3 delta, Space space = Space::Self);
  void Rotate(Vec3 eulerDegrees, Space space = Space::Self);
  void RotateAround(Vec3 point, Vec3 axis, float degrees);
  void LookAt(Vec3 worldTarget, Vec3 worldUp = Vec3::Up());

  // Grows by one each time this transform's world pose may have changed.
  unsigned long long changeStamp() const;

  // While watched, a change of pose puts this transform on `list` (once
  // until the list is taken). Watches nest: each Watch needs an Unwatch,
  // and all of them name the same list.
  void Watch(MoveList& list);
  void Unwatch();

 private:
  friend class MoveList;
  friend class SceneObject;
  friend class Scene;
  void MarkDirty();
  void UpdateWorld() const;
  void CopyLocalFrom(const Transform& o);

  SceneObject* owner_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  mutable Vec3 worldPosition_{};
  mutable Quat worldRotation_{};
  mutable Vec3 worldScale_{1, 1, 1};
  mutable bool dirty_ = true;
  mutable unsigned long long stamp_ = 1;
  MoveList* watchList_ = nullptr;
  int watchers_ = 0;
  bool listed_ = false;
};

}  // namespace voxelle
