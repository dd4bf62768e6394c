#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace voxelle {

// What a level file says about itself beyond its pieces: its title and the
// tutorial guides that belong to it.
class LevelInfo : public Behaviour {
  VOXELLE_COMPONENT(LevelInfo)

  std::string displayName;
  std::string sourceFile;
  std::vector<std::string> guides;
  int par = 0;  // rolls of the shortest win (the victory panel measures against it); 0: unknown
};

}  // namespace voxelle
