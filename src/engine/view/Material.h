#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Rgba.h"
#include "engine/view/Texture2D.h"

namespace voxelle {

// How a material is shaded. Names follow the platform's shader names so
// data that says "Particles/Additive" finds the additive kind. A sky is
// unlit and drawn behind everything, only where nothing else is.
enum class ShaderKind { Lit, Unlit, Transparent, Additive, Sprite, Sky };

// Shader kind plus named colour properties ("_Color", "_TintColor", …) and
// an optional main texture. Copying makes an independent instance.
class Material {
 public:
  explicit Material(ShaderKind kind = ShaderKind::Lit, std::string name = "Material");

  // "Standard", "Unlit/Color", "Transparent/Diffuse", "Particles/Additive",
  // "Sprites/Default"; unknown names are lit.
  static ShaderKind KindFromShaderName(std::string_view shaderName);
  static std::string_view ShaderName(ShaderKind kind);

  ShaderKind kind() const { return kind_; }
  void SetKind(ShaderKind k) { kind_ = k; }
  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }

  // The main colour is "_Color"; the additive kind reads "_TintColor" instead.
  Rgba color() const { return GetColor(MainColorProperty()); }
  void SetColor(Rgba c) { SetColor(MainColorProperty(), c); }
  void SetColor(std::string_view property, Rgba c);
  // White when the property was never set, as the platform's default.
  Rgba GetColor(std::string_view property) const;
  bool HasColor(std::string_view property) const;
  std::string_view MainColorProperty() const;

  // Lit materials with this colour get a rim of it (alpha: strength) where
  // their faces turn away from the eye.
  static constexpr std::string_view kRimColor = "_RimColor";

  std::shared_ptr<Texture2D> mainTexture;
  int renderQueue = 0;  // drawn in ascending order within its pass

 private:
  ShaderKind kind_;
  std::string name_;
  std::map<std::string, Rgba, std::less<>> colors_;
};

}  // namespace voxelle
