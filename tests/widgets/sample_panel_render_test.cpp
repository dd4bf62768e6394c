// A sample panel drawn by the interface renderer through SDL's offscreen
// driver. The picture is also written out (VOXELLE_WIDGET_SHOT, or the temp
// folder) for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/app/HeadlessApp.h"
#include "engine/platform/sdl/WindowApp.h"
#include "engine/share/PngEncoder.h"
#include "engine/view/Texture2D.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/CanvasScaler.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/GuiLabel.h"
#include "engine/widgets/HorizontalLayoutGroup.h"
#include "engine/widgets/IconFactory.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"
#include "engine/widgets/UiImage.h"

using namespace voxelle;

namespace {

struct Pixel {
  int r, g, b;
};

// x, y in pixels from the picture's bottom-left, as the interface counts them.
Pixel At(const Image& img, Vec2 p) {
  const int x = int(p.x), y = img.height - 1 - int(p.y);
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(img.width) + static_cast<std::size_t>(x)) * 3;
  return {img.rgb[i], img.rgb[i + 1], img.rgb[i + 2]};
}

class FpsLabel : public Behaviour {
  VOXELLE_COMPONENT(FpsLabel)
 public:
  void OnGUI() override { GuiLabel::Draw({8, 8, 300, 24}, "16.7 ms (60 fps)", {TextAnchor::UpperLeft, 18, Rgba::White(), false}); }
};

SceneObject* Node(SceneObject* parent, const char* name, Vec2 anchor, Vec2 size, Vec2 pos = {}) {
  SceneObject* o = parent->CreateChild(name);
  o->AddComponent<RectTransform>()->SetFixed(anchor, size, pos);
  return o;
}

UiImage* Picture(SceneObject* parent, const char* name, Vec2 anchor, Vec2 size, Vec2 pos, std::shared_ptr<Texture2D> sprite,
                 Rgba color = Rgba::White()) {
  auto* img = Node(parent, name, anchor, size, pos)->AddComponent<UiImage>();
  img->sprite = std::move(sprite);
  img->color = color;
  return img;
}

Text* Label(SceneObject* parent, const char* text, int size, Rgba color, TextAnchor align = TextAnchor::MiddleCenter) {
  SceneObject* o = parent->CreateChild("label");
  o->AddComponent<RectTransform>()->SetStretch();
  auto* t = o->AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  t->alignment = align;
  t->raycastTarget = false;
  return t;
}

Button* MakeButton(SceneObject* parent, const char* name, const char* text, Vec2 pos, Rgba color) {
  UiImage* img = Picture(parent, name, {0.5f, 0.5f}, {380, 130}, pos, IconFactory::RoundedRect(190, 65, 24), color);
  auto* b = img->gameObject().AddComponent<Button>();
  Label(&img->gameObject(), text, 60, Rgba::White());
  return b;
}

class SamplePanel : public ::testing::Test {
 protected:
  void SetUp() override {
    WindowOptions o;
    o.size = {360, 640};
    o.hidden = true;
    o.fixedFrameTime = 1.f / 60.f;
    o.runtime = HeadlessApp::DefaultOptions();
    app = std::make_unique<WindowApp>(o);
    ASSERT_TRUE(app->ok()) << app->error();
    ASSERT_TRUE(app->ui().ok()) << app->ui().error();
    app->runtime().platform().font = app->ui().font();  // as the game's assembly does
    Build();
  }

  // Designed at 1080 × 1920: a third of that on this screen.
  void Build() {
    SceneObject* canvas = app->scene().CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>()->referenceResolution = {1080, 1920};
    app->scene().CreateObject("fps")->AddComponent<FpsLabel>();

    UiImage* panel = Picture(canvas, "panel", {0.5f, 0.5f}, {960, 1500}, {0, -60}, IconFactory::RoundedRect(240, 375, 30),
                             Rgba::FromHex(0x22304A, 0.95f));
    SceneObject* p = &panel->gameObject();
    SceneObject* title = Node(p, "title", {0.5f, 1}, {900, 160}, {0, -110});
    Label(title, "Well Played !", 90, Rgba::FromHex(0xFFD75E));

    // A ring that is two thirds full, around a heart.
    Picture(p, "ringBack", {0.5f, 1}, {300, 300}, {0, -380}, IconFactory::Circle(128), Rgba(1, 1, 1, 0.15f));
    ring = Picture(p, "ring", {0.5f, 1}, {300, 300}, {0, -380}, IconFactory::Circle(128), Rgba::FromHex(0x4FD17A));
    ring->fillMethod = UiImage::FillMethod::Radial360;
    ring->fillOrigin = 2;
    ring->fillAmount = 0.66f;
    Picture(p, "hole", {0.5f, 1}, {220, 220}, {0, -380}, IconFactory::Circle(128), Rgba::FromHex(0x22304A));
    Picture(p, "heart", {0.5f, 1}, {120, 120}, {0, -380}, IconFactory::Heart(96), Rgba::FromHex(0xF0506E));

    play = MakeButton(p, "play", "Play", {-200, -40}, Rgba::FromHex(0x3CB371));
    MakeButton(p, "shop", "Shop", {200, -40}, Rgba::FromHex(0x4A7BD0));

    // The icon bar.
    SceneObject* bar = Node(p, "icons", {0.5f, 0}, {900, 130}, {0, 420});
    auto* row = bar->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 20;
    row->childAlignment = TextAnchor::MiddleCenter;
    Picture(bar, "coin", {0, 0}, {110, 110}, {}, IconFactory::Coin(96));
    Picture(bar, "eye", {0, 0}, {110, 110}, {}, IconFactory::Eye(96));
    Picture(bar, "gear", {0, 0}, {110, 110}, {}, IconFactory::Gear(96));
    Picture(bar, "share", {0, 0}, {110, 110}, {}, IconFactory::Share(96));
    Picture(bar, "hint", {0, 0}, {110, 110}, {}, IconFactory::HintBulb(96), Rgba::FromHex(0xFFE36E));
    Picture(bar, "next", {0, 0}, {110, 110}, {}, IconFactory::Arrow(96, IconFactory::Direction::Right));

    // A switch, a slider and a text field.
    UiImage* switchBack = Picture(p, "music", {0, 0}, {120, 70}, {140, 300}, IconFactory::RoundedRect(60, 35, 17),
                                  Rgba::FromHex(0x3CB371));
    auto* toggle = switchBack->gameObject().AddComponent<Toggle>();
    toggle->checkmark = Picture(&switchBack->gameObject(), "knob", {1, 0.5f}, {56, 56}, {-32, 0}, IconFactory::Circle(64));
    SceneObject* sliderRoot = Node(p, "swipe", {0, 0}, {600, 40}, {560, 300});
    Picture(sliderRoot, "track", {0.5f, 0.5f}, {600, 16}, {}, IconFactory::RoundedRect(150, 4, 2), Rgba(1, 1, 1, 0.3f));
    UiImage* fill = Picture(sliderRoot, "fill", {0, 0.5f}, {0, 16}, {}, IconFactory::RoundedRect(150, 4, 2), Rgba::FromHex(0x4FD17A));
    fill->gameObject().GetComponent<RectTransform>()->pivot = {0, 0.5f};
    UiImage* handle = Picture(sliderRoot, "handle", {0, 0.5f}, {56, 56}, {}, IconFactory::Circle(64));
    auto* slider = sliderRoot->AddComponent<Slider>();
    slider->minValue = 50;
    slider->maxValue = 300;
    slider->fillRect = fill->gameObject().GetComponent<RectTransform>();
    slider->handleRect = handle->gameObject().GetComponent<RectTransform>();
    slider->SetValue(175);
    // The fill stretches from the track's left end to the value.
    auto* fillRt = fill->gameObject().GetComponent<RectTransform>();
    fillRt->sizeDelta = {0, 16};

    UiImage* fieldBack = Picture(p, "message", {0.5f, 0}, {860, 110}, {0, 150}, IconFactory::RoundedRect(215, 28, 8),
                                 Rgba(1, 1, 1, 0.9f));
    field = fieldBack->gameObject().AddComponent<InputField>();
    Text* typed = Label(&fieldBack->gameObject(), "", 48, Rgba::FromHex(0x22304A), TextAnchor::MiddleLeft);
    typed->gameObject().GetComponent<RectTransform>()->SetStretch(24);
    field->textComponent = typed;
    field->SetText("Great game!");
  }

  std::unique_ptr<WindowApp> app;
  UiImage* ring = nullptr;
  Button* play = nullptr;
  InputField* field = nullptr;
};

TEST_F(SamplePanel, DrawsTextButtonsARadialFillAndIcons) {
  EventSystem events(app->runtime());
  field->ActivateInputField();
  app->Run(3);
  const Image shot = app->CaptureFrame();
  ASSERT_EQ(shot.width, 360);
  ASSERT_EQ(shot.height, 640);
  const char* env = std::getenv("VOXELLE_WIDGET_SHOT");
  const std::filesystem::path out =
      env ? std::filesystem::path(env) : std::filesystem::temp_directory_path() / "voxelle_widgets_panel.png";
  ASSERT_TRUE(PngEncoder::Write(out, shot));
  std::printf("sample panel: %s\n", out.string().c_str());

  // Positions below are in screen pixels: the design divided by three.
  const Vec2 playCentre{180 - 200.f / 3, 320 - 20 - 40.f / 3};
  const Pixel button = At(shot, playCentre + Vec2(-45, 0));
  EXPECT_GT(button.g, button.r + 40) << "the play button is green";
  int bright = 0;
  for (int x = -40; x <= 40; ++x) {
    const Pixel q = At(shot, playCentre + Vec2(float(x), 0));
    bright += q.r > 200 && q.g > 200 && q.b > 200;
  }
  EXPECT_GT(bright, 3) << "its white label crosses the middle";

  // The ring, centred 380 below the panel's top, fills clockwise from the top.
  const Vec2 ringCentre{180, 320 - 20 + 750.f / 3 - 380.f / 3};
  const Pixel filled = At(shot, ringCentre + Vec2(43, 0));    // a quarter turn in
  const Pixel empty = At(shot, ringCentre + Vec2(-30, 30));   // the last eighth
  EXPECT_GT(filled.g, 150);
  EXPECT_LT(empty.g, 120);
}

}  // namespace
