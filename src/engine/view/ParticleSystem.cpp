#include "engine/view/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Api.h"
#include "engine/math/Mathf.h"

namespace voxelle {

ParticleSystem::ParticleSystem() : material(std::make_shared<Material>(ShaderKind::Additive, "Particles")) {}

void ParticleSystem::Start() {
  started_ = true;
  if (playOnAwake) Play();
}

// Switched on again (weather, effects shown anew): plays from the start.
void ParticleSystem::OnEnable() {
  if (started_ && playOnAwake) Play();
}

void ParticleSystem::OnDisable() { Clear(); }

void ParticleSystem::Update() {
  if (Runtime::Current().seen()) Simulate(DeltaTime());
}

void ParticleSystem::Play() {
  if (playing_) return;
  playing_ = true;
  cycleTime_ = 0;
  emitCarry_ = 0;
  Emit(burstCount);
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() {
  particles_.clear();
  playing_ = false;
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  Random& rng = GameRandom();
  const Transform& t = transform();
  Vec3 localPos, localDir;
  switch (shape) {
    case EmitShape::Sphere: {
      // Uniform direction from a normal-ish sample; radius by cube root.
      Vec3 d{rng.Range(-1.f, 1.f), rng.Range(-1.f, 1.f), rng.Range(-1.f, 1.f)};
      if (d.SqrMagnitude() < 1e-6f) d = Vec3::Up();
      localDir = d.Normalized();
      localPos = localDir * (radius * std::cbrt(rng.Value()));
      break;
    }
    case EmitShape::Cone: {
      const float a = rng.Range(0.f, 360.f) * Mathf::kDeg2Rad;
      const float spread = std::sin(coneAngle * Mathf::kDeg2Rad) * std::sqrt(rng.Value());
      localPos = Vec3{std::cos(a), 0, std::sin(a)} * (radius * std::sqrt(rng.Value()));
      localDir = Vec3{std::cos(a) * spread, 1.f, std::sin(a) * spread}.Normalized();
      break;
    }
    case EmitShape::Box:
      localPos = {rng.Range(-0.5f, 0.5f) * boxSize.x, rng.Range(-0.5f, 0.5f) * boxSize.y,
                  rng.Range(-0.5f, 0.5f) * boxSize.z};
      localDir = Vec3::Up();
      break;
  }
  Particle p;
  p.position = t.TransformPoint(localPos);
  p.velocity = t.TransformDirection(localDir) * rng.Range(speedMin, speedMax) + baseVelocity;
  p.lifetime = std::max(rng.Range(lifetimeMin, lifetimeMax), 1e-3f);
  p.startSize = p.size = rng.Range(sizeMin, sizeMax);
  p.color = startColor;
  p.seed = rng.Value();
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  const float keep = std::max(0.f, 1.f - drag * dt);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
    const float life = Mathf::Clamp01(p.age / p.lifetime);
    p.color = Mathf::Lerp(startColor, endColor, life);
    p.size = p.startSize * Mathf::Lerp(1.f, endSizeFactor, life);
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (!playing_) return;
  emitCarry_ += emissionRate * dt;
  const int n = int(emitCarry_);
  emitCarry_ -= float(n);
  Emit(n);
  cycleTime_ += dt;
  if (cycleTime_ >= duration) {
    if (looping) {
      cycleTime_ -= duration;
      Emit(burstCount);
    } else {
      playing_ = false;
    }
  }
}

}  // namespace voxelle
