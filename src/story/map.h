#pragma once
// The map screen (15): the explored world around the player, panned with the movement keys,
// and the Magic eye button.
namespace vdx {

// The map's centre in cells and the pan offsets (pixels, one a cell).
extern float map_x, map_y, map_pan_x, map_pan_y;

void start_map();
void do_map();  // 15
void map_mouse_down();

void reset_map();

}  // namespace vdx
