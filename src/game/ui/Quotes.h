#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace voxelle {

class Text;

// Picks a tip or a saying for the quote line of the victory panel.
class Quotes : public Behaviour {
  VOXELLE_COMPONENT(Quotes)

  static constexpr const char* SOCIAL_HANDLE = "voxellegame";

  Quotes();

  Text* quote = nullptr;
  std::vector<std::string> quotes;  // set in the scene; the built-in list once started

  void Start() override { quotes = _data; }
  void OnEnable() override;

  const std::vector<std::string>& data() const { return _data; }

 private:
  std::vector<std::string> _data;
};

}  // namespace voxelle
