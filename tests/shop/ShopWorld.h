#pragma once
// A small game scene with the shop's objects: the purse and its counter,
// the shop with a hand-made catalogue, the carousel and its buttons.
#include <string>

#include "TinyWorld.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/Api.h"
#include "engine/view/MeshFilter.h"
#include "engine/view/MeshRenderer.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "game/level/EffectManager.h"
#include "game/services/SoundManager.h"
#include "game/shop/CharacterShop.h"
#include "game/shop/ScrollRectSnap_CS.h"

namespace voxelle::testing {

inline std::shared_ptr<Template> FlatLevel() {
  LevelBuilder b;
  b.Floor(0, 0, 0, 1);
  b.PlayerPoint(0, 0);
  return b.Build();
}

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
  TinyWorld w{TinyWorld::Parts{}, {FlatLevel()}};
  SceneObject* counter = nullptr;  // "CoinUImain"
  CharacterShop* shop = nullptr;
  SceneObject* shopScreen = nullptr;
  ScrollRectSnap_CS* carousel = nullptr;
  SceneObject* play = nullptr;
  SceneObject* unlock = nullptr;
  Text* unlockText = nullptr;
  Text* name = nullptr;

  // Default catalogue: cube (owned), cat 100 coins, pumpkin (rescued), ghost, bird, king.
  explicit ShopWorld(std::vector<Character> catalogue = {}) {
    if (catalogue.empty())
      catalogue = {Entry("cube", TypeExchange::Coin), Entry("cat", TypeExchange::Coin, 100),
                   Entry("pumpkin", TypeExchange::UnLockLevel), Entry("ghost", TypeExchange::ShareFaceBook),
                   Entry("bird", TypeExchange::ShareTwitter), Entry("king", TypeExchange::Money)};
    sounds.Listen(w.app.runtime());
    Scene& s = w.app.scene();
    counter = s.CreateObject(CoinTable::COIN_UI_NAME);
    counter->transform().SetLocalPosition({5, 5, 0});
    Text* counterText = counter->AddComponent<Text>();
    AddCounter(*UIManager::instance, counterText);
    SceneObject* sys = s.CreateObject("Shop systems");
    sys->AddComponent<SoundManager>();
    auto* effects = sys->AddComponent<EffectManager>();
    effects->effectUnlock = std::make_shared<Template>("UnlockBurst");
    shop = sys->AddComponent<CharacterShop>();
    shop->characters = std::move(catalogue);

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
    w.app.Step();  // the shop starts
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
