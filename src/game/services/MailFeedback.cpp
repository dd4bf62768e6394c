#include "game/services/MailFeedback.h"

#include "engine/core/Api.h"
#include "engine/core/Log.h"
#include "engine/device/DeviceInfo.h"
#include "engine/web/WebClient.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Utf8.h"
#include "game/services/Analytic.h"
#include "game/services/CoinReward.h"
#include "game/services/ServiceSettings.h"

namespace voxelle {

void MailFeedback::OnEnable() {
  if (GamePrefs().GetInt(SEND_MAIL_KEY) == 0 && sendButton) {
    WebClient* web = Services().web;
    sendButton->interactable = web != nullptr && web->InternetReachable();
  }
  Analytic::Send(Analytic::OPEN_MAIL_FEEDBACK);
}

void MailFeedback::Send() {
  if (message == nullptr) return;
  // Characters, not bytes: an accented message counts as the player sees it.
  if (Utf8::Decode(message->text()).size() < size_t(MIN_CHARACTERS)) {
    Log::Info("[MailFeedback] not sent: the message is too short");
    message->SetText(TOO_SHORT);
    return;
  }
  messageText = message->text();
  deviceName = DeviceInfo::DeviceModel();
  osVersion = DeviceInfo::OperatingSystem();
  gameVersion = DeviceInfo::AppVersion();
  StartCoroutine(Post());
}

Sequence MailFeedback::Post() {
  if (!ServiceSettings::IsHttps(BASE_URL)) {
    Log::Error("[MailFeedback] refused to post: the feedback endpoint is not an https address");
    if (message) message->SetText(NOT_SECURE);
    co_return;
  }
  WebClient* web = Services().web;
  if (web == nullptr) co_return;
  std::vector<FormField> form = {{FIELD_DEVICE, deviceName},
                                 {FIELD_MESSAGE, messageText},
                                 {FIELD_OS, osVersion},
                                 {FIELD_VERSION, gameVersion}};
  WebRequest request = web->PostForm(BASE_URL, std::move(form));
  const WebResponse response = co_await request;
  if (response.ok) {
    GrantCoins(SendMailCoin);
    GamePrefs().SetInt(SEND_MAIL_KEY, 1);
    ReLoad();
    if (message) message->SetText(THANKS);
    if (Analytic::instance) Analytic::instance->FeedbackLog("Send");
  } else {
    Log::Warning("[MailFeedback] not sent: " + response.error);
    if (message) message->SetText(response.error);
  }
}

void MailFeedback::ReLoad() {
  if (bonus == nullptr) {
    Log::Warning("[MailFeedback] null bonus");
    return;
  }
  if (GamePrefs().GetInt(SEND_MAIL_KEY) == 0) {
    bonus->SetActive(true);
    return;
  }
  bonus->SetActive(false);
  if (sendButton) sendButton->interactable = false;
  if (coinFree) coinFree->interactable = false;
}

}  // namespace voxelle
