// From the program's start to the first frame that draws the main menu's buttons: the real
// start-up (splash, settings, loading screens, the assets, the menu's background world; the intro
// cut-scene switched off) in the real window and message loop. Prints the frames presented
// before the menu and the memory at the menu; the last line is the figure.
// bench/start_to_menu.sh runs it under a virtual display.
#include <cstdio>

#include "real_game.h"
#include "engine/gfx/render.h"
#include "engine/render.h"
#include "shell/frameloop.h"

using namespace vdx;

int main() {
  bench::ProgramFolder folder;
  if (!bench::start_game(folder)) {
    std::fprintf(stderr, "no window: run under xvfb-run\n");
    return 1;
  }
  // The menu draws its buttons in every frame rendered on screens 1 to 3.
  bool menu_drawn = false;
  auto render = App->timer.on_render;
  App->timer.on_render = [&] {
    const bool menu = screen_state >= 1 && screen_state <= 3;
    render();
    if (menu) menu_drawn = true;
  };
  const double give_up = bench::now_s() + 120;
  while (!menu_drawn && !g2::quit_requested() && bench::now_s() < give_up) bench::loop_pass();
  const double secs = bench::seconds_since_exec();
  const uint64_t presents = g2::gfx::stats().presents;
  double rss = 0, peak = 0;
  bench::memory_mb(rss, peak);
  g2::request_quit();
  FormClose();
  g2::window::destroy();
  if (!menu_drawn) {
    std::fprintf(stderr, "the main menu never came\n");
    return 1;
  }
  std::printf("Frames presented before the menu: %llu\n",
              static_cast<unsigned long long>(presents - 1));
  std::printf("Memory at the main menu: %.0f MB resident, %.0f MB peak\n", rss, peak);
  std::printf("Start to main menu: %.2f s\n", secs);
  return 0;
}
