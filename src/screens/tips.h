#pragma once
// Gameplay tips on the message line.
namespace vdx {
extern float tip_timer;
extern bool tip_flag;
// Chooses a tip into screentexts 65 and 66 and sets tip_timer to 10.
void pick_tip();

void reset_tips();
}  // namespace vdx
