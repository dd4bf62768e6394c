// SDL2_mixer's functions as the game calls them, passing on to the library
// opened on first use (on the audio worker): the mixer and what it pulls in
// (decoders, synthesizers, their toolkits) load only when a sound device is
// asked for. Without the library the device does not open, and the game
// plays silently.
// SDL's headers mark every function visible; these definitions are hidden
// (see VOXELLE_ON_DEMAND), so the headers' mark is left out here.
#define DECLSPEC
#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/core/OnDemandLibrary.h"

namespace {
voxelle::OnDemandLibrary mixer({"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"});
}  // namespace

extern "C" int Mix_OpenAudio(int frequency, Uint16 format, int channels, int chunksize) {
  using Real = int (*)(int, Uint16, int, int);
  static const Real real = reinterpret_cast<Real>(mixer.Find("Mix_OpenAudio"));
  if (real == nullptr) return SDL_SetError("no mixer library: %s", mixer.error().c_str());
  return real(frequency, format, channels, chunksize);
}

VOXELLE_ON_DEMAND(mixer, void, Mix_CloseAudio, (void), (), )
VOXELLE_ON_DEMAND(mixer, int, Mix_AllocateChannels, (int n), (n), 0)
VOXELLE_ON_DEMAND(mixer, Mix_Chunk*, Mix_LoadWAV, (const char* file), (file), nullptr)
VOXELLE_ON_DEMAND(mixer, Mix_Music*, Mix_LoadMUS, (const char* file), (file), nullptr)
VOXELLE_ON_DEMAND(mixer, void, Mix_FreeChunk, (Mix_Chunk * chunk), (chunk), )
VOXELLE_ON_DEMAND(mixer, void, Mix_FreeMusic, (Mix_Music * music), (music), )
VOXELLE_ON_DEMAND(mixer, int, Mix_PlayChannel, (int channel, Mix_Chunk* chunk, int loops), (channel, chunk, loops), -1)
VOXELLE_ON_DEMAND(mixer, int, Mix_PlayMusic, (Mix_Music * music, int loops), (music, loops), -1)
VOXELLE_ON_DEMAND(mixer, int, Mix_Volume, (int channel, int volume), (channel, volume), 0)
VOXELLE_ON_DEMAND(mixer, int, Mix_VolumeMusic, (int volume), (volume), 0)
VOXELLE_ON_DEMAND(mixer, int, Mix_HaltChannel, (int channel), (channel), 0)
VOXELLE_ON_DEMAND(mixer, int, Mix_HaltMusic, (void), (), 0)
VOXELLE_ON_DEMAND(mixer, void, Mix_Pause, (int channel), (channel), )
VOXELLE_ON_DEMAND(mixer, void, Mix_Resume, (int channel), (channel), )
VOXELLE_ON_DEMAND(mixer, void, Mix_PauseMusic, (void), (), )
VOXELLE_ON_DEMAND(mixer, void, Mix_ResumeMusic, (void), (), )
VOXELLE_ON_DEMAND(mixer, int, Mix_PlayingMusic, (void), (), 0)
VOXELLE_ON_DEMAND(mixer, int, Mix_PausedMusic, (void), (), 0)
