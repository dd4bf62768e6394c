#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/input/ScriptedInput.h"
#include "engine/core/Template.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Clipboard.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"

using namespace voxelle;

namespace {

class Controls : public voxelle::testing::UiFixture {
 protected:
  void SetUp() override {
    SetScreen(1000, 1000);
    canvas = NewCanvas();
  }
  void Play() { app.RunFrames(script.framesLeft()); }
  void Tap(Vec2 at) {
    script.Tap(at);
    Play();
  }
  void Type(const std::string& s) {
    script.Events({InputEvent::Text(s)});
    Play();
  }
  void Press(std::vector<Key> chord) {
    std::vector<InputEvent> down, up;
    for (Key k : chord) {
      down.push_back(InputEvent::KeyDown(k));
      up.push_back(InputEvent::KeyUp(k));
    }
    script.Events(down).Events(up);
    Play();
  }

  SceneObject* canvas = nullptr;
  ScriptedInput script{app.runtime().input()};
  EventSystem events{app.runtime()};
};

TEST_F(Controls, AToggleFlipsOnEachClickAndShowsItsCheckmark) {
  UiImage* box = Panel(canvas, "sound", {80, 80});
  auto* toggle = box->gameObject().AddComponent<Toggle>();
  toggle->checkmark = Panel(&box->gameObject(), "check", {60, 60});
  std::vector<bool> heard;
  toggle->onValueChanged += [&heard](bool on) { heard.push_back(on); };
  Tap({500, 500});
  Tap({500, 500});
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
  toggle->SetIsOn(false);
  EXPECT_FALSE(toggle->checkmark->enabled());
  toggle->SetIsOn(false);
  toggle->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(toggle->checkmark->enabled());
  EXPECT_EQ(heard, (std::vector<bool>{false, true, false})) << "only real changes through SetIsOn are heard";
  toggle->interactable = false;
  Tap({500, 500});
  EXPECT_TRUE(toggle->isOn());
}

TEST_F(Controls, ASliderFollowsTheFingerWithinItsRangeInWholeSteps) {
  // 400 wide, from x = 300 to 700, range 50..300.
  UiImage* track = Panel(canvas, "swipe", {400, 40});
  auto* slider = track->gameObject().AddComponent<Slider>();
  slider->minValue = 50;
  slider->maxValue = 300;
  slider->wholeNumbers = true;
  SceneObject* fill = track->gameObject().CreateChild("fill");
  fill->AddComponent<RectTransform>()->SetStretch();
  slider->fillRect = fill->GetComponent<RectTransform>();
  slider->handleRect = Box(&track->gameObject(), "handle", {20, 40})->GetComponent<RectTransform>();
  std::vector<float> heard;
  slider->onValueChanged += [&heard](float v) { heard.push_back(v); };

  script.Drag({420, 500}, {1000, 500}, 2);  // 0.3 of the way, then far past the end
  Play();
  EXPECT_EQ(heard, (std::vector<float>{125, 300})) << "press sets, drag clamps at the top, no repeat at 300";
  EXPECT_EQ(slider->fillRect->anchorMax.x, 1);
  slider->SetValue(100.4f);
  EXPECT_EQ(slider->value(), 100);
  EXPECT_FLOAT_EQ(slider->handleRect->anchorMin.x, 0.2f);
  EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0.2f);
  slider->SetValue(-5);
  EXPECT_EQ(slider->value(), 50);
  EXPECT_EQ(heard.size(), 4u);
  // The drag keeps going with the finger even off the track.
  script.Drag({700, 500}, {500, 900}, 1);
  Play();
  EXPECT_EQ(slider->value(), 175);
}

TEST_F(Controls, ClonedControlsPointAtTheirOwnPartsNotTheTemplates) {
  Template tpl("item");
  tpl.root().AddComponent<RectTransform>()->SetFixed({0.5f, 0.5f}, {200, 100});
  auto* button = tpl.root().AddComponent<Button>();
  SceneObject* face = tpl.root().CreateChild("face");
  face->AddComponent<RectTransform>()->SetStretch();
  button->targetGraphic = face->AddComponent<UiImage>();
  button->pressedColor = {0, 0, 1, 1};
  int clicks = 0;
  button->onClick += [&clicks] { ++clicks; };

  SceneObject* clone = app.scene().Instantiate(tpl.root(), canvas);
  auto* cloned = clone->GetComponent<Button>();
  Graphic* clonedFace = clone->transform().Find("face")->gameObject().GetComponent<Graphic>();
  ASSERT_EQ(cloned->graphic(), clonedFace);
  script.Drag({500, 500}, {510, 500}, 1, false);
  Play();
  EXPECT_EQ(clonedFace->drawColor(), Rgba(0, 0, 1, 1));
  EXPECT_EQ(button->graphic()->drawColor(), Rgba::White()) << "the template is untouched";
  script.Release();
  Play();
  EXPECT_EQ(clicks, 1) << "the clone keeps the template's click handler";
}

class TextInput : public Controls {
 protected:
  void SetUp() override {
    Controls::SetUp();
    // 400 × 60 from x = 300; characters are 10 wide at size 20.
    UiImage* back = Panel(canvas, "message", {400, 60});
    field = back->gameObject().AddComponent<InputField>();
    SceneObject* label = back->gameObject().CreateChild("text");
    label->AddComponent<RectTransform>()->SetStretch();
    auto* text = label->AddComponent<Text>();
    text->fontSize = 20;
    text->horizontalOverflow = Text::HorizontalOverflow::Overflow;
    field->textComponent = text;
    field->placeholder = Panel(&back->gameObject(), "hint", {100, 20});
    field->onValueChanged += [this](std::string s) { changes.push_back(std::move(s)); };
    field->onEndEdit += [this](std::string s) { ended.push_back(std::move(s)); };
  }
  // Closing the scene ends an edit in progress; these lists are gone by then.
  void TearDown() override {
    field->onValueChanged.Clear();
    field->onEndEdit.Clear();
  }
  InputField* field = nullptr;
  std::vector<std::string> changes, ended;
};

TEST_F(TextInput, ATapFocusesItThenTypingBackspaceAndArrowsEditAtTheCaret) {
  Type("ignored while not focused");
  EXPECT_EQ(field->text(), "");
  Tap({500, 500});
  ASSERT_TRUE(field->isFocused());
  Type("helo");
  EXPECT_EQ(field->caretPosition(), 4);
  Press({Key::LeftArrow});
  Type("l");
  EXPECT_EQ(field->text(), "hello");
  EXPECT_EQ(field->caretPosition(), 4);
  Press({Key::Backspace});
  EXPECT_EQ(field->text(), "helo");
  Type("l\b\bX");  // phone keyboards send backspaces inside the typed text
  EXPECT_EQ(field->text(), "heXo");
  Press({Key::Delete});
  EXPECT_EQ(field->text(), "heX");
  EXPECT_EQ(field->textComponent->text, "heX");
  EXPECT_FALSE(field->placeholder->enabled());
  EXPECT_EQ(changes.back(), "heX");
  EXPECT_TRUE(ended.empty());
}

TEST_F(TextInput, ATapPutsTheCaretAtTheTappedCharacter) {
  field->SetText("hello");
  Tap({322, 500});  // the left half of the third character, which spans 320..330
  EXPECT_EQ(field->caretPosition(), 2);
  Tap({327, 500});
  EXPECT_EQ(field->caretPosition(), 3);
}

TEST_F(TextInput, PastingAndTypingStopAtTheCharacterLimit) {
  field->characterLimit = 8;
  MemoryClipboard clipboard;
  clipboard.SetText("wide\nweb world");
  app.runtime().platform().clipboard = &clipboard;
  Tap({500, 500});
  Type("ab");
  Press({Key::LeftControl, Key::V});
  EXPECT_EQ(field->text(), "abwide w") << "line breaks pasted become spaces; the rest does not fit";
  Type("zz");
  EXPECT_EQ(field->text(), "abwide w");
  field->SetText("\xC3\xA9t\xC3\xA9 123456789");
  EXPECT_EQ(field->text(), "\xC3\xA9t\xC3\xA9 1234") << "the limit counts characters, not bytes";
  app.runtime().platform().clipboard = nullptr;  // it goes before the runtime
}

TEST_F(TextInput, ReturnOrAPressElsewhereEndsTheEditOnce) {
  Tap({500, 500});
  Type("hi");
  Press({Key::Return});
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"hi"}));
  Type("more");
  EXPECT_EQ(field->text(), "hi");

  Tap({500, 500});
  Type("!");
  Tap({50, 50});
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"hi", "hi!"}));
  EXPECT_TRUE(field->placeholder->enabled() == false);
  field->SetText("");
  EXPECT_TRUE(field->placeholder->enabled());
}

}  // namespace
