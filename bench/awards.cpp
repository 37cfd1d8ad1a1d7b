// The award check runs at every tool action, up to twice an update while a button is held;
// it must stay far below a frame. Goal: at most 0.25 ms on a fully explored world.
#include <benchmark/benchmark.h>

#include <cstring>

#include "character/player.h"
#include "story/awards.h"
#include "story/history.h"
#include "world/level.h"

namespace {

using namespace vdx;

void setup(int explored_percent, int won_explore_tiers) {
  std::memset(levelknown, 1, sizeof levelknown);
  std::memset(levelknown, 2, sizeof levelknown * size_t(explored_percent) / 100);
  playerdata = {};
  playerdata.day = 999;
  clear_history();
  for (int b = 0; b < 30; ++b) playerdata.award_flags[size_t(b)] = 1;
  for (int t = won_explore_tiers; t < 3; ++t) playerdata.award_flags[size_t(15 + t)] = 0;
  playerdata.award_flags[2] = 0;  // one more counter is summed over the days
}

// A whole explored map, the last explore award not won yet (it is won by the first check;
// the flag is taken back each time so every call counts).
void BM_CheckAwardExploredWorld(benchmark::State& state) {
  setup(100, 2);
  for (auto _ : state) {
    playerdata.award_flags[17] = 0;
    check_award();
    benchmark::DoNotOptimize(playerdata.award_flags[17]);
  }
}
BENCHMARK(BM_CheckAwardExploredWorld)->Unit(benchmark::kMicrosecond);

// A fifth explored, no explore award won: every cell is counted and none is won.
void BM_CheckAwardPartlyExplored(benchmark::State& state) {
  setup(20, 0);
  playerdata.award_flags[15] = playerdata.award_flags[16] = 1;
  for (auto _ : state) {
    check_award();
    benchmark::DoNotOptimize(playerdata.award_flags[17]);
  }
}
BENCHMARK(BM_CheckAwardPartlyExplored)->Unit(benchmark::kMicrosecond);

void BM_ExploredShare(benchmark::State& state) {
  setup(100, 3);
  for (auto _ : state) benchmark::DoNotOptimize(get_exploredshare());
}
BENCHMARK(BM_ExploredShare)->Unit(benchmark::kMicrosecond);

}  // namespace
