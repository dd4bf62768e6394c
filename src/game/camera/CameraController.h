#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Multicast.h"
#include "engine/core/Object.h"
#include "engine/math/Vec3.h"
#include "engine/physics/RayHit.h"
#include "game/core/GameKey.h"

namespace voxelle {

class Button;
class SceneObject;
class Texture2D;


// Decides where the in-game camera rig is and how wide the camera sees:
// follows the player after each turn, zooms back out to the level view on a
// level shake, owns the camera lock (the eye button), and plays short glitch
// bursts on replay, revive and shakes.
class CameraController : public Behaviour {
  VOXELLE_COMPONENT(CameraController)
 public:
  using SendFloat = void (*)(float);

  static CameraController* Instance;
  static constexpr const char* kLockKey = GameKey::CAMERA_IS_LOCKED;

  Ref<SceneObject> target;  // the followed object (the player cube)
  float speed = 1.f;        // follow smoothing factor
  bool canFollow = false;
  Vec3 velocity;
  std::shared_ptr<Texture2D> ActiveCameraButton;    // shown while unlocked
  std::shared_ptr<Texture2D> DeactiveCameraButton;  // shown while locked
  Ref<Button> EyeButton;                            // may be absent
  Notifier ToggleCameraNotifier;

  const float _FOCUS_PLAYER_FOV = 35.f;
  const float _FOCUS_PLAYER_ZOOM_SPEED = 150.f;
  const float _FOCUS_LEVEL_ZOOM_SPEED = 5.f;
  const float _ON_RESET_FOV_FACTOR = 0.98f;
  const float _ON_RESET_FOV_MARGIN_FACTOR = 0.04f;
  const float _SCANLINEJITTER_MIN = 0.25f;
  const float _SCANLINEJITTER_MAX = 0.5f;
  const float _COLORDRIFT_MIN = 0.25f;
  const float _COLORDRIFT_MAX = 0.5f;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;

  void ToggleEye();
  void ResetFOV();
  void VerticalJump(float intense, bool disableNow);
  void HorizontalShake(float intense, bool disableNow);
  void ColorDrift(bool disableNow);
  void ScanLineJitter(bool disableNow);

  bool isLockedCamera() const { return _isLockedCamera; }
  float cachedFOV() const { return _cachedFOV; }
  bool isFocusOnLevel() const { return _isFocusOnLevel; }

 private:
  void _LoadToggleSetting();
  void _SetCameraUI(bool isLocked);
  void _Reset();
  void _CacheFOV();
  void _RegisterEvent();
  void _UnregisterEvent();
  void FollowTarget(Vec3 _target, float acceleratedFactor);
  void ZoomOnPlayer();
  void ZoomOutLevel();
  void ZoomBy(float fov, float zoomSpeed, float minFov);
  static void _ApplyEffect(SendFloat function, float intense, bool disableNow);
  Sequence _ReplayEffect(float intense, float duration);

  void _OnStart(const std::vector<std::string>&) { _Reset(); }
  void _OnReplay(const std::vector<std::string>&);
  void _OnSaveMe(const std::vector<std::string>&);
  void _OnShark();
  void _OnAfterShark();
  void _OnTurnBegin(RayHit);
  void _OnTurnEnd(RayHit);

  bool _isLockedCamera = false;
  bool _isFocusOnLevel = false;
  float _cachedFOV = 65.f;
  float cv = 0;
  bool _registered = false;
};

}  // namespace voxelle
