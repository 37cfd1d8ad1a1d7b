#pragma once
// Stand-ins for the in-game screen's set-up and HUD until the screens land.
namespace vdx {

void start_game(bool restart);
void draw_actiongui();

}  // namespace vdx
