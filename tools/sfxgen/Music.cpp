#include "Music.h"

namespace sfx {

namespace {

struct Track {
  std::vector<std::vector<int>> chords;  // MIDI notes, one chord per bar
  std::vector<int> scale;                // notes the bells choose from
  double barSeconds;
  std::uint32_t seed;
};

const std::vector<double> kPad{1, 0.35, 0.18, 0.06};

Buffer Render(const Track& track, int bars) {
  Buffer b = Silence(0.1);
  Noise n(track.seed);
  for (int bar = 0; bar < bars; ++bar) {
    const auto& chord = track.chords[size_t(bar) % track.chords.size()];
    const double at = bar * track.barSeconds;
    // Pads overlap the next bar a little so the chords breathe into each other.
    for (int m : chord) Mix(b, Note(NoteFreq(m), track.barSeconds * 1.3, 1.2, 1.4, kPad), at, 0.16f);
    Mix(b, Note(NoteFreq(chord[0] - 12), track.barSeconds * 1.2, 0.8, 1.2, {1, 0.2}), at, 0.2f);
    // A few bells per bar, on the beat grid, not on every beat.
    for (int beat = 0; beat < 4; ++beat) {
      if (n.Next() < 0.1f) continue;
      const size_t pick = size_t((n.Next() + 1) * 0.5f * float(track.scale.size())) % track.scale.size();
      Mix(b, Bell(NoteFreq(track.scale[pick]), 1.6, 2.2), at + beat * track.barSeconds / 4, 0.12f);
    }
  }
  Room(b, 0.45);
  Finish(b, 0.5f);
  return b;
}

}  // namespace

std::vector<std::pair<std::string, Buffer>> MakeMusic() {
  // C major drifting to A minor; D dorian; F lydian: three gentle colours.
  const Track one{{{60, 64, 67, 71}, {57, 60, 64, 67}, {53, 57, 60, 64}, {55, 59, 62, 67}},
                  {72, 74, 76, 79, 81, 84}, 4.0, 101};
  const Track two{{{62, 65, 69, 72}, {60, 64, 67, 71}, {58, 62, 65, 69}, {60, 64, 67, 69}},
                  {74, 76, 77, 81, 83, 86}, 4.5, 202};
  const Track three{{{53, 57, 60, 64}, {55, 59, 62, 67}, {52, 55, 59, 62}, {53, 57, 62, 64}},
                    {72, 74, 77, 79, 83, 84}, 5.0, 303};
  return {{"ambient1", HalfRate(Render(one, 10))},
          {"ambient2", HalfRate(Render(two, 9))},
          {"ambient3", HalfRate(Render(three, 8))}};
}

}  // namespace sfx
