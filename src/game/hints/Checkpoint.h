#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Multicast.h"
#include "engine/core/SceneObject.h"
#include "game/core/GameKey.h"

namespace voxelle {

class ObjectRotation;
class MeshRenderer;
class SpriteRenderer;

// A marker laid along a level's planned path. Invisible until a hint reveals
// it: then a spinning pointer (second child) over a ground marker (first
// child) fades in. Entering it tells the hint system how far the player got.
class Checkpoint : public Behaviour {
  VOXELLE_COMPONENT(Checkpoint)
 public:
  Checkpoint() = default;
  // A clone finds its own children again when its scene starts.
  Checkpoint(const Checkpoint& o) : Behaviour(o), orderID(o.orderID) {}

  using SendID = Multicast<int>::Handler;

  int orderID = -1;  // number in the hint order, given by the hint system
  SendID PlayerReached;
  static constexpr const char* PLAYER_TAG = "Player";
  static constexpr float FadeDuration = 3.f;

  bool IsShown() const { return _isShown; }
  bool IsPassed() const { return _isPassed; }

  void Show();
  void Reset();

  void Awake() override { gameObject().SetTag(GameKey::CHECKPOINT_TAG); }
  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnDestroy() override;

  // Alpha of the pointer, 0..255 (the marker follows it).
  float alpha() const;

 private:
  Sequence _FadeIn();
  Sequence _FadeOut();
  Sequence _HideAfter(float time);
  void _SetColor(float r, float g, float b, float a);
  void _SetRenderers(bool on);
  void _FindParts();

  bool _isPassed = false;
  bool _isShown = false;
  ObjectRotation* _rotator = nullptr;
  MeshRenderer* _guidePointer = nullptr;
  SpriteRenderer* _guidePointerGround = nullptr;
};

}  // namespace voxelle
