/*
 * Turns roll letters into world steps and screen directions, and finds the letter nearest to a
 * drag. Nearest tries each letter through OnScreen, which projects the start and the WorldStep end
 * with the camera and compares the two pixels.
 */
#include "game/player/RollDirections.h"

#include "engine/view/Camera.h"

namespace voxelle {

Vec3 RollDirections::WorldStep(char letter) {
  switch (letter) {
    case 'U': return Vec3::Back();
    case 'D': return Vec3::Forward();
    case 'L': return Vec3::Right();
    case 'R': return Vec3::Left();
    default: return Vec3::Zero();
  }
}

Vec2 RollDirections::OnScreen(const Camera& camera, Vec3 at, char letter) {
  const Vec3 a = camera.WorldToScreenPoint(at);
  const Vec3 b = camera.WorldToScreenPoint(at + WorldStep(letter));
  const Vec2 d{b.x - a.x, b.y - a.y};
  if (d.x * d.x + d.y * d.y < 1e-8f) return {};
  return d.Normalized();
}

char RollDirections::Nearest(const Camera& camera, Vec3 at, Vec2 screenDirection) {
  char best = kLetters[0];
  float bestDot = -2.f;
  const Vec2 want = screenDirection.Normalized();
  for (char c : kLetters) {
    const Vec2 d = OnScreen(camera, at, c);
    const float dot = d.x * want.x + d.y * want.y;
    // The comparison is strict, so on a tie the letter earlier in kLetters stays.
    if (dot > bestDot) {
      bestDot = dot;
      best = c;
    }
  }
  return best;
}

}  // namespace voxelle
