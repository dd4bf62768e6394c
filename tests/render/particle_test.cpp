#include <gtest/gtest.h>

#include "engine/app/HeadlessApp.h"
#include "engine/view/ParticlePresets.h"
#include "engine/view/ParticleSystem.h"

using namespace voxelle;

namespace {

RuntimeOptions Seeded(std::uint64_t seed) {
  RuntimeOptions o = HeadlessApp::DefaultOptions();
  o.seed = seed;
  return o;
}

std::vector<Vec3> RunBurst(std::uint64_t seed, int frames) {
  HeadlessApp app(Seeded(seed));
  SceneObject* o = app.scene().CreateObject("fx");
  o->transform().SetPosition({1, 2, 3});
  ParticlePresets::DeathBurst(*o->AddComponent<ParticleSystem>(), Rgba::Red());
  app.RunFrames(frames);
  std::vector<Vec3> out;
  for (const Particle& p : o->GetComponent<ParticleSystem>()->particles()) out.push_back(p.position);
  return out;
}

}  // namespace

TEST(ParticleSystem, TheSameSeedPlaysTheSameParticles) {
  const auto a = RunBurst(7, 10), b = RunBurst(7, 10), c = RunBurst(8, 10);
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST(ParticleSystem, BurstsAgeColourAndDie) {
  HeadlessApp app;
  SceneObject* o = app.scene().CreateObject("fx");
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->looping = false;
  ps->emissionRate = 0;
  ps->burstCount = 0;
  ps->duration = 1;
  ps->lifetimeMin = ps->lifetimeMax = 0.5f;
  ps->startColor = Rgba(1, 0, 0, 1);
  ps->endColor = Rgba(0, 0, 1, 0);
  ps->gravity = {0, -10, 0};
  ps->speedMin = ps->speedMax = 0;
  ps->radius = 0;
  ps->Emit(5);
  ASSERT_EQ(ps->particles().size(), 5u);
  ps->Simulate(0.25f);
  const Particle& p = ps->particles()[0];
  EXPECT_NEAR(p.color.r, 0.5f, 1e-4f) << "halfway through life, halfway between the colours";
  EXPECT_NEAR(p.color.a, 0.5f, 1e-4f);
  EXPECT_LT(p.position.y, 0.f) << "gravity pulls";
  ps->Simulate(0.26f);
  EXPECT_TRUE(ps->particles().empty()) << "past their lifetime they are gone";
}

TEST(ParticleSystem, EmitsAtItsRateCapsAtMaxAndStopsAfterOneCycleUnlessLooping) {
  HeadlessApp app;
  auto* ps = app.scene().CreateObject("fx")->AddComponent<ParticleSystem>();
  ps->Clear();
  ps->looping = false;
  ps->duration = 1;
  ps->emissionRate = 30;
  ps->burstCount = 4;
  ps->lifetimeMin = ps->lifetimeMax = 10;
  ps->Play();
  EXPECT_EQ(ps->particles().size(), 4u) << "the burst comes at once";
  for (int i = 0; i < 10; ++i) ps->Simulate(0.05f);
  EXPECT_EQ(ps->particles().size(), 4u + 15u);
  for (int i = 0; i < 20; ++i) ps->Simulate(0.05f);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particles().size(), 4u + 30u);

  ps->Clear();
  ps->maxParticles = 10;
  ps->looping = true;
  ps->Play();
  for (int i = 0; i < 100; ++i) ps->Simulate(0.05f);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->particles().size(), 10u);
}

TEST(ParticleSystem, PlaysOnAwakeAndClearsWhenSwitchedOff) {
  HeadlessApp app;
  SceneObject* o = app.scene().CreateObject("fx");
  auto* ps = o->AddComponent<ParticleSystem>();
  ParticlePresets::ExitMarker(*ps);
  app.RunFrames(30);
  EXPECT_FALSE(ps->particles().empty());
  o->SetActive(false);
  EXPECT_TRUE(ps->particles().empty());
  EXPECT_FALSE(ps->isPlaying());
  o->SetActive(true);
  app.RunFrames(10);
  EXPECT_TRUE(ps->isPlaying()) << "switched on again, it plays again";
  EXPECT_FALSE(ps->particles().empty());
}
