/*
 * Builds the options card and ties its controls to one OptionUI, which sits on the panel itself.
 * OptionRow and SwipeSlider only make the widgets; Build stores them in OptionUI's fields and then
 * adds the listeners. That order means a change can't reach OptionUI before it knows all five
 * controls. No starting values are set here, and the panel is handed back switched off.
 */
#include "game/ui/panels/OptionsPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/widgets/IconFactory.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"
#include "engine/widgets/UiImage.h"
#include "game/ui/OptionUI.h"
#include "game/ui/SwitchKnob.h"
#include "game/ui/UiKit.h"
#include "game/ui/panels/PanelActions.h"

namespace voxelle {

using namespace uikit;
using panels::Ui;

namespace {

// One on/off row of the options panel: a pill switch, grey with its knob
// at the left when off, green with the knob at the right when on.
Toggle* OptionRow(SceneObject* card, const char* name, const std::string& label, float y) {
  // The row and, by the end, the switch inside it both carry `name`, so a search by name alone can
  // meet either one.
  SceneObject* row = Node(card, name, {0.5f, 1}, {760, 130}, {0, y});
  Label(Node(row, "Label", {0, 0.5f}, {480, 120}, {250, 0}), label, 56, TextAnchor::MiddleLeft);
  constexpr Vec2 kTrack{150, 84};
  // The offset is half the track plus a margin: -150 / 2 - 10 = -85, which keeps the switch 10
  // units inside the row's right edge.
  SceneObject* box = Node(row, "Switch", {1, 0.5f}, kTrack, {-kTrack.x / 2 - 10, 0});
  UiImage* back = Picture(box, IconFactory::RoundedRect(75, 42, 21), Rgba(0.32f, 0.35f, 0.42f, 1), true);
  auto* toggle = box->AddComponent<Toggle>();
  toggle->targetGraphic = Ref<Graphic>(back);
  // The green pill has the same size as the grey one and covers it whole while the checkmark
  // shows, so the track seems to change colour.
  toggle->checkmark = Ref<Graphic>(Picture(Stretch(box, "Check"), IconFactory::RoundedRect(75, 42, 21), kGreen));
  constexpr float kKnob = 68;
  SceneObject* knob = Node(box, "Knob", {0.5f, 0.5f}, {kKnob, kKnob});
  Picture(knob, IconFactory::Circle(48), Rgba::White());
  // How far the knob goes to each side of the middle: (150 - 68) / 2 = 41 would touch the track's
  // end, and taking off 8 leaves a rim, so 33.
  knob->AddComponent<SwitchKnob>()->travel = (kTrack.x - kKnob) / 2 - 8;
  // Analytics names the switch by its object.
  box->SetName(name);
  return toggle;
}

// Builds the slider from a track, a fill inset by 8 units and a round handle, then points the
// Slider at the last two by their RectTransforms. The label is a separate node on the card, so
// moving the track does not move it.
Slider* SwipeSlider(SceneObject* card) {
  Label(Node(card, "SwipeLabel", {0.5f, 1}, {760, 90}, {0, -820}), "Swipe distance", 52, TextAnchor::MiddleLeft);
  SceneObject* track = Node(card, "Swipe", {0.5f, 1}, {720, 60}, {0, -910});
  UiImage* trackImage = Picture(track, IconFactory::RoundedRect(180, 15, 7), Rgba(1, 1, 1, 0.2f), true);
  auto* slider = track->AddComponent<Slider>();
  slider->targetGraphic = Ref<Graphic>(trackImage);
  slider->minValue = 40;
  slider->maxValue = 240;
  // With whole numbers the range 40 to 240 gives 201 settings, about 3.6 units of the 720-wide
  // track for each.
  slider->wholeNumbers = true;
  SceneObject* fill = Stretch(track, "Fill", 8);
  Picture(fill, nullptr, kBlue);
  slider->fillRect = Ref<RectTransform>(fill->GetComponent<RectTransform>());
  SceneObject* handle = Node(track, "Handle", {0, 0.5f}, {80, 80});
  Picture(handle, IconFactory::Circle(48), Rgba::White());
  slider->handleRect = Ref<RectTransform>(handle->GetComponent<RectTransform>());
  return slider;
}

}  // namespace

OptionsPanel OptionsPanel::Build(SceneObject* root) {
  SceneObject* p = Panel(root, "OptionTable");
  SceneObject* card = Card(p, "Card", {900, 1200});
  Label(Node(card, "Title", {0.5f, 1}, {820, 140}, {0, -110}), "Options", 90);
  auto* options = p->AddComponent<OptionUI>();
  // Mind the field names: toggleSound is the music switch and toggleAudio the sound effects one.
  // Rows are 130 high at steps of 140, so 10 units stay free between them.
  options->toggleSound = OptionRow(card, "Music", "Music", -270);
  options->toggleAudio = OptionRow(card, "Effects", "Sound effects", -410);
  options->toggleWeather = OptionRow(card, "Weather", "Weather effects", -550);
  options->toggleShadow = OptionRow(card, "Shadows", "Shadows", -690);
  Slider* slider = SwipeSlider(card);
  options->swipe = slider;

  // The listeners drop the new value and only tell OptionUI which setting changed. They hold a
  // plain pointer to it, which holds good because the controls sit under the same panel as
  // OptionUI.
  options->toggleSound->onValueChanged += Delegate<bool>([options](bool) { options->SetMusicVolume(); });
  options->toggleAudio->onValueChanged += Delegate<bool>([options](bool) { options->SetEffectVolume(); });
  options->toggleWeather->onValueChanged += Delegate<bool>([options](bool) { options->SetWeather(); });
  options->toggleShadow->onValueChanged += Delegate<bool>([options](bool) { options->SetShadow(); });
  slider->onValueChanged += Delegate<float>([options](float) { options->SetSwipe(); });

  MakeLabelledButton(card, "Back", "Back", {0.5f, 0}, {420, 140}, {0, 120}, kGrey, [] {
    if (Ui()) Ui()->OptionBack();
  }, IconFactory::Arrow(64, IconFactory::Direction::Left));
  p->SetActive(false);
  return {p, options};
}

}  // namespace voxelle
