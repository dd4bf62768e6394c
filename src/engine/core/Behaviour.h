#pragma once
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace voxelle {

class StateWriter;
class StateReader;

class Collider;

// A component with a lifecycle. The scene calls, in this order:
// Awake (created, or first activated) → OnEnable → Start (before the first
// Update) → each frame Update … LateUpdate … OnGUI; OnTriggerEnter from the
// physics step; OnDisable when it or its object is switched off; OnDestroy
// when destroyed. OnApplicationPause/Quit come from the platform.
class Behaviour : public Component {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour& o) : Component(o), enabled_(o.enabled_) {}

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const;

  // Runs the sequence's first step now; nothing runs if the object is inactive.
  SequenceId StartCoroutine(Sequence sequence);
  void StopCoroutine(SequenceId id);
  void StopAllCoroutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnGUI() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  // Turn-state snapshots (a level solver's search, a level restored): the
  // runtime values that decide what happens next, written and read back in
  // the same order. Settings copied by Clone are not written.
  virtual void WriteState(StateWriter&) const {}
  virtual void ReadState(StateReader&) {}

 private:
  friend class Scene;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableDelivered_ = false;  // OnEnable ran and OnDisable has not yet
};

}  // namespace voxelle
