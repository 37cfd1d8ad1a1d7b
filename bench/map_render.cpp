// The map screen on a seeded generated world explored all over, the window centred on the
// start at 1024 x 768: the terrain walk alone (headless) with the rectangles it emits, their
// painting into the picture (headless), and the whole map frame drawn on GL (under a virtual display with Mesa's software renderer:
// LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a bench/bench_map_render). The frame is timed standing
// (the terrain picture composed once and shown again), panning (composed anew each frame, as
// while a direction key is held) and with the Magic eye running (composed each frame, and the
// markers of a wider range). The figures are printed at the end; the goal is the game frame's
// 60 fps. VDX_BENCH_SHOT=file.png saves the standing frame.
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
#include "shell/helpers.h"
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
  // Each actor's distance to the hero, as his first update would set it: the markers' range
  // reads it.
  for (int32_t i = 0; i < engine->group_count(); ++i)
    if (auto* a = dynamic_cast<MSSprite*>(engine->group_item(i)); a && a != &hero)
      a->ndist = float(dist2d(a->x, a->y, hero.x, hero.y));
  start_map();
}

double walk_ms = -1, paint_ms = -1, rects = 0;
struct Figure {
  const char* what;
  double ms = -1;
};
Figure standing{"standing"}, panning{"panning"}, eye{"with the Magic eye"};
void print_figures() {
  if (walk_ms >= 0)
    std::printf("Map walk (headless): %.3f ms, %.0f rectangles\n", walk_ms, rects);
  if (paint_ms >= 0) std::printf("Map picture painted (headless): %.3f ms\n", paint_ms);
  for (const Figure* f : {&standing, &panning, &eye})
    if (f->ms > 0)
      std::printf("GL map frame at 1024 x 768, %s: %.2f ms (%.1f fps)\n", f->what, f->ms, 1000.0 / f->ms);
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

// The walk's rectangles painted into the picture the frame shows.
void BM_MapPaintHeadless(benchmark::State& state) {
  g2::set_backend(g2::Backend::Headless);
  prepare();
  start_view();
  MapPicture pic;
  walk_map(pic, 1024, 768);
  g2::Image img;
  const double t0 = now_ms();
  for (auto _ : state) {
    paint_map(pic, img, 1024, 768);
    benchmark::DoNotOptimize(img.rgba.data());
  }
  paint_ms = (now_ms() - t0) / double(state.iterations());
  state.counters["paint_ms"] = paint_ms;
  player = nullptr;
}
BENCHMARK(BM_MapPaintHeadless)->Unit(benchmark::kMicrosecond);

void draw_frame() {
  g2::gfx::clear(true, 0xFF000000u, true, 1.0f);
  clear_lights(true);
  render_map();
  render_MapEngine();
  g2::gfx::flush();
}

// The map frame after `step`, which changes what a frame of 1/60 s on the map screen changes.
template <class Step>
void time_frames(benchmark::State& state, Figure& fig, Step step) {
  if (!open_gl_window(state)) return;
  prepare();
  start_view();
  const auto frame = [&] {
    step();
    draw_frame();
    g2::render::present();
  };
  for (int i = 0; i < 3; ++i) frame();
  const double t0 = now_ms();
  for (auto _ : state) frame();
  fig.ms = (now_ms() - t0) / double(state.iterations());
  state.counters["frame_ms"] = fig.ms;
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  if (const char* shot = std::getenv("VDX_BENCH_SHOT"); shot && &fig == &standing) {
    frame();
    draw_frame();
    g2::gfx::save_screenshot(shot);
  }
  close_gl_window();
}

void BM_MapFrameGL(benchmark::State& state) {
  time_frames(state, standing, [] {});
}
BENCHMARK(BM_MapFrameGL)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

void BM_MapFramePanningGL(benchmark::State& state) {
  time_frames(state, panning, [] { map_pan_x += 100.0f / 60; });
}
BENCHMARK(BM_MapFramePanningGL)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

void BM_MapFrameEyeGL(benchmark::State& state) {
  time_frames(state, eye, [] {
    if (hero.nreadmap <= 1) hero.nreadmap = 5;
    map_eye_countdown(1.0f / 60);
  });
}
BENCHMARK(BM_MapFrameEyeGL)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace
