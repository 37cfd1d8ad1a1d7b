// Whole frames of the inventory in trade (100 full slots, a full trader's stock) and of the
// equipment screen with the figure, over a generated world at 1024 x 768 on GL (under a
// virtual display with Mesa's software renderer:
// LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x1024x24" bench/bench_item_screens).
// Each screen's frames alternate with frames of the faded world behind it alone, so the two
// figures of one run are comparable on a shared machine. The medians are printed at the end;
// VDX_BENCH_SHOT=prefix saves a picture of each screen.
#include "world_bench.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "actors/player.h"
#include "character/item_screens.h"
#include "character/itemdata.h"
#include "character/player.h"
#include "engine/gfx/render.h"
#include "engine/render.h"
#include "shell/overlays.h"
#include "shell/asset_tables.h"
#include "shell/frameloop.h"
#include "shell/kit2d.h"
#include "shell/portraits.h"
#include "shell/settings.h"
#include "story/talk.h"
#include "world/containers.h"
#include "world/gameview.h"
#include "world/lights.h"

using namespace vdx;
using namespace vdx::bench;

namespace {

MeshPlayer hero;

struct Figures {
  double world = -1, screen = -1, cpu = -1, draws = -1, world_draws = -1;
};
Figures trade, equipment;

void print(const char* what, const Figures& f) {
  if (f.screen <= 0) return;
  std::printf("%s at 1024 x 768: %.2f ms (%.1f fps), %.0f draw calls, %.1f ms of CPU over all "
              "threads; the faded world behind it alone %.2f ms (%.1f fps), %.0f draw calls\n",
              what, f.screen, 1000 / f.screen, f.draws, f.cpu, f.world, 1000 / f.world,
              f.world_draws);
}
void print_figures() {
  print("Trade screen frame (100 full slots, full stock)", trade);
  print("Equipment screen frame with the figure", equipment);
}
const bool figures_at_exit = (std::atexit(print_figures), true);

// The window, its assets, the world, and the hero's bag and gear.
bool open_screens(benchmark::State& state) {
  if (!open_gl_window(state)) return false;
  prepare_world();
  create_gamefont();
  LoadMenuData();
  init_itemdata();
  g2::gfx::set_client_size(1024, 768);
  compute_view_scale();
  setup_portrait_camera(1024, 768);
  zoom = 4.0f;
  frametime = 0;
  playerdata.clock = 12.0f;
  set_screen_ambient(8);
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
  return true;
}

void close_screens() {
  release_gamefont();
  close_gl_window();
}

// The faded world the screens draw behind them, as their frame starts and ends it.
void world_alone() {
  g2::gfx::clear(true, 0xFF000000u, true, 1.0f, true);
  const bool started = g2::render::start();
  render_game(hero.x, hero.y, true);
  if (started) g2::render::stop();
  g2::render::present();
}

template <class F>
void frames(benchmark::State& state, Figures& out, F screen) {
  // Shader code is built on the first frames.
  for (int i = 0; i < 3; ++i) {
    screen();
    world_alone();
  }
  g2::gfx::finish();
  std::vector<double> w, s;
  double cpu = 0;
  uint64_t draws = 0, world_draws = 0;
  // Each frame is waited for, so that no frame's drawing is counted in the next one's.
  auto timed = [](auto f, uint64_t& calls) {
    const uint64_t d0 = g2::gfx::stats().draw_calls;
    const double t0 = now_ms();
    f();
    g2::gfx::finish();
    calls += g2::gfx::stats().draw_calls - d0;
    return now_ms() - t0;
  };
  for (auto _ : state) {
    scene_time += 1.0 / 60;
    w.push_back(timed(world_alone, world_draws));
    const double c0 = process_cpu_ms();
    s.push_back(timed(screen, draws));
    cpu += process_cpu_ms() - c0;
  }
  const double n = double(state.iterations());
  out = {median(w), median(s), cpu / n, double(draws) / n, double(world_draws) / n};
  state.counters["world_ms"] = out.world;
  state.counters["screen_ms"] = out.screen;
  state.counters["draw_calls"] = out.draws;
}

void shot(const char* name) {
  if (const char* prefix = std::getenv("VDX_BENCH_SHOT"))
    g2::gfx::save_screenshot(std::string(prefix) + name + ".png");
}

void BM_TradeFrameGL(benchmark::State& state) {
  if (!open_screens(state)) return;
  talk_npc = 31;
  npc_talk = true;
  opened_container = 0;
  start_Trade();
  screen_flags[0] = 1;
  scene_time = 5;
  frames(state, trade, do_Inventory);
  shot("trade");
  npc_talk = false;
  close_screens();
}
BENCHMARK(BM_TradeFrameGL)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

void BM_EquipmentFrameGL(benchmark::State& state) {
  if (!open_screens(state)) return;
  init_equipment_screen();
  screen_state = 29;
  screen_flags[0] = 1;
  scene_time = 5;
  frames(state, equipment, do_Dress);
  shot("equipment");
  close_screens();
}
BENCHMARK(BM_EquipmentFrameGL)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace
