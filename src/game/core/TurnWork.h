#pragma once
#include "engine/core/Object.h"
#include "game/core/Swarm.h"

namespace voxelle {

// One piece of running turn work (a platform's glide), counted by the swarm
// for as long as it lives. Kept in the glide's sequence, so a glide stopped
// halfway (a replay, a new move, a revive) gives its count back like one
// that arrives: the input lock never outlives the work, and the count never
// drops below what is really running.
class TurnWork {
 public:
  TurnWork() : swarm_(Swarm::Instance()) {
    if (Swarm* s = swarm_.get()) s->RegisterThread();
  }
  ~TurnWork() {
    if (Swarm* s = swarm_.get()) s->DestroyThread();
  }
  TurnWork(const TurnWork&) = delete;
  TurnWork& operator=(const TurnWork&) = delete;

 private:
  Ref<Swarm> swarm_;
};

}  // namespace voxelle
