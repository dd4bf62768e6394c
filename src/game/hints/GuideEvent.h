#pragma once
#include <memory>
#include <string>

#include "engine/core/Template.h"

namespace voxelle {

// One tutorial overlay: its name (also its preference key) and its template.
struct GuideEvent {
  std::string nameEvent;
  std::shared_ptr<Template> uiEvent;
};

}  // namespace voxelle
