#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Rgba.h"
#include "engine/view/Image.h"

namespace voxelle {

// An 8-bit RGBA picture in memory, row 0 at the top. The renderer uploads
// it again whenever revision() changes.
class Texture2D {
 public:
  Texture2D(int width, int height, Rgba fill = Rgba::White());

  // A picture painted when its pixels are first needed (drawn, read or
  // drawn over). Building the interface names many pictures it does not
  // show yet, so the first frame waits only for those it shows. `paint`
  // draws into a texture of this size cleared to `fill`, once, on whichever
  // thread needs it first. Copies share the painting until one of them
  // draws over its pixels.
  static std::shared_ptr<Texture2D> Deferred(int width, int height, Rgba fill, std::function<void(Texture2D&)> paint);
  // Paints every deferred picture made so far that nothing has needed yet
  // (pictures already painted, or no longer held, are skipped). Safe on a
  // worker thread while the main thread draws: a picture both want is
  // painted once, and the later one waits for it.
  static void PaintDeferred();
  // True when deferred pictures were made since the last PaintDeferred.
  static bool DeferredWaiting();

  int width() const { return width_; }
  int height() const { return height_; }
  // Valid until Uploaded() is called or the picture changes.
  const std::vector<std::uint8_t>& pixels() const;
  bool painted() const;  // false while a deferred picture waits for its painting
  // Said by a renderer once its GPU copy holds the pixels: a deferred white
  // picture keeps only its coverage until its pixels are asked for again.
  void Uploaded() const;

  void SetPixel(int x, int y, Rgba c);
  Rgba GetPixel(int x, int y) const;
  // Replaces every pixel from tightly packed RGB rows (top row first).
  void SetPixelsRgb(const std::vector<std::uint8_t>& rgb);
  // Writes `source` over this picture with its top-left pixel at (x, y);
  // what falls outside is left out.
  void CopyFrom(const Texture2D& source, int x, int y);
  bool smooth = true;  // bilinear filtering when drawn
  bool repeat = false;  // wraps around past its edges instead of clamping

  // A screenshot as a picture, e.g. for a preview sprite.
  static Texture2D FromImage(const Image& image);
  // A one-column picture that fades from `top` to `bottom`.
  static Texture2D VerticalGradient(int height, Rgba top, Rgba bottom);

  unsigned long long revision() const { return revision_; }

 private:
  struct Painting;
  explicit Texture2D(std::shared_ptr<Painting> painting);
  // The pixels to write into: a shared painting is copied out first.
  std::vector<std::uint8_t>& OwnPixels();

  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;  // empty while the pixels are a shared painting's
  std::shared_ptr<Painting> shared_;
  unsigned long long revision_ = 1;
};

}  // namespace voxelle
