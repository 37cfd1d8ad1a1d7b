// Whole frames of the inventory in trade (100 full slots, a full trader's stock) and of the
// equipment screen with the figure, over a generated world at 1024 x 768 on GL (under a
// virtual display with Mesa's software renderer:
// LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a bench/bench_item_screens). The figures are printed at
// the end; VDX_BENCH_SHOT=prefix saves a picture of each screen.
#include "world_bench.h"
#include <ctime>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "actors/player.h"
#include "character/item_screens.h"
#include "character/itemdata.h"
#include "character/player.h"
#include "engine/backend.h"
#include "engine/gfx/render.h"
#include "engine/render.h"
#include "engine/window.h"
#include "story/talk.h"
#include "shell/overlays.h"
#include "shell/asset_tables.h"
#include "shell/gfx_load.h"
#include "shell/frameloop.h"
#include "shell/kit2d.h"
#include "shell/paths.h"
#include "shell/portraits.h"
#include "shell/random.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "world/containers.h"
#include "world/gameview.h"
#include "world/level.h"
#include "world/levelgen.h"

using namespace vdx;
using namespace vdx::bench;

namespace {

MeshPlayer hero;

double inventory_ms = -1, equipment_ms = -1, inventory_cpu = -1, equipment_cpu = -1;
double world_ms = -1, world_cpu = -1;
void print_figures() {
  if (world_ms > 0)
    std::printf("The faded world behind them alone: %.2f ms (%.1f fps), %.1f ms of CPU over all "
                "threads\n", world_ms, 1000.0 / world_ms, world_cpu);
  if (inventory_ms > 0)
    std::printf("Trade screen frame (100 full slots, full stock) at 1024 x 768: %.2f ms (%.1f fps), "
                "%.1f ms of CPU over all threads\n",
                inventory_ms, 1000.0 / inventory_ms, inventory_cpu);
  if (equipment_ms > 0)
    std::printf("Equipment screen frame with the figure at 1024 x 768: %.2f ms (%.1f fps), "
                "%.1f ms of CPU over all threads\n",
                equipment_ms, 1000.0 / equipment_ms, equipment_cpu);
}
const bool figures_at_exit = (std::atexit(print_figures), true);

// The window, the assets and a generated world, once per program.
bool prepare() {
  static int state = 0;
  if (state) return state > 0;
  state = -1;
  if (!std::getenv("DISPLAY")) return false;
  g2::set_backend(g2::Backend::SdlGl);
  if (!g2::window::create("bench", 1024, 768)) return false;
  reset_settings();
  cfg_errorlog = false;
  cfg_lights = 8;
  app_dir = program_folder();
  request_engine_modules();
  load_base_assets();
  load_player_meshes();
  LoadMenuData();
  LoadGameData();
  init_itemdata();
  randseed = 20261218u;
  init_level();
  g2::gfx::set_client_size(1024, 768);
  compute_view_scale();
  zoom = 4.0f;
  playerdata.clock = 12.0f;
  place_hero(hero);
  // Every slot full, every id one a player can carry.
  for (int32_t k = 0; k < 100; ++k) itemslots[size_t(k)] = {k % 2 ? 2001 + k % 40 : 1 + k, 5 + k};
  containers[0] = {};
  containers[0].kind = 1;
  for (int32_t k = 0; k < 49; ++k) containers[0].slots[size_t(k)] = {2500 + k, 1};
  TPlayerData& p = playerdata;
  p.equipment[eq_helmet] = {2602, 1};
  p.equipment[eq_armor] = {2551, 1};
  p.equipment[eq_trousers] = {2802, 1};
  p.equipment[eq_boots] = {2701, 1};
  p.equipment[eq_weapon] = {2032, 1};
  p.money = 1000;
  state = 1;
  return true;
}

template <class F>
double frames(benchmark::State& state, double& cpu, F frame) {
  for (int i = 0; i < 3; ++i) frame();  // shader code is built on the first frames
  g2::gfx::reset_stats();
  const double t0 = now_ms(), c0 = process_cpu_ms();
  for (auto _ : state) frame();
  const double ms = (now_ms() - t0) / double(state.iterations());
  cpu = (process_cpu_ms() - c0) / double(state.iterations());
  state.counters["frame_ms"] = ms;
  state.counters["all_threads_cpu_ms"] = cpu;
  state.counters["draw_calls"] = double(g2::gfx::stats().draw_calls) / double(state.iterations());
  state.counters["clears"] = double(g2::gfx::stats().clears) / double(state.iterations());
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  return ms;
}

void shot(const char* name) {
  if (const char* prefix = std::getenv("VDX_BENCH_SHOT"))
    g2::gfx::save_screenshot(std::string(prefix) + name + ".png");
}

// The faded world behind the screens alone, for comparison.
void BM_WorldBehindGL(benchmark::State& state) {
  if (!prepare()) {
    state.SkipWithError("no window: run under xvfb-run");
    return;
  }
  screen_state = 17;
  world_ms = frames(state, world_cpu, [] {
    scene_time += 1.0 / 60;
    g2::gfx::clear(true, 0xFF000000u, true, 1.0f, true);
    const bool started = g2::render::start();
    render_game(hero.x, hero.y, true);
    if (started) g2::render::stop();
    g2::render::present();
  });
}
BENCHMARK(BM_WorldBehindGL)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

void BM_TradeFrameGL(benchmark::State& state) {
  if (!prepare()) {
    state.SkipWithError("no window: run under xvfb-run");
    return;
  }
  talk_npc = 31;
  npc_talk = true;
  opened_container = 0;
  start_Trade();
  screen_flags[0] = 1;
  scene_time = 5;
  inventory_ms = frames(state, inventory_cpu, [] {
    scene_time += 1.0 / 60;
    do_Inventory();
  });
  shot("trade");
  npc_talk = false;
}
BENCHMARK(BM_TradeFrameGL)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

void BM_EquipmentFrameGL(benchmark::State& state) {
  if (!prepare()) {
    state.SkipWithError("no window: run under xvfb-run");
    return;
  }
  init_equipment_screen();
  screen_state = 29;
  screen_flags[0] = 1;
  scene_time = 5;
  equipment_ms = frames(state, equipment_cpu, [] {
    scene_time += 1.0 / 60;
    do_Dress();
  });
  shot("equipment");
}
BENCHMARK(BM_EquipmentFrameGL)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace
