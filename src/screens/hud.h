#pragma once
// The in-game HUD: bars, score, money, experience, clock, action bar, effect icons.
namespace vdx {
void draw_actiongui();
}  // namespace vdx
