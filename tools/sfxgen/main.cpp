// voxelle-sfxgen OUT_DIR: writes the game's effect clips and ambient music
// tracks as 16-bit mono WAV files, the tracks at half the effects' rate.
// Run by the build; every sound is made here.
#include <cstdio>
#include <filesystem>
#include <string>

#include "Effects.h"
#include "Music.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: voxelle-sfxgen OUT_DIR\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  int written = 0;
  const std::pair<std::vector<std::pair<std::string, sfx::Buffer>>, int> groups[] = {
      {sfx::MakeEffects(), sfx::kRate}, {sfx::MakeMusic(), sfx::kMusicRate}};
  for (const auto& [sounds, rate] : groups) {
    for (const auto& [name, buffer] : sounds) {
      std::string error;
      if (!sfx::WriteWav(out / (name + ".wav"), buffer, rate, &error)) {
        std::fprintf(stderr, "voxelle-sfxgen: %s\n", error.c_str());
        return 1;
      }
      ++written;
    }
  }
  std::printf("voxelle-sfxgen: %d sounds in %s\n", written, out.c_str());
  return 0;
}
