#include <gtest/gtest.h>

#include "engine/app/HeadlessApp.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "game/services/SocialPopupUI.h"

using namespace voxelle;

namespace {

struct PopupScene {
  HeadlessApp app;
  SocialPopupUI* popup = nullptr;
  Button* yes = nullptr;
  Button* no = nullptr;
  PopupScene() {
    SceneObject* root = app.scene().CreateObject("SocialPopup");
    SceneObject* panel = root->CreateChild("Panel");
    panel->CreateChild("Text")->AddComponent<Text>();
    yes = panel->CreateChild("Yes")->AddComponent<Button>();
    no = panel->CreateChild("No")->AddComponent<Button>();
    popup = root->AddComponent<SocialPopupUI>();
    app.Step();
  }
};

}  // namespace

TEST(SocialPopupUI, TheRatePromptComesOnlyForListedLevelsAboutOnceInTenWins) {
  PopupScene s;
  EXPECT_FALSE(s.popup->shown());
  for (int i = 0; i < 500; ++i) s.popup->ScriptedPopupFor("W1L1");
  EXPECT_FALSE(s.popup->shown());
  int shown = 0;
  const int wins = 4000;
  for (int i = 0; i < wins; ++i) {
    s.popup->ScriptedPopupFor("W3L7");
    if (s.popup->shown()) {
      ++shown;
      EXPECT_EQ(s.popup->current(), SocialPopupType::RateUs);
      EXPECT_EQ(s.popup->text()->text, "Would you like\n to rate us ?");
      s.popup->Hide();
    }
  }
  EXPECT_NEAR(double(shown) / wins, 0.1, 0.02);
}

TEST(SocialPopupUI, QuestionsAndAnswers) {
  PopupScene s;
  struct Row {
    SocialPopupType type;
    const char* text;
    bool SocialPopupUI::*accepted;
  };
  const Row rows[] = {{SocialPopupType::LikeUs, "Wanna visit \nour Facebook ?", &SocialPopupUI::IsShownLikeUs},
                      {SocialPopupType::FollowUs, "Follow us \non Twitter ?", &SocialPopupUI::IsShownFollowUs},
                      {SocialPopupType::RateUs, "Would you like\n to rate us ?", &SocialPopupUI::IsShownRateUs}};
  for (const Row& r : rows) {
    s.popup->ShowPopupFor(r.type);
    EXPECT_EQ(s.popup->text()->text, r.text);
    s.no->onClick();  // "No" only hides
    EXPECT_FALSE(s.popup->shown());
    EXPECT_FALSE(s.popup->*r.accepted);
    s.popup->ShowPopupFor(r.type);
    s.yes->onClick();
    EXPECT_FALSE(s.popup->shown());
    EXPECT_TRUE(s.popup->*r.accepted);
  }
}
