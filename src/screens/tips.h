#pragma once
// Gameplay tips on the message line.
namespace vdx {
extern float tip_timer;
// Chooses a tip into screentexts 65 and 66 and sets tip_timer to 10.
void pick_tip();
}  // namespace vdx
