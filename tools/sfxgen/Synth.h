#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sfx {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// Mono samples in -1..1.
using Buffer = std::vector<float>;

// Repeatable noise: the same build makes the same sounds.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : s_(seed ? seed : 1) {}
  float Next();  // -1..1
 private:
  std::uint32_t s_;
};

// A one-pole low-pass filter; `cutoff` in Hz may change per sample.
class LowPass {
 public:
  float Run(float x, double cutoff);
 private:
  float y_ = 0;
};

// A two-pole band-pass resonator (a struck mode of a body).
class Resonator {
 public:
  Resonator(double freq, double q);
  float Run(float x);
 private:
  double a1_, a2_, b0_;
  double y1_ = 0, y2_ = 0;
};

Buffer Silence(double seconds);
int Samples(double seconds);
// Adds `src` into `dst` at `atSeconds`, scaled by `gain`, growing `dst`.
void Mix(Buffer& dst, const Buffer& src, double atSeconds, float gain = 1);
// A bell-like tone: inharmonic partials, each decaying on its own.
Buffer Bell(double freq, double seconds, double decay);
// A plucked or blown note from a few harmonics with attack and release.
Buffer Note(double freq, double seconds, double attack, double release, const std::vector<double>& harmonics);
// Scales the peak to `peak` and fades the last few milliseconds to silence.
void Finish(Buffer& b, float peak);
// A small room: a few feedback echoes, mixed in at `wet`.
void Room(Buffer& b, double wet);
double NoteFreq(int midi);
// The same sound at half the sample rate, filtered first so nothing folds
// back; what lies under a quarter of kRate passes unchanged.
Buffer HalfRate(const Buffer& b);

bool WriteWav(const std::filesystem::path& file, const Buffer& b, int rate, std::string* error);

}  // namespace sfx
