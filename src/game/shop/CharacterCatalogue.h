#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "game/shop/Character.h"

namespace voxelle {

class CharacterShop;
class Material;

// Reads the character catalogue (characters.json) and its voxel models
// (models/<name>.json) and builds one template per character, authored at
// 40 times the player cube so the worn skin, scaled by 0.025, fills the cube.
class CharacterCatalogue {
 public:
  static constexpr float kTemplateSize = 40.f;
  static constexpr int kMaxModelSize = 16;

  // Throws std::runtime_error naming the file and the fault.
  static std::vector<Character> Load(const std::filesystem::path& dataDir);
  // One model file as a template whose widest side is kTemplateSize, centred on its origin.
  static std::shared_ptr<Template> LoadModel(const std::filesystem::path& file, const std::string& name);
  static TypeExchange ParseType(const std::string& name);

  // Fills the shop from `dataDir`. On a fault logs it and gives the shop one
  // plain "cube" so the game still has its default skin. Returns success.
  static bool Install(CharacterShop& shop, const std::filesystem::path& dataDir);

 private:
  static std::shared_ptr<Material> SharedMaterial();
};

}  // namespace voxelle
