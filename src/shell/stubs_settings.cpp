#include "shell/stubs_settings.h"

namespace vdx {

uint8_t screen_state = 0, next_screen = 0, prev_screen = 0;
bool changing_screen = false;
double scene_time = 0;
std::array<std::string, 506> screentexts;
std::vector<std::string> stub_calls;

void note_stub_call(std::string call) { stub_calls.push_back(std::move(call)); }

void reset_scene_clock() {
  scene_time = 0;
  note_stub_call("reset_scene_clock");
}

void set_engine_timer(bool on) { note_stub_call(on ? "timer_on" : "timer_off"); }

void reset_buttons() { note_stub_call("reset_buttons"); }

void add_button(const std::string& caption, int32_t, bool, float, float, float, float, float,
                float, float, float, bool) {
  note_stub_call("add_button(" + caption + ")");
}

void enable_button(int32_t index, bool enabled) {
  note_stub_call("enable_button(" + std::to_string(index) + "," + (enabled ? "1" : "0") + ")");
}

void remove_hint_button() { note_stub_call("remove_hint_button"); }

void reset_stubs() {
  screen_state = next_screen = prev_screen = 0;
  changing_screen = false;
  scene_time = 0;
  for (auto& t : screentexts) t.clear();
  stub_calls.clear();
}

}  // namespace vdx
