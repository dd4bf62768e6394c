#pragma once

namespace voxelle {

class SceneObject;
class SocialPopupUI;

// The yes/no prompt: rate the game after some wins, or visit a social page
// to unlock a character. The holder stays active for the delayed prompt;
// its first child is the popup with "Text", "Yes" and "No".
struct SocialPopupPanel {
  SocialPopupUI* social = nullptr;

  static SocialPopupPanel Build(SceneObject* root);
};

}  // namespace voxelle
