#include "game/catalogue/WorldTheme.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "game/level/WorldLighting.h"

namespace voxelle {

namespace {

bool Colour(const nlohmann::json& v, Rgba& out) {
  if (!v.is_string()) return false;
  const auto s = v.get<std::string>();
  if (s.size() != 7 || s[0] != '#') return false;
  unsigned value = 0;
  for (std::size_t i = 1; i < s.size(); ++i) {
    const char c = s[i];
    const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (d < 0) return false;
    value = value * 16 + unsigned(d);
  }
  out = Rgba::FromHex(value);
  return true;
}

bool Number(const nlohmann::json& v, float lo, float hi, float& out) {
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  if (!std::isfinite(d) || d < lo || d > hi) return false;
  out = float(d);
  return true;
}

}  // namespace

std::shared_ptr<Template> WorldTheme::Rig(const nlohmann::json& theme, std::string& error) {
  if (!theme.is_object()) {
    error = "theme: must be an object";
    return nullptr;
  }
  auto rig = std::make_shared<Template>("WorldLight");
  auto* l = rig->root().AddComponent<WorldLighting>();
  for (const auto& [key, v] : theme.items()) {
    bool ok = false;
    if (key == "sun") ok = Colour(v, l->sun);
    else if (key == "sunIntensity") ok = Number(v, 0, 4, l->sunIntensity);
    else if (key == "ambientSky") ok = Colour(v, l->ambientSky);
    else if (key == "ambientGround") ok = Colour(v, l->ambientGround);
    else if (key == "ambientIntensity") ok = Number(v, 0, 4, l->ambientIntensity);
    else if (key == "shadowStrength") ok = Number(v, 0, 1, l->shadowStrength);
    else if (key == "skyTop") ok = Colour(v, l->skyTop);
    else if (key == "skyBottom") ok = Colour(v, l->skyBottom);
    else if (key == "sunAngles")
      ok = v.is_array() && v.size() == 2 && Number(v[0], 0, 90, l->sunAngles.x) && Number(v[1], -360, 360, l->sunAngles.y);
    else {
      error = "theme." + key + ": unknown setting";
      return nullptr;
    }
    if (!ok) {
      error = "theme." + key + ": not a valid value (colours are \"#rrggbb\"; sunAngles is [elevation 0-90, heading])";
      return nullptr;
    }
  }
  return rig;
}

}  // namespace voxelle
