#pragma once

namespace voxelle {

// A colour with channels in 0..1.
struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;

  constexpr Rgba() = default;
  constexpr Rgba(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Rgba White() { return {1, 1, 1, 1}; }
  static constexpr Rgba Black() { return {0, 0, 0, 1}; }
  static constexpr Rgba Clear() { return {0, 0, 0, 0}; }
  static constexpr Rgba Red() { return {1, 0, 0, 1}; }
  static constexpr Rgba Green() { return {0, 1, 0, 1}; }
  static constexpr Rgba Yellow() { return {1, 0.92f, 0.016f, 1}; }

  // 0xRRGGBB or 0xRRGGBBAA written the way designers read colours.
  static constexpr Rgba FromHex(unsigned rgb, float alpha = 1) {
    return {float((rgb >> 16) & 0xFF) / 255.f, float((rgb >> 8) & 0xFF) / 255.f, float(rgb & 0xFF) / 255.f, alpha};
  }

  constexpr Rgba operator+(Rgba o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Rgba operator-(Rgba o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr Rgba operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr float SqrMagnitude() const { return r * r + g * g + b * b + a * a; }
  constexpr bool operator==(Rgba o) const { return (*this - o).SqrMagnitude() < 1e-10f; }
  constexpr bool operator!=(Rgba o) const { return !(*this == o); }
};

}  // namespace voxelle
