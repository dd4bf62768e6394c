#include "game/ui/InterfaceScene.h"

#include "game/catalogue/WorldCatalogue.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Api.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/view/Camera.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/EventTrigger.h"
#include "engine/widgets/CanvasScaler.h"
#include "engine/widgets/HorizontalLayoutGroup.h"
#include "engine/widgets/IconFactory.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"
#include "engine/widgets/UiImage.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraRig.h"
#include "game/camera/CameraRotation.h"
#include "game/camera/CompassPointer.h"
#include "game/core/GameManager.h"
#include "game/hints/GuideMotion.h"
#include "game/hints/Guideline.h"
#include "game/hints/Guides.h"
#include "game/hints/InstallHints.h"
#include "game/hints/LevelGuides.h"
#include "engine/widgets/InputField.h"
#include "game/services/Debugger.h"
#include "game/services/MailFeedback.h"
#include "game/services/SocialPopupUI.h"
#include "game/services/RewardedAds.h"
#include "game/services/SnapshotShare.h"
#include "game/shop/CoinTable.h"
#include "game/shop/ShopPanels.h"
#include "game/ui/CustomScaleUI.h"
#include "game/ui/FPSDisplay.h"
#include "game/ui/GamePictures.h"
#include "game/ui/LevelNameUI.h"
#include "game/ui/OptionUI.h"
#include "game/ui/Quotes.h"
#include "game/ui/SaveMe.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiKit.h"
#include "game/worldmap/MoreWorlds.h"
#include "game/ui/WinUI.h"

namespace voxelle {

namespace {

using namespace uikit;

SceneObject* Card(SceneObject* parent, const char* name, Vec2 size, Vec2 pos = {}) {
  SceneObject* card = Node(parent, name, {0.5f, 0.5f}, size, pos);
  Picture(card, IconFactory::RoundedRect(int(size.x / 4), int(size.y / 4), 12), kCard, true);
  return card;
}

// A full-screen panel that dims what lies below and swallows taps.
SceneObject* Panel(SceneObject* parent, const char* name) {
  SceneObject* p = Stretch(parent, name);
  Picture(p, nullptr, kDim, true);
  return p;
}

// The level whose start points the player at the camera-lock button.
constexpr const char* kEyeNoticeLevel = "W1L2";

UIManager* Ui() { return UIManager::instance; }
GameManager* Game() { return GameManager::Instance; }

// A panel whose content arrives later: its frame, title, a line and a back button.
SceneObject* FramePanel(SceneObject* parent, const char* name, const std::string& title, const std::string& body,
                        std::function<void()> back) {
  SceneObject* p = Panel(parent, name);
  SceneObject* card = Card(p, "Card", {900, 900});
  Label(Node(card, "Title", {0.5f, 1}, {820, 140}, {0, -110}), title, 80);
  Text* line = Label(Node(card, "Body", {0.5f, 0.5f}, {780, 400}, {0, 40}), body, 44);
  line->color = Rgba(1, 1, 1, 0.8f);
  MakeButton(card, "Back", "Back", {0.5f, 0}, {420, 140}, {0, 130}, kGrey, std::move(back));
  p->SetActive(false);
  return p;
}

void BuildMainMenu(SceneObject* root, UIManager& ui) {
  SceneObject* main = Stretch(root, "Main");
  Label(Node(main, "Title", {0.5f, 0.72f}, {1000, 220}), "Voxelle", 170, TextAnchor::MiddleCenter, kGold);
  Label(Node(main, "Subtitle", {0.5f, 0.72f}, {1000, 80}, {0, -150}), "roll the cube home", 52);
  MakeButton(main, "Play", "Play", {0.5f, 0.45f}, {560, 190}, {}, kGreen, [] {
    if (Ui()) Ui()->OpenWorldMap();
  });
  ui.main = main;

  SceneObject* bottom = Node(root, "ButtonsBottom", {0.5f, 0}, {1080, 200}, {0, 170});
  MakeButton(bottom, "Shop", "Shop", {0.5f, 0.5f}, {300, 150}, {-340, 0}, kOrange, [] {
    if (Ui()) Ui()->OpenShop();
  });
  MakeButton(bottom, "Options", "Options", {0.5f, 0.5f}, {300, 150}, {0, 0}, kBlue, [] {
    if (Ui()) Ui()->OptionButton();
  });
  MakeButton(bottom, "About", "About", {0.5f, 0.5f}, {300, 150}, {340, 0}, kGrey, [] {
    if (Ui()) Ui()->About();
  });
  ui.buttonsBottom = bottom;
}

// The world map's screen: the 3D strip shows through it, so only its title,
// its back button and a line of help take the pointer's attention; the rest
// lets drags and taps reach the strip.
void BuildLevelSelect(SceneObject* root, UIManager& ui) {
  SceneObject* screen = Stretch(root, "LevelSelect");
  MakeButton(screen, "Back", "", {0, 1}, {150, 150}, {110, -110}, kGrey, [] {
    if (Ui()) Ui()->WorldMapBack();
  }, IconFactory::Arrow(64, IconFactory::Direction::Left));
  Label(Node(screen, "WorldName", {0.5f, 1}, {600, 150}, {0, -110}), "", 96, TextAnchor::MiddleCenter, kGold);
  Text* help = Label(Node(screen, "Help", {0.5f, 0}, {1000, 100}, {0, 200}), "Drag to look around, tap a level to play", 44);
  help->color = Rgba(1, 1, 1, 0.7f);
  screen->SetActive(false);
  ui.levelSelect = screen;
}

// The camera-lock button under the home button: an open eye while the
// camera follows the cube, a struck-through one while it is locked.
void BuildEyeButton(SceneObject* inGame) {
  Button* eye = MakeButton(inGame, "Eye", "", {0, 1}, {130, 130}, {110, -275}, Rgba(0.16f, 0.18f, 0.25f, 0.85f), [] {
    if (CameraController::Instance) CameraController::Instance->ToggleEye();
  }, IconFactory::Eye(64));
  // An icon alone does not say what it does: a caption under it.
  Text* caption = Label(Node(inGame, "EyeCaption", {0, 1}, {170, 56}, {110, -368}), "View", 44);
  caption->color = Rgba(1, 1, 1, 0.85f);
  caption->raycastTarget = false;
  CameraController* camera = CameraController::Instance;
  if (camera == nullptr) return;
  // The controller swaps the button's picture, so the picture is what the button tints.
  auto* icon = eye->gameObject().transform().Find("Icon")->gameObject().GetComponent<UiImage>();
  eye->targetGraphic = Ref<Graphic>(icon);
  camera->ActiveCameraButton = icon->sprite;
  camera->DeactiveCameraButton = GamePictures::ClosedEye(64);
  camera->EyeButton = eye;
}

// The level-rotation control at the bottom: a compass strip whose pointer
// shows the heading (yaw 180, the level's own view, in the middle), dragged
// sideways to turn the level, and a turn button at each end.
SceneObject* BuildRotationControl(SceneObject* root) {
  constexpr float kStrip = 640;  // the compass: a full turn across it
  SceneObject* control = Node(root, "RotationCamera", {0.5f, 0}, {1000, 150}, {0, 120});
  SceneObject* compass = Node(control, "Compass", {0.5f, 0.5f}, {kStrip + 60, 110});
  UiImage* back = Picture(compass, IconFactory::RoundedRect(175, 28, 14), Rgba(0.08f, 0.09f, 0.13f, 0.55f), true);
  auto* handle = compass->AddComponent<EventTrigger>();
  handle->targetGraphic = Ref<Graphic>(back);
  // Ticks every eighth of a turn, the quarter turns taller.
  for (int i = -4; i <= 4; ++i) {
    const bool quarter = i % 2 == 0;
    Picture(Node(compass, "Tick", {0.5f, 0.5f}, {quarter ? 8.f : 5.f, quarter ? 50.f : 28.f}, {kStrip / 8 * float(i), 0}),
            nullptr, Rgba(1, 1, 1, quarter ? 0.55f : 0.3f));
  }
  SceneObject* pointer = Node(compass, "CompassPointer", {0.5f, 0.5f}, {34, 96});
  Picture(pointer, IconFactory::RoundedRect(17, 48, 8), kGold);
  Picture(Node(pointer, "Arrow", {0.5f, 1}, {44, 44}, {0, 18}), IconFactory::Arrow(48, IconFactory::Direction::Down), kGold);

  const auto turnButton = [&](const char* name, Vec2 anchor, Vec2 pos, IconFactory::Direction d) {
    SceneObject* o = Node(control, name, anchor, {130, 130}, pos);
    UiImage* b = Picture(o, IconFactory::Circle(96), Rgba(0.16f, 0.18f, 0.25f, 0.85f), true);
    Picture(Node(o, "Icon", {0.5f, 0.5f}, {70, 70}), IconFactory::Arrow(64, d), Rgba::White());
    auto* trigger = o->AddComponent<EventTrigger>();
    trigger->targetGraphic = Ref<Graphic>(b);
    return trigger;
  };
  EventTrigger* left = turnButton("RotateLeft", {0, 0.5f}, {75, 0}, IconFactory::Direction::Left);
  EventTrigger* right = turnButton("RotateRight", {1, 0.5f}, {-75, 0}, IconFactory::Direction::Right);

  if (CameraRotation* rotation = CurrentScene().FindObjectOfType<CameraRotation>(true)) {
    rotation->limit = kStrip;
    CameraRig::BindRotationHandle(*rotation, *handle, pointer);
    // The left button turns the view as a drag to the left does.
    CameraRig::BindRotationButton(*rotation, *left, pointer, 1);
    CameraRig::BindRotationButton(*rotation, *right, pointer, -1);
    pointer->AddComponent<CompassPointer>()->rotation = rotation;
  }
  return control;
}

// After a few losses, now and then, an arrow under the hint button points
// up at it; in one early level an arrow beside the camera-lock button points
// at it until the player tries it.
void BuildNotices(SceneObject& inGame) {
  AddHintNotice(inGame, NoticeHint::ShowMode::ShowByReplay, {1, 1}, {-110, -275}, IconFactory::Direction::Up);
  NoticeHint* eye = AddHintNotice(inGame, NoticeHint::ShowMode::ShowOnce, {0, 1}, {255, -275}, IconFactory::Direction::Left);
  eye->transform().parent()->gameObject().SetName("EyeNoticeHolder");
  eye->showOnceAtLevel = kEyeNoticeLevel;
  eye->showOnceAfterDuration = 2;
  eye->isWaitForCameraControl = true;
}

// One tutorial overlay: a caption over the bottom of the screen, and what
// `act` adds to show the gesture. Overlays take no taps.
std::shared_ptr<Template> GuideOverlay(const std::string& name, Guideline::OffWhen mode, const std::string& caption,
                                       const std::function<void(SceneObject&)>& act) {
  auto tpl = std::make_shared<Template>(name);
  SceneObject& root = tpl->root();
  root.AddComponent<RectTransform>()->SetStretch();
  SceneObject* band = Node(&root, "Caption", {0.5f, 0}, {900, 110}, {0, 430});
  Picture(band, IconFactory::RoundedRect(225, 28, 14), Rgba(0.06f, 0.07f, 0.11f, 0.7f));
  FittedLabel(Stretch(band, "Text", 14), caption, 50);
  act(root);
  root.AddComponent<Guideline>()->Mode = mode;
  return tpl;
}

// A hand whose fingertip strokes from `from` to `to` (canvas units from `anchor`).
void Hand(SceneObject& root, Vec2 anchor, Vec2 from, Vec2 to, bool onTarget) {
  constexpr float kSize = 220, kTip = kSize * 0.38f;  // the fingertip above the picture's centre
  SceneObject* hand = Node(&root, "Hand", anchor, {kSize, kSize});
  SceneObject* touch = Node(hand, "Touch", {0.5f, 0.88f}, {110, 110});
  Picture(touch, GamePictures::Touch(96), Rgba(1, 1, 1, 0.8f));
  Picture(hand, GamePictures::Hand(256), Rgba::White());
  auto* m = hand->AddComponent<GuideMotion>();
  m->from = from - Vec2{0, kTip};
  m->to = to - Vec2{0, kTip};
  m->touch = touch;
  m->followTarget = onTarget;
}

// A fingertip alone, for the two-finger gestures.
void Fingertip(SceneObject& root, const char* name, Vec2 from, Vec2 to) {
  SceneObject* holder = Node(&root, name, {0.5f, 0.5f}, {120, 120});
  SceneObject* dot = Stretch(holder, "Touch");
  Picture(dot, GamePictures::Touch(96), Rgba::White());
  auto* m = holder->AddComponent<GuideMotion>();
  m->from = from;
  m->to = to;
  m->touch = dot;
}

// A gold arrow bobbing over the guide's target (the exit, the water).
void PointAt(SceneObject& root) {
  SceneObject* arrow = Node(&root, "Arrow", {0.5f, 0.5f}, {110, 110});
  Picture(arrow, IconFactory::Arrow(64, IconFactory::Direction::Down), kGold);
  auto* m = arrow->AddComponent<GuideMotion>();
  m->from = {0, 150};
  m->to = {0, 90};
  m->period = 1.f;
  m->followTarget = true;
}

// The tutorial overlays the levels ask for, shown by the level guides (in
// the in-game interface, so they go with it). Guides scales what it shows
// by ten; its own node undoes that.
void BuildGuides(SceneObject& inGame) {
  SceneObject* host = Stretch(&inGame, "Guides");
  host->transform().SetLocalScale({0.1f, 0.1f, 1});
  auto* guides = host->AddComponent<Guides>();
  using M = Guideline::OffWhen;
  guides->events = {
      {LevelGuides::EventName("swipe"), GuideOverlay(LevelGuides::EventName("swipe"), M::Swipe, "Drag up to roll the cube away",
                                                     [](SceneObject& r) { Hand(r, {0.5f, 0.5f}, {0, -150}, {0, 110}, true); })},
      {LevelGuides::EventName("rotate"),
       GuideOverlay(LevelGuides::EventName("rotate"), M::Rotate, "Drag the compass to turn the level",
                    [](SceneObject& r) { Hand(r, {0.5f, 0}, {180, 120}, {-180, 120}, false); })},
      {LevelGuides::EventName("pan"), GuideOverlay(LevelGuides::EventName("pan"), M::Pan, "Two fingers move the view (right mouse drag)",
                                                   [](SceneObject& r) {
                                                     Fingertip(r, "FingerA", {-80, -160}, {-80, 160});
                                                     Fingertip(r, "FingerB", {80, -160}, {80, 160});
                                                   })},
      {LevelGuides::EventName("pinch"), GuideOverlay(LevelGuides::EventName("pinch"), M::Pinch, "Spread two fingers to zoom (mouse wheel)",
                                                     [](SceneObject& r) {
                                                       Fingertip(r, "FingerA", {-50, -50}, {-210, -210});
                                                       Fingertip(r, "FingerB", {50, 50}, {210, 210});
                                                     })},
      {LevelGuides::EventName("goal"), GuideOverlay(LevelGuides::EventName("goal"), M::Swipe, "Roll onto the glowing block to win",
                                                    [](SceneObject& r) { PointAt(r); })},
      {LevelGuides::EventName("water"), GuideOverlay(LevelGuides::EventName("water"), M::Swipe, "Blue water sinks the cube: keep to the blocks",
                                                     [](SceneObject& r) { PointAt(r); })},
      {LevelGuides::EventName("switch"), GuideOverlay(LevelGuides::EventName("switch"), M::Trigger, "Roll onto the switch",
                                                      [](SceneObject& r) {
                                                        SceneObject* arrow = Node(&r, "Arrow", {0.5f, 0.5f}, {110, 110});
                                                        Picture(arrow, IconFactory::Arrow(64, IconFactory::Direction::Down), kGold);
                                                        auto* m = arrow->AddComponent<GuideMotion>();
                                                        m->from = {0, 170};
                                                        m->to = {0, 110};
                                                        m->period = 1.f;
                                                        m->followTarget = true;
                                                      })},
  };
}

LevelNameUI* BuildInGame(SceneObject* root, UIManager& ui) {
  SceneObject* inGame = Stretch(root, "InGame");
  MakeButton(inGame, "Home", "", {0, 1}, {150, 150}, {110, -110}, kGrey, [] {
    if (Ui()) Ui()->Exit(false);
  }, IconFactory::Arrow(64, IconFactory::Direction::Left));
  MakeButton(inGame, "Hint", "", {1, 1}, {150, 150}, {-110, -110}, kOrange, [] {
    if (Game()) Game()->UseHint();
  }, IconFactory::HintBulb(64));
  BuildEyeButton(inGame);

  // The collected key items, one icon each.
  SceneObject* bar = Node(inGame, "Inventory", {0, 0}, {600, 110}, {330, 300});
  auto* layout = bar->AddComponent<HorizontalLayoutGroup>();
  layout->spacing = 16;
  layout->childAlignment = TextAnchor::MiddleLeft;
  ui.contentInventory = bar;
  auto item = std::make_shared<Template>("Item");
  item->root().AddComponent<RectTransform>()->SetFixed({0.5f, 0.5f}, {90, 90});
  Picture(&item->root(), IconFactory::RoundedRect(45, 45, 10), kGold);
  ui.itemInventory = item;

  // The title card: the level's name on a band, faded out after a moment.
  SceneObject* card = root->CreateChild("LevelName");
  auto* rt = card->AddComponent<RectTransform>();
  // Below the top row of buttons and the camera-lock button.
  rt->anchorMin = {0, 0.71f};
  rt->anchorMax = {1, 0.79f};
  rt->sizeDelta = {0, 0};
  auto* title = card->AddComponent<LevelNameUI>();
  title->backGround = Picture(card, nullptr, Rgba(0, 0, 0, 0.45f));
  title->backgroundColor = Rgba(0, 0, 0, 0.45f);
  title->levelName = Label(Stretch(card, "Name"), "", 84);
  title->startColor = Rgba::White();
  title->endColor = Rgba(1, 1, 1, 0);
  card->SetParent(inGame, false);
  ui.inGame = inGame;

  ui.rotationCamera = BuildRotationControl(root);

  // The coin counter, shown in game and in the shop.
  // Its content is the counter the shop shakes when the purse is short.
  SceneObject* coins = Node(root, "CoinText", {0.5f, 1}, {360, 130}, {0, -110});
  SceneObject* pill = Stretch(coins, CoinTable::COIN_UI_NAME);
  Picture(pill, IconFactory::RoundedRect(90, 32, 14), Rgba(0, 0, 0, 0.45f));
  Picture(Node(pill, "Coin", {0, 0.5f}, {90, 90}, {70, 0}), IconFactory::Coin(64), Rgba::White());
  ui.coinTexts.push_back(Label(Node(pill, "Count", {0.5f, 0.5f}, {220, 110}, {40, 0}), "0", 70, TextAnchor::MiddleCenter, kGold));
  ui.coinText = coins;

  // Built while shown, so the notices listen from the start: the run's first
  // level starts before the in-game interface is first shown.
  BuildNotices(*inGame);
  inGame->SetActive(false);
  ui.rotationCamera->SetActive(false);
  coins->SetActive(false);
  return title;
}

void BuildLose(SceneObject* root, UIManager& ui) {
  SceneObject* p = Panel(root, "GameOverTable");
  SceneObject* card = Card(p, "Card", {900, 1050});
  Label(Node(card, "Title", {0.5f, 1}, {820, 160}, {0, -120}), "Game Over", 100, TextAnchor::MiddleCenter, kRed);
  Button* revive = MakeButton(card, "Revive", "", {0.5f, 0.5f}, {620, 170}, {0, 140}, kGreen, [] {
    if (Game()) Game()->SaveMeOfCoin();
  });
  Picture(Node(&revive->gameObject(), "Heart", {0, 0.5f}, {100, 100}, {90, 0}), IconFactory::Heart(64), Rgba::White());
  Label(Node(&revive->gameObject(), "Label", {0.5f, 0.5f}, {300, 120}, {10, 0}), "Revive", 64);
  auto* counter = revive->gameObject().AddComponent<SaveMe>();
  counter->saveMe = Label(Node(&revive->gameObject(), "Count", {1, 0.5f}, {120, 120}, {-80, 0}), "0", 60);
  MakeButton(card, "Replay", "Replay", {0.5f, 0.5f}, {620, 170}, {0, -70}, kBlue, [] {
    if (Game()) Game()->RePlay();
  });
  // A revive paid by watching a video; the advert service keeps it interactable only when one is ready.
  Button* video = MakeButton(card, "Video", "Watch a video", {0.5f, 0.5f}, {620, 140}, {0, -240}, kOrange, [] {
    if (RewardedAds::instance) RewardedAds::instance->SaveMe();
  });
  if (RewardedAds::instance) RewardedAds::instance->buttonVideo = video;
  MakeButton(card, "Home", "Menu", {0.5f, 0}, {420, 140}, {0, 130}, kGrey, [] {
    if (Ui()) Ui()->Exit(true);
  });
  p->SetActive(false);
  ui.gameOverTable = p;
}

WinUI* BuildWin(SceneObject* root, UIManager& ui) {
  SceneObject* p = Panel(root, "WinTable");
  SceneObject* card = Card(p, "Card", {920, 1240});
  Label(Node(card, "Title", {0.5f, 1}, {840, 150}, {0, -110}), "Level Complete", 90, TextAnchor::MiddleCenter, kGold);
  auto* win = p->AddComponent<WinUI>();
  // A tap anywhere on the panel shows the whole review at once.
  auto* skip = p->AddComponent<Button>();
  skip->targetGraphic = Ref<Graphic>(p->GetComponent<UiImage>());
  skip->onClick += Delegate<>([win] { win->Skip(); });
  win->reviewText = Label(Node(card, "Review", {0.5f, 1}, {840, 120}, {0, -240}), "", 84);

  SceneObject* bar = Node(card, "Bar", {0.5f, 1}, {720, 60}, {0, -360});
  Picture(bar, IconFactory::RoundedRect(180, 15, 7), Rgba(1, 1, 1, 0.15f));
  win->reviewProcess = Picture(Stretch(bar, "Fill", 6), nullptr, kGold);
  win->reviewProcess->fillMethod = UiImage::FillMethod::Horizontal;
  win->reviewProcess->fillAmount = 0;

  // Rolls against par, then what was taken: coins of the level's total and the revive bonus.
  win->movesText = Label(Node(card, "Moves", {0.5f, 1}, {840, 80}, {0, -460}), "", 56);
  win->parMark = Label(Node(card, "Par", {0.5f, 1}, {840, 64}, {0, -530}), "", 46, TextAnchor::MiddleCenter, kGold);
  SceneObject* coins = Node(card, "Coins", {0.5f, 1}, {380, 110}, {-200, -640});
  Picture(coins, IconFactory::RoundedRect(95, 28, 12), Rgba(1, 1, 1, 0.08f));
  Picture(Node(coins, "Icon", {0, 0.5f}, {80, 80}, {60, 0}), IconFactory::Coin(64), Rgba::White());
  win->coinsText = Label(Node(coins, "Count", {0.5f, 0.5f}, {240, 100}, {40, 0}), "", 56, TextAnchor::MiddleCenter, kGold);
  SceneObject* reward = Node(card, "Reward", {0.5f, 1}, {380, 110}, {200, -640});
  win->heartIcon = Picture(Node(reward, "Heart", {0, 0.5f}, {80, 80}, {60, 0}), IconFactory::Heart(64), Rgba::White());
  win->heartCount = Label(Node(reward, "HeartCount", {0, 0.5f}, {90, 90}, {150, 0}), "", 56, TextAnchor::MiddleLeft);
  win->rewardLabel = Label(Node(reward, "RewardLabel", {0, 0.5f}, {160, 90}, {275, 0}), "", 44, TextAnchor::MiddleLeft);
  win->heartIcon->gameObject().SetActive(false);
  win->heartCount->gameObject().SetActive(false);
  win->rewardLabel->gameObject().SetActive(false);

  win->nextLevel = MakeButton(card, "NextLevel", "Next", {0.5f, 1}, {560, 170}, {0, -800}, Rgba::White(), [] {
    if (Ui()) Ui()->NextLevel();
  });
  if (auto* label = win->nextLevel->gameObject().GetComponentInChildren<Text>(true)) label->color = kGreen;
  SceneObject* quoteObject = Node(card, "Quote", {0.5f, 1}, {820, 110}, {0, -950});
  Text* quote = Label(quoteObject, "", 42);
  quote->horizontalOverflow = Text::HorizontalOverflow::Wrap;
  win->quote = quote;
  auto* quotes = quoteObject->AddComponent<Quotes>();
  quotes->quote = quote;
  quotes->quotes = {"Thank you, for playing this puzzle."};
  MakeButton(card, "Home", "Menu", {0.5f, 0}, {420, 140}, {0, 110}, kGrey, [] {
    if (Ui()) Ui()->Exit(true);
  });
  p->SetActive(false);
  ui.winTable = p;
  return win;
}

// The about panel with the feedback form: a line about the game, the message
// field, the send button with its coin badge, the social pages and back.
MailFeedback* BuildAbout(SceneObject* root, UIManager& ui, const std::string& endpoint) {
  SceneObject* p = Panel(root, "AboutTable");
  SceneObject* card = Card(p, "Card", {920, 1400});
  Label(Node(card, "Title", {0.5f, 1}, {820, 140}, {0, -100}), "About", 90, TextAnchor::MiddleCenter, kGold);
  Text* line = Label(Node(card, "Body", {0.5f, 1}, {820, 120}, {0, -220}), "Voxelle, a small puzzle about a rolling cube.", 42);
  line->horizontalOverflow = Text::HorizontalOverflow::Wrap;
  line->color = Rgba(1, 1, 1, 0.8f);
  Label(Node(card, "FormTitle", {0.5f, 1}, {820, 90}, {0, -340}), "Tell us what you think", 52, TextAnchor::MiddleLeft);

  // The message field: a light box; a tap focuses it, then typing goes in.
  SceneObject* box = Node(card, "Message", {0.5f, 1}, {820, 150}, {0, -460});
  UiImage* back = Picture(box, IconFactory::RoundedRect(205, 38, 12), Rgba(1, 1, 1, 0.12f), true);
  auto* field = box->AddComponent<InputField>();
  field->targetGraphic = Ref<Graphic>(back);
  field->characterLimit = 300;
  Text* typed = Label(Stretch(box, "Text", 24), "", 42, TextAnchor::MiddleLeft);
  typed->horizontalOverflow = Text::HorizontalOverflow::Wrap;
  field->textComponent = Ref<Text>(typed);
  Text* hint = Label(Stretch(box, "Placeholder", 24), "Type your message here", 42, TextAnchor::MiddleLeft, Rgba(1, 1, 1, 0.4f));
  field->placeholder = Ref<Graphic>(hint);

  // Built hidden: the form's OnEnable reports an opening, which only the About button makes.
  p->SetActive(false);
  auto* mail = p->AddComponent<MailFeedback>();
  mail->message = field;
  mail->BASE_URL = endpoint;
  mail->sendButton = MakeButton(card, "Send", "Send", {0.5f, 1}, {460, 150}, {0, -640}, kGreen, [mail] { mail->Send(); });
  // The badge on the send button: the coins a first message earns.
  SceneObject* bonus = Node(&mail->sendButton->gameObject(), "Bonus", {1, 1}, {190, 80}, {0, 0});
  Picture(bonus, IconFactory::RoundedRect(48, 20, 10), kOrange);
  Picture(Node(bonus, "Coin", {0, 0.5f}, {56, 56}, {40, 0}), IconFactory::Coin(64), Rgba::White());
  Label(Node(bonus, "Amount", {0.5f, 0.5f}, {110, 70}, {25, 0}), "+" + std::to_string(MailFeedback::SendMailCoin), 40);
  mail->bonus = bonus;

  Label(Node(card, "Follow", {0.5f, 1}, {820, 80}, {0, -800}), "Follow the studio", 44);
  MakeButton(card, "Facebook", "Facebook", {0.5f, 1}, {380, 130}, {-200, -910}, kBlue, [] {
    if (Ui()) Ui()->LinkFaceBook();
  });
  MakeButton(card, "Twitter", "Twitter", {0.5f, 1}, {380, 130}, {200, -910}, Rgba(0.25f, 0.65f, 0.90f, 1), [] {
    if (Ui()) Ui()->LinkTweet();
  });
  MakeButton(card, "Back", "Back", {0.5f, 0}, {420, 140}, {0, 120}, kGrey, [] {
    if (Ui()) Ui()->BackAbout();
  });
  p->SetActive(false);
  ui.aboutTable = p;
  return mail;
}

// The yes/no prompt: rate the game after some wins, or visit a social page
// to unlock a character. The holder stays active for the delayed prompt;
// its first child is the popup with "Text", "Yes" and "No".
SocialPopupUI* BuildSocialPopup(SceneObject* root) {
  SceneObject* holder = Stretch(root, "SocialPopup");
  SceneObject* popup = Panel(holder, "Popup");
  SceneObject* card = Card(popup, "Card", {860, 700});
  Picture(Node(card, "Star", {0.5f, 1}, {150, 150}, {0, 0}), IconFactory::Circle(96), kGold);
  Text* text = FittedLabel(Node(popup, "Text", {0.5f, 0.5f}, {760, 260}, {0, 70}), "", 64);
  text->horizontalOverflow = Text::HorizontalOverflow::Wrap;
  MakeButton(popup, "Yes", "Yes", {0.5f, 0.5f}, {340, 150}, {-190, -200}, kGreen, [] {});
  MakeButton(popup, "No", "No", {0.5f, 0.5f}, {340, 150}, {190, -200}, kGrey, [] {});
  return holder->AddComponent<SocialPopupUI>();
}

// One on/off row of the options panel.
Toggle* OptionRow(SceneObject* card, const char* name, const std::string& label, float y) {
  SceneObject* row = Node(card, name, {0.5f, 1}, {760, 130}, {0, y});
  Label(Node(row, "Label", {0, 0.5f}, {480, 120}, {250, 0}), label, 56, TextAnchor::MiddleLeft);
  SceneObject* box = Node(row, "Switch", {1, 0.5f}, {110, 110}, {-60, 0});
  UiImage* back = Picture(box, IconFactory::RoundedRect(55, 55, 12), kGrey, true);
  auto* toggle = box->AddComponent<Toggle>();
  toggle->targetGraphic = Ref<Graphic>(back);
  toggle->checkmark = Ref<Graphic>(Picture(Node(box, "Check", {0.5f, 0.5f}, {70, 70}), IconFactory::Circle(48), kGreen));
  // Analytics names the switch by its object.
  box->SetName(name);
  return toggle;
}

OptionUI* BuildOptions(SceneObject* root, UIManager& ui) {
  SceneObject* p = Panel(root, "OptionTable");
  SceneObject* card = Card(p, "Card", {900, 1200});
  Label(Node(card, "Title", {0.5f, 1}, {820, 140}, {0, -110}), "Options", 90);
  auto* options = p->AddComponent<OptionUI>();
  options->toggleSound = OptionRow(card, "Music", "Music", -270);
  options->toggleAudio = OptionRow(card, "Effects", "Sound effects", -410);
  options->toggleWeather = OptionRow(card, "Weather", "Weather effects", -550);
  options->toggleShadow = OptionRow(card, "Shadows", "Shadows", -690);

  Label(Node(card, "SwipeLabel", {0.5f, 1}, {760, 90}, {0, -820}), "Swipe distance", 52, TextAnchor::MiddleLeft);
  SceneObject* track = Node(card, "Swipe", {0.5f, 1}, {720, 60}, {0, -910});
  UiImage* trackImage = Picture(track, IconFactory::RoundedRect(180, 15, 7), Rgba(1, 1, 1, 0.2f), true);
  auto* slider = track->AddComponent<Slider>();
  slider->targetGraphic = Ref<Graphic>(trackImage);
  slider->minValue = 40;
  slider->maxValue = 240;
  slider->wholeNumbers = true;
  SceneObject* fill = Stretch(track, "Fill", 8);
  Picture(fill, nullptr, kBlue);
  slider->fillRect = Ref<RectTransform>(fill->GetComponent<RectTransform>());
  SceneObject* handle = Node(track, "Handle", {0, 0.5f}, {80, 80});
  Picture(handle, IconFactory::Circle(48), Rgba::White());
  slider->handleRect = Ref<RectTransform>(handle->GetComponent<RectTransform>());
  options->swipe = slider;

  options->toggleSound->onValueChanged += Delegate<bool>([options](bool) { options->SetMusicVolume(); });
  options->toggleAudio->onValueChanged += Delegate<bool>([options](bool) { options->SetEffectVolume(); });
  options->toggleWeather->onValueChanged += Delegate<bool>([options](bool) { options->SetWeather(); });
  options->toggleShadow->onValueChanged += Delegate<bool>([options](bool) { options->SetShadow(); });
  slider->onValueChanged += Delegate<float>([options](float) { options->SetSwipe(); });

  MakeButton(card, "Back", "Back", {0.5f, 0}, {420, 140}, {0, 120}, kGrey, [] {
    if (Ui()) Ui()->OptionBack();
  });
  p->SetActive(false);
  ui.optionTable = p;
  return options;
}

// The on-screen log lives on the top canvas, small and out of the way, and
// shows only when asked for.
void PlaceDebugger(Scene& scene, SceneObject* overlay, bool shown) {
  Debugger* debugger = nullptr;
  for (Debugger* d : scene.FindObjectsOfType<Debugger>(true))
    if (d->GetComponent<Text>()) debugger = d;
  if (debugger == nullptr) return;
  debugger->EnableUI = shown;
  SceneObject& o = debugger->gameObject();
  o.SetParent(overlay, false);
  auto* rt = o.GetComponent<RectTransform>();
  if (rt == nullptr) rt = o.AddComponent<RectTransform>();
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 0.16f};
  rt->sizeDelta = {-40, 0};
  if (auto* text = o.GetComponent<Text>()) {
    text->fontSize = 30;
    text->alignment = TextAnchor::LowerLeft;
    text->color = Rgba(1, 1, 1, 0.7f);
    text->raycastTarget = false;
  }
}

}  // namespace

bool InterfaceScene::DebugOverlaysFromEnvironment() {
  const char* v = std::getenv("VOXELLE_DEBUG_OVERLAYS");
  return v != nullptr && std::string_view(v) == "1";
}

InterfaceScene InterfaceScene::Build(Scene& scene) {
  Options o;
  o.debugOverlays = DebugOverlaysFromEnvironment();
  return Build(scene, o);
}

InterfaceScene InterfaceScene::Build(Scene& scene, Options options) {
  InterfaceScene s;
  s.ui = scene.FindObjectOfType<UIManager>(true);
  if (s.ui == nullptr) s.ui = scene.CreateObject("UIManager")->AddComponent<UIManager>();
  UIManager& ui = *s.ui;
  const ServiceSettings links =
      options.links ? *options.links : ServiceSettings::Load(WorldCatalogue::FindDataDir({}) / "settings.json");
  ui.facebookPage = links.facebookPage;
  ui.twitterPage = links.twitterPage;
  ui.storePageAndroid = links.storeAndroid;
  ui.storePageApple = links.storeApple;
  ui.storePageOther = links.storeDesktop;

  SceneObject* root = scene.CreateObject("Canvas");
  s.canvas = root->AddComponent<Canvas>();
  root->AddComponent<CanvasScaler>()->referenceResolution = {1080, 1920};
  root->AddComponent<CustomScaleUI>();

  BuildMainMenu(root, ui);
  BuildLevelSelect(root, ui);
  MoreWorlds::Build(root, ui);
  s.titleCard = BuildInGame(root, ui);
  BuildLose(root, ui);
  s.winUI = BuildWin(root, ui);
  s.feedback = BuildAbout(root, ui, options.feedbackEndpoint);
  Camera* camera = Camera::main();
  if (camera != nullptr) {
    // The carousel's 3D models sit in front of the camera: no card over them.
    ui.shop = Panel(root, "Shop");
    // Drags on the dimming must reach the carousel: only its buttons take the pointer.
    ui.shop->GetComponent<UiImage>()->raycastTarget = false;
    ShopPanels::BuildShopScreen(*ui.shop, *camera, /*ownCounter=*/false);
    MakeButton(ui.shop, "Back", "", {0, 1}, {150, 150}, {110, -110}, kGrey, [] {
      if (Ui()) Ui()->ShopBack();
    }, IconFactory::Arrow(64, IconFactory::Direction::Left));
    ui.shop->SetActive(false);
    // One counter in the shop: the game's own, drawn above the shop's dimming.
    if (ui.coinText) ui.coinText->SetSiblingIndex(ui.shop->GetSiblingIndex() + 1);
    ui.unlockCharacterUI = ShopPanels::BuildRescuePanel(*camera);
  } else {
    ui.shop = FramePanel(root, "Shop", "Characters", "The shop needs the game's camera.", [] {
      if (Ui()) Ui()->ShopBack();
    });
  }
  ui.purchaseTable = FramePanel(root, "PurchaseTable", "Revives", "No revive left.\nA pack brings more.", [] {
    if (Ui()) Ui()->PurchaseBack();
  });
  ui.purchaseHintTable = FramePanel(root, "PurchaseHintTable", "Hints", "No hint left.\nA pack brings more.", [] {
    if (Ui()) Ui()->PurchaseHintBack();
  });
  s.options = BuildOptions(root, ui);
  if (Transform* card = ui.purchaseHintTable->transform().Find("Card")) ShopPanels::BuildPackButtons(card->gameObject(), true);
  if (Transform* card = ui.purchaseTable->transform().Find("Card")) ShopPanels::BuildPackButtons(card->gameObject(), false);
  if (SceneObject* bottom = scene.Find("ButtonsBottom"))
    if (Transform* shopButton = bottom->transform().Find("Shop"))
      if (auto* b = shopButton->gameObject().GetComponent<Button>()) ShopPanels::AddNewCharacterNotice(*b);
  // Found through the screen flow: a hidden object is not found by name.
  if (SceneObject* inGame = ui.inGame) {
    if (Transform* hint = inGame->transform().Find("Hint")) AddHintCounter(hint->gameObject());
    BuildGuides(*inGame);
  }

  SceneObject* overlay = scene.CreateObject("Overlay");
  s.overlayCanvas = overlay->AddComponent<Canvas>();
  s.overlayCanvas->sortingOrder = 100;
  overlay->AddComponent<CanvasScaler>()->referenceResolution = {1080, 1920};
  overlay->AddComponent<CustomScaleUI>();
  PlaceDebugger(scene, overlay, options.debugOverlays);
  SceneObject* fade = Stretch(overlay, "Fade");
  s.fade = Picture(fade, nullptr, Rgba(0, 0, 0, 0));
  fade->SetActive(false);
  ui.fade = s.fade;
  // Kept when hidden: having it in the scene is what holds the game at 60 frames a second.
  overlay->AddComponent<FPSDisplay>()->SetEnabled(options.debugOverlays);
  ShopPanels::BuildStoreSheet(*overlay);
  s.social = BuildSocialPopup(root);
  // Wins and losses take a square screenshot of the top of the screen into the data folder.
  scene.CreateObject("Snapshot")->AddComponent<SnapshotShare>();
  return s;
}

}  // namespace voxelle
