// SDL keys to the scan codes the game compares and the virtual keys the window sees.
#include <SDL2/SDL_scancode.h>
#include <gtest/gtest.h>

#include <map>

#include "engine/input.h"
#include "shell/settings.h"

namespace {

// Every virtual key a binding can name, with the physical key that carries it and the virtual
// key that key reports to the window (the generic Shift, Control and Alt for the side-specific
// codes; the number pad's 5 for Clear).
struct Bindable {
  int vk;
  SDL_Scancode sdl;
  int window_vk;
};

constexpr Bindable bindable[] = {
    {8, SDL_SCANCODE_BACKSPACE, 8},     {9, SDL_SCANCODE_TAB, 9},
    {12, SDL_SCANCODE_KP_5, 101},       {13, SDL_SCANCODE_RETURN, 13},
    {16, SDL_SCANCODE_LSHIFT, 16},      {17, SDL_SCANCODE_LCTRL, 17},
    {18, SDL_SCANCODE_LALT, 18},        {20, SDL_SCANCODE_CAPSLOCK, 20},
    {27, SDL_SCANCODE_ESCAPE, 27},      {32, SDL_SCANCODE_SPACE, 32},
    {33, SDL_SCANCODE_PAGEUP, 33},      {34, SDL_SCANCODE_PAGEDOWN, 34},
    {35, SDL_SCANCODE_END, 35},         {36, SDL_SCANCODE_HOME, 36},
    {37, SDL_SCANCODE_LEFT, 37},        {38, SDL_SCANCODE_UP, 38},
    {39, SDL_SCANCODE_RIGHT, 39},       {40, SDL_SCANCODE_DOWN, 40},
    {45, SDL_SCANCODE_INSERT, 45},      {46, SDL_SCANCODE_DELETE, 46},
    {48, SDL_SCANCODE_0, 48},           {49, SDL_SCANCODE_1, 49},
    {50, SDL_SCANCODE_2, 50},           {51, SDL_SCANCODE_3, 51},
    {52, SDL_SCANCODE_4, 52},           {53, SDL_SCANCODE_5, 53},
    {54, SDL_SCANCODE_6, 54},           {55, SDL_SCANCODE_7, 55},
    {56, SDL_SCANCODE_8, 56},           {57, SDL_SCANCODE_9, 57},
    {65, SDL_SCANCODE_A, 65},           {66, SDL_SCANCODE_B, 66},
    {67, SDL_SCANCODE_C, 67},           {68, SDL_SCANCODE_D, 68},
    {69, SDL_SCANCODE_E, 69},           {70, SDL_SCANCODE_F, 70},
    {71, SDL_SCANCODE_G, 71},           {72, SDL_SCANCODE_H, 72},
    {73, SDL_SCANCODE_I, 73},           {74, SDL_SCANCODE_J, 74},
    {75, SDL_SCANCODE_K, 75},           {76, SDL_SCANCODE_L, 76},
    {77, SDL_SCANCODE_M, 77},           {78, SDL_SCANCODE_N, 78},
    {79, SDL_SCANCODE_O, 79},           {80, SDL_SCANCODE_P, 80},
    {81, SDL_SCANCODE_Q, 81},           {82, SDL_SCANCODE_R, 82},
    {83, SDL_SCANCODE_S, 83},           {84, SDL_SCANCODE_T, 84},
    {85, SDL_SCANCODE_U, 85},           {86, SDL_SCANCODE_V, 86},
    {87, SDL_SCANCODE_W, 87},           {88, SDL_SCANCODE_X, 88},
    {89, SDL_SCANCODE_Y, 89},           {90, SDL_SCANCODE_Z, 90},
    {91, SDL_SCANCODE_LGUI, 91},        {92, SDL_SCANCODE_RGUI, 92},
    {93, SDL_SCANCODE_APPLICATION, 93}, {96, SDL_SCANCODE_KP_0, 96},
    {97, SDL_SCANCODE_KP_1, 97},        {98, SDL_SCANCODE_KP_2, 98},
    {99, SDL_SCANCODE_KP_3, 99},        {100, SDL_SCANCODE_KP_4, 100},
    {101, SDL_SCANCODE_KP_5, 101},      {102, SDL_SCANCODE_KP_6, 102},
    {103, SDL_SCANCODE_KP_7, 103},      {104, SDL_SCANCODE_KP_8, 104},
    {105, SDL_SCANCODE_KP_9, 105},      {106, SDL_SCANCODE_KP_MULTIPLY, 106},
    {107, SDL_SCANCODE_KP_PLUS, 107},   {109, SDL_SCANCODE_KP_MINUS, 109},
    {110, SDL_SCANCODE_KP_PERIOD, 110}, {111, SDL_SCANCODE_KP_DIVIDE, 111},
    {112, SDL_SCANCODE_F1, 112},        {113, SDL_SCANCODE_F2, 113},
    {114, SDL_SCANCODE_F3, 114},        {115, SDL_SCANCODE_F4, 115},
    {116, SDL_SCANCODE_F5, 116},        {117, SDL_SCANCODE_F6, 117},
    {118, SDL_SCANCODE_F7, 118},        {119, SDL_SCANCODE_F8, 119},
    {120, SDL_SCANCODE_F9, 120},        {121, SDL_SCANCODE_F10, 121},
    {122, SDL_SCANCODE_F11, 122},       {123, SDL_SCANCODE_F12, 123},
    {144, SDL_SCANCODE_NUMLOCKCLEAR, 144}, {145, SDL_SCANCODE_SCROLLLOCK, 145},
    {160, SDL_SCANCODE_LSHIFT, 16},     {161, SDL_SCANCODE_RSHIFT, 16},
    {162, SDL_SCANCODE_LCTRL, 17},      {163, SDL_SCANCODE_RCTRL, 17},
    {164, SDL_SCANCODE_LALT, 18},       {165, SDL_SCANCODE_RALT, 18},
    // The bindings' punctuation codes name the keys of a German board: 186 is the key a US
    // board marks "[", and so on. The window still hears the US codes.
    {186, SDL_SCANCODE_LEFTBRACKET, 219}, {187, SDL_SCANCODE_RIGHTBRACKET, 221},
    {188, SDL_SCANCODE_COMMA, 188},       {189, SDL_SCANCODE_SLASH, 191},
    {190, SDL_SCANCODE_PERIOD, 190},      {191, SDL_SCANCODE_BACKSLASH, 220},
    {192, SDL_SCANCODE_SEMICOLON, 186},   {219, SDL_SCANCODE_MINUS, 189},
    {220, SDL_SCANCODE_GRAVE, 192},       {221, SDL_SCANCODE_EQUALS, 187},
    {222, SDL_SCANCODE_APOSTROPHE, 222},
};

TEST(KeyMap, EveryBindableKeyArrivesAsItsBoundScanCode) {
  int listed = 0;
  for (int vk = 0; vk < 256; ++vk)
    if (vdx::vk_to_scancode(vk) != 0) ++listed;
  EXPECT_EQ(std::size(bindable), static_cast<size_t>(listed));
  for (const Bindable& b : bindable) {
    const int scan = vdx::vk_to_scancode(b.vk);
    ASSERT_NE(scan, 0) << "virtual key " << b.vk;
    EXPECT_EQ(g2::dik_from_sdl(b.sdl), scan) << "virtual key " << b.vk;
    EXPECT_EQ(g2::vk_from_sdl(b.sdl), b.window_vk) << "virtual key " << b.vk;
  }
}

TEST(KeyMap, ExtendedKeysHaveTheirOwnCodes) {
  const std::pair<SDL_Scancode, int> extended[] = {
      {SDL_SCANCODE_KP_ENTER, 156}, {SDL_SCANCODE_RCTRL, 157},   {SDL_SCANCODE_KP_DIVIDE, 181},
      {SDL_SCANCODE_RALT, 184},     {SDL_SCANCODE_HOME, 199},    {SDL_SCANCODE_UP, 200},
      {SDL_SCANCODE_PAGEUP, 201},   {SDL_SCANCODE_LEFT, 203},    {SDL_SCANCODE_RIGHT, 205},
      {SDL_SCANCODE_END, 207},      {SDL_SCANCODE_DOWN, 208},    {SDL_SCANCODE_PAGEDOWN, 209},
      {SDL_SCANCODE_INSERT, 210},   {SDL_SCANCODE_DELETE, 211},  {SDL_SCANCODE_LGUI, 219},
      {SDL_SCANCODE_RGUI, 220},     {SDL_SCANCODE_APPLICATION, 221}};
  for (const auto& [sdl, dik] : extended) EXPECT_EQ(g2::dik_from_sdl(sdl), dik) << sdl;
  // The number pad's Enter is an Enter to the window, but a key of its own to the game.
  EXPECT_EQ(g2::vk_from_sdl(SDL_SCANCODE_KP_ENTER), 13);
  EXPECT_NE(g2::dik_from_sdl(SDL_SCANCODE_KP_ENTER), g2::dik_from_sdl(SDL_SCANCODE_RETURN));
}

TEST(KeyMap, NoTwoKeysShareAScanCode) {
  std::map<int, int> seen;  // scan code -> SDL scan code
  for (int s = 0; s < SDL_NUM_SCANCODES; ++s) {
    const int dik = g2::dik_from_sdl(s);
    if (dik == 0) continue;
    // The ISO board's '#' sits where the US backslash does: one position, one code.
    if (s == SDL_SCANCODE_NONUSHASH) {
      EXPECT_EQ(dik, g2::dik_from_sdl(SDL_SCANCODE_BACKSLASH));
      continue;
    }
    const auto [it, fresh] = seen.emplace(dik, s);
    EXPECT_TRUE(fresh) << "scan code " << dik << " from SDL keys " << it->second << " and " << s;
  }
}

TEST(KeyMap, UnknownAndOutOfRangeKeysGiveZero) {
  for (int s : {-1, 0, static_cast<int>(SDL_SCANCODE_MUTE), static_cast<int>(SDL_NUM_SCANCODES), 100000}) {
    EXPECT_EQ(g2::dik_from_sdl(s), 0) << s;
    EXPECT_EQ(g2::vk_from_sdl(s), 0) << s;
  }
}

}  // namespace
