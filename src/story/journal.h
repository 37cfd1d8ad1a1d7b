#pragma once
// What the awards (21), quests (22) and history (27) screens share: the frame around their
// own drawing, the click branch and the way back to the game.
#include <cstdint>

namespace vdx {

// One frame: fade-in on the first, the world behind, the buttons, then `body`, the hint line
// of text slot 1, the first-visit hint (flag `hint_flag`, box of `hint_screen`) or the help
// icon, particles, pointer, fade, capture keys, present. A failure logs `failure`.
void journal_frame(uint8_t hint_screen, int32_t hint_flag, const char* failure, void (*body)());
// A click: closes the first-visit hint while it is open, else button 0 leaves.
void journal_mouse_down(int32_t hint_flag);
// Back to the game, to the talk overlay when a talk is still open.
void leave_journal();

}  // namespace vdx
