// Time per generated world (empty world, base terrain and phases 1 to 7) for a fixed seed.
#include <benchmark/benchmark.h>

#include "shell/random.h"
#include "world/levelgen.h"

static void BM_init_level(benchmark::State& state) {
  for (auto _ : state) {
    vdx::randseed = 20261218u;
    vdx::init_level();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_init_level)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_init_LevelEmpty(benchmark::State& state) {
  for (auto _ : state) {
    vdx::randseed = 20261218u;
    vdx::init_LevelEmpty();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_init_LevelEmpty)->Unit(benchmark::kMillisecond)->Iterations(3);
