#pragma once
#include "engine/core/Behaviour.h"

namespace voxelle {

// Adapts the interface scaling to the screen's shape when the scene starts.
class CustomScaleUI : public Behaviour {
  VOXELLE_COMPONENT(CustomScaleUI)

  void Start() override { Apply(); }
  void Apply();
  // Width–height match weight for a screen: a little height on tall phones,
  // all height on landscape screens so a portrait layout keeps fitting.
  static float MatchFor(int width, int height);
};

}  // namespace voxelle
