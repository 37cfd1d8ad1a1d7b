/*
 * Translates SDL scan codes into the two numbers a key event carries, a DirectInput scan code and
 * a Windows virtual key. The pairs are written once as a list of rows, which the compiler expands
 * into two arrays indexed by SDL scan code, so a look-up at run time is one range check and one
 * array read. Nothing here changes after compilation, so the look-ups need no set-up call and may
 * run in any order. A result of 0 means that the key has no code.
 */
#include <SDL2/SDL_scancode.h>

#include <array>

#include "engine/input.h"

namespace g2 {

namespace {

// One physical key: its SDL scan code, the DirectInput scan code the game compares, and the
// Windows virtual-key code the window's key event carries (US layout). Shift, Control and Alt
// give the generic virtual keys, as a window's key message does.
struct KeyRow {
  SDL_Scancode sdl;
  // Differs from row to row except for the two rows with 43: left Control is 29 and right Control
  // 157, though both share virtual key 17.
  uint8_t dik;
  // 0 where the row has no virtual key, as for the keypad's equals key.
  uint8_t vk;
};

// The order of the rows does not matter, but an SDL code listed twice would keep the values of its
// last row. Letters are written as character literals because their virtual keys equal the
// upper-case ASCII codes, 'Q' being 81.
constexpr KeyRow rows[] = {
    {SDL_SCANCODE_ESCAPE, 1, 27},
    {SDL_SCANCODE_1, 2, 49},
    {SDL_SCANCODE_2, 3, 50},
    {SDL_SCANCODE_3, 4, 51},
    {SDL_SCANCODE_4, 5, 52},
    {SDL_SCANCODE_5, 6, 53},
    {SDL_SCANCODE_6, 7, 54},
    {SDL_SCANCODE_7, 8, 55},
    {SDL_SCANCODE_8, 9, 56},
    {SDL_SCANCODE_9, 10, 57},
    {SDL_SCANCODE_0, 11, 48},
    {SDL_SCANCODE_MINUS, 12, 189},
    {SDL_SCANCODE_EQUALS, 13, 187},
    {SDL_SCANCODE_BACKSPACE, 14, 8},
    {SDL_SCANCODE_TAB, 15, 9},
    {SDL_SCANCODE_Q, 16, 'Q'},
    {SDL_SCANCODE_W, 17, 'W'},
    {SDL_SCANCODE_E, 18, 'E'},
    {SDL_SCANCODE_R, 19, 'R'},
    {SDL_SCANCODE_T, 20, 'T'},
    {SDL_SCANCODE_Y, 21, 'Y'},
    {SDL_SCANCODE_U, 22, 'U'},
    {SDL_SCANCODE_I, 23, 'I'},
    {SDL_SCANCODE_O, 24, 'O'},
    {SDL_SCANCODE_P, 25, 'P'},
    {SDL_SCANCODE_LEFTBRACKET, 26, 219},
    {SDL_SCANCODE_RIGHTBRACKET, 27, 221},
    {SDL_SCANCODE_RETURN, 28, 13},
    {SDL_SCANCODE_LCTRL, 29, 17},
    {SDL_SCANCODE_A, 30, 'A'},
    {SDL_SCANCODE_S, 31, 'S'},
    {SDL_SCANCODE_D, 32, 'D'},
    {SDL_SCANCODE_F, 33, 'F'},
    {SDL_SCANCODE_G, 34, 'G'},
    {SDL_SCANCODE_H, 35, 'H'},
    {SDL_SCANCODE_J, 36, 'J'},
    {SDL_SCANCODE_K, 37, 'K'},
    {SDL_SCANCODE_L, 38, 'L'},
    {SDL_SCANCODE_SEMICOLON, 39, 186},
    {SDL_SCANCODE_APOSTROPHE, 40, 222},
    {SDL_SCANCODE_GRAVE, 41, 192},
    {SDL_SCANCODE_LSHIFT, 42, 16},
    {SDL_SCANCODE_BACKSLASH, 43, 220},
    {SDL_SCANCODE_NONUSHASH, 43, 220},  // the same position on ISO boards
    {SDL_SCANCODE_Z, 44, 'Z'},
    {SDL_SCANCODE_X, 45, 'X'},
    {SDL_SCANCODE_C, 46, 'C'},
    {SDL_SCANCODE_V, 47, 'V'},
    {SDL_SCANCODE_B, 48, 'B'},
    {SDL_SCANCODE_N, 49, 'N'},
    {SDL_SCANCODE_M, 50, 'M'},
    {SDL_SCANCODE_COMMA, 51, 188},
    {SDL_SCANCODE_PERIOD, 52, 190},
    {SDL_SCANCODE_SLASH, 53, 191},
    {SDL_SCANCODE_RSHIFT, 54, 16},
    {SDL_SCANCODE_KP_MULTIPLY, 55, 106},
    {SDL_SCANCODE_LALT, 56, 18},
    {SDL_SCANCODE_SPACE, 57, 32},
    {SDL_SCANCODE_CAPSLOCK, 58, 20},
    {SDL_SCANCODE_F1, 59, 112},
    {SDL_SCANCODE_F2, 60, 113},
    {SDL_SCANCODE_F3, 61, 114},
    {SDL_SCANCODE_F4, 62, 115},
    {SDL_SCANCODE_F5, 63, 116},
    {SDL_SCANCODE_F6, 64, 117},
    {SDL_SCANCODE_F7, 65, 118},
    {SDL_SCANCODE_F8, 66, 119},
    {SDL_SCANCODE_F9, 67, 120},
    {SDL_SCANCODE_F10, 68, 121},
    {SDL_SCANCODE_NUMLOCKCLEAR, 69, 144},
    {SDL_SCANCODE_SCROLLLOCK, 70, 145},
    {SDL_SCANCODE_KP_7, 71, 103},
    {SDL_SCANCODE_KP_8, 72, 104},
    {SDL_SCANCODE_KP_9, 73, 105},
    {SDL_SCANCODE_KP_MINUS, 74, 109},
    {SDL_SCANCODE_KP_4, 75, 100},
    {SDL_SCANCODE_KP_5, 76, 101},
    {SDL_SCANCODE_KP_6, 77, 102},
    {SDL_SCANCODE_KP_PLUS, 78, 107},
    {SDL_SCANCODE_KP_1, 79, 97},
    {SDL_SCANCODE_KP_2, 80, 98},
    {SDL_SCANCODE_KP_3, 81, 99},
    {SDL_SCANCODE_KP_0, 82, 96},
    {SDL_SCANCODE_KP_PERIOD, 83, 110},
    {SDL_SCANCODE_NONUSBACKSLASH, 86, 226},
    {SDL_SCANCODE_F11, 87, 122},
    {SDL_SCANCODE_F12, 88, 123},
    {SDL_SCANCODE_F13, 100, 124},
    {SDL_SCANCODE_F14, 101, 125},
    {SDL_SCANCODE_F15, 102, 126},
    {SDL_SCANCODE_KP_EQUALS, 141, 0},
    {SDL_SCANCODE_KP_ENTER, 156, 13},
    {SDL_SCANCODE_RCTRL, 157, 17},
    {SDL_SCANCODE_KP_DIVIDE, 181, 111},
    {SDL_SCANCODE_PRINTSCREEN, 183, 44},
    {SDL_SCANCODE_RALT, 184, 18},
    {SDL_SCANCODE_PAUSE, 197, 19},
    {SDL_SCANCODE_HOME, 199, 36},
    {SDL_SCANCODE_UP, 200, 38},
    {SDL_SCANCODE_PAGEUP, 201, 33},
    {SDL_SCANCODE_LEFT, 203, 37},
    {SDL_SCANCODE_RIGHT, 205, 39},
    {SDL_SCANCODE_END, 207, 35},
    {SDL_SCANCODE_DOWN, 208, 40},
    {SDL_SCANCODE_PAGEDOWN, 209, 34},
    {SDL_SCANCODE_INSERT, 210, 45},
    {SDL_SCANCODE_DELETE, 211, 46},
    {SDL_SCANCODE_LGUI, 219, 91},
    {SDL_SCANCODE_RGUI, 220, 92},
    {SDL_SCANCODE_APPLICATION, 221, 93},
};

// Zero-filled at the start, so an SDL code without a row reads as 0 in both arrays. One byte an
// entry is enough: the largest values in the rows are 221 and 226.
struct Tables {
  std::array<uint8_t, SDL_NUM_SCANCODES> dik = {};
  std::array<uint8_t, SDL_NUM_SCANCODES> vk = {};
};

constexpr Tables make_tables() {
  Tables t;
  for (const KeyRow& r : rows) {
    // Runs during compilation, so a row whose SDL code lay outside the arrays would stop the build
    // instead of writing past them.
    t.dik[r.sdl] = r.dik;
    t.vk[r.sdl] = r.vk;
  }
  return t;
}

constexpr Tables tables = make_tables();

}  // namespace

// Takes a plain int, so both ends are checked before it becomes an index; SDL_SCANCODE_A gives 30,
// and a negative or too large value gives 0.
int dik_from_sdl(int s) {
  if (s < 0 || s >= SDL_NUM_SCANCODES) return 0;
  return tables.dik[static_cast<size_t>(s)];
}

int vk_from_sdl(int s) {
  if (s < 0 || s >= SDL_NUM_SCANCODES) return 0;
  return tables.vk[static_cast<size_t>(s)];
}

}  // namespace g2
