#include <gtest/gtest.h>

#include "ShopWorld.h"
#include "engine/core/Log.h"
#include "engine/store/AppPlatform.h"
#include "game/shop/CharacterUI.h"

using namespace voxelle;
using voxelle::testing::Entry;
using voxelle::testing::ShopWorld;

namespace {
int IndexOf(ShopWorld& s, const std::string& key) { return s.carousel->GetIndexWithID(key); }
bool Owned(const std::string& key) { return DataManager::instance->CheckUnlockCharacter(key); }
SceneObject* Glow(SceneObject* model) { return &model->transform().GetChild(0)->gameObject(); }
}  // namespace

TEST(Carousel, RescuedCharactersAppearOnlyOnceOwned) {
  ShopWorld s;
  s.Open();
  EXPECT_EQ(s.ModelNames(), (std::vector<std::string>{"The cube", "The cat", "The ghost", "The bird", "The king"}));
  DataManager::instance->UnlockCharacter("PUMPKIN");
  EXPECT_EQ(s.ModelNames().size(), 5u) << "the open carousel is not rebuilt";
  s.Close();
  EXPECT_TRUE(s.carousel->characters.empty()) << "hiding the shop removes the models";
  s.Open();
  EXPECT_EQ(s.ModelNames(),
            (std::vector<std::string>{"The cube", "The cat", "The pumpkin", "The ghost", "The bird", "The king"}));
}

TEST(Carousel, ModelsStandInARowEachWithAGlowThatOwnedModelsHide) {
  ShopWorld s;
  s.Open();
  const auto& models = s.carousel->characters;
  for (std::size_t i = 0; i < models.size(); ++i) {
    EXPECT_FLOAT_EQ(models[i]->transform().localPosition().x, 100.f * float(i));
    SceneObject* glow = Glow(models[i]);
    EXPECT_EQ(glow->transform().localScale(), Vec3(1.2f, 1.2f, 1.2f));
    const auto& m = glow->GetComponent<MeshRenderer>()->sharedMaterial();
    EXPECT_EQ(m->kind(), ShaderKind::Additive);
    const Rgba tint = m->GetColor("_TintColor");
    EXPECT_NEAR(tint.a, 100 / 255.f, 1e-6);
    EXPECT_EQ(glow->activeSelf(), i != 0) << "only the cube is owned";
  }
}

TEST(Carousel, TheUnlockButtonSaysHowToGetTheCharacter) {
  ShopWorld s;
  s.Open();
  struct Case {
    const char* key;
    const char* label;
  } cases[] = {{"cat", "100 coin"}, {"ghost", "Like Facebook"}, {"bird", "Follow Twitter"}};
  for (const auto& c : cases) {
    s.carousel->ShowCharacterSelected(c.key);
    EXPECT_EQ(s.unlockText->text, c.label);
    EXPECT_TRUE(s.unlock->activeSelf());
    EXPECT_FALSE(s.play->activeSelf());
    EXPECT_EQ(s.name->text, std::string("The ") + c.key);
  }
  LogCapture log;
  s.carousel->ShowCharacterSelected("king");
  EXPECT_EQ(s.unlockText->text, "Follow Twitter") << "a Money character leaves the text as it was";
  EXPECT_FALSE(s.unlock->activeSelf()) << "but hides the button: there is nothing to buy";
  EXPECT_FALSE(s.play->activeSelf());
  EXPECT_TRUE(log.Contains("[ScrollRectSnap] We no longer sell IAP Skin."));
  ScrollRectSnap_CS::selectedCharacterID = IndexOf(s, "king");
  s.shop->UnlockCharacterButton();
  EXPECT_TRUE(log.Contains("[CharacterShop] We no longer sell Character by IAP."));
  EXPECT_FALSE(Owned("king"));
  s.carousel->ShowCharacterSelected("cube");
  EXPECT_TRUE(s.play->activeSelf());
  EXPECT_FALSE(s.unlock->activeSelf());
}

TEST(Carousel, DraggingPastTheLastModelSnapsBackToIt) {
  ShopWorld s;
  s.Open();
  const int last = int(s.carousel->characters.size()) - 1;
  s.w.script.Drag({400, 300}, {-1600, 300}, 20, false).Wait(10);
  s.Frames(s.w.script.framesLeft());
  EXPECT_LT(s.StripX(), -100.f * float(last) - 50) << "the strip was dragged past the end";
  EXPECT_TRUE(s.carousel->dragging);
  s.w.script.Release();
  s.Frames(120);
  EXPECT_FALSE(s.carousel->dragging);
  EXPECT_EQ(ScrollRectSnap_CS::selectedCharacterID, last);
  EXPECT_NEAR(s.StripX(), -100.f * float(last), 1e-3);
  SceneObject* chosen = s.carousel->characters[std::size_t(last)];
  EXPECT_EQ(chosen->transform().localScale(), Vec3(1.5f, 1.5f, 1.5f));
  EXPECT_EQ(s.carousel->characters[0]->transform().localScale(), Vec3(1, 1, 1));
  EXPECT_EQ(s.name->text, "The king");
}

TEST(Carousel, PlayStoresTheKeyAndLaterShowingsOpenOnIt) {
  for (auto [platform, stored] :
       {std::pair{RuntimePlatform::LinuxPlayer, "Cat"}, std::pair{RuntimePlatform::Android, "cat"}}) {
    ShopWorld s({Entry("cube", TypeExchange::Coin), Entry("Cat", TypeExchange::Coin, 5)});
    s.w.app.runtime().platform().runningPlatform = platform;
    DataManager::instance->UnlockCharacter("cat");
    s.Open();
    EXPECT_EQ(ScrollRectSnap_CS::selectedCharacterID, 0) << "the first showing opens on the first character";
    s.carousel->ShowCharacterSelected("CAT");
    int heard = 0;
    DataManager::updateReferences += [&] { ++heard; };
    s.carousel->SaveCharacterSelected();
    EXPECT_EQ(GamePrefs().GetString(GameKey::CHARACTERS_SELECTED_KEY), stored);
    EXPECT_EQ(heard, 1);
    s.Close();
    ScrollRectSnap_CS::selectedCharacterID = 0;
    s.Open();
    EXPECT_EQ(ScrollRectSnap_CS::selectedCharacterID, 1);
    EXPECT_NEAR(s.StripX(), -100.f, 1e-4);
    EXPECT_EQ(s.shop->GetCharacterWithKey("cAt"), s.shop->characters[1].character.get());
    EXPECT_EQ(s.shop->GetCharacterWithKey("nobody"), s.shop->characters[0].character.get());
  }
}

TEST(Carousel, BuyingACoinCharacterShakesItThenSwapsTheButtons) {
  ShopWorld s;
  s.Open();
  GamePrefs().SetString(GameKey::CHARACTERS_SELECTED_KEY, "cube");
  CoinTable::instance->SaveCoin(130);
  s.carousel->ShowCharacterSelected("cat");
  SceneObject* cat = s.carousel->characters[1];
  const Vec3 home = cat->transform().localPosition();
  s.shop->UnlockCharacterButton();
  EXPECT_EQ(DataManager::instance->GetCoin(), 30);
  EXPECT_TRUE(Owned("cat"));
  s.Frames(2);
  EXPECT_TRUE(s.carousel->isUnlocking);
  EXPECT_GT((cat->transform().localPosition() - home).Magnitude(), 0.f);
  EXPECT_TRUE(s.unlock->activeSelf()) << "the buttons wait for the end of the shake";
  EXPECT_EQ(s.w.app.scene().Find("EffectUnlock"), nullptr);
  s.Frames(62);
  EXPECT_FALSE(s.carousel->isUnlocking);
  EXPECT_EQ(cat->transform().localPosition(), home);
  EXPECT_NE(s.w.app.scene().Find("EffectUnlock"), nullptr) << "the unlock effect plays";
  EXPECT_EQ(s.sounds.Count("unlock"), 1);
  EXPECT_TRUE(s.play->activeSelf());
  EXPECT_FALSE(s.unlock->activeSelf());
  EXPECT_FALSE(Glow(cat)->activeSelf());
  EXPECT_EQ(GamePrefs().GetString(GameKey::CHARACTERS_SELECTED_KEY), "cube") << "until play is pressed";
}

TEST(Carousel, TooFewCoinsLeaveTheCharacterLocked) {
  ShopWorld s;
  s.Open();
  CoinTable::instance->SaveCoin(99);
  s.carousel->ShowCharacterSelected("cat");
  s.shop->UnlockCharacterButton();
  s.Frames(70);
  EXPECT_FALSE(Owned("cat"));
  EXPECT_EQ(DataManager::instance->GetCoin(), 99);
  EXPECT_FALSE(s.carousel->isUnlocking);
  EXPECT_TRUE(s.unlock->activeSelf());
}

TEST(Carousel, TheUnlockShakeHoldsBackRefreshesUntilItEnds) {
  ShopWorld s;
  s.Open();
  CoinTable::instance->SaveCoin(100);
  s.carousel->ShowCharacterSelected("cat");
  s.shop->UnlockCharacterButton();
  s.Frames(2);
  ASSERT_TRUE(s.carousel->isUnlocking);
  // Drag on to the ghost and let go while the cat still shakes.
  s.w.script.Drag({400, 300}, {350, 300}, 10);
  s.Frames(s.w.script.framesLeft() + 10);
  EXPECT_EQ(ScrollRectSnap_CS::selectedCharacterID, 2);
  EXPECT_EQ(s.name->text, "The cat") << "texts stay as they were";
  EXPECT_TRUE(s.unlock->activeSelf());
  s.Frames(60);
  EXPECT_FALSE(s.carousel->isUnlocking);
  EXPECT_EQ(s.name->text, "The ghost");
  EXPECT_EQ(s.unlockText->text, "Like Facebook");
}

TEST(Carousel, SocialButtonsRaiseTheirEventsAndEqualDistancesPickTheLater) {
  ShopWorld s;
  s.Open();
  int facebook = 0, twitter = 0;
  CharacterShop::unlockByFacebook += [&] { ++facebook; };
  CharacterShop::unlockByTwitter += [&] { ++twitter; };
  s.carousel->ShowCharacterSelected("ghost");
  s.shop->UnlockCharacterButton();
  s.carousel->ShowCharacterSelected("bird");
  s.shop->UnlockCharacterButton();
  EXPECT_EQ(facebook, 1);
  EXPECT_EQ(twitter, 1);
  // Halfway between the cube and the cat: the cat, later in the list, wins.
  s.carousel->dragging = true;
  const Vec3 p = s.carousel->panel->transform().localPosition();
  s.carousel->panel->transform().SetLocalPosition({-50, p.y, p.z});
  s.Frames(1);
  EXPECT_EQ(ScrollRectSnap_CS::selectedCharacterID, 1);
}

TEST(CharacterShop, DuplicateKeysAreRefusedAndPurchasedProductsUnlockTheirCharacter) {
  LogCapture log;
  ShopWorld s({Entry("cube", TypeExchange::Coin), Entry("fox", TypeExchange::Money), Entry("FOX", TypeExchange::Coin),
               Entry("owl", TypeExchange::Money)});
  EXPECT_TRUE(log.Contains("Two characters have the key 'fox'"));
  EXPECT_EQ(s.shop->characterMap.size(), 2u) << "the rest of the catalogue is not mapped";
  int unlocked = 0;
  CharacterShop::unlockComplete += [&] { ++unlocked; };
  s.shop->UnlockPurchasedCharacter("com.studio.character_owl");
  EXPECT_TRUE(Owned("owl"));
  EXPECT_EQ(unlocked, 1);
}
