#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/widgets/Font.h"

struct stbtt_fontinfo;

namespace voxelle {

// A TrueType font read with stb_truetype, its glyphs rasterised on demand
// into one atlas texture (white, coverage in alpha) that the interface
// renderer uploads like any picture. No GL here: it works headless too.
// The atlas is as wide as it can be and starts a few rows high: a screen
// of text fills a tenth of it, and the whole atlas costs 4 MB on the CPU
// and as much again on the GPU. It doubles in height as glyphs need rows.
class TrueTypeFont : public Font {
 public:
  static constexpr int kAtlasSize = 1024;        // the width, and the most height
  static constexpr int kFirstAtlasHeight = 128;

  // Null when the file cannot be read or is not a font.
  static std::unique_ptr<TrueTypeFont> Load(const std::filesystem::path& path);
  // DejaVu Sans, else DejaVu Sans Bold, else any .ttf under /usr/share/fonts.
  static std::unique_ptr<TrueTypeFont> LoadSystemFont();
  ~TrueTypeFont() override;

  float Advance(char32_t c, float size) const override;
  float Kerning(char32_t left, char32_t right, float size) const override;
  float Ascent(float size) const override;
  float Descent(float size) const override;
  float LineGap(float size) const override;
  bool Glyph(char32_t c, int pixelSize, GlyphBox& out) override;
  std::shared_ptr<Texture2D> atlas() const override { return atlas_; }

  const std::filesystem::path& path() const { return path_; }

 private:
  TrueTypeFont() = default;
  float Scale(float size) const;
  bool Pack(int w, int h, int& x, int& y);
  void ResetAtlas();
  // A picture twice as high holding the glyphs so far; their boxes follow.
  void GrowAtlas();

  std::filesystem::path path_;
  std::vector<std::uint8_t> data_;
  std::unique_ptr<stbtt_fontinfo> info_;
  int ascent_ = 0, descent_ = 0, lineGap_ = 0;
  std::shared_ptr<Texture2D> atlas_;
  struct Cached {
    bool visible;
    GlyphBox box;
  };
  std::map<std::pair<char32_t, int>, Cached> glyphs_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

}  // namespace voxelle
