// The one way colours are written in the game's files.
#include <gtest/gtest.h>

#include <optional>

#include "engine/math/Rgba.h"

using namespace voxelle;

TEST(ColourText, AcceptsSixOrEightHexDigitsAfterAHashInEitherCase) {
  const struct {
    const char* text;
    std::optional<Rgba> colour;
  } cases[] = {
      {"#8ccb5e", Rgba::FromHex(0x8CCB5E)},
      {"#8CCB5E", Rgba::FromHex(0x8CCB5E)},
      {"#000000", Rgba::Black()},
      {"#ffffff", Rgba::White()},
      {"#4fb3e8c7", Rgba::FromHex(0x4FB3E8, float(0xC7) / 255.f)},
      {"#FF000000", Rgba::FromHex(0xFF0000, 0.f)},
      {"", std::nullopt},
      {"#", std::nullopt},
      {"#fff", std::nullopt},         // no short form
      {"#ffff", std::nullopt},
      {"#fffffff", std::nullopt},     // seven digits
      {"#fffffffff", std::nullopt},   // nine
      {"8ccb5e", std::nullopt},       // no hash
      {"0x8ccb5e", std::nullopt},
      {"#8ccb5g", std::nullopt},      // not a hex digit
      {"# 8ccb5", std::nullopt},      // no spaces
      {"#8ccb5e ", std::nullopt},
      {"#+8ccb5", std::nullopt},      // no sign, as a number parser would take
      {"#-8ccb5", std::nullopt},
      {"green", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = Rgba::FromHexText(c.text);
    ASSERT_EQ(parsed.has_value(), c.colour.has_value());
    if (c.colour) {
      EXPECT_EQ(*parsed, *c.colour);
    }
  }
}
