#pragma once
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"

namespace voxelle {

// An object tree kept outside the running scene (a level, a panel, an
// effect). It never ticks; the scene clones it with Instantiate.
class Template {
 public:
  explicit Template(std::string rootName = "Template") : root_(std::make_unique<SceneObject>(std::move(rootName))) {}
  explicit Template(std::unique_ptr<SceneObject> root) : root_(std::move(root)) {}

  SceneObject& root() { return *root_; }
  const SceneObject& root() const { return *root_; }
  Template Copy() const { return Template(root_->DeepCopy()); }

 private:
  std::unique_ptr<SceneObject> root_;
};

}  // namespace voxelle
