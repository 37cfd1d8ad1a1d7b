#pragma once
// What a click in the world does, the 3D cursor and the preview box.
#include <cstdint>
namespace vdx {
extern bool cursor_in_reach;
void draw_cursor();
void draw_edit(int32_t z, int32_t nmesh, float ndist);
}  // namespace vdx
