#pragma once
// The game as it is assembled (without its screens) around a flat level,
// its shop given a catalogue of the test's own, with a stand-in shop screen
// (the carousel and its buttons) and a coin counter for the purse to shake.
#include <string>

#include "TinyWorld.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/Api.h"
#include "engine/store/PurchasingService.h"
#include "engine/view/MeshFilter.h"
#include "engine/view/MeshRenderer.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "game/shop/CharacterShop.h"
#include "game/shop/ScrollRectSnap_CS.h"
#include "support/TestGame.h"

namespace voxelle::testing {

inline std::shared_ptr<Template> Model(const std::string& name) {
  auto t = std::make_shared<Template>(name);
  t->root().AddComponent<MeshFilter>();
  t->root().AddComponent<MeshRenderer>();
  return t;
}

inline Character Entry(const std::string& key, TypeExchange type, int price = 0) {
  Character c(key, Model(key));
  c.name = "The " + key;
  c.typeExchange = type;
  c.infinitePrice = price;
  return c;
}

// The coins the counters show, whichever way the screen flow keeps them.
template <typename U>
int ShownCoin(U& ui) {
  if constexpr (requires { ui.shownCoin; }) {
    return ui.shownCoin;
  } else {
    return ui.coinTexts.empty() || ui.coinTexts[0]->text.empty() ? -1 : std::stoi(ui.coinTexts[0]->text);
  }
}
template <typename U>
void AddCounter(U& ui, Text* text) {
  if constexpr (requires { ui.coinTexts; }) ui.coinTexts.push_back(text);
}

// Sounds are heard by a silent device from Listen on (a new runtime starts without it).
struct HeardSounds {
  SilentAudio audio;
  HeardSounds() = default;
  void Listen(Runtime& runtime) {
    for (const char* clip : {"eatCoin", "hitTrap", "unlock", "buttonClick"}) audio.AddClip(clip);
    runtime.platform().audio = &audio;
  }
  HeardSounds(const HeardSounds&) = delete;
  HeardSounds& operator=(const HeardSounds&) = delete;
  int Count(const std::string& clip) const {
    int n = 0;
    for (const auto& s : audio.oneShots()) n += s.clip == clip;
    return n;
  }
};

struct ShopWorld {
  HeardSounds sounds;
  // Filled while the game is built, so they come before it.
  SceneObject* counter = nullptr;  // "CoinUImain"
  CharacterShop* shop = nullptr;
  SceneObject* shopScreen = nullptr;
  ScrollRectSnap_CS* carousel = nullptr;
  SceneObject* play = nullptr;
  SceneObject* unlock = nullptr;
  Text* unlockText = nullptr;
  Text* name = nullptr;
  TinyWorld w;

  // Default catalogue: cube (owned), cat 100 coins, pumpkin (rescued), ghost, bird, king.
  static std::vector<Character> Catalogue() {
    return {Entry("cube", TypeExchange::Coin), Entry("cat", TypeExchange::Coin, 100),
            Entry("pumpkin", TypeExchange::UnLockLevel), Entry("ghost", TypeExchange::ShareFaceBook),
            Entry("bird", TypeExchange::ShareTwitter), Entry("king", TypeExchange::Money)};
  }

  // `store`, when given, is the purchase service the game gets instead of
  // the assembly's stand-in; it must outlive the world, and the world starts
  // with it still starting up.
  explicit ShopWorld(std::vector<Character> catalogue = Catalogue(), store::IPurchasingService* store = nullptr)
      : w(FixtureLevels({"game/levels/flat.json"}), GameOptions({}, {false}), [&](Runtime& runtime) {
          sounds.Listen(runtime);
          if (store) runtime.platform().store = store;
          shop = FindObjectOfType<CharacterShop>();
          shop->characters = std::move(catalogue);
          BuildScreen(runtime.scene());
        }) {
    // The game's own store answers a few frames after start, long before a
    // player reaches the shop (its prices refresh the shop's buttons).
    if (store == nullptr) w.app.RunFrames(5);
  }

  // Built before the game's first frame, so the shop finds the carousel as it starts.
  void BuildScreen(Scene& s) {
    counter = s.CreateObject(CoinTable::COIN_UI_NAME);
    counter->transform().SetLocalPosition({5, 5, 0});
    Text* counterText = counter->AddComponent<Text>();
    AddCounter(*UIManager::instance, counterText);

    shopScreen = s.CreateObject("Shop");
    shopScreen->SetActive(false);
    SceneObject* strip = shopScreen->CreateChild("Panel");
    auto* panel = strip->AddComponent<RectTransform>();
    auto* center = shopScreen->CreateChild("Center")->AddComponent<RectTransform>();
    play = shopScreen->CreateChild("Play");
    unlock = shopScreen->CreateChild("Unlock");
    unlockText = unlock->CreateChild("Label")->AddComponent<Text>();
    unlockText->text = "designed";
    name = shopScreen->CreateChild("Name")->AddComponent<Text>();
    carousel = shopScreen->AddComponent<ScrollRectSnap_CS>();
    carousel->panel = panel;
    carousel->center = center;
    carousel->playButton = play;
    carousel->unlockButton = unlock;
    carousel->nameCharacter = name;
    carousel->itemDistance = 100;
    carousel->speed = 100;
  }

  // Shows the shop screen (the carousel starts on its first showing).
  void Open() {
    shopScreen->SetActive(true);
    w.app.Step();
  }
  void Close() {
    shopScreen->SetActive(false);
    w.app.Step();
  }
  void Frames(int n) { w.app.RunFrames(n); }
  float StripX() const { return carousel->panel->transform().localPosition().x; }
  std::vector<std::string> ModelNames() const {
    std::vector<std::string> out;
    for (auto* m : carousel->characters) out.push_back(m->name());
    return out;
  }
};

}  // namespace voxelle::testing
