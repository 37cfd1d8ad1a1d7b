// The map screen on a seeded generated world explored all over, the window centred on the
// start at 1024 x 768: the terrain walk alone (headless) with the rectangles it emits, and the
// whole map frame drawn on GL (under a virtual display with Mesa's software renderer:
// LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a bench/bench_map_render). The figures are printed at the
// end; the goal is the game frame's 60 fps. VDX_BENCH_SHOT=file.png saves the map frame.
#include "world_bench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "actors/player.h"
#include "actors/sprite.h"
#include "engine/backend.h"
#include "engine/gfx/render.h"
#include "engine/render.h"
#include "engine/window.h"
#include "shell/asset_tables.h"
#include "shell/frameloop.h"
#include "shell/gfx_load.h"
#include "shell/kit2d.h"
#include "shell/loading.h"
#include "shell/paths.h"
#include "shell/random.h"
#include "shell/settings.h"
#include "story/map.h"
#include "world/gameview.h"
#include "world/level.h"
#include "world/levelgen.h"
#include "world/lights.h"
#include "world/maprender.h"

using namespace vdx;
using namespace vdx::bench;

namespace {

MeshPlayer hero;

// The world, explored everywhere.
void prepare() {
  prepare_world();
  std::fill(std::begin(levelknown), std::end(levelknown), uint8_t{200});
}

void start_view() {
  g2::gfx::set_client_size(1024, 768);
  compute_view_scale();
  screen_state = SCREEN_MAP;
  scene_time = 5.0;
  frametime = 0;
  place_hero(hero);
  hero.nreadmap = 0;
  start_map();
}

double walk_ms = -1, frame_ms = -1, rects = 0;
void print_figures() {
  if (walk_ms >= 0)
    std::printf("Map walk (headless): %.3f ms, %.0f rectangles\n", walk_ms, rects);
  if (frame_ms > 0)
    std::printf("GL map frame at 1024 x 768: %.2f ms (%.1f fps)\n", frame_ms, 1000.0 / frame_ms);
}
const bool figures_at_exit = (std::atexit(print_figures), true);

void BM_MapWalkHeadless(benchmark::State& state) {
  g2::set_backend(g2::Backend::Headless);
  prepare();
  start_view();
  MapPicture pic;
  const double t0 = now_ms();
  for (auto _ : state) {
    walk_map(pic, 1024, 768);
    benchmark::DoNotOptimize(pic.rects.data());
  }
  walk_ms = (now_ms() - t0) / double(state.iterations());
  rects = double(pic.rects.size());
  state.counters["rects"] = rects;
  state.counters["walk_ms"] = walk_ms;
  player = nullptr;
}
BENCHMARK(BM_MapWalkHeadless)->Unit(benchmark::kMicrosecond);

void BM_MapFrameGL(benchmark::State& state) {
  if (!open_gl_window(state)) return;
  prepare();
  start_view();
  const auto frame = [] {
    g2::gfx::clear(true, 0xFF000000u, true, 1.0f);
    clear_lights(true);
    render_map();
    render_MapEngine();
    g2::gfx::flush();
    g2::render::present();
  };
  for (int i = 0; i < 3; ++i) frame();
  const double t0 = now_ms();
  for (auto _ : state) frame();
  frame_ms = (now_ms() - t0) / double(state.iterations());
  state.counters["frame_ms"] = frame_ms;
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  if (const char* shot = std::getenv("VDX_BENCH_SHOT")) {
    frame();
    g2::gfx::clear(true, 0xFF000000u, true, 1.0f);
    render_map();
    render_MapEngine();
    g2::gfx::save_screenshot(shot);
  }
  close_gl_window();
}
BENCHMARK(BM_MapFrameGL)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace
