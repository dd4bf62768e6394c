#include "engine/widgets/IconFactory.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "engine/math/Rgba.h"
#include "engine/math/Vec2.h"
#include "engine/view/Texture2D.h"

namespace voxelle {

namespace {

// The colour of a point of the icon in [-1, 1]², y up; alpha 0 outside.
using Shader = std::function<Rgba(Vec2)>;

constexpr int kSamples = 4;  // per axis, per pixel

std::shared_ptr<Texture2D> Paint(int width, int height, const Shader& shade) {
  auto tex = std::make_shared<Texture2D>(std::max(width, 1), std::max(height, 1), Rgba::Clear());
  const float aspect = float(tex->width()) / float(tex->height());
  for (int y = 0; y < tex->height(); ++y) {
    for (int x = 0; x < tex->width(); ++x) {
      Rgba sum = Rgba::Clear();
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const float u = (float(x) + (float(sx) + 0.5f) / kSamples) / float(tex->width());
          const float v = (float(y) + (float(sy) + 0.5f) / kSamples) / float(tex->height());
          const Rgba c = shade({(u * 2 - 1) * aspect, 1 - v * 2});
          // Premultiplied while averaging, so edges do not darken.
          sum = sum + Rgba(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
        }
      }
      const float n = float(kSamples * kSamples);
      const float a = sum.a / n;
      tex->SetPixel(x, y, a > 0 ? Rgba(sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, a) : Rgba::Clear());
    }
  }
  return tex;
}

Shader Mask(std::function<bool(Vec2)> inside) {
  return [inside = std::move(inside)](Vec2 p) { return inside(p) ? Rgba::White() : Rgba::Clear(); };
}

float Len(Vec2 p) { return p.Magnitude(); }

bool InBox(Vec2 p, Vec2 lo, Vec2 hi) { return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y; }

bool InRoundedBox(Vec2 p, Vec2 half, float r) {
  const float qx = std::fabs(p.x) - (half.x - r), qy = std::fabs(p.y) - (half.y - r);
  if (qx <= 0 || qy <= 0) return std::fabs(p.x) <= half.x && std::fabs(p.y) <= half.y;
  return qx * qx + qy * qy <= r * r;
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
  return Paint(size, size, Mask([](Vec2 p) { return Len(p) <= 0.95f; }));
}

std::shared_ptr<Texture2D> IconFactory::RoundedRect(int width, int height, float cornerRadius) {
  // The radius is in pixels; shapes are drawn in units of half the height.
  const float r = std::clamp(cornerRadius / (float(std::max(height, 1)) * 0.5f), 0.f, 1.f);
  const Vec2 half{float(width) / float(std::max(height, 1)), 1.f};
  return Paint(width, height, Mask([=](Vec2 p) { return InRoundedBox(p, half, r); }));
}

std::shared_ptr<Texture2D> IconFactory::Arrow(int size, Direction direction) {
  return Paint(size, size, Mask([direction](Vec2 q) {
                 const Vec2 p = Rotate(q, direction);
                 if (InBox(p, {-0.8f, -0.18f}, {0.12f, 0.18f})) return true;
                 return p.x >= 0.1f && p.x <= 0.85f && std::fabs(p.y) <= 0.65f * (0.85f - p.x) / 0.75f;
               }));
}

std::shared_ptr<Texture2D> IconFactory::Coin(int size) {
  const Rgba gold = Rgba::FromHex(0xF5C518), rim = Rgba::FromHex(0xC8920E), shine = Rgba::FromHex(0xFFE680);
  return Paint(size, size, [=](Vec2 p) {
    const float r = Len(p);
    if (r > 0.95f) return Rgba::Clear();
    if (r > 0.8f || (r > 0.62f && r < 0.7f)) return rim;
    // A raised bar across the face, lit from the top-left.
    if (InRoundedBox(p, {0.14f, 0.42f}, 0.12f)) return p.x < 0 ? shine : rim;
    return gold;
  });
}

std::shared_ptr<Texture2D> IconFactory::Eye(int size) {
  return Paint(size, size, Mask([](Vec2 p) {
                 const bool lens = Len(p - Vec2(0, -0.55f)) <= 1.05f && Len(p - Vec2(0, 0.55f)) <= 1.05f;
                 const float r = Len(p);
                 return lens && !(r > 0.22f && r < 0.42f);
               }));
}

std::shared_ptr<Texture2D> IconFactory::Gear(int size) {
  return Paint(size, size, Mask([](Vec2 p) {
                 const float r = Len(p);
                 if (r < 0.3f) return false;
                 if (r <= 0.66f) return true;
                 if (r > 0.93f) return false;
                 const float a = std::atan2(p.y, p.x) * 180.f / std::numbers::pi_v<float> + 360.f;
                 return std::fmod(a, 45.f) < 22.f;  // eight teeth
               }));
}

std::shared_ptr<Texture2D> IconFactory::Share(int size) {
  const Vec2 top{0.52f, 0.58f}, left{-0.52f, 0}, bottom{0.52f, -0.58f};
  return Paint(size, size, Mask([=](Vec2 p) {
                 for (Vec2 c : {top, left, bottom})
                   if (Len(p - c) <= 0.26f) return true;
                 return SegmentDistance(p, left, top) <= 0.08f || SegmentDistance(p, left, bottom) <= 0.08f;
               }));
}

std::shared_ptr<Texture2D> IconFactory::HintBulb(int size) {
  return Paint(size, size, Mask([](Vec2 p) {
                 if (Len(p - Vec2(0, 0.22f)) <= 0.6f) return true;
                 if (InBox(p, {-0.3f, -0.38f}, {0.3f, 0.0f})) return true;
                 // The screw base: three bands with gaps.
                 for (int i = 0; i < 3; ++i) {
                   const float top = -0.46f - 0.16f * float(i);
                   const float half = 0.28f - 0.04f * float(i);
                   if (InBox(p, {-half, top - 0.1f}, {half, top})) return true;
                 }
                 return false;
               }));
}

std::shared_ptr<Texture2D> IconFactory::Heart(int size) {
  return Paint(size, size, Mask([](Vec2 p) {
                 const float x = p.x * 1.15f, y = p.y * 1.15f + 0.15f;
                 const float k = x * x + y * y - 1;
                 return k * k * k - x * x * y * y * y <= 0;
               }));
}

}  // namespace voxelle
