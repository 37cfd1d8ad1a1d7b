#pragma once
// One frame of the game screen (8) and of the game-over screen (10).
namespace vdx {
void do_action();
void show_pause();
void draw_talkview();
}  // namespace vdx
