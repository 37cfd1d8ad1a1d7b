#pragma once
// What the world benchmarks share: the shipped program folder, a seeded generated world made
// once per program, the hero at the start column, a GL window of 1024 x 768 and clocks.
// Run the GL ones under a virtual display with Mesa's software renderer:
// LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x1024x24" bench/bench_...
#include <benchmark/benchmark.h>
#include <ctime>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "actors/group.h"
#include "actors/player.h"
#include "engine/backend.h"
#include "engine/gfx/render.h"
#include "engine/window.h"
#include "shell/asset_tables.h"
#include "shell/gfx_load.h"
#include "shell/paths.h"
#include "shell/random.h"
#include "shell/settings.h"
#include "world/level.h"
#include "world/levelgen.h"

namespace vdx::bench {

constexpr uint32_t kWorldSeed = 20261218u;

// The Release program folder beside the bench folder, or VDX_APP_DIR; ends in '/'.
inline std::string program_folder() {
  if (const char* d = std::getenv("VDX_APP_DIR")) return std::string(d) + "/";
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "game")
             .string() + "/";
}

inline double now_ms() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// CPU time of every thread, the renderer's included: a steadier measure of the work than the
// wall clock on a shared machine.
inline double process_cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

inline double median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The game's assets, made on the current backend (a GL window's assets belong to its context).
inline void load_assets() {
  probe::fresh_asset_managers();
  reset_asset_tables();
  load_base_assets();
  load_player_meshes();
  LoadGameData();
}

// Settings, assets and the seeded world, made again only when the backend has changed: the
// world's actors point into the asset tables of the backend they were made on.
// VDX_BENCH_NOSHADER drops the normal maps.
// The backend the world's actors were made on; -1 after a window closed with its tables.
inline int& world_made_on() {
  static int b = -1;
  return b;
}

inline void prepare_world() {
  if (world_made_on() == int(g2::backend())) return;
  world_made_on() = int(g2::backend());
  free_actors();
  reset_settings();
  cfg_shader = !std::getenv("VDX_BENCH_NOSHADER");
  cfg_errorlog = std::getenv("VDX_BENCH_ERRORLOG") != nullptr;  // set: errors go to the log
  cfg_lights = 8;
  app_dir = program_folder();
  load_assets();
  // Made without drawing its loading frames, as those leave the window's state to the loading
  // screen; the actors still point into this backend's tables.
  const g2::Backend b = g2::backend();
  g2::set_backend(g2::Backend::Headless);
  randseed = kWorldSeed;
  init_level();
  g2::set_backend(b);
}

// The hero on the ground of the start column, as the player.
inline void place_hero(MeshPlayer& hero) {
  hero.x = 7500, hero.y = float(levelheight[7500] + 1);
  player = &hero;
}

// A 1024 x 768 window on the GL backend; false (and the benchmark skipped) without a display
// or a context. prepare_world() then makes the assets and the world on it.
inline bool open_gl_window(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no DISPLAY: run under xvfb-run");
    return false;
  }
  g2::set_backend(g2::Backend::SdlGl);
  if (!g2::window::create("bench", 1024, 768) || !g2::gfx::gl_active()) {
    g2::window::destroy();
    g2::set_backend(g2::Backend::Headless);
    state.SkipWithError("no GL context");
    return false;
  }
  return true;
}

// The window's actors and assets go with its context; back to headless.
inline void close_gl_window() {
  world_made_on() = -1;
  player = nullptr;
  free_actors();
  reset_asset_tables();
  probe::fresh_asset_managers();
  g2::window::destroy();
  g2::set_backend(g2::Backend::Headless);
}

}  // namespace vdx::bench
