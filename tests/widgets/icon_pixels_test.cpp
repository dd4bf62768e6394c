// The icons are painted procedurally at start-up; the painter has been made
// faster and caches by parameters. These checksums were taken from the
// original per-pixel painter, so any change to a picture shows here.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/view/Texture2D.h"
#include "engine/widgets/IconFactory.h"

namespace voxelle {
namespace {

std::uint64_t Fnv1a(const Texture2D& t) {
  std::uint64_t h = 1469598103934665603ull;
  const auto mix = [&h](std::uint8_t b) { h = (h ^ b) * 1099511628211ull; };
  for (int v : {t.width(), t.height()})
    for (int i = 0; i < 4; ++i) mix(std::uint8_t(v >> (8 * i)));
  for (std::uint8_t b : t.pixels()) mix(b);
  return h;
}

using D = IconFactory::Direction;
struct Case {
  const char* name;
  std::function<std::shared_ptr<Texture2D>()> paint;
  std::uint64_t expected;
};

// Sizes the game uses, plus odd and degenerate ones (wide, tall, radius
// larger than the box, zero size).
const Case kCases[] = {
    {"circle 96", [] { return IconFactory::Circle(96); }, 0x18069a5d9a131943ull},
    {"circle 7", [] { return IconFactory::Circle(7); }, 0xc6eca8baed7d618full},
    {"rounded 175x28 r14", [] { return IconFactory::RoundedRect(175, 28, 14); }, 0x2ce4355e9d84d860ull},
    {"rounded 240x375 r30", [] { return IconFactory::RoundedRect(240, 375, 30); }, 0x6a4d3c4ecccef2afull},
    {"rounded 17x48 r8", [] { return IconFactory::RoundedRect(17, 48, 8); }, 0xb544a9a62d7657c2ull},
    {"rounded 45x45 r10", [] { return IconFactory::RoundedRect(45, 45, 10); }, 0x1436a1d236a8cf8full},
    {"rounded 33x9 r40", [] { return IconFactory::RoundedRect(33, 9, 40); }, 0x87055e71d2d46457ull},
    {"rounded 20x20 r0", [] { return IconFactory::RoundedRect(20, 20, 0); }, 0x7894824ffd94d003ull},
    {"rounded 0x0", [] { return IconFactory::RoundedRect(0, 0, 5); }, 0xecdf2c27d9df2703ull},
    {"arrow 64 right", [] { return IconFactory::Arrow(64, D::Right); }, 0xafa6c724b83b84ebull},
    {"arrow 64 up", [] { return IconFactory::Arrow(64, D::Up); }, 0xf911608c6b7fa25bull},
    {"arrow 48 down", [] { return IconFactory::Arrow(48, D::Down); }, 0x182b6798a9ca4cc3ull},
    {"arrow 64 left", [] { return IconFactory::Arrow(64, D::Left); }, 0x6a395de4fbd8d16bull},
    {"coin 64", [] { return IconFactory::Coin(64); }, 0xa24eba64bff35272ull},
    {"eye 64", [] { return IconFactory::Eye(64); }, 0x5e51880b270ff7f3ull},
    {"gear 96", [] { return IconFactory::Gear(96); }, 0x4b48076206690e33ull},
    {"share 96", [] { return IconFactory::Share(96); }, 0x7e25ef1af47db733ull},
    {"bulb 64", [] { return IconFactory::HintBulb(64); }, 0xd41fd03bde67d813ull},
    {"heart 64", [] { return IconFactory::Heart(64); }, 0x22cf6426f1281a73ull},
};

TEST(IconPixels, MatchTheOriginalPainter) {
  for (const Case& c : kCases) {
    const auto tex = c.paint();
    ASSERT_NE(tex, nullptr) << c.name;
    EXPECT_EQ(Fnv1a(*tex), c.expected) << c.name;
    // Painted a second time (from the cache), the picture is the same.
    EXPECT_EQ(Fnv1a(*c.paint()), c.expected) << c.name << ", second time";
  }
}

// Callers change their icon afterwards (the closed eye is drawn over the
// eye): each call hands out a texture of its own.
TEST(IconPixels, EachCallOwnsItsTexture) {
  const auto first = IconFactory::Eye(32);
  const std::uint64_t before = Fnv1a(*first);
  for (int y = 0; y < first->height(); ++y)
    for (int x = 0; x < first->width(); ++x) first->SetPixel(x, y, Rgba(1, 0, 0, 1));
  const auto second = IconFactory::Eye(32);
  EXPECT_NE(first, second);
  EXPECT_EQ(Fnv1a(*second), before);
  EXPECT_NE(Fnv1a(*first), before);
}

}  // namespace
}  // namespace voxelle
