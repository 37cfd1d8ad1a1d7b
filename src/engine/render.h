#pragma once
// The frame as the screens run it: a render pass is started, drawn into with the gfx API
// (engine/gfx/render.h, which also clears and counts), stopped and presented. The pass's
// counters are gfx::stats() (starts, stops, presents). Headless every call is accepted.
#include <cstdint>

namespace g2::render {

bool start();  // begins a render pass; false when the device cannot render
void stop();   // ends the render pass
void present();
// The device exists and can draw (a window, a context, not minimised).
bool can_render();
bool in_pass();

}  // namespace g2::render
