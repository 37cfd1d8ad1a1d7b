// A world frame at 1024 x 768, zoom 4: the level walk alone (headless), and the whole frame
// drawn on GL with the light scan (under a virtual display with Mesa's software renderer:
// LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a bench/bench_level_render). Both figures are printed at
// the end. VDX_BENCH_SHOT=file.png saves the frame; VDX_BENCH_INFO=1 names the renderer;
// VDX_BENCH_CLOCK=hour sets the time of day; VDX_BENCH_NOSHADER=1 drops the normal maps.
// Then a view over a pool of water and lava: the liquid walk alone, and the frame with the sky,
// the liquids and their ripple against the same frame without them, and with the sky alone
// (VDX_BENCH_POOL_SHOT=file).
#include "world_bench.h"
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "actors/player.h"
#include "actors/sprite.h"
#include "character/player.h"
#include "engine/backend.h"
#include "engine/clock.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/render.h"
#include "engine/gfx/texture.h"
#include "engine/render.h"
#include "engine/window.h"
#include "shell/asset_tables.h"
#include "shell/buttons.h"
#include "shell/capture.h"
#include "shell/frameloop.h"
#include "shell/gfx_load.h"
#include "shell/kit2d.h"
#include "shell/loading.h"
#include "shell/paths.h"
#include "shell/random.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "shell/soundload.h"
#include "shell/startup.h"
#include "actors/group.h"
#include "world/billboards.h"
#include "world/browsers.h"
#include "world/effects.h"
#include "world/gameview.h"
#include "world/level.h"
#include "world/levelgen.h"
#include "world/levelrender.h"
#include "world/lights.h"
#include "world/mouseaction.h"
#include "world/particles.h"
#include "world/sky.h"
#include "world/weather.h"
#include "world/worldfiles.h"

using namespace vdx;
using namespace vdx::bench;

namespace {

MeshPlayer hero;

void start_view() {
  g2::gfx::set_client_size(1024, 768);
  compute_view_scale();
  zoom = 4.0f;
  screen_state = SCREEN_GAME;
  scene_time = 5.0;
  // The world's making drew loading frames into the window; no frame time, so the zoom stays.
  frametime = 0;
  // Noon, or the hour in VDX_BENCH_CLOCK (at night the torches and the player's light count).
  const char* hour = std::getenv("VDX_BENCH_CLOCK");
  playerdata.clock = hour ? float(std::atof(hour)) : 12.0f;
  set_screen_ambient(8);
  place_hero(hero);
}

// The figures of the last (longest) run of each benchmark, printed as the program ends.
double walk_ms = -1, frame_ms = -1, frame_cpu_ms = -1;
double liquid_walk_ms = -1, liquid_with_ms = -1, liquid_sky_ms = -1, liquid_without_ms = -1;
double liquid_cpu[3] = {-1, -1, -1};  // CPU of all threads: with, sky alone, without
void print_figures() {
  if (walk_ms >= 0) std::printf("Level walk (headless): %.3f ms\n", walk_ms);
  if (frame_ms > 0)
    std::printf("GL frame at 1024 x 768, zoom 4, with the light scan: %.2f ms (%.1f fps), "
                "%.1f ms of CPU over all threads\n",
                frame_ms, 1000.0 / frame_ms, frame_cpu_ms);
  if (liquid_walk_ms >= 0) std::printf("Liquid walk over a pool view (headless): %.3f ms\n", liquid_walk_ms);
  if (liquid_with_ms > 0)
    std::printf("GL frame over water and lava: %.2f ms with sky, liquids and ripple (%.1f fps), "
                "%.2f ms without them (%.1f fps)\n",
                liquid_with_ms, 1000.0 / liquid_with_ms, liquid_without_ms,
                1000.0 / liquid_without_ms);
  if (liquid_sky_ms > 0)
    std::printf("GL frame over water and lava with the sky, without the liquids: %.2f ms (%.1f fps)\n",
                liquid_sky_ms, 1000.0 / liquid_sky_ms);
  if (liquid_cpu[0] > 0)
    std::printf("CPU over all threads over water and lava: %.1f ms with sky and liquids, %.1f ms "
                "with the sky alone, %.1f ms without both\n",
                liquid_cpu[0], liquid_cpu[1], liquid_cpu[2]);
}
const bool figures_at_exit = (std::atexit(print_figures), true);

void BM_LevelWalkHeadless(benchmark::State& state) {
  g2::set_backend(g2::Backend::Headless);
  prepare_world();
  start_view();
  const double t0 = now_ms();
  for (auto _ : state) {
    level_walk(hero.x, hero.y);
    benchmark::DoNotOptimize(level_cells.data());
  }
  walk_ms = (now_ms() - t0) / double(state.iterations());
  state.counters["cells"] = double(level_cells.size());
  state.counters["walk_ms"] = walk_ms;
  player = nullptr;
}
BENCHMARK(BM_LevelWalkHeadless)->Unit(benchmark::kMicrosecond);

void BM_LevelFrameGL(benchmark::State& state) {
  if (!open_gl_window(state)) return;
  prepare_world();
  start_view();
  // The first frames build the renderer's shader code; that is not the frame's cost.
  for (int i = 0; i < 3; ++i) {
    g2::gfx::clear(true, 0xFF6080C0, true, 1.0f);
    render_game(hero.x, hero.y, false);
    g2::gfx::flush();
    g2::render::present();
  }
  g2::gfx::reset_stats();
  const double cpu0 = process_cpu_ms(), t0 = now_ms();
  for (auto _ : state) {
    g2::gfx::clear(true, 0xFF6080C0, true, 1.0f);
    render_game(hero.x, hero.y, false);
    g2::gfx::flush();
    g2::render::present();
  }
  frame_ms = (now_ms() - t0) / double(state.iterations());
  frame_cpu_ms = (process_cpu_ms() - cpu0) / double(state.iterations());
  state.counters["frame_ms"] = frame_ms;
  state.counters["all_threads_cpu_ms"] = frame_cpu_ms;
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  const g2::gfx::Stats& gs = g2::gfx::stats();
  state.counters["draw_calls"] = double(gs.draw_calls) / double(state.iterations());
  state.counters["instances"] = double(gs.instances) / double(state.iterations());
  state.counters["mesh_draws"] = double(gs.mesh_draws) / double(state.iterations());
  state.counters["lights_per_instance"] = double(gs.instance_lights) / double(std::max<uint64_t>(gs.instances, 1));
  if (const char* shot = std::getenv("VDX_BENCH_SHOT")) {
    // The same draws of chance whatever ran before, so pictures of two builds compare.
    randseed = 20261219u;
    reset_levelrender();
    g2::gfx::clear(true, 0xFF6080C0, true, 1.0f);
    render_game(hero.x, hero.y, false);
    g2::gfx::save_screenshot(shot);
  }
  if (std::getenv("VDX_BENCH_INFO"))
    std::printf("renderer: %s\n", g2::gfx::renderer_name().c_str());
  reset_effects();  // its targets belong to this window's context
  close_gl_window();
}
BENCHMARK(BM_LevelFrameGL)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

// A pool of water beside one of lava in the view, both full and walled, so they stay as they
// are while the frame repeats.
void dig_pool() {
  const int32_t x0 = 7503, h = levelheight[7500];
  for (int32_t x = x0 - 1; x <= x0 + 7; ++x)
    for (int32_t y = h - 4; y <= h + 3; ++y) put_map(x, y, 0), put_liquid(x, y, 0);
  for (int32_t x = x0 - 1; x <= x0 + 7; ++x) put_map(x, h - 4, 5);
  for (int32_t y = h - 3; y <= h; ++y) put_map(x0 - 1, y, 5), put_map(x0 + 3, y, 5), put_map(x0 + 7, y, 5);
  for (int32_t y = h - 3; y <= h - 1; ++y) {
    for (int32_t x = x0; x < x0 + 3; ++x) put_liquid(x, y, 150);
    for (int32_t x = x0 + 4; x < x0 + 7; ++x) put_liquid(x, y, 160);
  }
}

void BM_LiquidWalkHeadless(benchmark::State& state) {
  g2::set_backend(g2::Backend::Headless);
  prepare_world();
  start_view();
  dig_pool();
  const double t0 = now_ms();
  for (auto _ : state) {
    leveleffects_walk(hero.x, hero.y);
    benchmark::DoNotOptimize(liquid_cells.data());
  }
  liquid_walk_ms = (now_ms() - t0) / double(state.iterations());
  state.counters["liquid_cells"] = double(liquid_cells.size());
  player = nullptr;
}
BENCHMARK(BM_LiquidWalkHeadless)->Unit(benchmark::kMicrosecond);

// The world frame over the pool, then the same frame's level, actors, particles and
// billboards alone: the difference is the sky, the liquids and their ripple.
void BM_LiquidFrameGL(benchmark::State& state) {
  if (!open_gl_window(state)) return;
  prepare_world();
  start_view();
  dig_pool();
  reset_effects();
  clear_skysprites();
  init_skysprites(hero.y);
  auto with = [] {
    g2::gfx::clear(true, sky_color, true, 1.0f);
    render_game(hero.x, hero.y, false);
    g2::gfx::flush();
    g2::render::present();
  };
  auto without = [](bool sky) {
    g2::gfx::clear(true, sky_color, true, 1.0f);
    g2::set_depth_test(true);
    if (sky) render_sky(hero.x, hero.y);
    set_actionCam(1, hero.x, hero.y);
    render_level(hero.x, hero.y);
    if (engine) engine->Render(0);
    particles3d_render();
    render_billboards();
    g2::gfx::flush();
    g2::render::present();
  };
  for (int i = 0; i < 3; ++i) with(), without(true), without(false);
  double with_ms = 0, sky_ms = 0, without_ms = 0;
  double with_cpu = 0, sky_cpu = 0, without_cpu = 0;
  int64_t n = 0;
  for (auto _ : state) {
    double t = now_ms(), c = process_cpu_ms();
    with();
    with_ms += now_ms() - t, with_cpu += process_cpu_ms() - c;
    t = now_ms(), c = process_cpu_ms();
    without(true);
    sky_ms += now_ms() - t, sky_cpu += process_cpu_ms() - c;
    t = now_ms(), c = process_cpu_ms();
    without(false);
    without_ms += now_ms() - t, without_cpu += process_cpu_ms() - c;
    ++n;
  }
  liquid_cpu[0] = with_cpu / double(n);
  liquid_cpu[1] = sky_cpu / double(n);
  liquid_cpu[2] = without_cpu / double(n);
  liquid_with_ms = with_ms / double(n);
  liquid_sky_ms = sky_ms / double(n);
  liquid_without_ms = without_ms / double(n);
  state.counters["with_ms"] = liquid_with_ms;
  state.counters["sky_only_ms"] = liquid_sky_ms;
  state.counters["without_ms"] = liquid_without_ms;
  if (const char* shot = std::getenv("VDX_BENCH_POOL_SHOT")) {
    // The ripple's phase and the draws of chance fixed, so pictures of two builds compare.
    struct Still : g2::ClockSource {
      bool hires_available() override { return true; }
      uint64_t counter() override { return 123456789; }
      uint64_t frequency() override { return 1000000; }
      uint32_t millis() override { return 123456; }
    } still;
    g2::set_clock(&still);
    randseed = 20261219u;
    clear_skysprites();
    init_skysprites(hero.y);
    g2::gfx::clear(true, sky_color, true, 1.0f);
    render_game(hero.x, hero.y, false);
    g2::gfx::save_screenshot(shot);
    g2::set_clock(nullptr);
  }
  reset_effects();
  close_gl_window();
}
BENCHMARK(BM_LiquidFrameGL)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace
