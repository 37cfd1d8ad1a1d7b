#pragma once
// The graphics device as the screens use it: a frame is started, cleared, drawn, stopped and
// presented. Headless every call is accepted and counted.
#include <cstdint>

namespace g2::render {

// Clears the back buffer with an ARGB colour and/or the depth buffer (to 1).
void clear(bool color, bool depth, uint32_t argb);
bool start();  // begins a render pass; false when the device cannot render
void stop();   // ends the render pass
void present();
// The device exists and can draw (a window, a context, not minimised).
bool can_render();
bool in_pass();

// Lights the device offers.
int32_t max_lights();

// Call counts since the last reset (both backends count).
struct Stats {
  uint64_t clears = 0;
  uint64_t starts = 0;
  uint64_t stops = 0;
  uint64_t presents = 0;
  uint64_t pumps = 0;  // window::process_messages calls
  uint64_t splashes = 0;
};
const Stats& stats();
void reset_stats();

}  // namespace g2::render
