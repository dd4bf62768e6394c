#pragma once
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace voxelle {

class Template;

// The "theme" of a world file: the light and sky of the world's levels,
// made into the world's lighting rig (a template carrying WorldLighting).
struct WorldTheme {
  // Null and an error text when the theme is malformed; unknown keys are errors.
  static std::shared_ptr<Template> Rig(const nlohmann::json& theme, std::string& error);
};

}  // namespace voxelle
