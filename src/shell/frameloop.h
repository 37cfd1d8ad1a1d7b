#pragma once
// The clocks every module reads, the screen byte with its transition, and what follows a
// finished cut-scene. TMyApp's OnRender and OnUpdate (startup.h) run here.
#include <array>
#include <cstdint>

namespace vdx {

// Time base: the high-resolution counter when there is one, else the millisecond timer.
extern bool hires_counter;
extern double counter_period;  // seconds per counter tick
extern int64_t clock_now, frame_ref, scene_ref, transition_ref;

extern double frametime;        // seconds since the previous render, at most 0.05
extern double scene_time;       // seconds since reset_scene_clock
extern double transition_time;  // seconds since start_transition_clock while changing_screen
extern float framefactor;       // max(2 x frametime, 0.05)
extern int32_t airoll;          // per update: round(Random(10000) x framefactor)

// Screens: 0 cut-scene, 1 main menu, ... 16 transition, ... 30 confirm death.
extern uint8_t screen_state, next_screen, prev_screen;
extern bool changing_screen;
// [0] the open screen's first frame is done, [1] set by a new game, [2] opened by the attract
// cycle.
extern std::array<uint8_t, 8> screen_flags;

// "Now" on the time base.
int64_t clock_read();
// Takes the time base and the frame clock's reference.
void init_time_base();

void reset_scene_clock();
void start_transition_clock();
void change_screen();
void after_xscene();

// The engine timer of App, when there is one.
void timer_on();
void timer_off();
bool timer_enabled();

// The bodies of TMyApp::OnRender and TMyApp::OnUpdate.
void render_frame();
void update_step();

// One frame that clears and presents: what a screen's frame method does until it is drawn.
void clear_and_present();

void reset_frameloop();

}  // namespace vdx
