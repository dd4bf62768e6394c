#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/EventTrigger.h"
#include "engine/widgets/Text.h"

using namespace voxelle;

namespace {

// Records, every frame a finger is down, what the game would be told.
class OverUiProbe : public Behaviour {
  VOXELLE_COMPONENT(OverUiProbe)
 public:
  std::vector<bool> touchOverUi, pointerOverUi;
  void Update() override {
    Input& in = Runtime::Current().input();
    if (in.touchCount() == 0) return;
    touchOverUi.push_back(in.IsPointerOverUi(in.GetTouch(0)));
    pointerOverUi.push_back(in.IsPointerOverUi());
  }
};

class PointerRouting : public voxelle::testing::UiFixture {
 protected:
  void SetUp() override {
    SetScreen(1000, 1000);
    canvas = NewCanvas();
  }

  // A 200 × 100 button centred at (500 + offset.x, 500 + offset.y) that counts its clicks.
  Button* NewButton(SceneObject* parent, const std::string& name, Vec2 offset = {}) {
    UiImage* image = Panel(parent, name, {200, 100}, offset);
    auto* b = image->gameObject().AddComponent<Button>();
    b->onClick += [this, name] { clicks.push_back(name); };
    return b;
  }

  std::string TopmostAt(Vec2 p) const {
    Graphic* g = events.RaycastTopmost(p);
    return g ? g->gameObject().name() : "-";
  }

  void Play() { app.RunFrames(script.framesLeft()); }

  SceneObject* canvas = nullptr;
  std::vector<std::string> clicks;
  ScriptedInput script{app.runtime().input()};
  EventSystem events{app.runtime()};
};

TEST_F(PointerRouting, TheGraphicDrawnOnTopWinsTheHitTest) {
  Panel(canvas, "back", {400, 400});
  UiImage* front = Panel(canvas, "front", {200, 200});
  UiImage* parent = Panel(canvas, "parent", {100, 100}, {300, 0});
  Panel(&parent->gameObject(), "child", {50, 50});

  EXPECT_EQ(TopmostAt({500, 500}), "front") << "later sibling";
  EXPECT_EQ(TopmostAt({320, 320}), "back");
  EXPECT_EQ(TopmostAt({800, 500}), "child") << "children draw over their parent";
  EXPECT_EQ(TopmostAt({840, 540}), "parent");
  EXPECT_EQ(TopmostAt({100, 100}), "-");

  front->raycastTarget = false;
  EXPECT_EQ(TopmostAt({500, 500}), "back") << "a graphic that does not catch the pointer is see-through";
  front->raycastTarget = true;
  front->gameObject().SetActive(false);
  EXPECT_EQ(TopmostAt({500, 500}), "back") << "inactive objects are not there";
  front->gameObject().SetActive(true);
  front->SetEnabled(false);
  EXPECT_EQ(TopmostAt({500, 500}), "back");
}

TEST_F(PointerRouting, AHigherSortOrderCanvasIsOnTopWhateverItsCreationOrder) {
  SceneObject* overlay = NewCanvas("overlay", 5);
  SceneObject* later = NewCanvas("later", 1);
  Panel(overlay, "popup", {100, 100});
  Panel(canvas, "base", {100, 100});
  Panel(later, "hud", {100, 100});
  EXPECT_EQ(TopmostAt({500, 500}), "popup");
  overlay->GetComponent<Canvas>()->sortingOrder = 0;
  EXPECT_EQ(TopmostAt({500, 500}), "hud");
  overlay->GetComponent<Canvas>()->sortingOrder = -1;
  EXPECT_EQ(TopmostAt({500, 500}), "hud");
  later->GetComponent<Canvas>()->sortingOrder = -2;
  EXPECT_EQ(TopmostAt({500, 500}), "base");
}

TEST_F(PointerRouting, AScriptedTapClicksOnlyTheTopMostButton) {
  NewButton(canvas, "under");
  NewButton(canvas, "over", {50, 0});
  script.Tap({560, 500});
  Play();
  EXPECT_EQ(clicks, (std::vector<std::string>{"over"}));
  script.Tap({420, 500});
  Play();
  EXPECT_EQ(clicks, (std::vector<std::string>{"over", "under"}));
}

TEST_F(PointerRouting, ATapOnAButtonsLabelClicksTheButton) {
  Button* b = NewButton(canvas, "play");
  Box(&b->gameObject(), "label", {150, 50})->AddComponent<Text>()->text = "Play";
  script.Tap({500, 500});
  Play();
  EXPECT_EQ(clicks, (std::vector<std::string>{"play"}));
}

TEST_F(PointerRouting, ReleasingAwayFromTheButtonCancelsTheClickAndThePressedLookFollowsTheFinger) {
  Button* b = NewButton(canvas, "play");
  b->pressedColor = {0.5f, 0.5f, 0.5f, 1};
  Graphic* g = b->graphic();
  const Rgba pressed{0.5f, 0.5f, 0.5f, 1};
  script.Drag({500, 500}, {520, 510}, 2, false);
  app.RunFrames(3);
  EXPECT_TRUE(b->isPressed());
  EXPECT_EQ(g->drawColor(), pressed);
  script.Continue({900, 900}, 2);
  Play();
  EXPECT_TRUE(b->isHeld());
  EXPECT_FALSE(b->isPressed()) << "slid off, it looks released";
  EXPECT_EQ(g->drawColor(), Rgba::White());
  script.Continue({510, 500}, 2);
  Play();
  EXPECT_TRUE(b->isPressed()) << "and pressed again once back over it";
  EXPECT_EQ(g->drawColor(), pressed);
  script.Continue({900, 900}, 2).Release();
  Play();
  EXPECT_FALSE(b->isHeld());
  EXPECT_EQ(g->drawColor(), Rgba::White());
  EXPECT_TRUE(clicks.empty());
  // Out and back in again before lifting still clicks.
  script.Drag({500, 500}, {900, 900}, 2, false).Continue({510, 510}, 2).Release();
  Play();
  EXPECT_EQ(clicks, (std::vector<std::string>{"play"}));
}

TEST_F(PointerRouting, ADisabledButtonBlocksTheOneUnderItAndNeverClicks) {
  NewButton(canvas, "under");
  Button* over = NewButton(canvas, "over");
  over->interactable = false;
  script.Tap({500, 500});
  Play();
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(over->graphic()->drawColor(), over->disabledColor);
  EXPECT_TRUE(app.runtime().input().IsPointerOverUi()) << "it still catches the pointer";
}

TEST_F(PointerRouting, ASwipeThatBeginsOnAButtonIsOverTheInterfaceUntilTheFingerLifts) {
  NewButton(canvas, "home");
  auto* probe = app.scene().CreateObject("probe")->AddComponent<OverUiProbe>();
  // Starts on the button and leaves it well before the end.
  script.Drag({500, 500}, {500, 100}, 6);
  Play();
  ASSERT_EQ(probe->touchOverUi.size(), 8u);  // down, six moves, up
  EXPECT_EQ(probe->touchOverUi, std::vector<bool>(8, true));
  EXPECT_EQ(probe->pointerOverUi, std::vector<bool>(8, true));
  EXPECT_TRUE(clicks.empty()) << "lifted away from the button";

  probe->touchOverUi.clear();
  probe->pointerOverUi.clear();
  script.Drag({100, 100}, {100, 300}, 6);
  Play();
  EXPECT_EQ(probe->touchOverUi, std::vector<bool>(8, false)) << "a swipe on the game itself";
  EXPECT_EQ(probe->pointerOverUi, std::vector<bool>(8, false));
  EXPECT_FALSE(app.runtime().input().IsPointerOverUi());
}

TEST_F(PointerRouting, AnEventTriggerHearsPressDragReleaseAndClickInOrder) {
  auto* handle = Panel(canvas, "handle", {200, 100})->gameObject().AddComponent<EventTrigger>();
  std::vector<std::string> heard;
  auto note = [&heard](const char* what) {
    return [&heard, what](const PointerEventData& e) {
      heard.push_back(std::string(what) + "@" + std::to_string(int(e.position.x)) + "," +
                      std::to_string(int(e.pressPosition.x)));
    };
  };
  handle->onPointerDown += note("down");
  handle->onDrag += note("drag");
  handle->onPointerUp += note("up");
  handle->onPointerClick += note("click");
  script.Drag({450, 500}, {550, 500}, 2);
  Play();
  EXPECT_EQ(heard, (std::vector<std::string>{"down@450,450", "drag@500,450", "drag@550,450", "up@550,450",
                                             "click@550,450"}));
}

}  // namespace
