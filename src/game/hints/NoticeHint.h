#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vec3.h"
#include "game/core/GameManager.h"

namespace voxelle {

class UiImage;

// An interface image that draws the player's eye to the hint button: once,
// in one chosen level, or now and then after repeated losses. It bobs while
// shown and glitches the screen colours briefly as it comes and goes.
class NoticeHint : public Behaviour {
  VOXELLE_COMPONENT(NoticeHint)
 public:
  enum class ShowMode : int { ShowByReplay = 0, ShowOnce = 1, None = 2 };

  NoticeHint() = default;
  NoticeHint(const NoticeHint& o)
      : Behaviour(o),
        showDuration(o.showDuration),
        showMode(o.showMode),
        showOnceAfterDuration(o.showOnceAfterDuration),
        showOnceAtLevel(o.showOnceAtLevel),
        isWaitForCameraControl(o.isWaitForCameraControl),
        replayTimeToNotice(o.replayTimeToNotice) {}

  float showDuration = 6;  // seconds a by-replay notice stays
  ShowMode showMode = ShowMode::None;
  float showOnceAfterDuration = 1;
  std::string showOnceAtLevel;  // as the analytics name it, e.g. "W1L2"
  bool isWaitForCameraControl = false;
  std::vector<int> replayTimeToNotice{3, 6, 9, 15};

  void Hide();
  bool showNow() const { return _showNow; }
  bool isShown() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void _ShowNotice();
  void _OnStartGame(const std::vector<std::string>&);
  void _OnReplay(const std::vector<std::string>&);
  void _SetImage(bool shown);
  void _StopBob();
  void _ListenToCameraToggle(bool listen);
  Sequence _Show();
  Sequence _Hide();

  UiImage* _hint = nullptr;
  bool _showNow = false;
  bool _subscribed = false;
  bool _bobbing = false;
  Vec3 _restPosition;
};

}  // namespace voxelle
