#pragma once
#include "engine/core/Behaviour.h"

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
  // all height on landscape screens so a portrait layout keeps fitting.
  static float MatchFor(int width, int height);

 private:
  int width_ = 0, height_ = 0;  // the screen the weight was chosen for
};

}  // namespace voxelle
