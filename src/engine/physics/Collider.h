#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/geometry/Bounds.h"
#include "engine/physics/ColliderShape.h"

namespace voxelle {

class Body;
class PhysicsWorld;

// Something rays and trigger contacts can touch. A collider joins the
// physics of the runtime that is current when it is made (added to an
// object, or cloned with a template) and takes part once its object is in
// that runtime's scene; colliders on templates never do.
//
// A collider touches nothing while it is disabled, while its object is
// inactive, or once it is being destroyed. A trigger is not solid: rays hit
// it only when asked to include triggers, and a body entering it produces
// one contact.
class Collider : public Component {
 public:
  Collider();
  Collider(const Collider& other);
  ~Collider() override;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool value);

  // Enabled, on an active object of a scene, and not being destroyed.
  bool isLive() const;
  // The axis-aligned box around it in the world, as it stands now.
  Bounds bounds() const;
  // The nearest Body on this object or one of its parents, or null.
  Body* attachedBody() const;

  // Where it stands in the world now.
  virtual ColliderShape WorldShape() const = 0;

 protected:
  // Subclasses call this when a setting that shapes them changes.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  bool enabled_ = true;
  bool isTrigger_ = false;
  std::weak_ptr<PhysicsWorld> world_;
  int proxy_ = -1;        // slot in the world once registered
  int pendingSlot_ = -1;  // slot in the world's waiting list before that
};

}  // namespace voxelle
