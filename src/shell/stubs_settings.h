#pragma once
// Stand-ins for the frame loop's screen state and clock, the engine timer switch and the
// button table, until their modules land. Each stand-in does the least its callers rely on
// and notes its call in `stub_calls`, so the event tests can see what was asked.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vdx {

extern uint8_t screen_state, next_screen, prev_screen;
extern bool changing_screen;
extern double scene_time;  // seconds since reset_scene_clock
void reset_scene_clock();

// The engine timer on or off around blocking work.
void set_engine_timer(bool on);

extern std::array<std::string, 506> screentexts;
void reset_buttons();
void add_button(const std::string& caption, int32_t icon, bool split, float x, float y, float z,
                float xto, float yto, float zto, float scale, float scaleto, bool enabled);
void enable_button(int32_t index, bool enabled);
void remove_hint_button();

// Calls of the stand-ins of every module, in order ("start_game(0)", "reset_scene_clock").
extern std::vector<std::string> stub_calls;
void note_stub_call(std::string call);
// The stand-ins' own state back to its start (screen 0, clock 0, no calls).
void reset_stubs();

}  // namespace vdx
