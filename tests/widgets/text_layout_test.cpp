// Text layout with the headless stand-in font: every character is half the
// font size wide and a line is exactly the font size tall.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/widgets/FixedFontMetrics.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/TextLayout.h"
#include "engine/widgets/Utf8.h"

using namespace voxelle;

namespace {

std::vector<std::string> Lines(const TextLayout& layout) {
  std::vector<std::string> out;
  for (const TextLine& line : layout.lines) {
    std::u32string s;
    for (std::size_t i = 0; i < line.glyphCount; ++i) s.push_back(layout.glyphs[line.firstGlyph + i].c);
    out.push_back(Utf8::Encode(s));
  }
  return out;
}

TextLayout Lay(const std::string& text, Rect rect, TextSettings s) {
  static FixedFontMetrics font;
  return TextLayout::Build(Utf8::Decode(text), rect, s, font);
}

struct WrapCase {
  const char* text;
  bool wrap;
  std::vector<std::string> lines;
};

TEST(TextLayout, BreaksAtLineBreaksAndWrapsWordsThatDoNotFit) {
  // Size 20 in a 100-wide box: ten characters to a line.
  const WrapCase cases[] = {
      {"hello world again", true, {"hello", "world", "again"}},
      {"short one", true, {"short one"}},
      {"hi\nthere\n\nend", true, {"hi", "there", "", "end"}},
      {"abcdefghijklmno", true, {"abcdefghij", "klmno"}},
      {"ab abcdefghijklmno", true, {"ab", "abcdefghij", "klmno"}},
      {"hello world again", false, {"hello world again"}},
      {"trailing spaces   ", true, {"trailing", "spaces"}},
  };
  TextSettings s;
  s.fontSize = 20;
  for (const auto& c : cases) {
    s.wrap = c.wrap;
    EXPECT_EQ(Lines(Lay(c.text, {0, 0, 100, 400}, s)), c.lines) << c.text;
  }
}

struct AlignCase {
  TextAnchor anchor;
  Vec2 firstPen;
};

TEST(TextLayout, AlignsTheBlockOfLinesOnBothAxes) {
  // "abcd" at size 20 is 40 × 20 inside a 100 × 60 box; the baseline sits 16 below a line's top.
  const AlignCase cases[] = {
      {TextAnchor::UpperLeft, {0, 44}},   {TextAnchor::UpperRight, {60, 44}}, {TextAnchor::MiddleCenter, {30, 24}},
      {TextAnchor::MiddleLeft, {0, 24}},  {TextAnchor::LowerCenter, {30, 4}}, {TextAnchor::LowerRight, {60, 4}},
  };
  TextSettings s;
  s.fontSize = 20;
  for (const auto& c : cases) {
    s.alignment = c.anchor;
    const TextLayout t = Lay("abcd", {0, 0, 100, 60}, s);
    ASSERT_EQ(t.glyphs.size(), 4u);
    EXPECT_EQ(t.glyphs[0].pen, c.firstPen) << int(c.anchor);
    EXPECT_EQ(t.glyphs[3].pen.x, c.firstPen.x + 30);
  }
  s.alignment = TextAnchor::UpperCenter;
  const TextLayout two = Lay("ab\nabcd", {0, 0, 100, 60}, s);
  EXPECT_EQ(two.glyphs[0].pen, Vec2(40, 44)) << "each line is centred on its own";
  EXPECT_EQ(two.glyphs[2].pen, Vec2(30, 24));
}

TEST(TextLayout, TruncationDropsTheLinesBelowTheBox) {
  TextSettings s;
  s.fontSize = 20;
  s.truncateLines = true;
  const TextLayout t = Lay("one\ntwo\nthree", {0, 0, 100, 45}, s);
  EXPECT_EQ(Lines(t), (std::vector<std::string>{"one", "two"}));
  s.truncateLines = false;
  const TextLayout all = Lay("one\ntwo\nthree", {0, 0, 100, 45}, s);
  EXPECT_EQ(all.lines.size(), 3u);
  EXPECT_FALSE(all.fits);
}

TEST(TextLayout, CaretSitsInFrontOfACharacterOrAfterTheLast) {
  TextSettings s;
  s.fontSize = 20;
  const TextLayout t = Lay("abc", {0, 0, 100, 20}, s);
  FixedFontMetrics font;
  EXPECT_EQ(t.CaretPosition(0, {0, 0, 100, 20}, font).x, 0);
  EXPECT_EQ(t.CaretPosition(2, {0, 0, 100, 20}, font).x, 20);
  EXPECT_EQ(t.CaretPosition(3, {0, 0, 100, 20}, font).x, 30);
  EXPECT_EQ(t.CaretPosition(99, {0, 0, 100, 20}, font).x, 30);
}

class BestFit : public voxelle::testing::UiFixture {
 protected:
  void SetUp() override {
    SetScreen(1000, 1000);
    label = Box(NewCanvas(), "label", {100, 40})->AddComponent<Text>();
    label->bestFit = true;
    label->resizeTextMinSize = 10;
    label->resizeTextMaxSize = 40;
  }
  Text* label = nullptr;
};

TEST_F(BestFit, PicksTheLargestSizeAtWhichTheWholeTextFits) {
  label->text = "abcdefghij";
  // 20 fills the width exactly on one line; 21 wraps to two lines, 42 tall.
  EXPECT_EQ(label->resolvedFontSize(), 20) << "grows past fontSize when there is room";
  label->text = "the quick brown fox jumps over";
  const int size = label->resolvedFontSize();
  EXPECT_LT(size, 20);
  FixedFontMetrics font;
  TextSettings s;
  s.fontSize = float(size);
  const std::u32string chars = Utf8::Decode(label->text);
  EXPECT_TRUE(TextLayout::Build(chars, {0, 0, 100, 40}, s, font).fits);
  s.fontSize = float(size + 1);
  EXPECT_FALSE(TextLayout::Build(chars, {0, 0, 100, 40}, s, font).fits);
  EXPECT_EQ(label->Layout().fontSize, float(size));
}

TEST_F(BestFit, StaysAtTheMinimumWhenNothingFitsAndIsOffByDefault) {
  label->text = std::string(200, 'x');
  EXPECT_EQ(label->resolvedFontSize(), 10);
  label->bestFit = false;
  label->fontSize = 33;
  EXPECT_EQ(label->resolvedFontSize(), 33);
  EXPECT_EQ(label->Layout().fontSize, 33);
}

TEST(Utf8, RoundTripsAndReplacesBrokenSequences) {
  const std::string text = "h\xC3\xA9llo \xE2\x82\xAC\xF0\x9F\x98\x80";
  const std::u32string chars = Utf8::Decode(text);
  EXPECT_EQ(chars.size(), 8u);
  EXPECT_EQ(chars[1], U'\u00E9');
  EXPECT_EQ(chars[7], U'\U0001F600');
  EXPECT_EQ(Utf8::Encode(chars), text);
  EXPECT_EQ(Utf8::Decode("a\xC3"), U"a\uFFFD");
  EXPECT_EQ(Utf8::Decode("\xFF" "b"), U"\uFFFDb");
}

}  // namespace
