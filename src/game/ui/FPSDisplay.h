#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/widgets/GuiLabel.h"
#include "engine/widgets/Rect.h"

namespace voxelle {

// The smoothed frame time and frame rate in the top-left corner.
class FPSDisplay : public Behaviour {
  VOXELLE_COMPONENT(FPSDisplay)

  float deltaTime = 0;
  Rect rect;
  GuiStyle style;
  int w = 0, h = 0;
  float msec = 0, fps = 0;
  std::string text;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnGUI() override;
  static std::string Format(float msec, float fps);
};

}  // namespace voxelle
