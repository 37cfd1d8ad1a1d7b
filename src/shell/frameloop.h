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

// The values of the screen byte: the screen whose frame method draws each frame.
enum Screen : uint8_t {
  SCREEN_CUTSCENE = 0,
  SCREEN_MENU = 1,
  SCREEN_CHAR_SELECT = 2,
  SCREEN_WORLD_SELECT = 3,
  SCREEN_EXTRAS = 4,
  SCREEN_CREDITS = 5,
  SCREEN_HELP = 6,
  SCREEN_OPTIONS = 7,
  SCREEN_GAME = 8,
  SCREEN_LOADING = 9,
  SCREEN_GAME_OVER = 10,
  SCREEN_HIGHSCORES = 11,
  SCREEN_HIGHSCORES_ONLINE = 12,
  SCREEN_FILES = 13,
  SCREEN_MAP = 15,
  SCREEN_TRANSITION = 16,
  SCREEN_INVENTORY = 17,
  SCREEN_CHARACTER = 18,
  SCREEN_CRAFT = 19,
  SCREEN_DECRAFT = 20,
  SCREEN_AWARDS = 21,
  SCREEN_QUESTS = 22,
  SCREEN_CODEX = 23,
  SCREEN_BUILDINGS = 24,
  SCREEN_POTION = 25,
  SCREEN_ENCHANT = 26,
  SCREEN_HISTORY = 27,
  SCREEN_CONTROLS = 28,
  SCREEN_EQUIPMENT = 29,
  SCREEN_CONFIRM = 30,
};

// The open screen, the one a transition leads to, and the one before.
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
