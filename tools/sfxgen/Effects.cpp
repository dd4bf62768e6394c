#include "Effects.h"

#include <cmath>

namespace sfx {

namespace {

// A soft click: a tiny filtered tick with a short high blip, nothing sharp.
Buffer ButtonClick() {
  Noise n(7);
  LowPass lp;
  Buffer b = Silence(0.06);
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = double(i) / kRate;
    const double tick = lp.Run(n.Next(), 3500) * std::exp(-t * 320);
    const double blip = std::sin(2 * kPi * 1850 * t) * std::exp(-t * 90) * 0.5;
    b[i] = float(tick + blip);
  }
  Finish(b, 0.5f);
  return b;
}

// A wooden step: a knock exciting two body modes of a hollow block.
Buffer Step() {
  Noise n(11);
  LowPass lp;
  Resonator lowMode(310, 18), highMode(720, 22);
  Buffer b = Silence(0.18);
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = double(i) / kRate;
    const float knock = float(lp.Run(n.Next(), 2400) * std::exp(-t * 260));
    b[i] = lowMode.Run(knock) * 1.0f + highMode.Run(knock) * 0.6f + knock * 0.15f;
  }
  Finish(b, 0.55f);
  return b;
}

// A coin chime: two quick bell notes a fourth apart.
Buffer EatCoin() {
  Buffer b = Silence(0.05);
  Mix(b, Bell(NoteFreq(83), 0.25, 9), 0.0, 0.7f);   // B5
  Mix(b, Bell(NoteFreq(88), 0.45, 6), 0.07, 1.0f);  // E6
  Finish(b, 0.5f);
  return b;
}

// A thud: a low body falling in pitch, with a dull burst of dust.
Buffer FallGround() {
  Noise n(13);
  LowPass lp;
  Buffer b = Silence(0.35);
  double phase = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = double(i) / kRate;
    const double f = 45 + 70 * std::exp(-t * 25);
    phase += 2 * kPi * f / kRate;
    const double body = std::sin(phase) * std::exp(-t * 14);
    const double dust = lp.Run(n.Next(), 600) * std::exp(-t * 40) * 1.5;
    b[i] = float(body + dust);
  }
  Finish(b, 0.75f);
  return b;
}

// A splash: a noisy spray whose colour falls, then a few bubbles.
Buffer FallWater() {
  Noise n(17);
  LowPass lp, lp2;
  Buffer b = Silence(0.9);
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = double(i) / kRate;
    const double cutoff = 600 + 5000 * std::exp(-t * 6);
    const float x = n.Next();
    const double spray = (lp.Run(x, cutoff) - lp2.Run(x, 250)) * std::exp(-t * 4.5) * (1 - std::exp(-t * 200));
    b[i] = float(spray);
  }
  const double bubbles[][2] = {{0.18, 520}, {0.27, 680}, {0.34, 440}, {0.46, 760}, {0.55, 600}};
  for (const auto& bub : bubbles) {
    Buffer s = Silence(0.08);
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      const double t = double(i) / kRate;
      phase += 2 * kPi * bub[1] * (1 + 6 * t) / kRate;  // a bubble rises in pitch as it closes
      s[i] = float(std::sin(phase) * std::exp(-t * 45));
    }
    Mix(b, s, bub[0], 0.25f);
  }
  Room(b, 0.25);
  Finish(b, 0.6f);
  return b;
}

// Falling out of the level: a whistle that sinks away.
Buffer FallDown() {
  Buffer b = Silence(0.9);
  double phase = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = double(i) / kRate;
    const double f = 880 * std::pow(0.2, t / 0.9);
    phase += 2 * kPi * f / kRate;
    const double env = std::min(1.0, t / 0.02) * (1 - t / 0.9);
    b[i] = float((std::sin(phase) + 0.2 * std::sin(3 * phase)) * env);
  }
  Finish(b, 0.35f);
  return b;
}

const std::vector<double> kSoftReed{1, 0.5, 0.25, 0.12};
const std::vector<double> kBrass{1, 0.8, 0.6, 0.45, 0.3, 0.2, 0.12};

// A loss: three falling notes of a minor triad, the last one held.
Buffer GameOver() {
  Buffer b = Silence(0.05);
  const int notes[] = {67, 63, 60};
  for (int i = 0; i < 3; ++i) Mix(b, Note(NoteFreq(notes[i]) , i == 2 ? 0.9 : 0.28, 0.01, 0.12, kSoftReed), 0.26 * i);
  Room(b, 0.3);
  Finish(b, 0.5f);
  return b;
}

// A fanfare: a rising major arpeggio ending on a held chord.
Buffer Victory() {
  Buffer b = Silence(0.05);
  const int run[] = {60, 64, 67};
  for (int i = 0; i < 3; ++i) Mix(b, Note(NoteFreq(run[i]), 0.16, 0.008, 0.05, kBrass), 0.13 * i, 0.8f);
  for (int m : {72, 67, 64, 76}) Mix(b, Note(NoteFreq(m), 0.9, 0.015, 0.35, kBrass), 0.42, 0.45f);
  Room(b, 0.3);
  Finish(b, 0.6f);
  return b;
}

// An unlock: a sparkle of bells climbing a pentatonic scale.
Buffer Unlock() {
  Buffer b = Silence(0.05);
  const int notes[] = {72, 74, 76, 79, 81, 84};
  for (int i = 0; i < 6; ++i) Mix(b, Bell(NoteFreq(notes[i]), 0.6, 5), 0.07 * i, 0.6f);
  Room(b, 0.35);
  Finish(b, 0.55f);
  return b;
}

// Not enough coins: two short low buzzes, "nuh-uh".
Buffer HitTrap() {
  Buffer b = Silence(0.05);
  for (int k = 0; k < 2; ++k) {
    Buffer s = Silence(0.12);
    LowPass lp;
    for (size_t i = 0; i < s.size(); ++i) {
      const double t = double(i) / kRate;
      const double sq = std::sin(2 * kPi * 150 * t) > 0 ? 1.0 : -1.0;
      const double env = std::min(1.0, t / 0.005) * std::min(1.0, (0.12 - t) / 0.03);
      s[i] = float(lp.Run(float(sq), 1200) * env);
    }
    Mix(b, s, 0.15 * k);
  }
  Finish(b, 0.3f);
  return b;
}

// A camera shutter: two close mechanical clicks.
Buffer Capture() {
  Buffer b = Silence(0.02);
  for (int k = 0; k < 2; ++k) {
    Noise n(23 + std::uint32_t(k));
    LowPass lp;
    Resonator body(k == 0 ? 2300 : 1700, 8);
    Buffer s = Silence(0.07);
    for (size_t i = 0; i < s.size(); ++i) {
      const double t = double(i) / kRate;
      const float x = float(lp.Run(n.Next(), 7000) * std::exp(-t * 180));
      s[i] = x * 0.5f + body.Run(x) * 2.f;
    }
    Mix(b, s, 0.085 * k, k == 0 ? 1.f : 0.7f);
  }
  Finish(b, 0.5f);
  return b;
}

}  // namespace

std::vector<std::pair<std::string, Buffer>> MakeEffects() {
  return {{"buttonClick", ButtonClick()}, {"step", Step()},         {"eatCoin", EatCoin()},
          {"fallGround", FallGround()},   {"fallWater", FallWater()}, {"fallDown", FallDown()},
          {"gameOver", GameOver()},       {"victory", Victory()},   {"unlock", Unlock()},
          {"hitTrap", HitTrap()},         {"capture", Capture()}};
}

}  // namespace sfx
