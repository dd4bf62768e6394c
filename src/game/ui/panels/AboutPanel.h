#pragma once
#include <string>

#include "engine/math/Vec2.h"

namespace voxelle {

class MailFeedback;
class SceneObject;

// The about panel with the feedback form: a line about the game, the message
// field, the send button with its coin badge, the social pages and back.
// Built hidden.
struct AboutPanel {
  // The card with room for the video offer under the links; without the
  // offer it is this much shorter, so no gap opens above Back.
  static constexpr Vec2 kCardSize{920, 1400};
  static constexpr float kOfferRow = 160;
  SceneObject* panel = nullptr;
  MailFeedback* feedback = nullptr;

  // `endpoint`: where the form posts (an https address).
  static AboutPanel Build(SceneObject* root, const std::string& endpoint);
};

}  // namespace voxelle
