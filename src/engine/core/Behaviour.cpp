#include "engine/core/Behaviour.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace voxelle {

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && !gameObject().isTemplate() && gameObject().activeInHierarchy();
}

void Behaviour::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  Scene* scene = gameObject().scene();
  if (scene == nullptr || !gameObject().activeInHierarchy()) return;
  if (value) {
    scene->Activate(this);
  } else if (enableDelivered_) {
    enableDelivered_ = false;
    OnDisable();
  }
}

SequenceId Behaviour::StartCoroutine(Sequence sequence) {
  Scene* scene = gameObject().scene();
  if (scene == nullptr || !gameObject().activeInHierarchy() || IsDestroyRequested()) {
    Log::Warning("[Behaviour] a sequence could not start: '" + name() + "' is inactive");
    return {};
  }
  return scene->sequences().Start(this, std::move(sequence));
}

void Behaviour::StopCoroutine(SequenceId id) {
  if (Scene* scene = gameObject().scene()) scene->sequences().Stop(id);
}

void Behaviour::StopAllCoroutines() {
  if (Scene* scene = gameObject().scene()) scene->sequences().StopAll(this);
}

}  // namespace voxelle
