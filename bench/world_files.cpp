// Saving and loading a whole world next to dd writing and reading the same number of bytes
// on the same disk, so the two can be compared from one run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "shell/paths.h"
#include "world/level.h"
#include "world/worldfiles.h"

namespace {

namespace fs = std::filesystem;

constexpr long long world_bytes = 3LL * 45'000'000 + 2'812'500 + 60'000 + 4'500 + 4 + 3'600 +
                                  122'400 + 20'000 + 160 + 3'200 + 12;

// A folder beside the benchmark's working directory: the disk the game's folder lives on.
const std::string& bench_dir() {
  static const std::string dir = [] {
    const fs::path p = fs::current_path() / "bench_world_files.tmp";
    fs::create_directories(p);
    return p.string() + "/";
  }();
  return dir;
}

void prepare() {
  vdx::app_dir = bench_dir();
  vdx::world_name = "Bench";
  vdx::char_name = "Hero";
  for (int32_t i = 0; i < vdx::LEVEL_CELLS; i += 97) vdx::levelmap[i] = static_cast<uint8_t>(i);
}

double seconds_of(const std::string& cmd) {
  const auto t0 = std::chrono::steady_clock::now();
  if (std::system(cmd.c_str()) != 0) return -1;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

std::string dd_file() { return bench_dir() + "dd.bin"; }

void BM_save_level(benchmark::State& state) {
  prepare();
  for (auto _ : state) benchmark::DoNotOptimize(vdx::save_level());
  const std::string dd = "dd if=/dev/zero of=" + dd_file() + " bs=1000000 count=" +
                         std::to_string(world_bytes / 1'000'000 + 1) + " 2>/dev/null";
  state.counters["dd_write_s"] = seconds_of(dd);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * world_bytes);
}
BENCHMARK(BM_save_level)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_load_level(benchmark::State& state) {
  prepare();
  vdx::save_level();
  for (auto _ : state) benchmark::DoNotOptimize(vdx::load_level());
  if (!fs::exists(dd_file()))
    seconds_of("dd if=/dev/zero of=" + dd_file() + " bs=1000000 count=139 2>/dev/null");
  state.counters["dd_read_s"] = seconds_of("dd if=" + dd_file() + " of=/dev/null bs=1000000 2>/dev/null");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * world_bytes);
  fs::remove_all(bench_dir());
}
BENCHMARK(BM_load_level)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
