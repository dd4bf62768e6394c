#include "game/level/EffectTemplates.h"

#include <memory>

#include "engine/core/Template.h"
#include "engine/math/Quat.h"
#include "engine/view/ParticlePresets.h"
#include "engine/view/ParticleSystem.h"
#include "game/level/EffectManager.h"
#include "game/level/ObjectMove.h"

namespace voxelle {

namespace {

// A one-shot burst: the preset's particles, gone with their object after a
// while. The game's camera stands far back, so the bursts are drawn larger
// and fuller than the presets' close-up size.
template <typename Preset>
std::shared_ptr<Template> Burst(const char* name, Preset preset) {
  auto tpl = std::make_shared<Template>(name);
  ParticleSystem* ps = tpl->root().AddComponent<ParticleSystem>();
  preset(*ps);
  ps->sizeMin *= 2.f, ps->sizeMax *= 2.f;
  ps->burstCount = ps->burstCount * 3 / 2;
  tpl->root().AddComponent<DestroyWithTime>()->time = EffectTemplates::kBurstLifetime;
  return tpl;
}

// The exit's marker hangs 3 units above the exit; its glow streams down onto
// the block, so the marker shows the place from afar and the block itself.
std::shared_ptr<Template> ExitMarker() {
  auto tpl = std::make_shared<Template>("PointEndEffect");
  SceneObject* stream = tpl->root().CreateChild("Stream");
  stream->transform().SetLocalRotation(Quat::Euler(180.f, 0.f, 0.f));
  ParticleSystem* ps = stream->AddComponent<ParticleSystem>();
  ParticlePresets::ExitMarker(*ps);
  ps->lifetimeMin = 1.6f, ps->lifetimeMax = 2.f;
  ps->speedMin = 1.3f, ps->speedMax = 1.6f;  // reaches the block's top in its lifetime
  return tpl;
}

}  // namespace

void EffectTemplates::Register(EffectManager& fx) {
  fx.dieEffect = Burst("DieEffect", [](ParticleSystem& ps) { ParticlePresets::DeathBurst(ps, Rgba::FromHex(0xF25C54)); });
  fx.dieByBullet = Burst("DieByBullet", [](ParticleSystem& ps) {
    ParticlePresets::DeathBurst(ps, Rgba::FromHex(0xFFB347));
    ps.speedMin = 4.f, ps.speedMax = 7.f;  // a hit: harder and quicker than a touch
    ps.lifetimeMax = 0.6f;
  });
  fx.dieByWater = Burst("DieByWater", ParticlePresets::WaterSplash);
  fx.fallGround = Burst("FallGround", ParticlePresets::LandingDust);
  fx.effectUnlock = Burst("EffectUnlock", ParticlePresets::UnlockBurst);
  fx.coinPop = Burst("CoinPop", [](ParticleSystem& ps) {
    ParticlePresets::UnlockBurst(ps);
    ps.burstCount = 16;
    ps.lifetimeMin = 0.3f, ps.lifetimeMax = 0.5f;
    ps.speedMin = 2.f, ps.speedMax = 3.5f;
    ps.sizeMin = 0.08f, ps.sizeMax = 0.14f;
    ps.startColor = Rgba::FromHex(0xFFE680, 1.f);
    ps.endColor = Rgba::FromHex(0xFFC928, 0.f);
  });
  fx.switchPress = Burst("SwitchPress", [](ParticleSystem& ps) {
    ParticlePresets::LandingDust(ps);
    ps.coneAngle = 88.f;  // flat along the switch's top
    ps.speedMin = 1.4f, ps.speedMax = 2.f;
    ps.startColor = Rgba::FromHex(0xFFF3B0, 0.9f);
    ps.endColor = Rgba::FromHex(0x7FE0FF, 0.f);
  });
  fx.pointEndEffect = ExitMarker();
}

}  // namespace voxelle
