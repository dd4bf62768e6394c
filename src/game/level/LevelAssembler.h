#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vec3.h"
#include "game/level/PieceKind.h"

namespace voxelle {

class LevelLook;
class SceneObject;
class Template;
class RenderMesh;
struct LevelDesign;

// Turns a checked level description into the level's template: the root
// (with its LevelState and LevelInfo), the ground that frames the camera as
// its first child, the "PlayerPoint" marker, and one object per piece, each
// built by its kind (PieceKinds.cpp).
class LevelAssembler : public PieceBuilder {
 public:
  explicit LevelAssembler(LevelLook& look) : look_(look) {}
  std::shared_ptr<Template> Build(const LevelDesign& design, const std::string& source);

  LevelLook& look() override { return look_; }
  SceneObject& root() override { return *root_; }
  SceneObject* Visible(const std::string& name, Vec3 at, std::shared_ptr<RenderMesh> mesh, bool isStatic,
                       bool measured = true) override;
  SceneObject* Solid(const std::string& name, Vec3 at, std::shared_ptr<RenderMesh> mesh, bool isStatic) override;
  SceneObject* Volume(const std::string& name, Vec3 at, Vec3 size, const char* tag) override;
  SceneObject* Named(const std::string& name) override { return named_.at(name); }
  void Decoration(Vec3 at) override { decorations_.push_back(at); }
  void Water(Vec3 at) override { water_.push_back(at); }
  int NextCheckpoint() override { return ++checkpoints_; }

 private:
  void Ground();
  void WaterSheet();

  LevelLook& look_;
  SceneObject* root_ = nullptr;
  std::map<std::string, SceneObject*> named_;
  std::vector<Vec3> water_;  // the water cells, drawn as one sheet
  Vec3 min_{1e9f, 1e9f, 1e9f}, max_{-1e9f, -1e9f, -1e9f};
  // Decorations count for the framed box only near the playfield: one far
  // off would shrink the level on screen to make room for it.
  static constexpr float kDecorReach = 2.f;
  std::vector<Vec3> decorations_;
  int checkpoints_ = 0;
};

}  // namespace voxelle
