#pragma once
#include <optional>
#include <string_view>

namespace voxelle {

// Easing curves: map the share of a tween's time (0..1) to the share of its
// way. Back curves overshoot a little past the ends.
enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InBack, OutBack, InOutBack,
};

// How a tween goes on after reaching its end: stop there, start over from
// the beginning, or come back and go again.
enum class LoopType { Once, Loop, PingPong };

namespace Easing {
float Evaluate(Ease ease, float t);
// "linear", "easeInQuad", "easeOutCubic", "easeInOutBack", …
std::optional<Ease> FromName(std::string_view name);
std::string_view Name(Ease ease);
// "none" or "once", "loop", "pingPong".
std::optional<LoopType> LoopFromName(std::string_view name);
}  // namespace Easing

}  // namespace voxelle
