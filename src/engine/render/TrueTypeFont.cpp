#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "engine/render/TrueTypeFont.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/view/Texture2D.h"

namespace voxelle {

namespace {
constexpr int kPadding = 1;  // empty pixels around each glyph, so filtering never bleeds
constexpr std::streamoff kMaxFontBytes = 64 << 20;  // a larger file is no font to read whole
}

std::unique_ptr<TrueTypeFont> TrueTypeFont::Load(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return nullptr;
  std::unique_ptr<TrueTypeFont> font(new TrueTypeFont());
  font->path_ = path;
  // Read at its size: grown a byte at a time, the font's 0.75 MB held 1 MB.
  const std::streamoff size = in.tellg();
  if (size < 0 || size > kMaxFontBytes) return nullptr;
  font->data_.resize(std::size_t(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(font->data_.data()), size)) return nullptr;
  font->info_ = std::make_unique<stbtt_fontinfo>();
  if (font->data_.empty() || stbtt_InitFont(font->info_.get(), font->data_.data(), stbtt_GetFontOffsetForIndex(font->data_.data(), 0)) == 0) {
    Log::Warning("[TrueTypeFont] not a usable font: " + path.string());
    return nullptr;
  }
  stbtt_GetFontVMetrics(font->info_.get(), &font->ascent_, &font->descent_, &font->lineGap_);
  font->ResetAtlas();
  return font;
}

std::unique_ptr<TrueTypeFont> TrueTypeFont::LoadSystemFont() {
  const std::filesystem::path dejavu = "/usr/share/fonts/truetype/dejavu";
  for (const char* name : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"})
    if (auto f = Load(dejavu / name)) return f;
  std::error_code ec;
  std::vector<std::filesystem::path> any;
  for (auto it = std::filesystem::recursive_directory_iterator("/usr/share/fonts", ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    if (it->path().extension() == ".ttf") any.push_back(it->path());
  std::sort(any.begin(), any.end());  // the same machine always picks the same font
  for (const auto& p : any)
    if (auto f = Load(p)) return f;
  Log::Warning("[TrueTypeFont] no TrueType font found; text uses the stand-in metrics");
  return nullptr;
}

TrueTypeFont::~TrueTypeFont() = default;

float TrueTypeFont::Scale(float size) const { return stbtt_ScaleForPixelHeight(info_.get(), size); }

float TrueTypeFont::Advance(char32_t c, float size) const {
  if (c == U'\n') return 0;
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(info_.get(), int(c), &advance, &bearing);
  return float(advance) * Scale(size);
}

float TrueTypeFont::Kerning(char32_t left, char32_t right, float size) const {
  return float(stbtt_GetCodepointKernAdvance(info_.get(), int(left), int(right))) * Scale(size);
}

float TrueTypeFont::Ascent(float size) const { return float(ascent_) * Scale(size); }
float TrueTypeFont::Descent(float size) const { return float(-descent_) * Scale(size); }
float TrueTypeFont::LineGap(float size) const { return float(lineGap_) * Scale(size); }

void TrueTypeFont::ResetAtlas() {
  atlas_ = std::make_shared<Texture2D>(kAtlasSize, kFirstAtlasHeight, Rgba(1, 1, 1, 0));
  glyphs_.clear();
  shelfX_ = shelfY_ = shelfHeight_ = 0;
}

void TrueTypeFont::GrowAtlas() {
  const int height = atlas_->height();
  auto grown = std::make_shared<Texture2D>(kAtlasSize, std::min(2 * height, kAtlasSize), Rgba(1, 1, 1, 0));
  grown->CopyFrom(*atlas_, 0, 0);
  // Text already laid out this frame keeps the old picture and its boxes.
  const float k = float(height) / float(grown->height());
  for (auto& [key, glyph] : glyphs_) {
    glyph.box.uvMin.y *= k;
    glyph.box.uvMax.y *= k;
  }
  atlas_ = std::move(grown);
}

bool TrueTypeFont::Pack(int w, int h, int& x, int& y) {
  if (w > kAtlasSize || h > kAtlasSize) return false;
  if (shelfX_ + w > kAtlasSize) {
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h > kAtlasSize) return false;
  while (shelfY_ + h > atlas_->height()) GrowAtlas();
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

bool TrueTypeFont::Glyph(char32_t c, int pixelSize, GlyphBox& out) {
  const auto key = std::make_pair(c, pixelSize);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) {
    out = it->second.box;
    return it->second.visible;
  }
  const float scale = Scale(float(pixelSize));
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetCodepointBitmapBox(info_.get(), int(c), scale, scale, &x0, &y0, &x1, &y1);
  const int w = x1 - x0, h = y1 - y0;
  if (w <= 0 || h <= 0) {
    glyphs_[key] = {false, {}};
    return false;
  }
  int ax = 0, ay = 0;
  if (!Pack(w + 2 * kPadding, h + 2 * kPadding, ax, ay)) {
    // Full: start a fresh atlas; glyphs come back as they are asked for.
    ResetAtlas();
    if (!Pack(w + 2 * kPadding, h + 2 * kPadding, ax, ay)) return false;
  }
  std::vector<unsigned char> bitmap(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  stbtt_MakeCodepointBitmap(info_.get(), bitmap.data(), w, h, w, scale, scale, int(c));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      atlas_->SetPixel(ax + kPadding + x, ay + kPadding + y,
                       Rgba(1, 1, 1, float(bitmap[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)]) / 255.f));
  GlyphBox box;
  // stb measures y downward from the baseline; boxes here measure it upward.
  box.min = {float(x0), float(-y1)};
  box.max = {float(x1), float(-y0)};
  const float invW = 1.f / float(atlas_->width()), invH = 1.f / float(atlas_->height());
  box.uvMin = {float(ax + kPadding) * invW, float(ay + kPadding) * invH};
  box.uvMax = {float(ax + kPadding + w) * invW, float(ay + kPadding + h) * invH};
  glyphs_[key] = {true, box};
  out = box;
  return true;
}

}  // namespace voxelle
