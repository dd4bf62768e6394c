#include "game/devtools/DemoMotion.h"

#include <cmath>

#include "engine/core/Api.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"

namespace voxelle {

void DemoMotion::Update() {
  clock_ += DeltaTime();
  Transform& t = transform();
  if (travelSeconds > 0) {
    const float s = Mathf::SmoothStep(0.f, 1.f, Mathf::PingPong(clock_ / travelSeconds, 1.f));
    t.SetPosition(Mathf::Lerp(from, to, s));
  }
  if (bobHeight > 0) t.SetPosition(from + Vec3::Up() * (bobHeight * std::sin(clock_ * 2.5f)));
  if (spinDegreesPerSecond != 0) t.Rotate({0, spinDegreesPerSecond * DeltaTime(), 0}, Space::World);
}

}  // namespace voxelle
