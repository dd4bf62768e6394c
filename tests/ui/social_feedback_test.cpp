// The social prompt and the feedback form as the game's interface builds them.
#include <gtest/gtest.h>

#include <filesystem>

#include "UiWorld.h"
#include "engine/store/AppPlatform.h"
#include "game/services/ServiceSettings.h"
#include "engine/input/InputEvent.h"
#include "support/FakeWebClient.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/RectTransform.h"
#include "game/services/MailFeedback.h"
#include "game/services/SocialPopupUI.h"
#include "game/shop/CharacterShop.h"

using namespace voxelle;
using voxelle::testing::UiWorld;
namespace fs = std::filesystem;

namespace {

constexpr const char* kEndpoint = "https://feedback.test/form";

Vec2 ScreenCenter(SceneObject& o) {
  const RectGeometry g = RectTransform::Resolve(o);
  return g.toScreen.Apply(g.rect.center());
}

}  // namespace

TEST(SocialPrompt, SocialUnlocksAndTheRateRuleBringTheBuiltPopup) {
  UiWorld u;
  SocialPopupUI* social = u.ui.social;
  ASSERT_NE(social, nullptr);
  ASSERT_EQ(SocialPopupUI::Instance, social) << "the scene's start publishes the prompt";
  SceneObject* popup = u.At("SocialPopup/Popup");
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->activeSelf()) << "hidden until it asks";
  ASSERT_NE(u.ButtonAt("SocialPopup/Popup/Yes"), nullptr);
  ASSERT_NE(u.ButtonAt("SocialPopup/Popup/No"), nullptr);

  struct Case {
    Multicast<>* event;
    const char* text;
  };
  for (const Case& c : {Case{&CharacterShop::unlockByFacebook, SocialPopupUI::LIKE_US},
                        Case{&CharacterShop::unlockByTwitter, SocialPopupUI::FOLLOW_US}}) {
    c.event->Raise();
    ASSERT_TRUE(UiWorld::Shown(popup));
    EXPECT_EQ(social->text()->text, c.text);
    u.ButtonAt("SocialPopup/Popup/No")->onClick.Raise();
    EXPECT_FALSE(UiWorld::Shown(popup)) << "No closes it";
  }

  // The rate prompt: one chance in PopupRate, and only after listed levels.
  social->PopupRate = 2;
  bool shownUnlisted = false, shownListed = false;
  for (int i = 0; i < 200; ++i) {
    social->ScriptedPopupFor("W1L1");
    shownUnlisted |= UiWorld::Shown(popup);
    social->Hide();
  }
  for (int i = 0; i < 200 && !shownListed; ++i) social->ScriptedPopupFor("W2L1");
  shownListed = UiWorld::Shown(popup);
  EXPECT_FALSE(shownUnlisted);
  ASSERT_TRUE(shownListed);
  EXPECT_EQ(social->text()->text, SocialPopupUI::RATE_US);
  u.ButtonAt("SocialPopup/Popup/Yes")->onClick.Raise();
  EXPECT_TRUE(social->IsShownRateUs);
  EXPECT_EQ(u.m().lastOpenedPage, u.m().storePageOther);
  EXPECT_FALSE(UiWorld::Shown(popup));
}

TEST(FeedbackForm, TypedMessageIsPostedThroughTheWebClientAndThanked) {
  InterfaceScene::Options o;
  o.feedbackEndpoint = kEndpoint;
  UiWorld u(o);
  EventSystem events(u.w.app.runtime());
  FakeWebClient web;
  u.w.app.runtime().platform().web = &web;
  u.w.app.runtime().AddStage(&web);
  web.ServeBody(kEndpoint, "ok");
  ASSERT_NE(u.ui.feedback, nullptr);
  SceneObject* bonus = u.At("AboutTable/Card/Send/Bonus");
  ASSERT_NE(bonus, nullptr);

  u.m().About();
  u.Frames(70);  // the fade over, nothing shields the panel
  ASSERT_TRUE(UiWorld::Shown(u.m().aboutTable));
  EXPECT_TRUE(UiWorld::Shown(bonus));
  SceneObject* box = u.At("AboutTable/Card/Message");
  ASSERT_NE(box, nullptr);
  auto* field = box->GetComponent<InputField>();

  // Typed as a player does: a tap focuses the field, then the keyboard's text.
  const auto type = [&](const std::string& text) {
    u.w.script.Tap(ScreenCenter(*box));
    u.Frames(u.w.script.framesLeft());
    ASSERT_TRUE(field->isFocused());
    u.w.script.Events({InputEvent::Text(text)});
    u.Frames(2);
  };
  type("too short");
  EXPECT_EQ(field->text(), "too short");
  u.ButtonAt("AboutTable/Card/Send")->onClick.Raise();
  u.Frames(3);
  EXPECT_EQ(field->text(), MailFeedback::TOO_SHORT);
  EXPECT_TRUE(web.calls().empty()) << "a short message is not posted";

  field->SetText("");
  type("The third world is lovely.");
  u.ButtonAt("AboutTable/Card/Send")->onClick.Raise();
  u.Frames(10);
  ASSERT_EQ(web.calls().size(), 1u);
  EXPECT_EQ(web.calls()[0].method, "POST");
  EXPECT_EQ(web.calls()[0].url, kEndpoint);
  EXPECT_NE(web.calls()[0].body.find("entry.798276066=The+third+world+is+lovely."), std::string::npos)
      << web.calls()[0].body;
  EXPECT_EQ(field->text(), MailFeedback::THANKS);
  EXPECT_FALSE(UiWorld::Shown(bonus)) << "the bonus is paid once";
  EXPECT_FALSE(u.ButtonAt("AboutTable/Card/Send")->interactable);

  // The social pages stay on the panel.
  u.ButtonAt("AboutTable/Card/Facebook")->onClick.Raise();
  EXPECT_EQ(u.m().lastOpenedPage, u.m().facebookPage);
  u.w.app.runtime().platform().web = nullptr;  // it goes before the runtime
}

TEST(FeedbackForm, OpeningIsReportedOnlyWhenTheAboutPanelOpens) {
  UiWorld u;
  const auto opened = [&] {
    int n = 0;
    for (const auto& e : u.services.analytics.events) n += e.name == "Open Mail Feedback";
    return n;
  };
  u.Frames(30);
  EXPECT_EQ(opened(), 0) << "building the interface opens nothing";
  u.m().About();
  u.Frames(70);
  ASSERT_TRUE(UiWorld::Shown(u.m().aboutTable));
  EXPECT_EQ(opened(), 1);
  u.m().BackAbout();
  u.Frames(70);
  u.m().About();
  u.Frames(70);
  EXPECT_EQ(opened(), 2) << "every opening counts";
}

TEST(Links, TheSocialAndStorePagesComeFromTheSettingsAndTheStoreFollowsThePlatform) {
  InterfaceScene::Options o;
  ServiceSettings links;
  links.facebookPage = "https://social.test/fb";
  links.twitterPage = "https://social.test/tw";
  links.storeAndroid = "https://store.test/android";
  links.storeApple = "https://store.test/apple";
  links.storeDesktop = "https://store.test/desktop";
  o.links = links;
  struct Case {
    RuntimePlatform platform;
    const char* store;
  };
  for (const Case& c : {Case{RuntimePlatform::Android, "https://store.test/android"},
                        Case{RuntimePlatform::IPhonePlayer, "https://store.test/apple"},
                        Case{RuntimePlatform::OSXPlayer, "https://store.test/apple"},
                        Case{RuntimePlatform::LinuxPlayer, "https://store.test/desktop"}}) {
    SCOPED_TRACE(c.store);
    UiWorld u(o);
    u.w.app.runtime().platform().runningPlatform = c.platform;
    u.m().LinkStore();
    EXPECT_EQ(u.m().lastOpenedPage, c.store);
    u.ButtonAt("AboutTable/Card/Facebook")->onClick.Raise();
    EXPECT_EQ(u.m().lastOpenedPage, "https://social.test/fb");
    u.ButtonAt("AboutTable/Card/Twitter")->onClick.Raise();
    EXPECT_EQ(u.m().lastOpenedPage, "https://social.test/tw");
  }
  UiWorld shipped;  // without its own: the game's settings file
  const ServiceSettings file = ServiceSettings::Load(fs::path(VOXELLE_GAME_DATA_DIR) / "settings.json");
  ASSERT_FALSE(file.facebookPage.empty());
  EXPECT_EQ(shipped.m().facebookPage, file.facebookPage);
  EXPECT_EQ(shipped.m().storePageOther, file.storeDesktop);
}
