#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Rgba.h"
#include "engine/math/Vec3.h"

namespace voxelle {

class RenderMesh;

// A level's water drawn as one translucent sheet that lies a little below
// the top of its cells (so it reads lower than the floor), rolls in slow
// waves and rings out where the cube falls in. The cells' trigger volumes
// stay as they are; this only draws.
class WaterSurface : public Behaviour {
  VOXELLE_COMPONENT(WaterSurface)
 public:
  std::vector<Vec3> cells;  // centres of the water cells, in this object's space
  Rgba colour{0.31f, 0.70f, 0.91f, 0.72f};
  float drop = 0.2f;        // how far below a cell's top the still surface lies
  float waveHeight = 0.035f;

  // One quad per cell, split in four so the waves have a crest to show;
  // cells side by side at one height share the corners of their edge.
  static std::shared_ptr<RenderMesh> BuildMesh(const std::vector<Vec3>& cells);
  // Gives the sheet its still shape once, on a level's template: every
  // level entered from it then starts from that shape instead of working
  // it out again, and takes a copy of its own only when its waves first move.
  void Prepare();
  // The sheet's height offset at a point and time, with any ripple.
  float Height(float x, float z, float t) const;
  // Starts a ring of waves spreading from `at` (this object's space).
  void Ripple(Vec3 at);
  bool rippling() const { return !ripples_.empty(); }

  void Awake() override;
  void Update() override;

 private:
  struct Ring {
    float x, z, born;
  };
  void Shape(float t);
  void ShapeInto(RenderMesh& mesh, float t) const;
  void WatchTheCube();
  std::shared_ptr<RenderMesh> mesh_;  // shared with the template until the waves first move
  bool ownMesh_ = false;
  std::shared_ptr<const std::vector<Vec3>> rest_;  // the still sheet's vertices
  std::vector<Ring> ripples_;
  bool cubeIn_ = false;
};

}  // namespace voxelle
