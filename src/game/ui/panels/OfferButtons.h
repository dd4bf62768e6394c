#pragma once

namespace voxelle {

class MailFeedback;
class SceneObject;
class UIManager;

// Buttons the builder adds to screens it already made: the free-coins video
// offer on the about panel, the restore button of the pack offers (Apple
// platforms only, where the store can restore), and the in-game step counter.
class OfferButtons {
 public:
  static void BuildFreeCoins(SceneObject& aboutCard, MailFeedback* feedback);
  static void BuildRestore(SceneObject& offerCard);
  static void BuildStepCounter(SceneObject& inGame);
  // Everything above, on the screens `ui` holds.
  static void BuildAll(UIManager& ui, MailFeedback* feedback);
};

}  // namespace voxelle
