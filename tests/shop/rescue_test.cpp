#include <gtest/gtest.h>

#include "ShopWorld.h"
#include "engine/store/StandInStore.h"
#include "engine/tween/Tweener.h"
#include "engine/view/GlitchEffect.h"
#include "engine/widgets/Button.h"
#include "game/shop/NewCharacter.h"
#include "game/shop/Purchaser.h"
#include "game/shop/ShopPanels.h"
#include "game/shop/StoreSheet.h"
#include "game/shop/UnlockCharacterUI.h"

using namespace voxelle;
using voxelle::testing::ShopWorld;

namespace {

// The rescue panel cloned the way the screen flow clones it, then told the key.
struct Rescue {
  ShopWorld s;
  GlitchEffect* glitch = GlitchEffect::instance();  // the game camera's
  std::shared_ptr<Template> tpl = ShopPanels::BuildRescuePanel(*s.w.camera);
  Ref<SceneObject> panel;
  UnlockCharacterUI* ui = nullptr;

  void Show(const std::string& key) {
    SceneObject* p = Instantiate(tpl->root(), Vec3::Zero(), Quat{});
    panel = p;
    ui = p->GetComponent<UnlockCharacterUI>();
    ui->Unlock(key);
  }
  void Tap() {
    s.w.script.Tap({500, 500});
    s.Frames(2);
  }
};

}  // namespace

TEST(RescuePanel, ShowsTheKeyThenBurstsAfterTheShake) {
  Rescue r;
  r.Show("pumpkin");
  EXPECT_EQ(r.ui->textComponent()->text, "You rescued :\npumpkin");
  ASSERT_NE(r.ui->render, nullptr);
  EXPECT_EQ(r.ui->render->name(), "pumpkin");
  EXPECT_EQ(r.ui->render->transform().localScale(), Vec3(10, 10, 10));
  EXPECT_TRUE(r.glitch->enabled);
  EXPECT_FLOAT_EQ(r.glitch->colorDrift(), 1);
  r.s.Frames(1);
  EXPECT_FALSE(r.ui->text->activeSelf()) << "the text waits for the burst";
  EXPECT_TRUE(r.ui->islock);
  r.s.Frames(125);
  EXPECT_FALSE(r.ui->islock);
  EXPECT_TRUE(r.ui->text->activeSelf());
  EXPECT_TRUE(r.ui->effectComponent()->activeSelf());
  EXPECT_FALSE(r.ui->lockRender()->activeSelf());
  EXPECT_FALSE(r.glitch->enabled);
  EXPECT_NE(r.s.w.app.scene().Find("EffectUnlock"), nullptr);
  EXPECT_EQ(r.s.sounds.Count("unlock"), 1);
}

TEST(RescuePanel, TapsDuringTheShakeAreIgnoredAndTheFirstLaterTapFadesItOut) {
  Rescue r;
  r.Show("nobody");
  EXPECT_EQ(r.ui->render->name(), "cube") << "an unknown key shows the default character";
  EXPECT_EQ(r.ui->textComponent()->text, "You rescued :\nnobody");
  r.s.Frames(30);
  r.Tap();
  r.s.Frames(100);
  ASSERT_TRUE(r.panel) << "the tap during the shake did nothing";
  EXPECT_FALSE(r.ui->islock);
  r.Tap();
  EXPECT_TRUE(r.ui->islock);
  EXPECT_FLOAT_EQ(r.glitch->scanLineJitter(), 1);
  r.Tap();  // ignored
  EXPECT_EQ(r.s.sounds.Count("buttonClick"), 1);
  r.s.Frames(60);
  ASSERT_TRUE(r.panel) << "a second's wait before the fade";
  r.s.Frames(90);
  EXPECT_FALSE(r.panel) << "faded and gone";
  EXPECT_FALSE(r.glitch->enabled);
}

TEST(NewCharacterNotice, BouncesWhilePendingUntilItsButtonIsPressed) {
  ShopWorld s;
  SceneObject* menu = s.w.app.scene().CreateObject("Menu");
  menu->SetActive(false);
  auto* notice = menu->AddComponent<NewCharacter>();
  notice->button = menu->CreateChild("ShopButton")->AddComponent<Button>();
  notice->icon = menu->CreateChild("Icon");
  notice->icon->AddComponent<RectTransform>();
  NewCharacter::ActiveNewCharacterNotice();
  EXPECT_EQ(GamePrefs().GetInt(GameKey::NEW_CHARACTER_KEY), 1);
  menu->SetActive(true);
  s.Frames(10);
  ASSERT_NE(Tweener::Find(), nullptr);
  EXPECT_TRUE(Tweener::Find()->IsTweening(*notice->icon));
  EXPECT_GT(notice->icon->transform().localPosition().y, 0.f);
  SceneObject* other = s.w.app.scene().CreateObject("Guide");
  Tweener::Current().MoveBy(*other, {1, 0, 0}, 1, "linear", "loop");
  notice->button->onClick.Raise();
  EXPECT_EQ(GamePrefs().GetInt(GameKey::NEW_CHARACTER_KEY), 0);
  EXPECT_EQ(Tweener::Find()->Count(), 0u) << "every tween stops, other screens' too";
  menu->SetActive(false);
  menu->SetActive(true);
  s.Frames(2);
  EXPECT_FALSE(Tweener::Find()->IsTweening(*notice->icon));
}

TEST(StoreSheet, ShowsTheProductAndAnswersWithItsButtons) {
  store::StandInStore stand(
      store::StandInStore::LoadCatalogue(std::filesystem::path(VOXELLE_GAME_DATA_DIR) / "store.json"),
      store::StandInStore::Settings{});
  {
    ShopWorld s(ShopWorld::Catalogue(), &stand);
    Purchaser* purchaser = FindObjectOfType<Purchaser>();
    SceneObject* canvas = s.w.app.scene().CreateObject("Canvas");
    StoreSheet* sheet = ShopPanels::BuildStoreSheet(*canvas, stand);
    s.Frames(5);
    EXPECT_FALSE(sheet->sheet->activeSelf());
    DataManager::instance->SetSaveMe(0);
    purchaser->BuySaveMe("consumable_saveme_100");
    EXPECT_TRUE(sheet->sheet->activeSelf());
    EXPECT_EQ(sheet->title->text, "100 Revives");
    EXPECT_EQ(sheet->price->text, "$2.99");
    sheet->Buy();
    EXPECT_FALSE(sheet->sheet->activeSelf());
    s.Frames(2);
    EXPECT_EQ(DataManager::instance->GetSaveMe(), 100);
    purchaser->BuySaveMe("consumable_saveme_25");
    sheet->Cancel();
    s.Frames(2);
    EXPECT_EQ(DataManager::instance->GetSaveMe(), 100);
  }
}
