#pragma once
// One world frame behind every screen that shows the world, and the cameras.
#include <array>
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

// The camera's distance, zoom, pan and tilt; capture_zoom 666 is off.
extern float camera_distance, capture_zoom, camera_pan, camera_tilt, zoom;
// The camera catches up with the player on each axis.
extern std::array<bool, 2> camera_catchup;
// A building capture: the rectangle is being chosen, then taken.
extern bool capture_mode, capture_started, capture_done;
extern int32_t capture_x1, capture_y1, capture_x2, capture_y2;  // -1 not set

// The frame-rate average of the game view.
extern int32_t fps_sum, fps_samples, fps_average;

void reset_gameview();

}  // namespace vdx
