#pragma once
// First-visit hints, the message box and the day hints.
#include <cstdint>
#include <string>
namespace vdx {
void enable_screenhints(bool on);
// Draws the hint box of a screen type while its flag is set.
void set_hints(uint8_t screen);
void draw_contexthelp();
void draw_Hint(const std::string& text);
void set_dayhint();
}  // namespace vdx
