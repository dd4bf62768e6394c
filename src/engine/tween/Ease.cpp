#include "engine/tween/Ease.h"

#include <algorithm>
#include <array>
#include <utility>

namespace voxelle::Easing {

namespace {
constexpr float kBack = 1.70158f;  // the usual overshoot: about 10 % past the end

float InQuad(float t) { return t * t; }
float InCubic(float t) { return t * t * t; }
float InBack(float t) { return t * t * ((kBack + 1.f) * t - kBack); }
// Out and in-out forms are built from the in form, so the three always agree.
template <float (*In)(float)>
float Out(float t) {
  return 1.f - In(1.f - t);
}
template <float (*In)(float)>
float InOut(float t) {
  return t < 0.5f ? In(2.f * t) * 0.5f : 1.f - In(2.f - 2.f * t) * 0.5f;
}

constexpr std::array<std::pair<Ease, std::string_view>, 10> kNames{{
    {Ease::Linear, "linear"},
    {Ease::InQuad, "easeInQuad"},
    {Ease::OutQuad, "easeOutQuad"},
    {Ease::InOutQuad, "easeInOutQuad"},
    {Ease::InCubic, "easeInCubic"},
    {Ease::OutCubic, "easeOutCubic"},
    {Ease::InOutCubic, "easeInOutCubic"},
    {Ease::InBack, "easeInBack"},
    {Ease::OutBack, "easeOutBack"},
    {Ease::InOutBack, "easeInOutBack"},
}};
}  // namespace

float Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.f, 1.f);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return InQuad(t);
    case Ease::OutQuad: return Out<InQuad>(t);
    case Ease::InOutQuad: return InOut<InQuad>(t);
    case Ease::InCubic: return InCubic(t);
    case Ease::OutCubic: return Out<InCubic>(t);
    case Ease::InOutCubic: return InOut<InCubic>(t);
    case Ease::InBack: return InBack(t);
    case Ease::OutBack: return Out<InBack>(t);
    case Ease::InOutBack: return InOut<InBack>(t);
  }
  return t;
}

std::optional<Ease> FromName(std::string_view name) {
  for (const auto& [e, n] : kNames)
    if (n == name) return e;
  return std::nullopt;
}

std::string_view Name(Ease ease) {
  for (const auto& [e, n] : kNames)
    if (e == ease) return n;
  return "linear";
}

std::optional<LoopType> LoopFromName(std::string_view name) {
  if (name == "none" || name == "once") return LoopType::Once;
  if (name == "loop") return LoopType::Loop;
  if (name == "pingPong") return LoopType::PingPong;
  return std::nullopt;
}

}  // namespace voxelle::Easing
