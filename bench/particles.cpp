// What 2,000 live particles add to a world frame at 1024 x 768, zoom 4, on GL (under a virtual
// display with Mesa's software renderer: LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a
// bench/bench_particles): the same frame with none and with the spawners' mix of kinds,
// textures and blends spread over the view, one particle update per frame. The medians of
// both and their difference are printed at the end. VDX_BENCH_SHOT=file.png saves the frame
// with particles.
#include "world_bench.h"
#include <unistd.h>

#include <algorithm>
#include <vector>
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
#include "world/browsers.h"
#include "world/gameview.h"
#include "world/level.h"
#include "world/levelgen.h"
#include "world/levelrender.h"
#include "world/lights.h"
#include "world/mouseaction.h"
#include "world/particles.h"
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

// The median frame of each run, printed as the program ends.
double median_none = -1, median_with = -1;
void print_figures() {
  if (median_none > 0) std::printf("Frame without particles: %.2f ms (median)\n", median_none);
  if (median_with > 0) std::printf("Frame with 2000 particles: %.2f ms (median)\n", median_with);
  if (median_none > 0 && median_with > 0)
    std::printf("Difference: %.2f ms\n", median_with - median_none);
}
const bool figures_at_exit = (std::atexit(print_figures), true);

// n particles of the spawners' kinds in turn, each at a random place in the view; they keep
// their place (their drift would carry them out of the view over a long run) and live on.
void fill_particles(int32_t n) {
  particles3d_clear();
  vdx::probe::fps = 60;
  const float cx = hero.x, cy = hero.y;
  for (int32_t i = 0; i < n; ++i) {
    const float x = cx - 14 + float(Random(2800)) / 100;
    const float y = cy - 4 + float(Random(1400)) / 100;
    const float z = -1 - float(Random(300)) / 100;
    switch (i % 16) {
      case 0: spawn_sand_particle(17, x + 23, y, z); break;
      case 1: spawn_drop_particle(9, x, y, z, -0.01f, 0xFF4060FFu); break;
      case 2: spawn_rain_particle(15, x + 22, y - 20, z, 0.1f); break;
      case 3: spawn_snow_particle(16, x + 22, y - 20, z, 0.1f); break;
      case 4: spawn_flame_particle(0, x, y, z, 1, false); break;
      case 5: spawn_glow_particle(true, x, y, z, 0.3f, 18, 0xFFAAFFCCu); break;
      case 6: spawn_itemglow_particle(true, x, y, z, 14, 0xFFFFFFFFu); break;
      case 7: spawn_glitter_particle(true, x, y, z, 1, 2, false); break;
      case 8: spawn_aura_particle(0xAAFF0022u, x, y, z, 16, false, 1000); break;
      case 9: spawn_trail_particle(true, x, y, z, 0, -0.01f, 9, false); break;
      case 10: spawn_acid_particle(true, x, y, z, 1, 5, false); break;
      case 11: spawn_blood_particle(true, x, y, z, 1, 6, false); break;
      case 12: spawn_dust_particle(true, 1000, x, y, z, 0.3f, 3, false); break;
      case 13: spawn_debris_particle(true, true, 1000, x, y, z, 10 + i % 2, false); break;
      case 14: spawn_smoke_particle(1, x, y, z, false); break;
      default: spawn_spark_particle(2, x, y, z, false, false); break;
    }
    if (particles3d && !particles3d->items().empty()) {
      auto* p = static_cast<TParticle*>(particles3d->items().back().get());
      p->LifeLength = 1000000000u;
      p->Acc = {};
      // VDX_BENCH_SCALE=k sizes every particle by k: the share of the cost that is filling.
      if (const char* k = std::getenv("VDX_BENCH_SCALE")) p->m_Scale *= float(std::atof(k));
    }
  }
}

void BM_ParticlesFrameGL(benchmark::State& state) {
  if (!open_gl_window(state)) return;
  prepare_world();
  load_particle_textures();
  start_view();
  cfg_particles = true;
  create_particles3d();
  const int32_t n = int32_t(state.range(0));
  randseed = 20261220u;
  fill_particles(n);
  state.counters["particles"] = double(particles3d ? particles3d->count() : 0);
  auto one_frame = [] {
    particles3d_update();
    g2::gfx::clear(true, 0xFF6080C0, true, 1.0f);
    render_game(hero.x, hero.y, false);
    g2::gfx::finish();
    g2::render::present();
  };
  for (int i = 0; i < 3; ++i) one_frame();
  g2::gfx::reset_stats();
  std::vector<double> frames;
  for (auto _ : state) {
    const double t0 = now_ms();
    one_frame();
    frames.push_back(now_ms() - t0);
  }
  const double m = median(frames);
  (n > 0 ? median_with : median_none) = m;
  state.counters["median_ms"] = m;
  state.counters["draw_calls"] =
      double(g2::gfx::stats().draw_calls) / double(std::max<int64_t>(state.iterations(), 1));
  if (const char* shot = std::getenv("VDX_BENCH_SHOT"); shot && n > 0) {
    g2::gfx::clear(true, 0xFF6080C0, true, 1.0f);
    render_game(hero.x, hero.y, false);
    g2::gfx::save_screenshot(shot);
  }
  particles3d.reset();
  close_gl_window();
}
BENCHMARK(BM_ParticlesFrameGL)->Arg(0)->Arg(2000)->Unit(benchmark::kMillisecond)->MinTime(3.0)
    ->UseRealTime();

}  // namespace
