#pragma once
// What a click in the world does, the 3D cursor and the preview box.
#include <cstdint>

#include "engine/gfx/math.h"

namespace vdx {

extern bool cursor_in_reach;
void draw_cursor();
void draw_edit(int32_t z, int32_t nmesh, float ndist);

// The window point of the centre of cell (cx, cy) under the world camera, 16 layout pixels to
// the left: the point the action-bar zone is tested with.
g2::Vec2 cursor_screen_point(int32_t cx, int32_t cy);
// The preview box's picture (player_textures index) for the current mode and reach.
int32_t edit_texture_index(float ndist);
// The preview box's scale for an item id (0 or less: the work frame).
g2::Vec3 edit_scale(int32_t nmesh);

// The share of the cursor action's work done, as its bar shows it.
extern float work_bar;

void reset_cursor();

}  // namespace vdx
