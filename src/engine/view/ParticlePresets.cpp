#include "engine/view/ParticlePresets.h"

namespace voxelle {

namespace {
void OneShot(ParticleSystem& ps, int burst, float lifetime) {
  ps.looping = false;
  ps.duration = lifetime;
  ps.emissionRate = 0;
  ps.burstCount = burst;
  ps.lifetimeMin = lifetime * 0.6f;
  ps.lifetimeMax = lifetime;
}
}  // namespace

void ParticlePresets::DeathBurst(ParticleSystem& ps, Rgba c) {
  OneShot(ps, 40, 0.9f);
  ps.shape = EmitShape::Sphere;
  ps.radius = 0.3f;
  ps.speedMin = 2.f, ps.speedMax = 5.f;
  ps.sizeMin = 0.12f, ps.sizeMax = 0.25f;
  ps.endSizeFactor = 0.2f;
  ps.gravity = {0, -9.f, 0};
  ps.drag = 1.5f;
  ps.startColor = c;
  ps.endColor = Rgba(c.r, c.g, c.b, 0);
  ps.material = std::make_shared<Material>(ShaderKind::Transparent, "DeathBurst");
}

void ParticlePresets::WaterSplash(ParticleSystem& ps) {
  OneShot(ps, 36, 0.8f);
  ps.shape = EmitShape::Cone;
  ps.coneAngle = 30.f;
  ps.radius = 0.3f;
  ps.speedMin = 3.f, ps.speedMax = 6.f;
  ps.sizeMin = 0.08f, ps.sizeMax = 0.18f;
  ps.gravity = {0, -14.f, 0};
  ps.startColor = Rgba::FromHex(0xCFEFFF, 0.9f);
  ps.endColor = Rgba::FromHex(0x7FC8F0, 0.f);
  ps.material = std::make_shared<Material>(ShaderKind::Transparent, "Splash");
}

void ParticlePresets::LandingDust(ParticleSystem& ps) {
  OneShot(ps, 18, 0.7f);
  ps.shape = EmitShape::Cone;
  ps.coneAngle = 80.f;
  ps.radius = 0.45f;
  ps.speedMin = 0.8f, ps.speedMax = 1.6f;
  ps.sizeMin = 0.2f, ps.sizeMax = 0.35f;
  ps.endSizeFactor = 2.f;
  ps.drag = 3.f;
  ps.startColor = Rgba::FromHex(0xE8DCC8, 0.7f);
  ps.endColor = Rgba::FromHex(0xE8DCC8, 0.f);
  ps.material = std::make_shared<Material>(ShaderKind::Transparent, "Dust");
}

void ParticlePresets::ExitMarker(ParticleSystem& ps) {
  ps.looping = true;
  ps.duration = 1.f;
  ps.emissionRate = 36;
  ps.burstCount = 12;
  ps.shape = EmitShape::Cone;
  ps.coneAngle = 6.f;
  ps.radius = 0.38f;
  ps.lifetimeMin = 1.2f, ps.lifetimeMax = 1.8f;
  ps.speedMin = 0.9f, ps.speedMax = 1.5f;
  ps.sizeMin = 0.16f, ps.sizeMax = 0.28f;
  ps.endSizeFactor = 0.25f;
  ps.startColor = Rgba::FromHex(0xFFC23A, 1.f);
  ps.endColor = Rgba::FromHex(0xFF5A2A, 0.f);
  ps.material = std::make_shared<Material>(ShaderKind::Transparent, "ExitGlow");
}

void ParticlePresets::UnlockBurst(ParticleSystem& ps) {
  OneShot(ps, 60, 1.2f);
  ps.shape = EmitShape::Sphere;
  ps.radius = 0.2f;
  ps.speedMin = 3.f, ps.speedMax = 6.f;
  ps.sizeMin = 0.1f, ps.sizeMax = 0.2f;
  ps.drag = 2.f;
  ps.startColor = Rgba::FromHex(0xFFF6B0, 1.f);
  ps.endColor = Rgba::FromHex(0xFF6FD8, 0.f);
  ps.material = std::make_shared<Material>(ShaderKind::Additive, "UnlockGlow");
}

void ParticlePresets::Rain(ParticleSystem& ps) {
  ps.looping = true;
  ps.duration = 1.f;
  ps.emissionRate = 220;
  ps.burstCount = 0;
  ps.maxParticles = 600;
  ps.shape = EmitShape::Box;
  ps.boxSize = {16, 0.5f, 16};
  ps.lifetimeMin = 0.9f, ps.lifetimeMax = 1.1f;
  ps.speedMin = 0, ps.speedMax = 0;
  ps.baseVelocity = {-1.f, -14.f, 0.5f};
  ps.sizeMin = 0.03f, ps.sizeMax = 0.04f;
  ps.stretch = 0.05f;
  ps.startColor = Rgba::FromHex(0xDDE8FF, 0.55f);
  ps.endColor = Rgba::FromHex(0xDDE8FF, 0.35f);
  ps.material = std::make_shared<Material>(ShaderKind::Transparent, "Rain");
}

void ParticlePresets::Snow(ParticleSystem& ps) {
  ps.looping = true;
  ps.duration = 1.f;
  ps.emissionRate = 60;
  ps.burstCount = 0;
  ps.maxParticles = 500;
  ps.shape = EmitShape::Box;
  ps.boxSize = {16, 0.5f, 16};
  ps.lifetimeMin = 5.f, ps.lifetimeMax = 7.f;
  ps.speedMin = 0.1f, ps.speedMax = 0.4f;
  ps.baseVelocity = {0.3f, -1.6f, 0};
  ps.sizeMin = 0.06f, ps.sizeMax = 0.12f;
  ps.stretch = 0;
  ps.startColor = Rgba(1, 1, 1, 0.9f);
  ps.endColor = Rgba(1, 1, 1, 0.6f);
  ps.material = std::make_shared<Material>(ShaderKind::Transparent, "Snow");
}

}  // namespace voxelle
