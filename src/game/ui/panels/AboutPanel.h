#pragma once
#include <string>

namespace voxelle {

class MailFeedback;
class SceneObject;

// The about panel with the feedback form: a line about the game, the message
// field, the send button with its coin badge, the social pages and back.
// Built hidden.
struct AboutPanel {
  SceneObject* panel = nullptr;
  MailFeedback* feedback = nullptr;

  // `endpoint`: where the form posts (an https address).
  static AboutPanel Build(SceneObject* root, const std::string& endpoint);
};

}  // namespace voxelle
