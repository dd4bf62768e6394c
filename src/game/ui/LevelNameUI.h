#pragma once
#include <map>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Sequence.h"
#include "engine/math/Rgba.h"

namespace voxelle {

class Text;
class UiImage;

// The title card of a level: its display name on a band, held, then faded.
class LevelNameUI : public Behaviour {
  VOXELLE_COMPONENT(LevelNameUI)

  LevelNameUI();

  std::map<std::string, std::string> info;  // "w1.3" → "Bridges"
  Rgba startColor = Rgba::White();
  Rgba endColor{1, 1, 1, 0};
  Rgba backgroundColor{0, 0, 0, 0.5f};
  Text* levelName = nullptr;
  UiImage* backGround = nullptr;

  void OnEnable() override;
  void ShowLevelName(const std::string& key);
  Sequence HideFade();
};

}  // namespace voxelle
