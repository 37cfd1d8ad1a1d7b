#pragma once
// The map screen's picture: the explored terrain one pixel per cell (`render_map`) and the
// markers of the actors near the player (`render_MapEngine`). The walk that decides what to
// draw is apart from the drawing, so tests and benchmarks run it headless.
#include <cstdint>
#include <vector>

#include "engine/gfx/image.h"

namespace vdx {

// One filled rectangle of the terrain, in window pixels, colour ARGB.
struct MapRect {
  float x, y, w, h;
  uint32_t color;
  bool operator==(const MapRect&) const = default;
};
// A portal's icon at its window pixel.
struct MapIcon {
  int32_t v, x, y;
};
struct MapPicture {
  std::vector<MapRect> rects;
  std::vector<MapIcon> icons;
};

// The colour a block value has on the map (alpha 0xFF).
uint32_t map_block_color(uint8_t v);
// The merging class of a block value: earth values share one.
int32_t map_block_class(uint8_t v);

// The Magic eye counts down once per map frame (the map screen's state step).
void map_eye_countdown(float frametime);

// The terrain walk over the window around map_x, map_y with the pan, for a window of width
// `client_width` and height `client_height`: rectangles and icons in drawing order. Rectangles
// wholly outside the window are left out.
void walk_map(MapPicture& out, int32_t client_width, int32_t client_height);

// A marker of an actor near the player: a skull or coin icon (`icon` the gui_textures entry)
// or a portrait of the kind `ntyp`.
struct MapMarker {
  int32_t icon;  // -1 for a portrait
  int32_t ntyp;
  float x, y;    // the top-left corner in window pixels
  uint8_t alpha;
};
// The markers of the actors in `engine`, in list order, then the player's own portrait (icon
// -1, ntyp 0, last). None without a player.
void walk_markers(std::vector<MapMarker>& out, int32_t client_width);

// The terrain, from a picture composed once into a render target and made again only when
// what it shows has changed; without a texture manager the rectangles are drawn each frame.
void render_map();
void render_MapEngine();
// Drops the composed picture.
void reset_maprender();

// The rectangles painted in order over black as the device blends them (the source's alpha),
// each covering the pixels whose centres lie inside it: RGBA, top row first.
void paint_map(const MapPicture& pic, g2::Image& img, int32_t client_width, int32_t client_height);

// The alpha of an actor's marker: i its place in the actor list, k its explored byte.
uint8_t map_marker_alpha(int32_t k, float ndist, int32_t i, double scene_seconds);

namespace probe {
// How often the terrain picture was composed.
inline int32_t map_compositions = 0;
}  // namespace probe

}  // namespace vdx
