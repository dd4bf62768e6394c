#include "engine/platform/sdl/SdlClipboard.h"

#include <SDL2/SDL.h>

namespace voxelle {

std::string SdlClipboard::GetText() const {
  char* text = SDL_GetClipboardText();  // "" when empty or on error, never null
  if (text == nullptr) return {};
  std::string copy = text;
  SDL_free(text);
  return copy;
}

void SdlClipboard::SetText(const std::string& text) { SDL_SetClipboardText(text.c_str()); }

}  // namespace voxelle
