#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace voxelle {

class SceneObject;
class Transform;
class CloneMap;

// Something attached to a scene object. Components are copied when a
// template is cloned: the copy constructor copies every setting, and
// RemapReferences points references into the template at the clone.
class Component : public Object {
 public:
  Component() = default;
  Component(const Component& o) : Object(o) {}
  ~Component() override = default;

  SceneObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  const std::string& name() const;
  bool CompareTag(std::string_view tag) const;
  template <typename T>
  T* GetComponent() const;

  virtual std::unique_ptr<Component> Clone() const = 0;
  virtual void RemapReferences(const CloneMap&) {}
  virtual std::string_view TypeName() const = 0;

 private:
  friend class SceneObject;
  friend class Scene;
  SceneObject* owner_ = nullptr;
  std::size_t sceneSlot_ = 0;      // index in the scene's component list
  std::size_t behaviourSlot_ = 0;  // index in the scene's behaviour list
};

}  // namespace voxelle

// Declares a component class's clone and type name. Put it first in the class.
#define VOXELLE_COMPONENT(Type)                                                                     \
 public:                                                                                            \
  std::unique_ptr<::voxelle::Component> Clone() const override { return std::make_unique<Type>(*this); } \
  static constexpr std::string_view StaticTypeName() { return #Type; }                              \
  std::string_view TypeName() const override { return StaticTypeName(); }
