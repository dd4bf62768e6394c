#pragma once
// A tiny scene for physics tests: blocks, triggers and a body cube.
#include <string>

#include "engine/app/HeadlessApp.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"

namespace voxelle::testing {

struct PhysicsScene {
  HeadlessApp app;

  Scene& scene() { return app.scene(); }
  Physics& physics() { return app.runtime().physics(); }

  BoxCollider* Block(const std::string& name, Vec3 at, Vec3 size = Vec3::One(), bool trigger = false) {
    SceneObject* o = scene().CreateObject(name);
    o->transform().SetPosition(at);
    auto* c = o->AddComponent<BoxCollider>();
    c->SetSize(size);
    c->SetIsTrigger(trigger);
    return c;
  }
  BoxCollider* Trigger(const std::string& name, Vec3 at, Vec3 size = Vec3::One()) {
    return Block(name, at, size, true);
  }
  // A moving cube carrying a body, with a collider a little smaller than its cell.
  BoxCollider* BodyCube(const std::string& name, Vec3 at, float colliderSize = 0.8f) {
    BoxCollider* c = Block(name, at, Vec3::One() * colliderSize);
    c->gameObject().AddComponent<Body>();
    return c;
  }
};

}  // namespace voxelle::testing
