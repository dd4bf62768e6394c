#pragma once
#include <functional>
#include <vector>

namespace voxelle {

class Canvas;
class Graphic;
class Scene;
class SceneObject;

// The order interfaces draw in, shared by drawing and hit-testing: root
// canvases by ascending sortingOrder (ties in creation order), then each
// canvas's objects depth first, a parent before its children, siblings in
// order. Only active objects count.
class UiHierarchy {
 public:
  struct Visitor {
    std::function<void(Graphic&)> graphic;             // each shown graphic
    std::function<void(SceneObject&)> afterChildren;   // once an object's subtree is done
  };

  static std::vector<Canvas*> RootCanvases(const Scene& scene);
  static void Walk(const Scene& scene, const Visitor& visitor);
  // Bottom first: the last one is drawn on top.
  static std::vector<Graphic*> GraphicsInDrawOrder(const Scene& scene);
};

}  // namespace voxelle
