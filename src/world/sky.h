#pragma once
// The sky behind the level: a layer of screen-space sprites (clouds by day, stars by night and
// high up) that drift with the view and the wind, and one backdrop per region of 100 x 100
// cells chosen by its sky code.
#include <array>
#include <cstdint>

namespace vdx {

struct TSkySprite {
  float x = 0, y = 0;   // window pixels, top-left of the picture
  float alpha = 0;      // 0 to 254
  float scale = 1;
  float rotation = 0;   // degrees, a whole number 0 to 359
  int32_t texture = -1; // index into back_textures; -1 marks the record free
  bool cloud = false;
  bool fading = false;  // still fading in toward its target opacity
};

constexpr int32_t kSkySprites = 200;
extern std::array<TSkySprite, kSkySprites> skysprites;
// The view centre of the previous frame (0 until the first frame).
extern float sky_last_x, sky_last_y;

// One sky frame around the view centre: sprites, the frame's ambient, the camera, backdrops.
void render_sky(float x, float y);
// Spawns one sprite in the first free record for the view row y.
void add_skysprite(float y);
// Moves (4 px per cell the view moved), fades, drifts and recycles every sprite.
void update_skysprites(float dx, float dy, float y);
void draw_skysprites(float x, float y);
// 200 spawns, then every sprite at a random x across the window.
void init_skysprites(float y);
void clear_skysprites();

// 6 < hour < 22.
bool is_day();

void reset_sky();

}  // namespace vdx
