#pragma once
// The main menu (screen 1) over its drifting background world.
#include <cstdint>
#include <string>

namespace vdx {

extern std::string program_version;  // "0.9.0520"
// Drift of the menu camera: 0 down, 1 up, 2 left, 3 right, 4 still.
extern int32_t menu_drift;
// Tests: false keeps the world in memory behind the menu instead of generating a new one on
// every full set-up (a generation takes seconds).
extern bool menu_background_world;

void start_menu(bool bolNeu, bool bolnurText);
// The frame of screens 1, 2 and 3.
void do_menu();
// The press branch of screen 1.
void menu_mouse_down(int32_t button, int32_t x, int32_t y);

// The digits of a version text as one number; a text that cannot be one (too many digits)
// gives -1000, as a text without digits does.
int32_t version_number(const std::string& text);
// True when the downloaded version text names a newer version than the program's.
bool newer_version_online();

// Shared by the screens over the menu world: one step of the camera's drift (a new direction
// now and then, turned inwards at the world's edges) and the logo at the top.
void menu_drift_view();
void draw_menu_logo();

void reset_menu();

}  // namespace vdx
