#include "engine/math/Mathf.h"

namespace voxelle::Mathf {

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance) {
  const Vec3 d = target - current;
  const float dist = d.Magnitude();
  if (dist <= maxDistance || dist == 0.f) return target;
  return current + d / dist * maxDistance;
}

float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.f);
  if (d > 180.f) d -= 360.f;
  return d;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
  const float d = DeltaAngle(current, target);
  if (-maxDelta < d && d < maxDelta) return target;
  return MoveTowards(current, current + d, maxDelta);
}

namespace {
struct DampFactors {
  float omega, k;
};
DampFactors Factors(float smoothTime, float deltaTime) {
  const float t = std::max(0.0001f, smoothTime);
  const float omega = 2.f / t;
  const float x = omega * deltaTime;
  return {omega, 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x)};
}
}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  const auto [omega, k] = Factors(smoothTime, deltaTime);
  const float change = current - target;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * k;
  float result = target + (change + temp) * k;
  if ((target - current > 0.f) == (result > target)) {
    result = target;
    velocity = 0.f;
  }
  return result;
}

template <typename V>
static V SmoothDampVector(V current, V target, V& velocity, float smoothTime, float deltaTime) {
  const auto [omega, k] = Factors(smoothTime, deltaTime);
  const V change = current - target;
  const V temp = (velocity + change * omega) * deltaTime;
  velocity = (velocity - temp * omega) * k;
  V result = target + (change + temp) * k;
  if (V::Dot(target - current, result - target) > 0.f) {
    result = target;
    velocity = V{};
  }
  return result;
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime) {
  return SmoothDampVector(current, target, velocity, smoothTime, deltaTime);
}
Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime) {
  return SmoothDampVector(current, target, velocity, smoothTime, deltaTime);
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  target = current + DeltaAngle(current, target);
  return SmoothDamp(current, target, velocity, smoothTime, deltaTime);
}

}  // namespace voxelle::Mathf
