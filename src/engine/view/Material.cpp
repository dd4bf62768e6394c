#include "engine/view/Material.h"

namespace voxelle {

Material::Material(ShaderKind kind, std::string name) : kind_(kind), name_(std::move(name)) {}

ShaderKind Material::KindFromShaderName(std::string_view n) {
  if (n == "Particles/Additive") return ShaderKind::Additive;
  if (n == "Sprites/Default") return ShaderKind::Sprite;
  if (n == "Skybox/Gradient") return ShaderKind::Sky;
  if (n.starts_with("Unlit")) return ShaderKind::Unlit;
  if (n.starts_with("Transparent")) return ShaderKind::Transparent;
  return ShaderKind::Lit;
}

std::string_view Material::ShaderName(ShaderKind kind) {
  switch (kind) {
    case ShaderKind::Lit: return "Standard";
    case ShaderKind::Unlit: return "Unlit/Color";
    case ShaderKind::Transparent: return "Transparent/Diffuse";
    case ShaderKind::Additive: return "Particles/Additive";
    case ShaderKind::Sprite: return "Sprites/Default";
    case ShaderKind::Sky: return "Skybox/Gradient";
  }
  return "Standard";
}

std::string_view Material::MainColorProperty() const {
  return kind_ == ShaderKind::Additive ? "_TintColor" : "_Color";
}

void Material::SetColor(std::string_view property, Rgba c) {
  auto it = colors_.find(property);
  if (it == colors_.end())
    colors_.emplace(std::string(property), c);
  else
    it->second = c;
}

Rgba Material::GetColor(std::string_view property) const {
  auto it = colors_.find(property);
  return it == colors_.end() ? Rgba::White() : it->second;
}

bool Material::HasColor(std::string_view property) const { return colors_.find(property) != colors_.end(); }

}  // namespace voxelle
