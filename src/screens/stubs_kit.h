#pragma once
// Stand-in for the controls picture of the loading screen until the HUD module lands.
namespace vdx {

void draw_controls();

}  // namespace vdx
