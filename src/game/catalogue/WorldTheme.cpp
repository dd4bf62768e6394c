/*
 * Turns the JSON theme of a world into a template whose root carries its light and sky settings.
 * Rig hands the fields of a fresh WorldLighting to small readers, which overwrite a field when its
 * key is present and leave the default when it is absent. The first bad value throws, and Rig
 * turns that into an error text and a null result.
 */
#include "game/catalogue/WorldTheme.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/files/JsonReader.h"
#include "game/level/WorldLighting.h"

namespace voxelle {

namespace {

using Json = JsonReader::Json;
const char* const kBadValue = "not a valid value (colours are \"#rrggbb\"; sunAngles is [elevation 0-90, heading])";

// Both bounds are inclusive and `out` is written only on success. The comparison is made in
// double, before narrowing, so 4.00000001 is refused against 4 instead of rounding down to it.
bool InRange(const Json& v, float lo, float hi, float& out) {
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  if (!std::isfinite(d) || d < lo || d > hi) return false;
  out = float(d);
  return true;
}

void ReadColour(JsonReader& r, const char* key, Rgba& out) {
  const Json* v = r.Find(key);
  if (!v) return;
  const auto colour = v->is_string() ? Rgba::FromHexText(v->get_ref<const std::string&>()) : std::nullopt;
  // Error throws, so the dereference below is reached only with a colour.
  if (!colour) r.Error(key, kBadValue);
  out = *colour;
}

void ReadNumber(JsonReader& r, const char* key, float lo, float hi, float& out) {
  if (const Json* v = r.Find(key); v && !InRange(*v, lo, hi, out)) r.Error(key, kBadValue);
}

void ReadAngles(JsonReader& r, Vec3& out) {
  const Json* v = r.Find("sunAngles");
  if (!v) return;
  // A good elevation is stored before the heading is checked: [45, 400] sets x to 45 and then
  // fails, and Rig drops the whole rig.
  if (!v->is_array() || v->size() != 2 || !InRange((*v)[0], 0, 90, out.x) || !InRange((*v)[1], -360, 360, out.y))
    r.Error("sunAngles", kBadValue);
}

}  // namespace

std::shared_ptr<Template> WorldTheme::Rig(const nlohmann::json& theme, std::string& error) {
  auto rig = std::make_shared<Template>("WorldLight");
  auto* l = rig->root().AddComponent<WorldLighting>();
  try {
    JsonReader r(theme, "theme");
    ReadColour(r, "sun", l->sun);
    ReadNumber(r, "sunIntensity", 0, 4, l->sunIntensity);
    ReadAngles(r, l->sunAngles);
    ReadColour(r, "ambientSky", l->ambientSky);
    ReadColour(r, "ambientGround", l->ambientGround);
    ReadNumber(r, "ambientIntensity", 0, 4, l->ambientIntensity);
    ReadNumber(r, "shadowStrength", 0, 1, l->shadowStrength);
    ReadColour(r, "skyTop", l->skyTop);
    ReadColour(r, "skyBottom", l->skyBottom);
    r.RejectUnknown("unknown setting");
  } catch (const JsonReader::Failure& f) {
    error = f.Text();
    return nullptr;
  }
  return rig;
}

}  // namespace voxelle
