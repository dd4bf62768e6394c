#pragma once
#include <filesystem>
#include <future>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "engine/view/VoxelGrid.h"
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
  // The model file read and checked (throwing as LoadModel does), and its
  // template meshed from that.
  static VoxelGrid ReadModel(const std::filesystem::path& file);
  static std::shared_ptr<Template> BuildModel(const VoxelGrid& grid, const std::string& name);
  static TypeExchange ParseType(const std::string& name);

  // Fills the shop from `dataDir`. On a fault logs it and gives the shop one
  // plain "cube" so the game still has its default skin. Returns success.
  static bool Install(CharacterShop& shop, const std::filesystem::path& dataDir);

  // Load run on a worker from now on, so the catalogue is read while the
  // program does other things (opens its window); Install takes the result,
  // and a fault of the reading is handled there as if read on the spot.
  using Reading = std::shared_future<std::vector<Character>>;
  static Reading ReadAside(const std::filesystem::path& dataDir);
  static bool Install(CharacterShop& shop, const Reading& reading);
  // Meshes on a worker every model not meshed yet, so the shop finds them
  // ready; the future waits for the worker when let go of.
  static std::future<void> MeshAside(const std::vector<Character>& characters);

 private:
  static std::shared_ptr<Material> SharedMaterial();
  static bool Fill(CharacterShop& shop, const std::function<std::vector<Character>()>& read);
};

}  // namespace voxelle
