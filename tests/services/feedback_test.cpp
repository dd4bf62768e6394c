#include <gtest/gtest.h>

#include <mutex>

#include "HttpsForwarder.h"
#include "TestHttpServer.h"
#include "TinyWorld.h"
#include "engine/analytics/MemoryAnalytics.h"
#include "engine/core/Log.h"
#include "engine/device/DeviceInfo.h"
#include "engine/web/CurlWebClient.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/InputField.h"
#include "game/services/MailFeedback.h"

using namespace voxelle;
using voxelle::testing::TestHttpServer;
using voxelle::testing::HttpsForwarder;
using voxelle::testing::TinyWorld;

namespace {

constexpr const char* kEndpoint = "https://feedback.test";

std::shared_ptr<Template> OneBlock() { return voxelle::testing::FixtureLevel("game/levels/one-block.json"); }

struct FeedbackWorld {
  TestHttpServer server;
  std::mutex mutex;
  std::vector<std::pair<std::string, std::string>> posted;  // the form's fields, in order
  HttpsForwarder web{kEndpoint, server.Url("")};
  MemoryAnalytics events;
  TinyWorld w{{OneBlock()}};
  MailFeedback* mail = nullptr;
  InputField* field = nullptr;
  Button* send = nullptr;
  Button* coins = nullptr;
  SceneObject* bonus = nullptr;

  FeedbackWorld() {
    server.server().Post("/feedback", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> lock(mutex);
      for (const auto& [k, v] : ParseForm(req.body)) posted.emplace_back(k, v);
      res.set_content("ok", "text/plain");
    });
    server.server().Post("/broken", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    w.app.runtime().platform().web = &web;
    w.app.runtime().platform().analytics = &events;
    w.app.runtime().AddStage(&web);
    DeviceInfo::SetAppVersion("1.2.3");
    Scene& s = w.app.scene();
    field = s.CreateObject("Message")->AddComponent<InputField>();
    send = s.CreateObject("Send")->AddComponent<Button>();
    coins = s.CreateObject("CoinFree")->AddComponent<Button>();
    bonus = s.CreateObject("Bonus");
    SceneObject* panel = s.CreateObject("Feedback");
    panel->SetActive(false);
    mail = panel->AddComponent<MailFeedback>();
    mail->message = field;
    mail->sendButton = send;
    mail->coinFree = coins;
    mail->bonus = bonus;
    mail->BASE_URL = std::string(kEndpoint) + "/feedback";
    panel->SetActive(true);
    w.app.Step();
  }
  ~FeedbackWorld() {
    w.app.runtime().RemoveStage(&web);
  }
  // Sends and waits for the answer, frame by frame.
  void SendAndWait(const std::string& text) {
    field->SetText(text);
    mail->Send();
    // Every outcome replaces the field's text: the prompt, the thanks or an error.
    for (int i = 0; i < 100 && field->text() == text; ++i) {
      web.WaitForCompletions(std::chrono::milliseconds(100));
      w.app.Step();
    }
    w.app.RunSeconds(1.f);  // the coin counter
  }
  static std::vector<std::pair<std::string, std::string>> ParseForm(const std::string& body) {
    std::vector<std::pair<std::string, std::string>> out;
    size_t start = 0;
    while (start <= body.size()) {
      const size_t amp = body.find('&', start);
      const std::string pair = body.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
      const size_t eq = pair.find('=');
      out.emplace_back(httplib::detail::decode_url(pair.substr(0, eq), true),
                       httplib::detail::decode_url(eq == std::string::npos ? "" : pair.substr(eq + 1), true));
      if (amp == std::string::npos) break;
      start = amp + 1;
    }
    return out;
  }
};

}  // namespace

TEST(MailFeedback, NineteenCharactersAreRefusedTwentyArePostedWithTheFourFieldsInOrder) {
  FeedbackWorld f;
  EXPECT_TRUE(f.send->interactable);  // the internet is reachable
  ASSERT_FALSE(f.events.events.empty());
  EXPECT_EQ(f.events.events[0].name, "Open Mail Feedback");
  const int before = DataManager::instance->GetCoin();

  f.SendAndWait("1234567890123456789");  // 19
  EXPECT_EQ(f.field->text(), "Please enter more than 20 characters!");
  {
    std::lock_guard<std::mutex> lock(f.mutex);
    EXPECT_TRUE(f.posted.empty());
  }

  const std::string twenty = "Lovely cubes, thanks";  // 20
  f.SendAndWait(twenty);
  {
    std::lock_guard<std::mutex> lock(f.mutex);
    ASSERT_EQ(f.posted.size(), 4u);
    EXPECT_EQ(f.posted[0], std::make_pair(std::string("entry.1480679793"), DeviceInfo::DeviceModel()));
    EXPECT_EQ(f.posted[1], std::make_pair(std::string("entry.798276066"), twenty));
    EXPECT_EQ(f.posted[2], std::make_pair(std::string("entry.162420544"), DeviceInfo::OperatingSystem()));
    EXPECT_EQ(f.posted[3], std::make_pair(std::string("entry.506032035"), std::string("1.2.3")));
  }
  EXPECT_EQ(f.field->text(), "Thank you very much! ^^");
  EXPECT_EQ(DataManager::instance->GetCoin(), before + 25);
  EXPECT_EQ(f.w.app.runtime().prefs().GetInt("sendmail"), 1);
  EXPECT_FALSE(f.bonus->activeSelf());
  EXPECT_FALSE(f.send->interactable);
  EXPECT_FALSE(f.coins->interactable);
  EXPECT_EQ(f.events.events.back().name, "ACTION");
}

TEST(MailFeedback, AFailedPostShowsTheErrorAndChangesNothing) {
  FeedbackWorld f;
  const int before = DataManager::instance->GetCoin();
  f.mail->BASE_URL = std::string(kEndpoint) + "/broken";
  f.SendAndWait("A message long enough to send");
  EXPECT_EQ(f.field->text(), "HTTP error 500");
  EXPECT_EQ(DataManager::instance->GetCoin(), before);
  EXPECT_EQ(f.w.app.runtime().prefs().GetInt("sendmail"), 0);
  EXPECT_TRUE(f.bonus->activeSelf());
}

TEST(MailFeedback, APlainHttpEndpointIsRefusedWithALogLine) {
  FeedbackWorld f;
  LogCapture log;
  f.mail->BASE_URL = f.server.Url("/feedback");  // http://127.0.0.1:…
  f.SendAndWait("A message long enough to send");
  {
    std::lock_guard<std::mutex> lock(f.mutex);
    EXPECT_TRUE(f.posted.empty());
  }
  bool logged = false;
  for (const auto& line : log.lines()) logged |= line.text.find("not an https address") != std::string::npos;
  EXPECT_TRUE(logged);
  EXPECT_EQ(f.w.app.runtime().prefs().GetInt("sendmail"), 0);
}
