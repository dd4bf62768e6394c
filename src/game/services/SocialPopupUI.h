#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/services/SocialPopupType.h"

namespace voxelle {

class Button;
class Text;
class SceneObject;

// A yes/no popup: rate the game after some wins, or visit the studio's
// social pages to unlock the character the carousel shows. The popup is the
// object's first child, whose children are "Text", "Yes" and "No"; the
// object itself stays active so the delayed prompt can run.
class SocialPopupUI : public Behaviour {
  VOXELLE_COMPONENT(SocialPopupUI)

  static SocialPopupUI* Instance;
  static constexpr const char* RATE_US = "Would you like\n to rate us ?";
  static constexpr const char* LIKE_US = "Wanna visit \nour Facebook ?";
  static constexpr const char* FOLLOW_US = "Follow us \non Twitter ?";

  int PopupRate = 10;
  std::vector<std::string> _levels{"W2L1", "W2L2", "W2L4", "W2L6", "W2L9", "W3L1", "W3L2", "W3L4", "W3L7", "W3L9"};
  bool IsShownRateUs = false, IsShownLikeUs = false, IsShownFollowUs = false;

  void Start() override;
  void OnDestroy() override;

  void ShowPopupFor(SocialPopupType type);
  void ScriptedPopup();
  // The rule of the rate prompt for a level name; ScriptedPopup asks it for the loading level.
  void ScriptedPopupFor(const std::string& levelName);
  void OpenLink();
  void Hide();

  SocialPopupType current() const { return _currentSocialShowing; }
  bool shown() const;
  Text* text() const { return _text; }

 private:
  SceneObject* _Popup() const;
  Sequence _DelayedPopup();
  void _OnWin(const std::vector<std::string>&) { StartCoroutine(_DelayedPopup()); }
  void _OnLike() { ShowPopupFor(SocialPopupType::LikeUs); }
  void _OnFollow() { ShowPopupFor(SocialPopupType::FollowUs); }
  void _UnlockShownCharacter();

  SocialPopupType _currentSocialShowing = SocialPopupType::NotSetYet;
  Text* _text = nullptr;
  Button* _yes = nullptr;
  Button* _no = nullptr;
};

}  // namespace voxelle
