// One fixed update of the actor group (headless): the player on open ground of the seeded
// generated world and 300 creatures of the spawned kinds within 40 cells of him, 10 of them
// within 3. The crowd is made again whenever creatures have gone. Mean and worst update are
// printed at the end.
#include "world_bench.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "actors/group.h"
#include "actors/monsters.h"
#include "actors/player.h"
#include "character/looks.h"
#include "character/player.h"
#include "engine/backend.h"
#include "shell/asset_tables.h"
#include "shell/frameloop.h"
#include "shell/paths.h"
#include "shell/random.h"
#include "shell/settings.h"
#include "shell/gfx_load.h"
#include "world/level.h"
#include "world/levelgen.h"

using namespace vdx;
using namespace vdx::bench;

namespace {

// Kinds are dealt in turn by i % 11, so the crowd's mix is fixed: 300 = 27 * 11 + 3 gives the
// first three kinds 28 creatures each and the others 27. The ten close ones take every kind but
// the last.
constexpr int32_t kCrowd = 300, kClose = 10;
constexpr uint8_t kKinds[] = {0, 2, 51, 52, 55, 1, 4, 3, 5, 6, 9};

// The benchmark library may call the benchmark function several times while it settles the
// iteration count, so the loading is done on the first call only. The seed is set right before
// init_level, so whatever the loading drew cannot change the world.
void prepare() {
  static bool done = false;
  if (done) return;
  done = true;
  g2::set_backend(g2::Backend::Headless);
  reset_settings();
  cfg_errorlog = false;
  app_dir = program_folder();
  probe::fresh_asset_managers();
  reset_asset_tables();
  load_base_assets();
  load_player_meshes();
  LoadGameData();
  init_npclooks();
  randseed = 20261218u;
  init_level();
}

// Counts by type, since the group can hold items other than creatures.
int32_t creatures() {
  int32_t n = 0;
  for (int32_t i = 0; i < engine->group_count(); ++i)
    if (dynamic_cast<MeshMonster*>(engine->group_item(i))) ++n;
  return n;
}

// The player at the start column and the crowd around him.
void build() {
  engine_free_items();
  monster_count = 0;
  add_player();
  player->x = 7500;
  player->y = float(levelheight[7500] + 1);
  player->status = TStatus::Stehen;
  // Seeded again on every build, so each new crowd draws from the same start.
  randseed = 4242u;
  for (int32_t i = 0; i < kCrowd; ++i) {
    const int32_t reach = i < kClose ? 3 : 40;
    // The + 1 makes the range even on both sides: reach 3 gives Random(7) - 3.
    const float x = player->x + float(Random(2 * reach + 1) - reach);
    const float y = float(levelheight[int32_t(x)] + 1);
    add_monster(x, y, kKinds[size_t(i) % std::size(kKinds)], false, i < kClose);
  }
  // Creatures the free-spot search pushed away come back within reach.
  for (int32_t i = 0; i < engine->group_count(); ++i)
    if (auto* m = dynamic_cast<MeshMonster*>(engine->group_item(i)); m && std::fabs(m->x - player->x) > 40)
      m->x = player->x + (m->x > player->x ? 39.f : -39.f);
}

// CPU time of the calling thread alone; time spent waiting for a processor is not in it.
double thread_cpu_us() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e6 + double(t.tv_nsec) * 1e-3;
}

// -1 means not measured, and then nothing is printed at exit.
double mean_us = -1, worst_us = -1, p999_us = -1;
void print_figures() {
  if (mean_us >= 0)
    std::printf("Actor update, player and %d creatures: mean %.1f us, worst %.1f us "
                "(99.9 %% within %.1f us)\n",
                kCrowd, mean_us, worst_us, p999_us);
}
const bool figures_at_exit = (std::atexit(print_figures), true);

void BM_ActorUpdate(benchmark::State& state) {
  prepare();
  screen_state = SCREEN_GAME;
  playerdata.clock = 12;
  frametime = 0.02;
  framefactor = 0.05f;
  ensure_engine();
  auto step = [] {
    airoll = round_even32(float(Random(10000)) * framefactor);
    monsternear = false;
    engine->Update();
  };
  int32_t built = 0;
  auto rebuild = [&] {
    build();
    // Counted rather than taken as kCrowd, so the loss check compares with what was really placed.
    built = creatures();
    // 50 untimed updates let the new crowd settle before measuring.
    for (int i = 0; i < 50; ++i) step();
  };
  rebuild();
  double sum = 0, worst = 0;
  std::vector<double> samples;
  samples.reserve(1 << 20);
  int64_t over = 0;
  double worst_cpu = 0;
  int64_t n = 0;
  for (auto _ : state) {
    // A lost player or creature would make the update cheaper, so the scene is rebuilt before t0
    // is taken and with the library's timer paused.
    if (!player || creatures() < built) {
      state.PauseTiming();
      rebuild();
      state.ResumeTiming();
    }
    const auto t0 = std::chrono::steady_clock::now();
    const double c0 = thread_cpu_us();
    step();
    const double us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    // This maximum is kept apart from the wall-clock one and may come from another update. A high
    // worst with a low worst_cpu points to waiting, not work.
    worst_cpu = std::max(worst_cpu, thread_cpu_us() - c0);
    sum += us;
    worst = std::max(worst, us);
    samples.push_back(us);
    if (us > 1000) ++over;
    ++n;
  }
  mean_us = sum / double(std::max<int64_t>(n, 1));
  worst_us = worst;
  if (!samples.empty()) {
    // With 5000 samples the index is int(4999 * 0.999) = 4994, which leaves five slower ones above
    // it. nth_element reorders the samples, so their time order is gone afterwards.
    auto at = samples.begin() + std::ptrdiff_t(double(samples.size() - 1) * 0.999);
    std::nth_element(samples.begin(), at, samples.end());
    p999_us = *at;
  }
  state.counters["mean_us"] = mean_us;
  state.counters["worst_us"] = worst_us;
  state.counters["p999_us"] = p999_us;
  state.counters["creatures"] = built;
  state.counters["over_1ms"] = double(over);
  state.counters["worst_cpu_us"] = worst_cpu;
}
BENCHMARK(BM_ActorUpdate)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
