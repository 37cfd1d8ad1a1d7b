#pragma once
// Stand-ins for the character preview and the recipe table until they land: the figure is
// not drawn and the recipes are not rebuilt.
namespace vdx {

// Seconds a worn helmet blinks in the preview after a change of looks.
extern float preview_timer;
// The current character with its worn pieces, at the camera position plus (x, y, z).
void render_CustomPlayer(float x, float y, float z, float scale, float turn);

// The recipe table from its literals.
void init_craftRequire();

void reset_character_stubs_menu();

}  // namespace vdx
