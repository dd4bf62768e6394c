#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace sfx {

float Noise::Next() {
  s_ ^= s_ << 13;
  s_ ^= s_ >> 17;
  s_ ^= s_ << 5;
  return float(s_) / 2147483648.f - 1.f;
}

float LowPass::Run(float x, double cutoff) {
  const double a = 1.0 - std::exp(-2.0 * kPi * cutoff / kRate);
  y_ += float(a * (x - y_));
  return y_;
}

Resonator::Resonator(double freq, double q) {
  const double w = 2 * kPi * freq / kRate;
  const double r = std::exp(-w / (2 * q));
  a1_ = 2 * r * std::cos(w);
  a2_ = -r * r;
  b0_ = 1 - r;
}

float Resonator::Run(float x) {
  const double y = b0_ * x + a1_ * y1_ + a2_ * y2_;
  y2_ = y1_;
  y1_ = y;
  return float(y);
}

int Samples(double seconds) { return std::max(0, int(seconds * kRate)); }
Buffer Silence(double seconds) { return Buffer(size_t(Samples(seconds)), 0.f); }

void Mix(Buffer& dst, const Buffer& src, double atSeconds, float gain) {
  const size_t at = size_t(Samples(atSeconds));
  if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.f);
  for (size_t i = 0; i < src.size(); ++i) dst[at + i] += src[i] * gain;
}

Buffer Bell(double freq, double seconds, double decay) {
  // Ratios of a small struck bar: bright but not harsh.
  static const double ratios[] = {1.0, 2.76, 5.40, 8.93};
  static const double gains[] = {1.0, 0.45, 0.22, 0.1};
  Buffer b = Silence(seconds);
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = double(i) / kRate;
    double v = 0;
    for (int p = 0; p < 4; ++p) v += gains[p] * std::sin(2 * kPi * freq * ratios[p] * t) * std::exp(-t * decay * (1 + p));
    const double attack = std::min(1.0, t / 0.002);
    b[i] = float(v * attack);
  }
  return b;
}

Buffer Note(double freq, double seconds, double attack, double release, const std::vector<double>& harmonics) {
  Buffer b = Silence(seconds);
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = double(i) / kRate;
    double v = 0;
    for (size_t h = 0; h < harmonics.size(); ++h) v += harmonics[h] * std::sin(2 * kPi * freq * double(h + 1) * t);
    double env = std::min(1.0, t / std::max(attack, 1e-4));
    const double left = seconds - t;
    if (left < release) env *= std::max(0.0, left / release);
    b[i] = float(v * env);
  }
  return b;
}

void Finish(Buffer& b, float peak) {
  float m = 0;
  for (float s : b) m = std::max(m, std::fabs(s));
  if (m > 0)
    for (float& s : b) s *= peak / m;
  const size_t fade = std::min(b.size(), size_t(Samples(0.005)));
  for (size_t i = 0; i < fade; ++i) b[b.size() - 1 - i] *= float(i) / float(fade);
}

void Room(Buffer& b, double wet) {
  const double delays[] = {0.029, 0.037, 0.053, 0.071};
  b.resize(b.size() + size_t(Samples(0.6)), 0.f);
  Buffer out = b;
  for (double d : delays) {
    const size_t n = size_t(Samples(d));
    Buffer line(b.size(), 0.f);
    for (size_t i = n; i < b.size(); ++i) line[i] = b[i - n] + 0.55f * line[i - n];
    for (size_t i = 0; i < b.size(); ++i) out[i] += float(wet / 4) * line[i];
  }
  b = std::move(out);
}

double NoteFreq(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

Buffer HalfRate(const Buffer& b) {
  // A Blackman-windowed sinc cut at the new Nyquist frequency: flat to about
  // 10.5 kHz, which is above everything the music holds.
  constexpr int kHalf = 127;
  std::vector<double> taps(2 * kHalf + 1);
  double sum = 0;
  for (int i = -kHalf; i <= kHalf; ++i) {
    const double x = kPi * i / 2;
    const double sinc = i == 0 ? 1.0 : std::sin(x) / x;
    const double w = 0.42 + 0.5 * std::cos(kPi * i / kHalf) + 0.08 * std::cos(2 * kPi * i / kHalf);
    taps[size_t(i + kHalf)] = sinc * w;
    sum += sinc * w;
  }
  Buffer out((b.size() + 1) / 2, 0.f);
  for (size_t o = 0; o < out.size(); ++o) {
    const long centre = long(2 * o);
    double v = 0;
    for (int i = -kHalf; i <= kHalf; ++i) {
      const long at = centre + i;
      if (at >= 0 && at < long(b.size())) v += taps[size_t(i + kHalf)] * b[size_t(at)];
    }
    out[o] = float(v / sum);
  }
  return out;
}

namespace {
void Put16(std::ofstream& o, std::uint16_t v) {
  const char c[2] = {char(v & 0xff), char(v >> 8)};
  o.write(c, 2);
}
void Put32(std::ofstream& o, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) {
    const char c = char((v >> (8 * i)) & 0xff);
    o.write(&c, 1);
  }
}
}  // namespace

bool WriteWav(const std::filesystem::path& file, const Buffer& b, int rate, std::string* error) {
  std::ofstream o(file, std::ios::binary | std::ios::trunc);
  if (!o) {
    if (error) *error = "cannot open " + file.string();
    return false;
  }
  const std::uint32_t bytes = std::uint32_t(b.size() * 2);
  o.write("RIFF", 4);
  Put32(o, 36 + bytes);
  o.write("WAVEfmt ", 8);
  Put32(o, 16);
  Put16(o, 1);  // PCM
  Put16(o, 1);  // mono
  Put32(o, std::uint32_t(rate));
  Put32(o, std::uint32_t(rate) * 2);
  Put16(o, 2);
  Put16(o, 16);
  o.write("data", 4);
  Put32(o, bytes);
  for (float s : b) {
    const float c = std::clamp(s, -1.f, 1.f);
    Put16(o, std::uint16_t(std::int16_t(std::lround(c * 32767.f))));
  }
  if (!o) {
    if (error) *error = "cannot write " + file.string();
    return false;
  }
  return true;
}

}  // namespace sfx
