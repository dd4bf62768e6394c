// Pictures painted when first needed: the interface names many it does not
// show, so only what is drawn, read or drawn over pays for its painting,
// once, whichever thread gets there first.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/view/DeferredPainter.h"
#include "engine/view/Texture2D.h"

namespace voxelle {
namespace {

// A 4x3 picture whose pixel (x, y) is (x, y, 7) in bytes; counts its paintings.
std::shared_ptr<Texture2D> Counted(std::shared_ptr<std::atomic<int>> runs) {
  return Texture2D::Deferred(4, 3, Rgba::Clear(), [runs](Texture2D& t) {
    runs->fetch_add(1);
    for (int y = 0; y < t.height(); ++y)
      for (int x = 0; x < t.width(); ++x) t.SetPixel(x, y, Rgba(float(x) / 255.f, float(y) / 255.f, 7.f / 255.f, 1));
  });
}

std::vector<std::uint8_t> Expected() {
  std::vector<std::uint8_t> px;
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) px.insert(px.end(), {std::uint8_t(x), std::uint8_t(y), 7, 255});
  return px;
}

struct Use {
  const char* name;
  std::function<void(Texture2D&)> use;
  bool paints;
};

TEST(DeferredPicture, PaintedOnlyWhenItsPixelsAreNeeded) {
  const Use kUses[] = {
      {"its size", [](Texture2D& t) { EXPECT_EQ(t.width() * t.height(), 12); }, false},
      {"a copy", [](Texture2D& t) { Texture2D copy = t; (void)copy; }, false},
      {"drawn (its pixels)", [](Texture2D& t) { EXPECT_EQ(t.pixels(), Expected()); }, true},
      {"read", [](Texture2D& t) { EXPECT_FLOAT_EQ(t.GetPixel(3, 2).g * 255.f, 2.f); }, true},
      {"drawn over", [](Texture2D& t) { t.SetPixel(0, 0, Rgba(1, 0, 0, 1)); }, true},
  };
  for (const Use& u : kUses) {
    auto runs = std::make_shared<std::atomic<int>>(0);
    auto tex = Counted(runs);
    u.use(*tex);
    EXPECT_EQ(runs->load(), u.paints ? 1 : 0) << u.name;
    EXPECT_EQ(tex->painted(), u.paints) << u.name;
  }
}

TEST(DeferredPicture, CopiesShareOnePaintingUntilOneIsDrawnOver) {
  auto runs = std::make_shared<std::atomic<int>>(0);
  auto original = Counted(runs);
  Texture2D a = *original, b = *original;
  EXPECT_EQ(a.pixels(), Expected());
  EXPECT_TRUE(b.painted());  // painted through a
  a.SetPixel(1, 1, Rgba(0, 0, 0, 0));
  EXPECT_EQ(b.pixels(), Expected());
  EXPECT_EQ(original->pixels(), Expected());
  EXPECT_NE(a.pixels(), Expected());
  EXPECT_EQ(runs->load(), 1);
}

// The painter's worker and the main thread wanting the same pictures at
// once: each is painted once, and everyone sees the whole picture.
TEST(DeferredPicture, OnePaintingWhenTheWorkerAndTheDrawingMeet) {
  auto runs = std::make_shared<std::atomic<int>>(0);
  std::vector<std::shared_ptr<Texture2D>> pictures;
  for (int i = 0; i < 200; ++i) pictures.push_back(Counted(runs));
  {
    DeferredPainter painter;
    painter.Start();
    std::thread other([&] {
      for (auto it = pictures.rbegin(); it != pictures.rend(); ++it) EXPECT_EQ((*it)->pixels(), Expected());
    });
    for (const auto& p : pictures) EXPECT_EQ(p->pixels(), Expected());
    other.join();
  }
  EXPECT_EQ(runs->load(), 200);
  EXPECT_FALSE(Texture2D::DeferredWaiting());
}

TEST(DeferredPicture, TheWorkerPaintsWhatIsHeldAndSkipsWhatWasLetGo) {
  auto kept = std::make_shared<std::atomic<int>>(0), dropped = std::make_shared<std::atomic<int>>(0);
  auto held = Counted(kept);
  Counted(dropped).reset();
  DeferredPainter painter;
  painter.Start();
  painter.Wait();
  EXPECT_TRUE(held->painted());
  EXPECT_EQ(kept->load(), 1);
  EXPECT_EQ(dropped->load(), 0);
  painter.Start();  // nothing waits: no second painting
  painter.Wait();
  EXPECT_EQ(kept->load(), 1);
}

// A painter that hands in a picture of another size leaves the picture clear
// at its own size, rather than pixels that do not fit it.
TEST(DeferredPicture, APaintingOfTheWrongSizeIsRefused) {
  auto tex = Texture2D::Deferred(2, 2, Rgba::Clear(), [](Texture2D& t) { t = Texture2D(5, 5, Rgba::White()); });
  EXPECT_EQ(tex->pixels(), std::vector<std::uint8_t>(16, 0));
}

// Once a renderer holds a picture, a white one keeps only its coverage; the
// bytes it gives back when read again must be exactly those painted, clear
// pixels and pixels of any other colour included, however it was painted.
TEST(DeferredPicture, APictureReadAfterItsUploadGivesBackEveryBytePainted) {
  struct Case {
    const char* name;
    Rgba fill;
    std::vector<Rgba> pixels;  // a 2x2 picture, row by row
  };
  const Rgba white = Rgba::White(), clear = Rgba::Clear(), half = Rgba(1, 1, 1, 0.5f);
  const Case kCases[] = {
      {"a white shape on clear", clear, {white, half, clear, clear}},
      {"a coloured picture", clear, {Rgba(1, 0, 0, 1), half, clear, white}},
      {"white with a transparent white pixel", clear, {white, Rgba(1, 1, 1, 0), clear, half}},
      {"cleared to a transparent colour", Rgba(1, 0, 0, 0), {white, half, Rgba(1, 0, 0, 0), white}},
  };
  for (const Case& c : kCases) {
    for (bool onWorker : {false, true}) {
      auto runs = std::make_shared<std::atomic<int>>(0);
      auto tex = Texture2D::Deferred(2, 2, c.fill, [&c, runs](Texture2D& t) {
        runs->fetch_add(1);
        for (int i = 0; i < 4; ++i)
          if (c.pixels[std::size_t(i)] != c.fill) t.SetPixel(i % 2, i / 2, c.pixels[std::size_t(i)]);
      });
      Texture2D expected(2, 2);
      for (int i = 0; i < 4; ++i) expected.SetPixel(i % 2, i / 2, c.pixels[std::size_t(i)]);
      if (onWorker) Texture2D::PaintDeferred();
      const Texture2D copy = *tex;
      const std::string where = std::string(c.name) + (onWorker ? ", painted on the worker" : ", painted where drawn");
      EXPECT_EQ(tex->pixels(), expected.pixels()) << where;
      tex->Uploaded();
      EXPECT_EQ(tex->pixels(), expected.pixels()) << where << ": read again";
      tex->Uploaded();
      EXPECT_EQ(copy.pixels(), expected.pixels()) << where << ": a copy, after the original's upload";
      EXPECT_EQ(runs->load(), 1) << where;
    }
  }
}

}  // namespace
}  // namespace voxelle
