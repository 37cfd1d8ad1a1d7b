#pragma once
// The character preview: the figure with its worn pieces.
namespace vdx {

// Seconds a worn helmet blinks in the preview after a change of looks.
extern float preview_timer;
// The current character with its worn pieces, at the camera position plus (x, y, z).
void render_CustomPlayer(float x, float y, float z, float scale, float turn);

void reset_preview();

}  // namespace vdx
