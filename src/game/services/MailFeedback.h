#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace voxelle {

class Button;
class InputField;
class SceneObject;

// The feedback panel: posts the player's message with the device's model,
// operating system and the game's version to a web form, and thanks the
// player with coins once.
class MailFeedback : public Behaviour {
  VOXELLE_COMPONENT(MailFeedback)

  static constexpr const char* SEND_MAIL_KEY = "sendmail";
  static constexpr int SendMailCoin = 25;
  static constexpr int MIN_CHARACTERS = 20;
  static constexpr const char* TOO_SHORT = "Please enter more than 20 characters!";
  static constexpr const char* THANKS = "Thank you very much! ^^";
  static constexpr const char* NOT_SECURE = "The feedback address is not secure.";
  // The form's field keys, posted in this order.
  static constexpr const char* FIELD_DEVICE = "entry.1480679793";
  static constexpr const char* FIELD_MESSAGE = "entry.798276066";
  static constexpr const char* FIELD_OS = "entry.162420544";
  static constexpr const char* FIELD_VERSION = "entry.506032035";

  SceneObject* bonus = nullptr;
  Button* sendButton = nullptr;
  Button* coinFree = nullptr;
  InputField* message = nullptr;
  std::string deviceName, messageText, osVersion, gameVersion;
  std::string BASE_URL;  // must be an https address

  void OnEnable() override;
  void Send();
  void ReLoad();

 private:
  Sequence Post();
};

}  // namespace voxelle
