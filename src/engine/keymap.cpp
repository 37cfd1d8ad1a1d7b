#include <SDL2/SDL_scancode.h>

#include "engine/input.h"

namespace g2 {

// Interim: the keys the menus need until the full tables land.
int dik_from_sdl(int s) {
  switch (s) {
    case SDL_SCANCODE_ESCAPE: return 1;
    case SDL_SCANCODE_RETURN: return 28;
    case SDL_SCANCODE_SPACE: return 57;
    case SDL_SCANCODE_UP: return 200;
    case SDL_SCANCODE_DOWN: return 208;
    case SDL_SCANCODE_LEFT: return 203;
    case SDL_SCANCODE_RIGHT: return 205;
    default: return 0;
  }
}

int vk_from_sdl(int s) {
  switch (s) {
    case SDL_SCANCODE_ESCAPE: return 27;
    case SDL_SCANCODE_RETURN: return 13;
    case SDL_SCANCODE_SPACE: return 32;
    case SDL_SCANCODE_UP: return 38;
    case SDL_SCANCODE_DOWN: return 40;
    case SDL_SCANCODE_LEFT: return 37;
    case SDL_SCANCODE_RIGHT: return 39;
    default: return 0;
  }
}

}  // namespace g2
