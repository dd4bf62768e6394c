#pragma once
#include <optional>
#include <string_view>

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
  // The one way colours are written in the game's files: "#rrggbb", or
  // "#rrggbbaa" with alpha, digits in either case. Nothing else (no "#rgb",
  // no spaces, no sign) is a colour.
  static constexpr std::optional<Rgba> FromHexText(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    unsigned long value = 0;
    for (std::size_t i = 1; i < text.size(); ++i) {
      const char c = text[i];
      const int d = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
      if (d < 0) return std::nullopt;
      value = value * 16 + unsigned(d);
    }
    if (text.size() == 7) return FromHex(unsigned(value));
    return FromHex(unsigned(value >> 8), float(value & 0xFF) / 255.f);
  }

  constexpr Rgba operator+(Rgba o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Rgba operator-(Rgba o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr Rgba operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr float SqrMagnitude() const { return r * r + g * g + b * b + a * a; }
  constexpr bool operator==(Rgba o) const { return (*this - o).SqrMagnitude() < 1e-10f; }
  constexpr bool operator!=(Rgba o) const { return !(*this == o); }
};

}  // namespace voxelle
