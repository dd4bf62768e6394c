#include "engine/widgets/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/widgets/Canvas.h"

namespace voxelle {

bool Graphic::isDrawn() const {
  return isActiveAndEnabled() && !IsDestroyRequested() && Canvas::RootOf(gameObject()) != nullptr;
}

}  // namespace voxelle
