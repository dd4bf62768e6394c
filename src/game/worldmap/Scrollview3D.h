#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vec3.h"

namespace voxelle {

class Camera;
class SceneObject;

// Scrolls the level strip with one finger, keeps it within its range, tells
// a tap from a drag, and on opening brings the level in progress to the
// strip's origin with its button flashing.
class Scrollview3D : public Behaviour {
  VOXELLE_COMPONENT(Scrollview3D)
 public:
  static constexpr float kFirstMargin = -100.f;  // the strip rests with (x − first button x) at most this
  static constexpr float kLastMargin = -800.f;   // and with (x + last button x) at least this
  static constexpr float kReturnStep = 100.f;    // units per frame back into range
  static constexpr float kTapSlop = 0.2f;        // world units the centre button may move in a tap

  Ref<SceneObject> panel;              // the strip that moves; the buttons are under it
  std::vector<Ref<SceneObject>> bttn;  // the buttons, in strip order
  Ref<SceneObject> center;             // the centre marker
  Ref<Camera> rayCamera;               // taps are cast through it; the main camera when absent
  float itemDistance = 0;
  float speed = 1.f;  // drag gain
  // False when the map camera takes the finger (CameraUI): the strip then
  // only places itself on opening, and takes no drags or taps.
  bool dragStrip = true;

  std::vector<float> distance, distReposition;
  bool dragging = false;
  std::int32_t bttnDistance = 0;
  std::int32_t bttnLength = 0;
  std::int32_t characterID = 0;  // the button nearest the centre; the later one on a tie
  std::int32_t idCharacterPass = 0;
  bool notClick = false;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;
  void Update() override;

  void SetPosition();

 private:
  void _KeepInRange();
  void _TouchMoveMobile(float moveSpeed);
  void _ButtonClick();
  Vec3 _StripPosition() const;
  void _SetStripPosition(Vec3 p);

  Vec3 _firstTouch;
  Vec3 current_position;
  Vec3 cv;
  Vec3 posCheck;
};

}  // namespace voxelle
