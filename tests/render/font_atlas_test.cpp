// The interface font's atlas: glyphs are written into it as text asks for
// them, and it grows in height when they need rows. A glyph laid out before
// a growth must still find its own pixels, and none may land on another.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/TrueTypeFont.h"
#include "engine/view/Texture2D.h"

namespace voxelle {
namespace {

struct PixelBox {
  int x0, y0, x1, y1;
};

PixelBox InAtlas(const GlyphBox& g, const Texture2D& atlas) {
  const auto px = [](float uv, int size) { return int(uv * float(size) + 0.5f); };
  return {px(g.uvMin.x, atlas.width()), px(g.uvMin.y, atlas.height()), px(g.uvMax.x, atlas.width()),
          px(g.uvMax.y, atlas.height())};
}

// The glyph's coverage as the atlas holds it, row by row.
std::vector<std::uint8_t> Coverage(const Texture2D& atlas, const PixelBox& b) {
  std::vector<std::uint8_t> a;
  for (int y = b.y0; y < b.y1; ++y)
    for (int x = b.x0; x < b.x1; ++x) a.push_back(atlas.pixels()[(std::size_t(y) * std::size_t(atlas.width()) + std::size_t(x)) * 4 + 3]);
  return a;
}

bool Overlap(const PixelBox& a, const PixelBox& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

TEST(FontAtlas, GlyphsKeepTheirPixelsAsTheAtlasGrows) {
  auto font = TrueTypeFont::LoadSystemFont();
  ASSERT_NE(font, nullptr) << "the game needs a TrueType font (fonts-dejavu-core)";
  struct Seen {
    char32_t c;
    int size;
    std::vector<std::uint8_t> coverage;
  };
  std::vector<Seen> seen;
  const std::u32string text = U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  const std::shared_ptr<Texture2D> first = font->atlas();
  int growths = 0;
  // The first glyph is taller than two first atlases: it grows it twice at once.
  for (int size : {420, 24, 96}) {
    for (char32_t c : text.substr(0, size > 100 ? 8 : text.size())) {
      const int heightBefore = font->atlas()->height();
      GlyphBox g;
      if (!font->Glyph(c, size, g)) continue;
      if (font->atlas()->height() > heightBefore) ++growths;
      const PixelBox b = InAtlas(g, *font->atlas());
      ASSERT_TRUE(b.x0 >= 0 && b.y0 >= 0 && b.x1 <= font->atlas()->width() && b.y1 <= font->atlas()->height())
          << "glyph " << char(c) << " at " << size << " px lies outside its atlas";
      seen.push_back({c, size, Coverage(*font->atlas(), b)});
    }
  }
  ASSERT_LT(first->height(), TrueTypeFont::kAtlasSize);
  ASSERT_GE(growths, 2) << "the glyphs asked for should outgrow the first atlas twice";
  ASSERT_LE(font->atlas()->height(), TrueTypeFont::kAtlasSize);
  const Texture2D& atlas = *font->atlas();
  std::vector<PixelBox> boxes;
  for (const Seen& s : seen) {
    GlyphBox g;
    ASSERT_TRUE(font->Glyph(s.c, s.size, g));
    const PixelBox b = InAtlas(g, atlas);
    EXPECT_EQ(Coverage(atlas, b), s.coverage) << "glyph " << char(s.c) << " at " << s.size << " px";
    for (const PixelBox& other : boxes) EXPECT_FALSE(Overlap(b, other)) << "glyph " << char(s.c) << " at " << s.size;
    boxes.push_back(b);
  }
}

// A 2x2 picture copied onto a 4x3 one cleared to 0: which bytes of the
// red channel end up where (row by row), for placements in and across the edges.
TEST(FontAtlas, PicturesCopyOntoOthersClippedAtTheEdges) {
  struct Case {
    const char* name;
    int x, y;
    std::vector<int> red;
  };
  const Case kCases[] = {
      {"inside", 1, 1, {0, 0, 0, 0, /**/ 0, 1, 2, 0, /**/ 0, 3, 4, 0}},
      {"over the right and bottom edges", 3, 2, {0, 0, 0, 0, /**/ 0, 0, 0, 0, /**/ 0, 0, 0, 1}},
      {"over the left and top edges", -1, -1, {4, 0, 0, 0, /**/ 0, 0, 0, 0, /**/ 0, 0, 0, 0}},
      {"wholly outside", 4, 0, {0, 0, 0, 0, /**/ 0, 0, 0, 0, /**/ 0, 0, 0, 0}},
  };
  for (const Case& c : kCases) {
    Texture2D target(4, 3, Rgba::Clear());
    Texture2D source(2, 2);
    for (int i = 0; i < 4; ++i) source.SetPixel(i % 2, i / 2, Rgba(float(i + 1) / 255.f, 0, 0, 1));
    const auto revision = target.revision();
    target.CopyFrom(source, c.x, c.y);
    std::vector<int> red;
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x) red.push_back(int(target.GetPixel(x, y).r * 255.f + 0.5f));
    EXPECT_EQ(red, c.red) << c.name;
    EXPECT_EQ(target.revision() != revision, c.red != std::vector<int>(12, 0)) << c.name << ": uploaded again only when changed";
  }
}

}  // namespace
}  // namespace voxelle
