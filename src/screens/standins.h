#pragma once
// Screens whose module has not landed yet (the craft screen): a set-up notes
// where the screen was opened from, the frame shows the screen's title, and Esc or a click
// (standin_leave, true when the current screen is one of them) goes back there.
namespace vdx {

void standin_opened();
void draw_standin();
bool standin_leave();

void reset_standins();

}  // namespace vdx
