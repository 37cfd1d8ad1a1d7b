#include "shell/stubs_settings.h"

#include "shell/frameloop.h"

namespace vdx {

std::vector<std::string> stub_calls;

void note_stub_call(std::string call) { stub_calls.push_back(std::move(call)); }


void set_engine_timer(bool on) {
  note_stub_call(on ? "timer_on" : "timer_off");
  if (on) timer_on();
  else timer_off();
}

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
  stub_calls.clear();
}

}  // namespace vdx
