#include "engine/widgets/UiDrawList.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/widgets/Font.h"
#include "engine/widgets/GuiLabel.h"
#include "engine/widgets/HorizontalLayoutGroup.h"
#include "engine/widgets/ImageMesh.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UiHierarchy.h"
#include "engine/widgets/UiImage.h"
#include "engine/widgets/Utf8.h"

namespace voxelle {

namespace {

void AddImage(std::vector<UiVertex>& out, const UiImage& image, const RectGeometry& g) {
  const Rgba color = image.drawColor();
  for (Vec2 p : ImageMesh::Triangles(g.rect, image.fillMethod, image.fillAmount, image.fillOrigin, image.fillClockwise))
    out.push_back({g.toScreen.Apply(p), ImageMesh::Uv(g.rect, p), color});
}

void AddCaret(UiDrawList& list, const InputField& field, double time) {
  const Text* t = field.textComponent.get();
  if (t == nullptr || !field.caretVisible(time) || !t->isActiveAndEnabled()) return;
  const RectGeometry g = t->geometry();
  if (!g.valid()) return;
  const TextLayout layout = t->Layout();
  Font& font = t->usedFont();
  const Vec2 pen = layout.CaretPosition(std::size_t(field.caretPosition()), g.rect, font);
  const float ppu = std::max(g.PixelsPerUnit(), 1e-3f);
  const float w = 2.f / ppu;
  const Vec2 lo{pen.x - w * 0.5f, pen.y - font.Descent(layout.fontSize)};
  const Vec2 hi{pen.x + w * 0.5f, pen.y + font.Ascent(layout.fontSize)};
  list.AddQuad(nullptr, {g.toScreen.Apply(lo), g.toScreen.Apply({lo.x, hi.y}), g.toScreen.Apply(hi), g.toScreen.Apply({hi.x, lo.y})},
               {0, 0}, {1, 1}, t->drawColor());
}

}  // namespace

std::vector<UiVertex>& UiDrawList::Batch(const std::shared_ptr<Texture2D>& texture) {
  if (batches_.empty() || batches_.back().texture != texture) batches_.push_back({texture, {}});
  return batches_.back().vertices;
}

std::size_t UiDrawList::triangleCount() const {
  std::size_t n = 0;
  for (const UiBatch& b : batches_) n += b.vertices.size() / 3;
  return n;
}

void UiDrawList::AddQuad(const std::shared_ptr<Texture2D>& texture, const std::array<Vec2, 4>& c, Vec2 uvMin, Vec2 uvMax,
                         Rgba color) {
  auto& v = Batch(texture);
  const UiVertex bl{c[0], {uvMin.x, uvMax.y}, color}, tl{c[1], uvMin, color}, tr{c[2], {uvMax.x, uvMin.y}, color},
      br{c[3], uvMax, color};
  v.insert(v.end(), {bl, tl, tr, bl, tr, br});
}

void UiDrawList::AddText(const TextLayout& layout, const RectGeometry& where, Rgba color, Font& font) {
  const float ppu = where.PixelsPerUnit();
  if (ppu <= 0 || layout.fontSize <= 0) return;
  // Glyphs are drawn at the size they cover on screen, so they stay sharp.
  const int pixelSize = std::max(1, int(std::lround(layout.fontSize * ppu)));
  const float toLocal = layout.fontSize / float(pixelSize);
  for (const PlacedGlyph& glyph : layout.glyphs) {
    GlyphBox box;
    if (!font.Glyph(glyph.c, pixelSize, box)) continue;
    const Vec2 lo = glyph.pen + box.min * toLocal, hi = glyph.pen + box.max * toLocal;
    const Affine2& m = where.toScreen;
    AddQuad(font.atlas(), {m.Apply(lo), m.Apply({lo.x, hi.y}), m.Apply(hi), m.Apply({hi.x, lo.y})}, box.uvMin, box.uvMax,
            color);
  }
}

void UiDrawList::Build(const Scene& scene, double time) {
  batches_.clear();
  HorizontalLayoutGroup::ArrangeAll(scene);
  UiHierarchy::Visitor v;
  v.graphic = [this](Graphic& g) {
    const RectGeometry geo = g.geometry();
    if (!geo.valid()) return;
    if (auto* image = dynamic_cast<UiImage*>(&g)) {
      AddImage(Batch(image->sprite), *image, geo);
    } else if (auto* text = dynamic_cast<Text*>(&g)) {
      AddText(text->Layout(), geo, text->drawColor(), text->usedFont());
    }
  };
  v.afterChildren = [this, time](SceneObject& o) {
    if (auto* field = o.GetComponent<InputField>(); field && field->isActiveAndEnabled()) AddCaret(*this, *field, time);
  };
  UiHierarchy::Walk(scene, v);

  Font& font = Text::PlatformFont();
  for (const GuiLabelDraw& label : GuiLabel::ThisFrame()) {
    TextSettings s;
    s.fontSize = float(label.style.fontSize);
    s.alignment = label.style.alignment;
    s.wrap = label.style.wordWrap;
    RectGeometry screen;
    screen.rect = label.rect;
    AddText(TextLayout::Build(Utf8::Decode(label.text), label.rect, s, font), screen, label.style.textColor, font);
  }
}

}  // namespace voxelle
