#include "engine/view/Texture2D.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <utility>

#include "engine/math/Mathf.h"

namespace voxelle {

namespace {
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(v) * 255.f)); }
}  // namespace

// The pixels of a deferred picture, painted once however many copies and
// threads ask for them. Most are white shapes (panels, masks, icons) whose
// colour comes from the widget: those keep only their coverage, a byte a
// pixel, and spread it back out to RGBA while a renderer reads them.
struct Texture2D::Painting {
  int width, height;
  Rgba fill;
  std::function<void(Texture2D&)> paint;
  std::mutex mutex;
  std::atomic<bool> done{false};
  std::vector<std::uint8_t> pixels;    // RGBA; empty while a white picture holds its coverage alone
  std::vector<std::uint8_t> coverage;  // a white picture's alpha; empty for any other

  void Paint() {
    std::lock_guard lock(mutex);
    PaintOnce();
  }

  const std::vector<std::uint8_t>& Get() {
    std::lock_guard lock(mutex);
    PaintOnce();
    if (pixels.empty()) pixels = Spread(coverage);
    return pixels;
  }

  // The GPU holds the picture: a white one lets go of its RGBA again.
  void Uploaded() {
    std::lock_guard lock(mutex);
    if (!coverage.empty()) pixels = std::vector<std::uint8_t>();  // freed: assigning {} would keep the capacity
  }

 private:
  void PaintOnce() {
    if (done.load(std::memory_order_relaxed)) return;
    Texture2D canvas(width, height, fill);
    paint(canvas);
    // A painter that handed in a picture of another size leaves the canvas clear.
    if (canvas.width_ != width || canvas.height_ != height) canvas = Texture2D(width, height, fill);
    pixels = canvas.shared_ ? canvas.shared_->Get() : std::move(canvas.pixels_);
    paint = nullptr;  // what it held is no longer needed
    if (CoverageOf(pixels, coverage)) pixels = std::vector<std::uint8_t>();  // freed: assigning {} would keep the capacity
    done.store(true, std::memory_order_release);
  }

  // True, with the alpha of each pixel, when every pixel is white or wholly
  // clear (0, 0, 0, 0): then the alpha alone gives back every byte.
  static bool CoverageOf(const std::vector<std::uint8_t>& rgba, std::vector<std::uint8_t>& alpha) {
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
      const bool white = rgba[i] == 255 && rgba[i + 1] == 255 && rgba[i + 2] == 255 && rgba[i + 3] > 0;
      const bool clear = rgba[i] == 0 && rgba[i + 1] == 0 && rgba[i + 2] == 0 && rgba[i + 3] == 0;
      if (!white && !clear) return false;
    }
    alpha.resize(rgba.size() / 4);
    for (std::size_t i = 0; i < alpha.size(); ++i) alpha[i] = rgba[i * 4 + 3];
    return true;
  }

  static std::vector<std::uint8_t> Spread(const std::vector<std::uint8_t>& alpha) {
    std::vector<std::uint8_t> rgba(alpha.size() * 4, 0);
    for (std::size_t i = 0; i < alpha.size(); ++i) {
      if (alpha[i] == 0) continue;
      std::uint8_t* p = &rgba[i * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = alpha[i];
    }
    return rgba;
  }
};

namespace {

// Deferred pictures not known to be painted, for PaintDeferred.
struct WaitingPaintings {
  std::mutex mutex;
  std::vector<std::weak_ptr<void>> list;
  std::size_t pruneAt = 64;  // where pictures let go of are dropped, so the list stays bounded without a painter
  static WaitingPaintings& Get() {
    static WaitingPaintings waiting;
    return waiting;
  }
};

}  // namespace

Texture2D::Texture2D(int width, int height, Rgba fill)
    : width_(std::max(width, 1)), height_(std::max(height, 1)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4) {
  // One conversion for the whole picture: start-up makes screen-sized
  // textures, and converting every pixel was a tenth of it.
  const std::uint8_t rgba[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
  for (std::size_t i = 0; i < pixels_.size(); i += 4) std::copy(rgba, rgba + 4, pixels_.begin() + std::ptrdiff_t(i));
  ++revision_;
}

Texture2D::Texture2D(std::shared_ptr<Painting> painting)
    : width_(painting->width), height_(painting->height), shared_(std::move(painting)) {}

std::shared_ptr<Texture2D> Texture2D::Deferred(int width, int height, Rgba fill,
                                               std::function<void(Texture2D&)> paint) {
  auto painting = std::make_shared<Painting>();
  painting->width = std::max(width, 1);
  painting->height = std::max(height, 1);
  painting->fill = fill;
  painting->paint = std::move(paint);
  std::shared_ptr<Texture2D> tex(new Texture2D(painting));
  WaitingPaintings& waiting = WaitingPaintings::Get();
  std::lock_guard lock(waiting.mutex);
  waiting.list.push_back(std::static_pointer_cast<void>(painting));
  if (waiting.list.size() >= waiting.pruneAt) {
    std::erase_if(waiting.list, [](const std::weak_ptr<void>& w) { return w.expired(); });
    waiting.pruneAt = std::max<std::size_t>(64, waiting.list.size() * 2);
  }
  return tex;
}

void Texture2D::PaintDeferred() {
  std::vector<std::weak_ptr<void>> list;
  {
    WaitingPaintings& waiting = WaitingPaintings::Get();
    std::lock_guard lock(waiting.mutex);
    list.swap(waiting.list);
    waiting.pruneAt = 64;
  }
  for (const auto& weak : list)
    if (auto held = std::static_pointer_cast<Painting>(weak.lock())) held->Paint();
}

bool Texture2D::DeferredWaiting() {
  WaitingPaintings& waiting = WaitingPaintings::Get();
  std::lock_guard lock(waiting.mutex);
  return !waiting.list.empty();
}

const std::vector<std::uint8_t>& Texture2D::pixels() const { return shared_ ? shared_->Get() : pixels_; }

void Texture2D::Uploaded() const {
  if (shared_) shared_->Uploaded();
}

bool Texture2D::painted() const { return !shared_ || shared_->done.load(std::memory_order_acquire); }

std::vector<std::uint8_t>& Texture2D::OwnPixels() {
  if (shared_) {
    pixels_ = shared_->Get();
    shared_.reset();
  }
  return pixels_;
}

void Texture2D::SetPixel(int x, int y, Rgba c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = &OwnPixels()[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
  ++revision_;
}

Rgba Texture2D::GetPixel(int x, int y) const {
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const std::uint8_t* p = &pixels()[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4];
  return {float(p[0]) / 255.f, float(p[1]) / 255.f, float(p[2]) / 255.f, float(p[3]) / 255.f};
}

void Texture2D::SetPixelsRgb(const std::vector<std::uint8_t>& rgb) {
  std::vector<std::uint8_t>& pixels = OwnPixels();
  const std::size_t n = std::min(rgb.size() / 3, pixels.size() / 4);
  for (std::size_t i = 0; i < n; ++i) {
    pixels[i * 4 + 0] = rgb[i * 3 + 0];
    pixels[i * 4 + 1] = rgb[i * 3 + 1];
    pixels[i * 4 + 2] = rgb[i * 3 + 2];
    pixels[i * 4 + 3] = 255;
  }
  ++revision_;
}

void Texture2D::CopyFrom(const Texture2D& source, int x, int y) {
  const int left = std::max(x, 0), right = std::min(x + source.width_, width_);
  const int top = std::max(y, 0), bottom = std::min(y + source.height_, height_);
  if (left >= right || top >= bottom) return;
  const std::vector<std::uint8_t>& from = source.pixels();
  std::vector<std::uint8_t>& to = OwnPixels();
  const std::size_t rowBytes = std::size_t(right - left) * 4;
  for (int row = top; row < bottom; ++row) {
    const std::size_t src = (std::size_t(row - y) * std::size_t(source.width_) + std::size_t(left - x)) * 4;
    const std::size_t dst = (std::size_t(row) * std::size_t(width_) + std::size_t(left)) * 4;
    std::copy_n(from.begin() + std::ptrdiff_t(src), rowBytes, to.begin() + std::ptrdiff_t(dst));
  }
  ++revision_;
}

Texture2D Texture2D::FromImage(const Image& image) {
  Texture2D t(image.width, image.height);
  t.SetPixelsRgb(image.rgb);
  return t;
}

Texture2D Texture2D::VerticalGradient(int height, Rgba top, Rgba bottom) {
  Texture2D t(1, height);
  const int h = t.height();
  for (int y = 0; y < h; ++y) t.SetPixel(0, y, Mathf::Lerp(top, bottom, h > 1 ? float(y) / float(h - 1) : 0.f));
  return t;
}

}  // namespace voxelle
