#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Rgba.h"
#include "engine/math/Vec3.h"
#include "engine/view/Material.h"
#include "engine/view/Particle.h"

namespace voxelle {

enum class EmitShape { Sphere, Cone, Box };

// A small particle system: emission over time and in bursts from a shape,
// a lifetime, a start velocity, gravity, drag, and colour and size over
// life. Simulated on the frame tick with the runtime's random source, so a
// seeded game plays the same particles every time. The renderer only draws.
class ParticleSystem : public Behaviour {
  VOXELLE_COMPONENT(ParticleSystem)
 public:
  ParticleSystem();

  // Settings.
  bool playOnAwake = true;  // starts before its first frame tick, after set-up code ran
  bool looping = true;
  float duration = 5.f;      // one cycle of emission, seconds
  float emissionRate = 10;   // particles per second while playing
  int burstCount = 0;        // emitted at once when each cycle starts
  int maxParticles = 500;
  float lifetimeMin = 1, lifetimeMax = 1;
  float speedMin = 1, speedMax = 1;
  float sizeMin = 0.1f, sizeMax = 0.1f;
  float endSizeFactor = 1;   // size at end of life ÷ start size
  Rgba startColor = Rgba::White();
  Rgba endColor = Rgba(1, 1, 1, 0);
  Vec3 gravity{0, 0, 0};     // world units per second²
  float drag = 0;            // share of speed lost per second
  EmitShape shape = EmitShape::Sphere;
  float radius = 0.5f;       // sphere radius, cone base radius
  float coneAngle = 25.f;    // degrees from the object's +Y axis
  Vec3 boxSize{1, 1, 1};
  Vec3 baseVelocity{0, 0, 0};  // added to every particle, world space
  float stretch = 0;         // > 0 draws particles as streaks along their velocity

  // Drawn with this material; additive glow unless replaced.
  std::shared_ptr<Material> material;

  void Play();
  void Stop();  // no new particles; live ones finish
  void Clear();
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  bool isAlive() const { return playing_ || !particles_.empty(); }
  const std::vector<Particle>& particles() const { return particles_; }

  // Advances by dt seconds (the frame tick calls it with the frame time).
  void Simulate(float dt);

  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  void EmitOne();

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool started_ = false;
  float cycleTime_ = 0;
  float emitCarry_ = 0;
};

}  // namespace voxelle
