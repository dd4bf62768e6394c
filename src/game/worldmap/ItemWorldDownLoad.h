#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace voxelle {

// One entry of a list of downloadable worlds: a button whose first child
// is its text label. A tap starts the download and removes the entry.
class ItemWorldDownLoad : public Behaviour {
  VOXELLE_COMPONENT(ItemWorldDownLoad)

  std::string name;  // the package name, e.g. "world2"

  void SetWorld(const std::string& packageName);
  void OnClick();
};

}  // namespace voxelle
