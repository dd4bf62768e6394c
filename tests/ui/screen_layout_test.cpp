// Every screen of the assembled game, each panel shown alone, at a phone's
// portrait size and at landscape windows: no text under 12 pt (44 canvas
// units of the 1080 x 1920 reference, 22 px at 540 x 960), no button over
// another or over a badge, nothing off the screen or off its card.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/view/Camera.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "game/ui/CardPop.h"
#include "game/ui/FirstUseCaption.h"
#include "support/ShippedGame.h"
#include "support/TempDir.h"

using namespace voxelle;
using voxelle::testing::ShippedGame;
using voxelle::testing::TempDir;

namespace {

constexpr float kSmallestTextPixels = 22.f;  // 12 pt at 540 x 960
// A card pops in as it shows; the layout is judged once it has settled.
constexpr int kSettleFrames = int(CardPop::kSeconds * 60) + 3;

Rect OnScreen(const SceneObject& o) {
  const auto corners = RectTransform::Resolve(o).ScreenCorners();
  Vec2 lo = corners[0], hi = corners[0];
  for (const Vec2 c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  return Rect::MinMax(lo, hi);
}

bool Overlap(const Rect& a, const Rect& b) {
  constexpr float kSlack = 2;  // touching edges are fine
  return std::min(a.max().x, b.max().x) - std::max(a.x, b.x) > kSlack &&
         std::min(a.max().y, b.max().y) - std::max(a.y, b.y) > kSlack;
}

Rect Grown(const Rect& r, float by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }
bool Inside(const Rect& a, const Rect& b) { return b.Contains(a.min()) && b.Contains(a.max()); }

// The card a button lies on, if any.
const SceneObject* CardOf(const SceneObject& o) {
  for (const SceneObject* p = o.parent(); p != nullptr; p = p->parent())
    if (p->name() == "Card") return p;
  return nullptr;
}

// The active components of type T under any of `roots`.
template <class T>
std::vector<T*> All(const std::vector<SceneObject*>& roots) {
  std::vector<T*> out;
  for (const SceneObject* r : roots)
    if (r != nullptr)
      for (T* c : r->GetComponentsInChildren<T>(false)) out.push_back(c);
  return out;
}

bool IsMark(const std::string& name) {
  const std::string caption = "Caption";
  const bool isCaption = name.size() > caption.size() && name.compare(name.size() - caption.size(), caption.size(), caption) == 0;
  return isCaption || name == "Bonus" || name == "CoinText" || name == "Steps";
}

std::string PathOf(const SceneObject& o) {
  std::string path = o.name();
  for (const SceneObject* p = o.parent(); p != nullptr && p->GetComponent<Canvas>() == nullptr; p = p->parent())
    path = p->name() + "/" + path;
  return path;
}

struct Screens {
  TempDir dir;
  ShippedGame game{dir.path};

  void Resize(int width, int height) {
    game.app.runtime().screen().width = width;
    game.app.runtime().screen().height = height;
    game.app.RunFrames(3);
  }
  // Shows each panel of the interface alone in turn, then the level's
  // screen (its buttons, the coin counter and the view control together),
  // and hands each set to `look`.
  template <class Look>
  void EachPanel(Look look) {
    SceneObject& canvas = game.ui().canvas->gameObject();
    std::vector<SceneObject*> panels;
    for (int i = 0; i < canvas.transform().childCount(); ++i) panels.push_back(&canvas.transform().GetChild(i)->gameObject());
    std::vector<bool> was;
    for (SceneObject* p : panels) was.push_back(p->activeSelf());
    std::vector<std::vector<SceneObject*>> screens;
    for (SceneObject* p : panels) screens.push_back({p});
    const UIManager& m = *game.ui().ui;
    screens.push_back({m.inGame, m.coinText, m.rotationCamera});
    for (const auto& shown : screens) {
      for (SceneObject* p : panels) p->SetActive(std::find(shown.begin(), shown.end(), p) != shown.end());
      game.app.RunFrames(kSettleFrames);
      look(shown);
    }
    for (std::size_t i = 0; i < panels.size(); ++i) panels[i]->SetActive(was[i]);
    game.app.RunFrames(3);
  }
};

}  // namespace

TEST(ScreenLayout, NoTextIsSmallerThanTwelvePointOnAPortraitPhone) {
  Screens s;
  s.game.app.RunFrames(120);
  s.Resize(540, 960);
  std::vector<std::string> small;
  s.EachPanel([&](const std::vector<SceneObject*>& screen) {
    for (Text* t : All<Text>(screen)) {
      if (!t->isActiveAndEnabled() || t->text.empty() || t->color.a < 0.05f) continue;
      const float pixels = float(t->resolvedFontSize()) * RectTransform::Resolve(t->gameObject()).PixelsPerUnit();
      if (pixels < kSmallestTextPixels - 0.5f)
        small.push_back(PathOf(t->gameObject()) + " \"" + t->text + "\" " + std::to_string(int(pixels)) + " px");
    }
  });
  EXPECT_TRUE(small.empty()) << [&] {
    std::string all;
    for (const auto& line : small) all += line + "\n";
    return all;
  }();
}

TEST(ScreenLayout, ButtonsAndBadgesNeitherOverlapNorLeaveTheScreen) {
  Screens s;
  s.game.app.RunFrames(120);
  const struct {
    int width, height;
  } sizes[] = {{540, 960}, {1280, 720}, {844, 390}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    s.Resize(size.width, size.height);
    const float screenArea = float(size.width * size.height);
    std::vector<std::string> faults;
    s.EachPanel([&](const std::vector<SceneObject*>& shown) {
      std::vector<std::pair<const SceneObject*, Rect>> items;
      for (Button* b : All<Button>(shown)) {
        if (!b->isActiveAndEnabled()) continue;
        const Rect r = OnScreen(b->gameObject());
        if (r.width * r.height < screenArea * 0.5f) items.emplace_back(&b->gameObject(), r);  // not a whole-panel tap
      }
      // Badges, captions and counters must keep clear of the buttons and of each other too.
      for (RectTransform* r : All<RectTransform>(shown))
        if (IsMark(r->gameObject().name())) items.emplace_back(&r->gameObject(), OnScreen(r->gameObject()));
      const Rect screen{-1, -1, float(size.width) + 2, float(size.height) + 2};
      for (std::size_t i = 0; i < items.size(); ++i) {
        const Rect& a = items[i].second;
        if (!Inside(a, screen)) faults.push_back(PathOf(*items[i].first) + " leaves the screen");
        if (const SceneObject* card = CardOf(*items[i].first); card && !Inside(a, Grown(OnScreen(*card), 1)))
          faults.push_back(PathOf(*items[i].first) + " runs off its card");
        for (std::size_t j = i + 1; j < items.size(); ++j)
          if (Overlap(a, items[j].second))
            faults.push_back(PathOf(*items[i].first) + " overlaps " + PathOf(*items[j].first));
      }
    });
    EXPECT_TRUE(faults.empty()) << [&] {
      std::string all;
      for (const auto& line : faults) all += line + "\n";
      return all;
    }();
  }
}

// The buttons of `shown` that a tap cannot reach: partly off the screen, or
// with another widget caught by the pointer over their centre.
static std::vector<std::string> Unreachable(const std::vector<SceneObject*>& shown, const EventSystem& events, int width, int height) {
  std::vector<std::string> faults;
  const Rect screen{-1, -1, float(width) + 2, float(height) + 2};
  for (Button* b : All<Button>(shown)) {
    if (!b->isActiveAndEnabled() || !b->interactable) continue;
    const Rect r = OnScreen(b->gameObject());
    if (r.width * r.height >= float(width * height) * 0.5f) continue;  // a whole-panel tap
    if (!Inside(r, screen)) faults.push_back(PathOf(b->gameObject()) + " leaves the screen");
    const Graphic* hit = events.RaycastTopmost(r.center());
    if (EventSystem::ControlOf(hit) != b)
      faults.push_back(PathOf(b->gameObject()) + " is covered by " + (hit ? PathOf(hit->gameObject()) : std::string("nothing")));
  }
  return faults;
}

static std::string Lines(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& line : lines) all += line + "\n";
  return all;
}

// Square and near-square windows (a foldable phone open, a browser window)
// as well as phones and desktops, portrait and landscape.
TEST(ScreenLayout, EveryButtonIsReachableOnAnyShapeFromTallToWide) {
  const struct {
    int width, height;
  } sizes[] = {{1000, 1000}, {900, 1100}, {768, 1024}, {1001, 1000}, {1100, 900}, {1300, 1000},
                {1024, 768}, {720, 1280}, {1280, 720}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    Screens s;
    EventSystem events(s.game.app.runtime());
    s.game.app.RunFrames(120);
    s.Resize(size.width, size.height);
    std::vector<std::string> faults;
    s.EachPanel([&](const std::vector<SceneObject*>& shown) {
      for (const auto& f : Unreachable(shown, events, size.width, size.height)) faults.push_back(f);
    });
    // The lose panel as a fall brings it, its capture popped in beside Revive.
    ASSERT_EQ(s.game.Play("w1", "U").result, "lose");
    UIManager& m = *s.game.ui().ui;
    for (int frame = 0; frame < 120 && !m.gameOverTable->activeInHierarchy(); ++frame) s.game.app.RunFrames(1);
    ASSERT_TRUE(m.gameOverTable->activeInHierarchy());
    s.game.app.RunFrames(kSettleFrames);
    for (const auto& f : Unreachable({m.gameOverTable}, events, size.width, size.height)) faults.push_back("after a fall: " + f);
    EXPECT_TRUE(faults.empty()) << Lines(faults);
  }
}

// A button that shows only a picture says in words what it does until the
// player has used it: its caption shows, the first tap hides it, and it
// stays hidden in later launches.
TEST(ScreenLayout, EveryPictureOnlyButtonIsCaptionedUntilFirstUsed) {
  TempDir dir;
  std::string captioned;
  {
    ShippedGame game(dir.path);
    game.app.RunFrames(120);
    std::vector<std::string> bare;
    SceneObject& canvas = game.ui().canvas->gameObject();
    const float screenArea = float(game.app.runtime().screen().width * game.app.runtime().screen().height);
    for (int i = 0; i < canvas.transform().childCount(); ++i) {
      SceneObject& panel = canvas.transform().GetChild(i)->gameObject();
      for (Button* b : panel.GetComponentsInChildren<Button>(true)) {
        const Rect r = OnScreen(b->gameObject());
        if (r.width * r.height >= screenArea * 0.5f) continue;  // a whole-panel tap
        if (!b->gameObject().GetComponentsInChildren<Text>(true).empty()) continue;  // it has a label
        const auto* first = b->gameObject().GetComponent<FirstUseCaption>();
        const Transform* fixed = b->gameObject().parent()->transform().Find(b->gameObject().name() + "Caption");
        if (first == nullptr && fixed == nullptr) bare.push_back(PathOf(b->gameObject()));
      }
    }
    EXPECT_TRUE(bare.empty()) << [&] {
      std::string all;
      for (const auto& line : bare) all += line + "\n";
      return all;
    }();
    // The in-level menu button: captioned on a new save, bare after its first tap.
    Transform* home = game.ui().ui->inGame->transform().Find("Home");
    ASSERT_NE(home, nullptr);
    const auto* first = home->gameObject().GetComponent<FirstUseCaption>();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->caption);
    EXPECT_TRUE(first->caption->activeInHierarchy()) << "a new save shows the caption in the level";
    captioned = PathOf(*first->caption);
    home->gameObject().GetComponent<Button>()->onClick.Raise();
    EXPECT_FALSE(first->caption->activeSelf());
    game.app.RunFrames(90);
    game.app.runtime().Pause(true);
  }
  ShippedGame later(dir.path);
  later.app.RunFrames(60);
  later.Start("w1", "0");
  Transform* home = later.ui().ui->inGame->transform().Find("Home");
  ASSERT_NE(home, nullptr);
  const auto* first = home->gameObject().GetComponent<FirstUseCaption>();
  ASSERT_TRUE(first && first->caption);
  EXPECT_FALSE(first->caption->activeInHierarchy()) << captioned << " stays hidden once the button was used";
  EXPECT_TRUE(later.ui().ui->inGame->activeInHierarchy());
}

TEST(ScreenLayout, ACaptionGoesWithItsButton) {
  // The victory panel's capture pops up, then hides by itself: its caption must not stay behind.
  TempDir dir;
  ShippedGame game(dir.path);
  game.app.RunFrames(120);  // a new save starts w1.0
  ASSERT_EQ(game.Play("w1", "DDDLLDDD").result, "win");
  ASSERT_TRUE(game.WaitForWinPanel());
  Transform* capture = game.ui().ui->winTable->transform().Find("Capture");
  ASSERT_NE(capture, nullptr);
  const auto* first = capture->gameObject().GetComponent<FirstUseCaption>();
  ASSERT_TRUE(first && first->caption);
  for (int frame = 0; frame < 240 && capture->gameObject().activeSelf(); ++frame) game.app.RunFrames(1);
  ASSERT_FALSE(capture->gameObject().activeSelf()) << "the capture hides after its pop";
  EXPECT_FALSE(first->caption->activeInHierarchy());
  capture->gameObject().SetActive(true);
  EXPECT_TRUE(first->caption->activeInHierarchy()) << "back with its button, the tap still to come";
}

TEST(ScreenLayout, TheFirstGuidesCaptionLeavesTheCubeInSight) {
  // Tall and wide windows: the cube of w1.0 sits low on a wide one.
  const Vec2 sizes[] = {{540, 960}, {1280, 720}, {1920, 1080}};
  for (const Vec2 size : sizes) {
    SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
    TempDir dir;
    ShippedGame game(dir.path);
    game.app.runtime().screen().width = int(size.x);
    game.app.runtime().screen().height = int(size.y);
    game.app.RunFrames(150);  // a new save starts w1.0 with its first guide
    const SceneObject* caption = nullptr;
    for (Text* t : game.ui().ui->inGame->GetComponentsInChildren<Text>(false))
      if (t->text == "Drag up to roll the cube away") caption = t->gameObject().parent();
    ASSERT_NE(caption, nullptr) << "the guide shows";
    const Vec3 cube = Camera::main()->WorldToScreenPoint(game.game().player->transform().position());
    const Rect band = OnScreen(*caption);
    EXPECT_FALSE(Grown(band, 20).Contains({cube.x, cube.y})) << "the cube at " << cube.x << "," << cube.y;
    EXPECT_TRUE(Inside(band, Rect{0, 0, size.x, size.y}));
  }
}
