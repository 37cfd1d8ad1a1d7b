#pragma once
// Level effects around the view: grass tufts on grassy surfaces, the liquids (their flow, the
// meeting of water and lava, their drips, bubbles and smoke) and the liquid picture, drawn into
// a render target and rippled into a second one that the world frame lays over the picture.
#include <cstdint>
#include <vector>

#include "engine/gfx/math.h"
#include "engine/gfx/render.h"
#include "engine/gfx/texture.h"

namespace vdx {

// The liquids are drawn into the first target; the ripple pass writes the second.
extern g2::Texture2D* rt_texture1;
extern g2::Texture2D* rt_texture2;
extern g2::DepthSurface* rt_depth;
// This frame's rippled liquids are in rt_texture2, to be laid over the picture.
extern bool liquids_drawn;
// The pixels of the targets (and of the window, where rt_texture2 is laid) that this frame's
// liquids and their ripple can touch; rt_texture2 is only written, and is only to be laid,
// inside it. The rest of the picture stays transparent.
extern g2::Rect liquids_rect;

// One liquid or portal cell as the walk found it; the drawing only reads these.
struct LiquidDraw {
  int32_t x = 0, y = 0;
  int32_t v = 0;            // the mesh value: the liquid, or the portal block
  g2::Mat4 world;
  bool left = false, right = false, lid = false;  // open faces of a liquid cell
};
extern std::vector<LiquidDraw> liquid_cells;  // this frame's, walk order

// A grass tuft as the walk placed it.
struct GrassTuft {
  float x = 0, y = 0, z = 0, size = 0, rot = 0;
  int32_t tex = 0;  // grass_textures index
};
extern std::vector<GrassTuft> grass_tufts;  // this frame's

// Makes both targets at the window's size and the depth surface, when missing.
void create_render_targets();
// The grass and the liquid walk: every state change and random draw, no liquid drawing.
void leveleffects_walk(float x, float y);
// Draws liquid_cells into rt_texture1 and ripples it into rt_texture2.
void leveleffects_draw();
// Both, each in its guard.
void render_leveleffects(float x, float y);

void reset_effects();

namespace probe {
// Set: the liquid passes run over the whole targets again (tests compare both ways).
extern bool full_window_liquids;
}  // namespace probe

}  // namespace vdx
