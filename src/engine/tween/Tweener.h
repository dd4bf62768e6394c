#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vec3.h"
#include "engine/tween/Ease.h"

namespace voxelle {

// The scene's tween service: moves objects by an offset over time with an
// easing curve and a loop mode. It lives on a hidden object that survives
// scene changes and is created on first use; the runtime's table of
// services holds it (runtime.platform().tweener). A tween moves its object in the
// object's own axes, from where the object stood when the tween began; it
// waits while its object is inactive and ends when the object is destroyed.
class Tweener : public Behaviour {
  VOXELLE_COMPONENT(Tweener)
 public:
  // The current scene's service, created if there is none yet.
  static Tweener& Current();
  // The current scene's service, or null.
  static Tweener* Find();

  using Id = unsigned long long;

  // `seconds` is one run from the start to the end (a ping-pong takes that
  // long each way). A run of no length lands on the end at once and stops.
  Id MoveBy(SceneObject& object, Vec3 offset, float seconds, Ease ease = Ease::InOutQuad,
            LoopType loop = LoopType::Once);
  // Named curve and loop, as designers write them ("easeInOutQuad",
  // "pingPong"); unknown names fall back to linear and once.
  Id MoveBy(SceneObject& object, Vec3 offset, float seconds, std::string_view easeType, std::string_view loopType);

  // Stopped tweens leave their objects where they stand.
  void Stop(Id id);
  void StopAll();
  void StopAllOf(const SceneObject& object);

  std::size_t Count() const { return tweens_.size(); }
  bool IsTweening(const SceneObject& object) const;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  struct Tween {
    Id id;
    Ref<SceneObject> target;
    Vec3 start;   // local position when the tween began
    Vec3 offset;  // in the object's own axes
    float seconds;
    Ease ease;
    LoopType loop;
    float elapsed = 0;
  };
  // Share of the way at `elapsed`, and whether the tween is over.
  static float Progress(const Tween& t, bool& finished);
  static void Apply(const Tween& t, float share);

  std::vector<Tween> tweens_;
  Id nextId_ = 1;
};

}  // namespace voxelle
