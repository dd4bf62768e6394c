#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Template.h"

namespace voxelle {

// A named list of level templates (entry i is level "i") and its lighting rig.
struct World {
  std::string name;
  std::string soundBackGround;               // carried along; the music choice does not use it
  std::shared_ptr<Template> lightWorld;      // may be empty
  std::vector<std::shared_ptr<Template>> levels;
};

}  // namespace voxelle
