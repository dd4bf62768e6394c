#pragma once
#include <memory>
#include <vector>

#include "engine/math/Rgba.h"

namespace voxelle {

class Material;
class Template;

// The level buttons' 3D number figures: digits of a 3 × 5 pixel font made
// into voxel meshes, one template per number, centred on its own origin.
class NumberFigures {
 public:
  static constexpr int kDigitWidth = 3;
  static constexpr int kDigitHeight = 5;

  // Templates for the numbers 0 .. count − 1, in that order.
  static std::vector<std::shared_ptr<Template>> Build(int count, std::shared_ptr<Material> material,
                                                      Rgba colour = Rgba::FromHex(0x2A2F3A));
  // Whether the font's pixel (x from the left, y from the top) of `digit` is set.
  static bool Pixel(int digit, int x, int y);
};

}  // namespace voxelle
