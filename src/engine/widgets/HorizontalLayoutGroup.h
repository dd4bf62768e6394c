#pragma once
#include "engine/core/Behaviour.h"
#include "engine/widgets/TextAnchor.h"

namespace voxelle {

class Scene;

// Lines its active children up left to right inside its rectangle, each at
// its own size, `spacing` apart, inside `padding`; childAlignment places the
// row in the free room and each child in the row's height. Children being
// destroyed are left out at once. Arranged every late tick, and by the
// pointer router and the drawing before they look at the layout.
class HorizontalLayoutGroup : public Behaviour {
  VOXELLE_COMPONENT(HorizontalLayoutGroup)
 public:
  struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
  };

  Padding padding;
  float spacing = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childForceExpandHeight = false;  // children take the padded height

  void Arrange();
  void LateUpdate() override { Arrange(); }
  static void ArrangeAll(const Scene& scene);
};

}  // namespace voxelle
