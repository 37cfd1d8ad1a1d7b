// The whole in-game frame at 1024 x 768 on the real window and message loop: the world, the
// sky, the HUD and action bar, the texts, the first-visit hints, the message line and the
// cursor, as a new player sees them. The game is started the way the menu starts it (a new
// character in a new world); the frame is timed in the tutorial hall, then on the surface at
// noon. Prints per place the frame time, draw calls, instances and glyphs per frame, the
// memory in the world; the last line is the figure over both places.
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x1024x24" bench/bench_game_frame
// The game runs on a clock of its own that moves a sixtieth of a second per pass of the message
// loop, and all after the start-up draws from a fixed seed: every run draws the same frames, so
// pictures of two builds compare. VDX_BENCH_FRAMES sets the frames timed per place (default
// 240);
// VDX_BENCH_SHOT=prefix saves prefix-menu.png, prefix-tutorial.png and prefix-surface.png.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "actors/player.h"
#include "character/player.h"
#include "engine/events.h"
#include "engine/gfx/render.h"
#include "engine/clock.h"
#include "real_game.h"
#include "screens/selection.h"
#include "shell/random.h"
#include "screens/game_start.h"
#include "screens/death.h"
#include "shell/frameloop.h"
#include "world/level.h"

using namespace vdx;

namespace {

// CPU time of every thread, the renderer's included: steadier than the wall clock on a shared
// machine.
double cpu_ms(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}
double process_cpu_ms() { return cpu_ms(CLOCK_PROCESS_CPUTIME_ID); }
// The game's own thread: what the frame costs before the renderer's threads take over.
double main_cpu_ms() { return cpu_ms(CLOCK_THREAD_CPUTIME_ID); }

struct Figures {
  double ms = 0, cpu_ms = 0, main_ms = 0;
  double draw_calls = 0, instances = 0, glyphs = 0;
  uint64_t frames = 0;
};

// The game's time: a sixtieth of a second per pass.
struct PassClock : g2::ClockSource {
  uint64_t ticks = 1000000;
  bool hires_available() override { return true; }
  uint64_t counter() override { return ticks; }
  uint64_t frequency() override { return 1000000; }
  uint32_t millis() override { return static_cast<uint32_t>(ticks / 1000); }
};
PassClock pass_clock;

void pass() {
  pass_clock.ticks += 1000000 / 60;
  bench::loop_pass();
}

void run_for(double secs) {
  for (int i = 0; i < int(secs * 60) && !g2::quit_requested(); ++i) pass();
}

// A left click at a window point, as the window hands it over.
void click(int x, int y) {
  g2::dispatch({.kind = g2::InputEvent::MouseMove, .x = x, .y = y});
  run_for(0.1);
  g2::dispatch({.kind = g2::InputEvent::MouseDown, .button = 0, .x = x, .y = y});
  run_for(0.1);
  g2::dispatch({.kind = g2::InputEvent::MouseUp, .button = 0, .x = x, .y = y});
  run_for(0.3);
}

Figures time_frames(int frames) {
  g2::gfx::reset_stats();
  const uint64_t r0 = App->timer.render_count();
  const double t0 = bench::now_s(), c0 = process_cpu_ms(), m0 = main_cpu_ms();
  for (int i = 0; i < frames && !g2::quit_requested(); ++i) pass();
  Figures f;
  f.frames = App->timer.render_count() - r0;
  const double n = double(std::max<uint64_t>(f.frames, 1));
  f.ms = (bench::now_s() - t0) * 1000.0 / n;
  f.cpu_ms = (process_cpu_ms() - c0) / n;
  f.main_ms = (main_cpu_ms() - m0) / n;
  const g2::gfx::Stats& s = g2::gfx::stats();
  f.draw_calls = double(s.draw_calls) / n;
  f.instances = double(s.instances) / n;
  f.glyphs = double(s.glyphs) / n;
  return f;
}

void print(const char* place, const Figures& f) {
  std::printf("%s: %.2f ms (%.1f fps), %.1f ms of CPU over all threads (%.1f ms on the game's), over %llu frames; per "
              "frame %.0f draw calls, %.0f instances, %.0f glyphs\n",
              place, f.ms, 1000.0 / f.ms, f.cpu_ms, f.main_ms, static_cast<unsigned long long>(f.frames),
              f.draw_calls, f.instances, f.glyphs);
}

// The picture the last pass presented.
void shot(const char* place) {
  if (const char* p = std::getenv("VDX_BENCH_SHOT"))
    g2::gfx::save_screenshot(std::string(p) + "-" + place + ".png");
}

constexpr uint32_t kSeed = 20261219u;

}  // namespace

int main() {
  const int frames = std::getenv("VDX_BENCH_FRAMES") ? std::atoi(std::getenv("VDX_BENCH_FRAMES")) : 240;
  g2::set_clock(&pass_clock);
  bench::ProgramFolder folder;
  if (!bench::start_game(folder)) {
    std::fprintf(stderr, "no window: run under xvfb-run\n");
    return 1;
  }
  // The start-up drew its seed from the system clock; what follows draws from a fixed one.
  randseed = kSeed;
  while (screen_state != 1 && !g2::quit_requested()) pass();
  run_for(2.0);
  shot("menu");

  // A new character in a new world, as the selection screens start it.
  world_name = "Benchworld";
  char_name = "Bencher";
  playerdata.name = char_name;
  new_character = new_world = true;
  tutorial = true;
  begin_game();
  run_for(1.5);
  // The first hints wait for a click each.
  click(512, 700);
  click(512, 700);
  run_for(1.0);
  if (screen_state != 8 || !player) {
    std::fprintf(stderr, "the game did not start\n");
    return 1;
  }
  const Figures hall = time_frames(frames);
  shot("tutorial");

  // On the surface beside the start, at noon, the tutorial ended.
  end_tutorial();
  playerdata.clock = 12.0f;
  player->x = 7530;
  player->y = float(levelheight[7530] + 1);
  run_for(1.5);
  playerdata.clock = 12.0f;
  const Figures surface = time_frames(frames);
  shot("surface");
  double rss = 0, peak = 0;
  bench::memory_mb(rss, peak);

  g2::request_quit();
  FormClose();
  g2::window::destroy();

  print("Tutorial hall", hall);
  print("Surface at noon", surface);
  std::printf("Memory in the world: %.0f MB resident, %.0f MB peak\n", rss, peak);
  Figures all;
  all.frames = hall.frames + surface.frames;
  all.ms = (hall.ms * double(hall.frames) + surface.ms * double(surface.frames)) /
           double(std::max<uint64_t>(all.frames, 1));
  all.draw_calls = (hall.draw_calls + surface.draw_calls) / 2;
  all.instances = (hall.instances + surface.instances) / 2;
  all.glyphs = (hall.glyphs + surface.glyphs) / 2;
  std::printf("Draw calls per frame: %.0f, instances per frame: %.0f, glyphs per frame: %.0f\n",
              all.draw_calls, all.instances, all.glyphs);
  std::printf("Game frame at 1024 x 768: %.2f ms (%.1f fps)\n", all.ms, 1000.0 / all.ms);
  return 0;
}
