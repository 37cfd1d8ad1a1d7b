#pragma once
// First-visit hints, the message box and the day hints.
#include <array>
#include <cstdint>
#include <string>

namespace vdx {

// The hint of the day, chosen when a day begins.
extern std::string dayhint_text;

void enable_screenhints(bool on);
// Draws the hint box of a screen type while its flag is set.
void set_hints(uint8_t screen);
// Whether this frame's game-screen hint explains the HUD with labels beside its bars.
bool hud_explained();
void draw_contexthelp();
void draw_Hint(const std::string& text);
void set_dayhint();

// The four lines of the hint a screen type shows now (the first empty when none applies).
std::array<std::string, 4> hint_texts(uint8_t screen);

// A box of the hint layouts, in layout units.
struct LayoutRect {
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool operator==(const LayoutRect&) const = default;
};
// The first-visit hint box around the four lines.
LayoutRect hint_box(const std::array<std::string, 4>& lines);

// How draw_Hint lays out the message box for a text this frame.
struct MessageBoxLayout {
  enum Kind { None, Saving, TwoLines, OneLine } kind = None;
  LayoutRect box;
  float line1_y = 0, line2_y = 0;  // line2_y 0: no second line
  bool sparkle = false;
  LayoutRect sparkle_box;
  int32_t half_width = 0;  // round(0.2 x the widest line, the award margin included)
};
MessageBoxLayout message_box_layout(const std::string& text);

// The option "Show hints during the game".
extern bool show_hints;

void reset_hints();

}  // namespace vdx
