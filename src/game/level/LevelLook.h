#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/math/Rgba.h"

namespace voxelle {

class RenderMesh;
class Material;

// The pictures of a level's pieces: one voxel mesh per look (a named
// colour of the palette) and per kind of piece, built once and shared by
// every level that uses them.
class LevelLook {
 public:
  // Names a designer can use without defining them.
  static const std::map<std::string, Rgba, std::less<>>& DefaultPalette();

  void SetPalette(std::map<std::string, Rgba, std::less<>> palette) { palette_ = std::move(palette); }
  bool HasLook(const std::string& name) const;
  Rgba Colour(const std::string& name) const;

  // A unit block centred on its cell.
  std::shared_ptr<RenderMesh> Block(const std::string& look);
  std::shared_ptr<RenderMesh> Coin();
  std::shared_ptr<RenderMesh> Hazard();
  std::shared_ptr<RenderMesh> Key(const std::string& look);
  std::shared_ptr<RenderMesh> Switch(const std::string& look);
  std::shared_ptr<Material> LitMaterial();
  std::shared_ptr<Material> WaterMaterial();
  // The exit's beacon: a column of light fading upward, drawn additively.
  std::shared_ptr<RenderMesh> Beacon();
  std::shared_ptr<Material> BeaconMaterial();

 private:
  std::shared_ptr<RenderMesh> Cached(const std::string& key, const std::function<std::shared_ptr<RenderMesh>()>& make);
  std::map<std::string, Rgba, std::less<>> palette_;
  std::map<std::string, std::shared_ptr<RenderMesh>> meshes_;
  std::shared_ptr<Material> lit_;
  std::shared_ptr<Material> beacon_;
  std::map<std::string, std::shared_ptr<Material>> waters_;  // by colour
};

}  // namespace voxelle
