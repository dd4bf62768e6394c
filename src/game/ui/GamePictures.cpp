#include "game/ui/GamePictures.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/math/Rgba.h"
#include "engine/math/Vec2.h"
#include "engine/view/Texture2D.h"
#include "engine/widgets/IconFactory.h"

namespace voxelle {

namespace {

// Distance from p to the segment ab, less its radius: below 0 inside the capsule.
float Capsule(Vec2 p, Vec2 a, Vec2 b, float r) {
  const Vec2 ab = b - a;
  const float t = std::clamp(Vec2::Dot(p - a, ab) / Vec2::Dot(ab, ab), 0.f, 1.f);
  return (p - (a + ab * t)).Magnitude() - r;
}

// Coverage of an edge at signed distance d (pixels): a one-pixel ramp.
float Cover(float d) { return std::clamp(0.5f - d, 0.f, 1.f); }

void PaintClosedEye(Texture2D* tex, int size);
void PaintHand(Texture2D* tex, int size);
void PaintTouch(Texture2D* tex, int size);

}  // namespace

// The pictures are painted when first shown (Texture2D::Deferred).

std::shared_ptr<Texture2D> GamePictures::ClosedEye(int size) {
  return Texture2D::Deferred(size, size, Rgba::Clear(), [size](Texture2D& canvas) {
    canvas = *IconFactory::Eye(size);
    PaintClosedEye(&canvas, size);
  });
}

std::shared_ptr<Texture2D> GamePictures::Hand(int size) {
  return Texture2D::Deferred(size, size, Rgba::Clear(), [size](Texture2D& canvas) { PaintHand(&canvas, size); });
}

std::shared_ptr<Texture2D> GamePictures::Touch(int size) {
  return Texture2D::Deferred(size, size, Rgba::Clear(), [size](Texture2D& canvas) { PaintTouch(&canvas, size); });
}

namespace {

void PaintClosedEye(Texture2D* tex, int size) {
  const float n = float(size);
  const Vec2 a{n * 0.15f, n * 0.15f}, b{n * 0.85f, n * 0.85f};  // top-left to bottom-right (rows from the top)
  const float stroke = n * 0.06f, gap = n * 0.06f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const Vec2 p{float(x) + 0.5f, float(y) + 0.5f};
      const float d = Capsule(p, a, b, stroke);
      Rgba c = tex->GetPixel(x, y);
      // A clear band beside the stroke keeps it readable over the eye.
      c.a *= 1.f - Cover(d - gap);
      c = Rgba(1, 1, 1, std::max(c.a, Cover(d)));
      tex->SetPixel(x, y, c);
    }
  }
}

void PaintHand(Texture2D* tex, int size) {
  const float n = float(size);
  const auto at = [n](float u, float v) { return Vec2{u * n, v * n}; };
  const float outline = std::max(2.f, n * 0.035f);
  const Rgba ink{0.16f, 0.17f, 0.22f, 1};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const Vec2 p{float(x) + 0.5f, float(y) + 0.5f};
      float d = Capsule(p, at(0.50f, 0.14f), at(0.50f, 0.55f), n * 0.075f);                  // the index finger
      d = std::min(d, Capsule(p, at(0.46f, 0.62f), at(0.62f, 0.66f), n * 0.17f));            // the palm
      d = std::min(d, Capsule(p, at(0.60f, 0.50f), at(0.64f, 0.60f), n * 0.07f));            // folded fingers
      d = std::min(d, Capsule(p, at(0.70f, 0.52f), at(0.73f, 0.62f), n * 0.065f));
      d = std::min(d, Capsule(p, at(0.79f, 0.56f), at(0.80f, 0.64f), n * 0.058f));
      d = std::min(d, Capsule(p, at(0.31f, 0.50f), at(0.40f, 0.64f), n * 0.065f));           // the thumb
      d = std::min(d, Capsule(p, at(0.50f, 0.80f), at(0.62f, 0.86f), n * 0.13f));            // the wrist
      const float fill = Cover(d), edge = Cover(d - outline);
      if (edge <= 0) continue;
      // Ink where only the outline covers, white inside.
      const Rgba c{ink.r + (1 - ink.r) * fill, ink.g + (1 - ink.g) * fill, ink.b + (1 - ink.b) * fill, edge};
      tex->SetPixel(x, y, c);
    }
  }
}

void PaintTouch(Texture2D* tex, int size) {
  const float n = float(size), r = n * 0.36f, w = n * 0.07f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const Vec2 p{float(x) + 0.5f - n * 0.5f, float(y) + 0.5f - n * 0.5f};
      const float d = std::fabs(p.Magnitude() - r) - w;
      const float inner = p.Magnitude() < r ? 0.25f : 0.f;
      const float a = std::max(Cover(d), inner);
      if (a > 0) tex->SetPixel(x, y, Rgba(1, 1, 1, a));
    }
  }
}

}  // namespace

}  // namespace voxelle
