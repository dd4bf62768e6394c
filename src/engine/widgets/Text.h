#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/math/Rgba.h"

namespace voxelle {

// A text widget: content and look. Drawing comes from the widget layer.
class Text : public Behaviour {
  VOXELLE_COMPONENT(Text)
  std::string text;
  Rgba color = Rgba::White();
  int fontSize = 14;
  bool bestFit = false;
};

}  // namespace voxelle
