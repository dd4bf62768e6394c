#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Vec2.h"

namespace voxelle {

// Adapts the interface scaling to the screen's shape when the scene starts,
// and again whenever the window changes size, so the interface depends on
// the window as it is, not on the way it got there.
class CustomScaleUI : public Behaviour {
  VOXELLE_COMPONENT(CustomScaleUI)

  void Start() override { Apply(); }
  void Update() override;
  void Apply();
  // Width–height match weight for a screen: a little height on tall phones,
  // all height on landscape screens so a portrait layout keeps fitting, and
  // on near-square portrait windows enough height to keep a 3:4 window's.
  static float MatchFor(int width, int height, Vec2 reference = {1080, 1920});
  // The squarest portrait shape (height / width) still scaled by width alone.
  static constexpr float kShortestByWidth = 4.f / 3.f;

 private:
  int width_ = 0, height_ = 0;  // the screen the weight was chosen for
};

}  // namespace voxelle
