#pragma once
#include <algorithm>
#include <cmath>

#include "engine/math/Rgba.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace voxelle::Mathf {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDeg2Rad = kPi / 180.f;
inline constexpr float kRad2Deg = 180.f / kPi;

inline float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
inline float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
inline int Clamp(int v, int lo, int hi) { return std::clamp(v, lo, hi); }

// Linear interpolation clamps its fraction to 0..1.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * Clamp01(t); }
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * Clamp01(t); }
inline Rgba Lerp(Rgba a, Rgba b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.f; }

// SmoothStep(from, to, x) = from + (to - from) * x²(3 - 2x), x clamped to 0..1.
inline float SmoothStep(float from, float to, float x) {
  x = Clamp01(x);
  return from + (to - from) * x * x * (3.f - 2.f * x);
}

// Moves by at most maxDelta and lands exactly on the target when closer.
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance);
float MoveTowardsAngle(float current, float target, float maxDelta);

// x wrapped into [0, length).
inline float Repeat(float x, float length) {
  return std::clamp(x - std::floor(x / length) * length, 0.f, length);
}
inline float PingPong(float t, float length) {
  t = Repeat(t, length * 2.f);
  return length - std::fabs(t - length);
}
// Shortest signed difference target - current, in (-180, 180].
float DeltaAngle(float current, float target);
inline bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-37f * 8.f);
}
inline int CeilToInt(float v) { return int(std::ceil(v)); }
inline int FloorToInt(float v) { return int(std::floor(v)); }
inline int RoundToInt(float v) { return int(std::nearbyint(v)); }  // halves to even, as the platform rounds

// Critically damped smoothing with no speed limit. The caller owns `velocity`;
// the result never passes the target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime);
Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime);
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime);

}  // namespace voxelle::Mathf
