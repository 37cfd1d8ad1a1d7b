// Time per generated world (empty world, base terrain and phases 1 to 7) for a fixed seed.
#include <benchmark/benchmark.h>

#include "shell/random.h"
#include "world/levelgen.h"

// Times the whole generator, the empty world and single phases, each from the same seed. The
// benchmarks share the global level tables and randseed, so each pass sets the seed again before
// it generates anything.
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

// Each phase on its own, after the phases before it (which are not timed).
template <int N>
static void BM_phase(benchmark::State& state) {
  using Phase = void (*)();
  // The order here is the order of running: entry N is timed after entries 0 to N-1. For N = 3 the
  // holes, caves and surface are made first, then the liquids are timed.
  static constexpr Phase phases[] = {vdx::gen_phase_holes,   vdx::gen_phase_caves,
                                     vdx::gen_phase_surface, vdx::gen_phase_liquids,
                                     vdx::gen_phase_plants,  vdx::gen_phase_border,
                                     vdx::gen_phase_moon,    vdx::gen_phase_bands};
  for (auto _ : state) {
    state.PauseTiming();
    vdx::randseed = 20261218u;
    vdx::init_LevelEmpty();
    for (int i = 0; i < N; ++i) phases[i]();
    state.ResumeTiming();
    phases[N]();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_phase<0>)->Name("phase1_holes")->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_phase<1>)->Name("phase2_caves")->Unit(benchmark::kMillisecond)->Iterations(2);
// The number in the name is not the index plus one from here on: the surface phase, index 2, has
// no benchmark of its own.
BENCHMARK(BM_phase<3>)->Name("phase3_liquids")->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_phase<4>)->Name("phase4_plants")->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_phase<7>)->Name("phase7_bands")->Unit(benchmark::kMillisecond)->Iterations(2);
