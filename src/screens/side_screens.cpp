// Stand-in: the side screens' set-ups and frames and the controls picture. Until they land,
// extras, credits, help and the high-score lists (with the encyclopedia and the craft screen,
// whose modules are stand-ins too) show their title, and Esc or a click goes back to where
// the screen was opened from.
#include "screens/side_screens.h"

#include "engine/render.h"
#include "screens/game_start.h"
#include "screens/menu.h"
#include "shell/buttons.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/kit2d.h"
#include "shell/sound.h"

namespace vdx {

namespace {

int32_t came_from = 1;

const char* standin_title(int32_t s) {
  switch (s) {
    case 4: return "Extras";
    case 5: return "Credits";
    case 6: return "Help";
    case 11: return "Highscores";
    case 12: return "Online Highscores";
    case 19: return "Crafting";
    case 23: return "Floracodex";
    default: return nullptr;
  }
}

}  // namespace

void standin_opened() {
  came_from = screen_state;
  reset_buttons();
}

void draw_standin() {
  const char* title = standin_title(screen_state);
  g2::render::clear(true, true, 0xFF000000u);
  const bool started = g2::render::start();
  if (title) {
    set_text(translate(title), true, 0, 300, 0.5f);
    set_text(translate("Press Esc or click to go back"), true, 0, 400, 0.25f);
  }
  draw_mouse();
  if (started) g2::render::stop();
  g2::render::present();
}

bool standin_leave() {
  const int32_t s = screen_state;
  if (!standin_title(s)) return false;
  if (s == 19) {
    start_game(false);
    screen_state = 8;
  } else if (came_from == 4 && s != 4) {
    start_extras();
    screen_state = 4;
  } else {
    stop_music();
    start_menu(false, true);
    screen_state = 1;
  }
  reset_scene_clock();
  return true;
}

void start_extras() { standin_opened(); }
void start_credits() { standin_opened(); }
void start_help() { standin_opened(); }
void start_high() { standin_opened(); }

void do_extras() { draw_standin(); }
void do_credits() { draw_standin(); }
void do_help() { draw_standin(); }
void do_options() { clear_and_present(); }
void do_high() { draw_standin(); }
void do_highonline() { draw_standin(); }
void do_Controls() { clear_and_present(); }
void draw_controls() {}

void reset_side_screens() { came_from = 1; }

}  // namespace vdx
