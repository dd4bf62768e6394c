#include "engine/widgets/IconFactory.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <functional>
#include <mutex>
#include <numbers>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Rgba.h"
#include "engine/math/Vec2.h"
#include "engine/view/Texture2D.h"

namespace voxelle {

namespace {

constexpr int kSamples = 4;  // per axis, per pixel

// The sample points of a picture in [-1, 1]² (y up), worked out once per
// column and per row rather than per sample: the arithmetic is the same as
// per sample, so the pictures do not change.
struct SampleGrid {
  std::vector<float> xs, ys;
  SampleGrid(int width, int height) : xs(std::size_t(width) * kSamples), ys(std::size_t(height) * kSamples) {
    const float aspect = float(width) / float(height);
    for (int x = 0; x < width; ++x)
      for (int sx = 0; sx < kSamples; ++sx) {
        const float u = (float(x) + (float(sx) + 0.5f) / kSamples) / float(width);
        xs[std::size_t(x * kSamples + sx)] = (u * 2 - 1) * aspect;
      }
    for (int y = 0; y < height; ++y)
      for (int sy = 0; sy < kSamples; ++sy) {
        const float v = (float(y) + (float(sy) + 0.5f) / kSamples) / float(height);
        ys[std::size_t(y * kSamples + sy)] = 1 - v * 2;
      }
  }
};

// `shade` gives the colour of a point (alpha 0 outside). A template, not a
// std::function: start-up paints a few million samples.
template <class Shade>
void Paint(Texture2D* tex, const Shade& shade) {
  const SampleGrid grid(tex->width(), tex->height());
  for (int y = 0; y < tex->height(); ++y) {
    for (int x = 0; x < tex->width(); ++x) {
      Rgba sum = Rgba::Clear();
      for (int sy = 0; sy < kSamples; ++sy) {
        const float py = grid.ys[std::size_t(y * kSamples + sy)];
        for (int sx = 0; sx < kSamples; ++sx) {
          const Rgba c = shade(Vec2{grid.xs[std::size_t(x * kSamples + sx)], py});
          // Premultiplied while averaging, so edges do not darken.
          sum = sum + Rgba(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
        }
      }
      const float n = float(kSamples * kSamples);
      const float a = sum.a / n;
      if (a > 0) tex->SetPixel(x, y, Rgba(sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, a));
    }
  }
}

// A white shape: the coverage is the share of samples inside (the same
// figures the colour average gives for white and clear samples).
template <class Inside>
void PaintMask(Texture2D* tex, const Inside& inside) {
  const SampleGrid grid(tex->width(), tex->height());
  for (int y = 0; y < tex->height(); ++y) {
    for (int x = 0; x < tex->width(); ++x) {
      int hits = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        const float py = grid.ys[std::size_t(y * kSamples + sy)];
        for (int sx = 0; sx < kSamples; ++sx) hits += inside(Vec2{grid.xs[std::size_t(x * kSamples + sx)], py}) ? 1 : 0;
      }
      if (hits > 0) tex->SetPixel(x, y, Rgba(1, 1, 1, float(hits) / float(kSamples * kSamples)));
    }
  }
}

// Icons are asked for again and again with the same parameters (every
// button, every panel): each is painted once, when first needed, and
// callers get a copy of their own (sharing the pixels until they draw over
// theirs).
using Painter = std::function<void(Texture2D*)>;
std::shared_ptr<Texture2D> Cached(const std::string& key, int width, int height, Painter paint) {
  static std::mutex mutex;
  static std::unordered_map<std::string, std::shared_ptr<const Texture2D>> cache;
  std::lock_guard lock(mutex);
  auto it = cache.find(key);
  if (it == cache.end()) {
    if (cache.size() >= 256) cache.clear();  // parameters come from code; this only bounds a caller gone wrong
    it = cache.emplace(key, Texture2D::Deferred(width, height, Rgba::Clear(),
                                                [paint = std::move(paint)](Texture2D& t) { paint(&t); }))
             .first;
  }
  return std::make_shared<Texture2D>(*it->second);
}

std::string Key(const char* kind, int a, int b = 0, float c = 0) {
  std::uint32_t bits = 0;  // the float's exact bits (no std::bit_cast in the browser build)
  std::memcpy(&bits, &c, sizeof bits);
  return std::string(kind) + ":" + std::to_string(a) + ":" + std::to_string(b) + ":" + std::to_string(bits);
}

float Len(Vec2 p) { return p.Magnitude(); }

bool InBox(Vec2 p, Vec2 lo, Vec2 hi) { return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y; }

bool InRoundedBox(Vec2 p, Vec2 half, float r) {
  const float qx = std::fabs(p.x) - (half.x - r), qy = std::fabs(p.y) - (half.y - r);
  if (qx <= 0 || qy <= 0) return std::fabs(p.x) <= half.x && std::fabs(p.y) <= half.y;
  return qx * qx + qy * qy <= r * r;
}

// InRoundedBox over a whole picture, which can be large (panels, cards).
// Away from the corners' rows a sample is inside when its column is, so
// those rows add a per-column count; only the corners' rows test samples.
void PaintRoundedBox(Texture2D* tex, Vec2 half, float r) {
  const SampleGrid grid(tex->width(), tex->height());
  std::vector<int> columnHits(std::size_t(tex->width()), 0);
  for (std::size_t i = 0; i < grid.xs.size(); ++i) columnHits[i / kSamples] += std::fabs(grid.xs[i]) <= half.x ? 1 : 0;
  std::vector<int> hits(std::size_t(tex->width()));
  for (int y = 0; y < tex->height(); ++y) {
    std::fill(hits.begin(), hits.end(), 0);
    for (int sy = 0; sy < kSamples; ++sy) {
      const float py = grid.ys[std::size_t(y * kSamples + sy)];
      if (std::fabs(py) > half.y) continue;  // above or below the box
      if (std::fabs(py) - (half.y - r) <= 0) {
        for (std::size_t x = 0; x < hits.size(); ++x) hits[x] += columnHits[x];
        continue;
      }
      for (int x = 0; x < tex->width(); ++x)
        for (int sx = 0; sx < kSamples; ++sx)
          hits[std::size_t(x)] += InRoundedBox(Vec2{grid.xs[std::size_t(x * kSamples + sx)], py}, half, r) ? 1 : 0;
    }
    for (int x = 0; x < tex->width(); ++x)
      if (hits[std::size_t(x)] > 0) tex->SetPixel(x, y, Rgba(1, 1, 1, float(hits[std::size_t(x)]) / float(kSamples * kSamples)));
  }
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float t = std::clamp(Vec2::Dot(p - a, ab) / Vec2::Dot(ab, ab), 0.f, 1.f);
  return Len(p - (a + ab * t));
}

Vec2 Rotate(Vec2 p, IconFactory::Direction d) {
  switch (d) {
    case IconFactory::Direction::Right: return p;
    case IconFactory::Direction::Up: return {p.y, -p.x};
    case IconFactory::Direction::Left: return {-p.x, -p.y};
    case IconFactory::Direction::Down: return {-p.y, p.x};
  }
  return p;
}

}  // namespace

std::shared_ptr<Texture2D> IconFactory::Circle(int size) {
  return Cached(Key("circle", size), size, size, [](Texture2D* t) { PaintMask(t, [](Vec2 p) { return Len(p) <= 0.95f; }); });
}

std::shared_ptr<Texture2D> IconFactory::RoundedRect(int width, int height, float cornerRadius) {
  // The radius is in pixels; shapes are drawn in units of half the height.
  const float r = std::clamp(cornerRadius / (float(std::max(height, 1)) * 0.5f), 0.f, 1.f);
  const Vec2 half{float(width) / float(std::max(height, 1)), 1.f};
  return Cached(Key("rounded", width, height, cornerRadius), width, height,
                [=](Texture2D* t) { PaintRoundedBox(t, half, r); });
}

std::shared_ptr<Texture2D> IconFactory::Arrow(int size, Direction direction) {
  return Cached(Key("arrow", size, int(direction)), size, size, [=](Texture2D* t) {
    PaintMask(t, [direction](Vec2 q) {
      const Vec2 p = Rotate(q, direction);
      if (InBox(p, {-0.8f, -0.18f}, {0.12f, 0.18f})) return true;
      return p.x >= 0.1f && p.x <= 0.85f && std::fabs(p.y) <= 0.65f * (0.85f - p.x) / 0.75f;
    });
  });
}

std::shared_ptr<Texture2D> IconFactory::Replay(int size) {
  return Cached(Key("replay", size), size, size, [](Texture2D* t) {
    PaintMask(t, [](Vec2 p) {
      // A ring open at the top right, run round from its top end to its
      // right end, where a head points on upward: once more round.
      const float r = Len(p);
      const float angle = std::atan2(p.y, p.x);  // 0 at the right, pi/2 at the top
      const bool ring = r >= 0.44f && r <= 0.72f && !(angle >= 0.f && angle < 1.35f);
      const Vec2 d = p - Vec2(0.58f, -0.02f);
      const bool head = d.y >= 0 && d.y <= 0.38f && std::fabs(d.x) <= 0.3f * (0.38f - d.y) / 0.38f;
      return ring || head;
    });
  });
}

std::shared_ptr<Texture2D> IconFactory::Coin(int size) {
  const Rgba gold = Rgba::FromHex(0xF5C518), rim = Rgba::FromHex(0xC8920E), shine = Rgba::FromHex(0xFFE680);
  return Cached(Key("coin", size), size, size, [=](Texture2D* t) {
    Paint(t, [=](Vec2 p) {
      const float r = Len(p);
      if (r > 0.95f) return Rgba::Clear();
      if (r > 0.8f || (r > 0.62f && r < 0.7f)) return rim;
      // A raised bar across the face, lit from the top-left.
      if (InRoundedBox(p, {0.14f, 0.42f}, 0.12f)) return p.x < 0 ? shine : rim;
      return gold;
    });
  });
}

std::shared_ptr<Texture2D> IconFactory::Eye(int size) {
  return Cached(Key("eye", size), size, size, [=](Texture2D* t) {
    PaintMask(t, [](Vec2 p) {
      const bool lens = Len(p - Vec2(0, -0.55f)) <= 1.05f && Len(p - Vec2(0, 0.55f)) <= 1.05f;
      const float r = Len(p);
      return lens && !(r > 0.22f && r < 0.42f);
    });
  });
}

std::shared_ptr<Texture2D> IconFactory::Gear(int size) {
  return Cached(Key("gear", size), size, size, [=](Texture2D* t) {
    PaintMask(t, [](Vec2 p) {
      const float r = Len(p);
      if (r < 0.3f) return false;
      if (r <= 0.66f) return true;
      if (r > 0.93f) return false;
      const float a = std::atan2(p.y, p.x) * 180.f / std::numbers::pi_v<float> + 360.f;
      return std::fmod(a, 45.f) < 22.f;  // eight teeth
    });
  });
}

std::shared_ptr<Texture2D> IconFactory::Share(int size) {
  const Vec2 top{0.52f, 0.58f}, left{-0.52f, 0}, bottom{0.52f, -0.58f};
  return Cached(Key("share", size), size, size, [=](Texture2D* t) {
    PaintMask(t, [=](Vec2 p) {
      for (Vec2 c : {top, left, bottom})
        if (Len(p - c) <= 0.26f) return true;
      return SegmentDistance(p, left, top) <= 0.08f || SegmentDistance(p, left, bottom) <= 0.08f;
    });
  });
}

std::shared_ptr<Texture2D> IconFactory::HintBulb(int size) {
  return Cached(Key("bulb", size), size, size, [=](Texture2D* t) {
    PaintMask(t, [](Vec2 p) {
      if (Len(p - Vec2(0, 0.22f)) <= 0.6f) return true;
      if (InBox(p, {-0.3f, -0.38f}, {0.3f, 0.0f})) return true;
      // The screw base: three bands with gaps.
      for (int i = 0; i < 3; ++i) {
        const float top = -0.46f - 0.16f * float(i);
        const float half = 0.28f - 0.04f * float(i);
        if (InBox(p, {-half, top - 0.1f}, {half, top})) return true;
      }
      return false;
    });
  });
}

std::shared_ptr<Texture2D> IconFactory::Heart(int size) {
  return Cached(Key("heart", size), size, size, [=](Texture2D* t) {
    PaintMask(t, [](Vec2 p) {
      const float x = p.x * 1.15f, y = p.y * 1.15f + 0.15f;
      const float k = x * x + y * y - 1;
      return k * k * k - x * x * y * y * y <= 0;
    });
  });
}

std::shared_ptr<Texture2D> IconFactory::Play(int size) {
  return Cached(Key("play", size), size, size, [=](Texture2D* t) {
    PaintMask(t, [](Vec2 p) { return p.x >= -0.55f && std::fabs(p.y) <= 0.75f * (0.8f - p.x) / 1.35f; });
  });
}

std::shared_ptr<Texture2D> IconFactory::Info(int size) {
  return Cached(Key("info", size), size, size, [=](Texture2D* t) {
    PaintMask(t, [](Vec2 p) {
      if (Len(p) > 0.95f) return false;
      const bool letter = Len(p - Vec2(0, 0.45f)) <= 0.14f || InBox(p, {-0.11f, -0.6f}, {0.11f, 0.2f});
      return !letter;  // a white disc, the letter cut out
    });
  });
}

std::shared_ptr<Texture2D> IconFactory::Bag(int size) {
  return Cached(Key("bag", size), size, size, [=](Texture2D* t) {
    PaintMask(t, [](Vec2 p) {
      if (InRoundedBox(p - Vec2(0, -0.25f), {0.72f, 0.6f}, 0.15f)) return true;
      // The handle: a ring's upper half over the bag.
      const float r = Len(p - Vec2(0, 0.35f));
      return p.y >= 0.35f && r >= 0.3f && r <= 0.44f;
    });
  });
}

std::shared_ptr<Texture2D> IconFactory::RaisedButton(int width, int height, float cornerRadius, float sink) {
  const int w = std::max(width, 1), h = std::max(height, 1);
  // Units of half the height, as the other shapes: the face lies over its
  // lip, and the shadow spreads a little wider and lower.
  const float aspect = float(w) / float(h);
  const float r = std::clamp(cornerRadius / (float(h) * 0.5f), 0.f, 0.84f);
  const float step = std::round(std::clamp(sink, -0.25f, 1.f) * 4) / 4;
  const float faceY = 0.1f - kButtonSinkShare * 2 * step;
  const float spread = 1 - std::max(step, 0.f);  // the shadow of a raised face, none of a flat one
  return Cached(Key("raised", w, h, cornerRadius + 1000 * step), w, h, [=](Texture2D* t) {
    Paint(t, [=](Vec2 p) {
      const Vec2 half{aspect - 0.06f, 0.84f};
      if (InRoundedBox(p - Vec2(0, faceY), half, r)) return Rgba::White();
      if (InRoundedBox(p - Vec2(0, -0.02f), half, r)) return Rgba(0.66f, 0.66f, 0.66f, 1);
      if (InRoundedBox(p - Vec2(0, -0.02f - 0.04f * spread), {aspect - 0.06f + 0.04f * spread, 0.84f + 0.08f * spread},
                       r))
        return Rgba(0, 0, 0, 0.22f);
      return Rgba::Clear();
    });
  });
}

}  // namespace voxelle
