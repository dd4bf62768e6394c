#include "engine/view/Light.h"

#include "engine/core/Runtime.h"

namespace voxelle {

Light* Light::sun() {
  if (!Runtime::HasCurrent()) return nullptr;
  for (Light* l : Runtime::Current().scene().FindObjectsOfType<Light>())
    if (l->enabled) return l;
  return nullptr;
}

}  // namespace voxelle
