#pragma once
#include <vector>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vec3.h"

namespace voxelle {

class LevelLook;
class SceneObject;
class Template;
class RenderMesh;
struct LevelDesign;
struct PieceDesign;

// Turns a checked level description into the level's template: the root
// (with its LevelState and LevelInfo), the ground that frames the camera as
// its first child, the "PlayerPoint" marker, and one object per piece.
class LevelAssembler {
 public:
  explicit LevelAssembler(LevelLook& look) : look_(look) {}
  std::shared_ptr<Template> Build(const LevelDesign& design, const std::string& source);

 private:
  SceneObject* Piece(const PieceDesign& p);
  // `measured`: part of the box the camera frames (decorations are weighed in Ground()).
  SceneObject* Visible(const std::string& name, Vec3 at, std::shared_ptr<RenderMesh> mesh, bool isStatic,
                       bool measured = true);
  SceneObject* Solid(const std::string& name, Vec3 at, std::shared_ptr<RenderMesh> mesh, bool isStatic);
  SceneObject* Volume(const std::string& name, Vec3 at, Vec3 size, const char* tag);
  void Fill(const PieceDesign& p);
  void Platform(const PieceDesign& p);
  void Conveyor(const PieceDesign& p);
  void Ground();
  void WaterSheet();

  LevelLook& look_;
  SceneObject* root_ = nullptr;
  std::map<std::string, SceneObject*> switches_;
  std::vector<Vec3> water_;  // the water cells, drawn as one sheet
  Vec3 min_{1e9f, 1e9f, 1e9f}, max_{-1e9f, -1e9f, -1e9f};
  // Decorations count for the framed box only near the playfield: one far
  // off would shrink the level on screen to make room for it.
  static constexpr float kDecorReach = 2.f;
  std::vector<Vec3> decorations_;
  int checkpoints_ = 0;
};

}  // namespace voxelle
