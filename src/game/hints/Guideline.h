#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Multicast.h"
#include "engine/core/Object.h"
#include "engine/math/Rgba.h"

namespace voxelle {

class Graphic;
class ITrigger;
class SpriteRenderer;
class Weather;

// An animated guide that shows one gesture: a sprite in a level, or a
// tutorial overlay of the interface (its images and texts fade together).
// The weather is off while it is shown; once the player makes the gesture
// the weather may come back, the guide fades out and goes away.
class Guideline : public Behaviour {
  VOXELLE_COMPONENT(Guideline)
 public:
  enum class OffWhen : int { Swipe = 0, Rotate = 1, Pan = 2, Pinch = 3, Trigger = 4, None = 5 };

  Guideline() = default;
  Guideline(const Guideline& o)
      : Behaviour(o), trigger(o.trigger), Mode(o.Mode), fadeDuration(o.fadeDuration) {}

  Ref<ITrigger> trigger;  // the switch watched in Trigger mode
  Notifier AccomplishedNotifier;  // raised once, when the gesture is made
  OffWhen Mode = OffWhen::None;
  float fadeDuration = 1.5f;
  float startTime = 0;

  bool isFading() const { return _isFadingNow; }

  // The watched gesture was made.
  void AccomplishedTask();

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  void _Register(Notifier::Handler n);
  void Fade();
  template <typename T>
  static T* _Get();
  Sequence _Dispose();

  struct Faded {
    Ref<Graphic> graphic;
    float alpha;  // its own alpha before the fade
  };

  Weather* _weather = nullptr;
  SpriteRenderer* _sprite = nullptr;
  std::vector<Faded> _graphics;  // an overlay's pictures and texts
  bool _isFadingNow = false;
  float _minimum = 0;
  float _maximum = 1;
  float _deltaTime = 0;
};

}  // namespace voxelle
