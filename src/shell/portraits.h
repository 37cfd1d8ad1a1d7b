#pragma once
// Meshes drawn as small turning icons inside the 2D interface.
#include <cstdint>

#include "engine/gfx/mesh.h"
#include "engine/gfx/render.h"

namespace vdx {

// The camera the icons are drawn with (set up with the other engine modules).
extern g2::Camera portrait_camera;
void setup_portrait_camera(int32_t client_width, int32_t client_height);
// Its projection for a picture of w x h pixels.
void frame_portrait_camera(int32_t w, int32_t h);

// The framing of an icon by the id it stands for (a unique item's base id already taken).
float icon_camera_distance(int32_t a);
float icon_target_height(int32_t a);
// The turn about y: fixed for some ids, else the scene clock.
float icon_turn(int32_t a, float scene_seconds);
// The ambient colour of an icon: grey, green while blinking, dark when not enabled.
uint32_t icon_ambient(bool enabled, bool blinking, double scene_seconds);

// The viewport and a scissor of the same rectangle; both back to the whole window.
void set_icon_rect(int32_t x, int32_t y, int32_t w, int32_t h);
void whole_window();

// Icons drawn between these two share one depth clear instead of one each: a whole-window
// clear per icon stalls a software renderer, and the squares of a grid of icons barely meet.
void begin_icon_batch();
void end_icon_batch();

// The icon in the window rectangle (x, y) of 100 x nScale layout pixels.
void render_2dMesh(int32_t x, int32_t y, float nScale, g2::MeshInst* Mesh, bool isEnabled,
                   bool isBlinking, int32_t nmesh);
// A head portrait at window pixels (x, y).
void render_2dPortrait(float x, float y, float nScale, int32_t ntyp, bool isPlayer, bool boltalk);

// The portrait's parts as decided before drawing (tests read them).
struct PortraitPlan {
  bool beast = false;          // a creature below kind 30: the short framing
  float distance = 0;          // camera distance d
  int32_t head = 0, skin = 0, hair = 0, gender = 0;
  int32_t helmet_mesh = -1, helmet_texture = -1;  // -1: none, or the mesh's own texture
};
// Throws std::out_of_range for a kind or look field outside its table.
PortraitPlan plan_portrait(int32_t ntyp, bool isPlayer, bool boltalk);
// The turns about y of the body and (for a figure, off the encyclopedia) of the head; x is the
// bust's window x, px the pointer's.
float portrait_body_turn(int32_t ntyp, bool beast, int32_t screen, float scene_seconds);
float portrait_head_turn(bool isPlayer, bool boltalk, int32_t screen, float x, float px);
// The turn of a figure's head about x by the pointer's window y.
float portrait_head_tilt(float pointer_y);

}  // namespace vdx
