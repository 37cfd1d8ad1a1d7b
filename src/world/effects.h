#pragma once
// Level effects and liquid flow around the view.
namespace vdx {

// Grass, liquids and the effects of the cells around the view centre (x, y).
void render_leveleffects(float x, float y);

}  // namespace vdx
