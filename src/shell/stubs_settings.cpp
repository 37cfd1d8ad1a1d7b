/*
 * Keeps a list of noted calls in order, and notes each engine timer switch before carrying it out.
 */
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

void reset_stubs() {
  stub_calls.clear();
}

}  // namespace vdx
