#pragma once
// One world frame behind every screen that shows the world, and the cameras.
#include <cstdint>

namespace vdx {

extern int32_t view_right, view_left, view_up, view_down;  // cells from the view centre, unzoomed
extern float ui_scale_x, ui_scale_y;                       // client size / 1024 x 768
extern int32_t billboard_count;                            // quads queued this frame
extern int32_t landscape;  // landscape zone under the view, set every world frame

// The world camera's position.
struct GameCamera {
  float x = 0, y = 0, z = 0;
};
extern GameCamera game_camera;

// Vertical field of view of the world camera (radians): at zoom 4 it shows the rows the walk
// visits above and below the centre.
inline constexpr float kWorldFov = 1.287f;

void render_game(float x, float y, bool bolFade);
void set_actionCam(int32_t ndiv, float x, float y);
void compute_view_scale();
void set_menucam();
// The engine timer's frame rate (0 without an application).
int32_t current_fps();

// The frame-rate average of the game view.
extern int32_t fps_sum, fps_samples, fps_average;

void reset_gameview();

}  // namespace vdx
