#pragma once
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/widgets/Rect.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/TextLayout.h"
#include "engine/widgets/UiVertex.h"

namespace voxelle {

class Font;
class Scene;
class Texture2D;

// Everything the interface shows this frame as screen-space triangles,
// batched by picture in drawing order: the canvases (see UiHierarchy), the
// caret of a focused text field, then this frame's immediate-mode labels.
// Platform-free; a renderer only has to draw the batches in order.
class UiDrawList {
 public:
  void Build(const Scene& scene, double time);
  void Clear() { batches_.clear(); }
  const std::vector<UiBatch>& batches() const { return batches_; }
  std::size_t triangleCount() const;

  // Two triangles; corners bottom-left, top-left, top-right, bottom-right.
  void AddQuad(const std::shared_ptr<Texture2D>& texture, const std::array<Vec2, 4>& corners, Vec2 uvMin, Vec2 uvMax,
               Rgba color);
  void AddText(const TextLayout& layout, const RectGeometry& where, Rgba color, Font& font);

 private:
  std::vector<UiVertex>& Batch(const std::shared_ptr<Texture2D>& texture);
  std::vector<UiBatch> batches_;
};

}  // namespace voxelle
