// Stand-in: the frames and the way out of the screens not built yet; each goes when its
// screen lands.
#include "screens/standins.h"

#include <cstdint>

#include "engine/render.h"
#include "screens/game_start.h"
#include "shell/buttons.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/kit2d.h"

namespace vdx {

namespace {

int32_t came_from = 1;

const char* standin_title(int32_t s) {
  switch (s) {
    case 19: return "Crafting";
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
  start_game(false);
  screen_state = 8;
  reset_scene_clock();
  return true;
}

void reset_standins() { came_from = 1; }

}  // namespace vdx
