#pragma once
#include <memory>

#include "engine/core/Component.h"

namespace voxelle {

class PhysicsWorld;

// Marks an object as a moving body, like a kinematic rigid body: the
// colliders on it and on its children carry the body. Every contact step,
// a body's colliders are tested against the trigger volumes they have
// entered since the last step, along the path they moved. Colliders without
// a body (blocks, water, coins) never look for contacts among themselves.
class Body : public Component {
  VOXELLE_COMPONENT(Body)
 public:
  Body();
  Body(const Body& other);
  ~Body() override;

 private:
  std::weak_ptr<PhysicsWorld> world_;
};

}  // namespace voxelle
