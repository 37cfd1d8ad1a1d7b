#pragma once
// The headless backend's controls for tests: events queued here are dispatched by the next
// window::process_messages, as a window's message queue would.
#include <cstdint>

#include "engine/events.h"

namespace g2::headless_control {

void push_event(const InputEvent& e);
size_t queued_events();
// The screen size a full-screen window takes.
void set_desktop_size(int32_t w, int32_t h);
// Window gone, queue empty, desktop 1280 x 1024, counters of gfx::stats cleared.
void reset();

}  // namespace g2::headless_control
