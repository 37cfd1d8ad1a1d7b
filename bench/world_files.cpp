// Saving and loading a whole world next to dd writing and reading the same number of bytes in
// the same folder, timed in turns within one run.
//
// dd copies a file holding the same bytes, warm in the page cache. The save flushes its files
// to the disk before it renames them over the previous ones, so dd writes with conv=fsync over
// a file of the same size. Each load reads the files the save just wrote and dd reads the file
// it just wrote, so both read from a warm page cache; the loads are timed once more with the
// world files and dd's file dropped from the cache. dd's time is that of the whole run less
// the cost of starting a process. Counters are medians:
//   save: save_ms, dd_write_ms, save_x_dd     load: load_ms, dd_read_ms, load_x_dd
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "shell/paths.h"
#include "world/level.h"
#include "world/worldfiles.h"

namespace {

namespace fs = std::filesystem;

// A folder beside the benchmark's working directory: the disk the game's folder lives on.
fs::path bench_path() { return fs::current_path() / "bench_world_files.tmp"; }

const std::string& bench_dir() {
  static const std::string dir = [] {
    fs::create_directories(bench_path());
    return bench_path().string() + "/";
  }();
  return dir;
}

// The folder goes when the program ends.
struct CleanUp {
  ~CleanUp() {
    std::error_code ec;
    fs::remove_all(bench_path(), ec);
  }
} clean_up;

// Every cell written, as in a generated world, so no table is left on untouched pages.
void prepare() {
  vdx::app_dir = bench_dir();
  vdx::world_name = "Bench";
  vdx::char_name = "Hero";
  uint32_t s = 1;
  for (int32_t i = 0; i < vdx::LEVEL_CELLS; ++i) {
    s = s * 1103515245u + 12345u;
    vdx::levelmap[i] = static_cast<uint8_t>(s >> 24);
    vdx::levelback[i] = static_cast<uint8_t>(s >> 16);
    vdx::levelliquid[i] = static_cast<uint8_t>(s >> 8);
  }
  for (auto& k : vdx::levelknown) k = static_cast<uint8_t>(s++);
}

// The bytes one save leaves in the world folder; a load reads them all but the screenshot.
std::vector<fs::path> saved_files(bool with_screenshot) {
  std::vector<fs::path> v;
  for (const auto& e : fs::directory_iterator(vdx::app_path("Worlds\\")))
    if (e.is_regular_file() && e.path().filename().string().starts_with("Bench") &&
        (with_screenshot || e.path().extension() != ".jpg"))
      v.push_back(e.path());
  std::sort(v.begin(), v.end());
  return v;
}

std::string dd_file() { return bench_dir() + "dd.bin"; }
std::string dd_source() { return bench_dir() + "source.bin"; }

// The same bytes as the world files, one after the other, for dd to copy: a disk that makes
// light work of zeros would flatter dd otherwise. Returns their count.
long long make_dd_source(const std::vector<fs::path>& files) {
  std::ofstream out(dd_source(), std::ios::binary | std::ios::trunc);
  for (const fs::path& f : files)
    if (fs::file_size(f) > 0) out << std::ifstream(f, std::ios::binary).rdbuf();
  out.close();
  return static_cast<long long>(fs::file_size(dd_source()));
}

template <class F>
double seconds(F&& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n == 0 ? 0 : (n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2);
}

// The seconds a dd run takes from start to exit, or -1 when it fails.
double dd_run(const std::string& args) {
  int rc = -1;
  const double t = seconds([&] { rc = std::system(("dd " + args + " 2>/dev/null").c_str()); });
  return rc == 0 ? t : -1;
}

// Starting a process, measured with a dd that copies nothing, is left out of dd's times.
double dd_start() {
  static const double s = [] {
    std::vector<double> v;
    for (int i = 0; i < 5; ++i) v.push_back(dd_run("if=/dev/zero of=/dev/null count=0"));
    return median(v);
  }();
  return s;
}

double dd_seconds(const std::string& args) {
  const double t = dd_run(args);
  return t < 0 ? -1 : std::max(0.0, t - dd_start());
}

double dd_write() {
  return dd_seconds("if=" + dd_source() + " of=" + dd_file() + " bs=1M conv=fsync");
}
double dd_read() { return dd_seconds("if=" + dd_file() + " of=/dev/null bs=1M"); }

void report(benchmark::State& state, const char* what, const char* dd_what,
            const std::vector<double>& ours, const std::vector<double>& dd, long long bytes) {
  const double a = median(ours), b = median(dd);
  state.counters[std::string(what) + "_ms"] = a * 1000;
  state.counters[std::string(dd_what) + "_ms"] = b * 1000;
  state.counters[std::string(what) + "_x_dd"] = b > 0 ? a / b : -1;
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes);
}

void BM_save_level(benchmark::State& state) {
  prepare();
  vdx::save_level();  // the files to replace are there, as when a world is saved again
  const long long bytes = make_dd_source(saved_files(true));
  dd_write();
  std::vector<double> ours, dd;
  for (auto _ : state) {
    bool ok = false;
    const double t = seconds([&] { ok = vdx::save_level(); });
    if (!ok) state.SkipWithError("save_level failed");
    state.SetIterationTime(t);
    ours.push_back(t);
    dd.push_back(dd_write());
  }
  report(state, "save", "dd_write", ours, dd, bytes);
  state.SetLabel("dd conv=fsync, same bytes, over a file of its size");
}
BENCHMARK(BM_save_level)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

// Drops the file's pages from the page cache (they are clean: both writers flushed them).
void evict(const fs::path& p) {
  const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
  ::close(fd);
}

void evict_all() {
  for (const auto& e : fs::directory_iterator(vdx::app_path("Worlds\\"))) evict(e.path());
  evict(dd_file());
}

// Warm: both read what was just written. Cold: both files are dropped from the cache first.
void BM_load_level(benchmark::State& state) {
  const bool cold = state.range(0) != 0;
  prepare();
  vdx::save_level();
  const long long bytes = make_dd_source(saved_files(false));
  dd_write();
  std::vector<double> ours, dd;
  for (auto _ : state) {
    if (cold) evict_all();
    bool ok = false;
    const double t = seconds([&] { ok = vdx::load_level(); });
    if (!ok) state.SkipWithError("load_level failed");
    state.SetIterationTime(t);
    ours.push_back(t);
    dd.push_back(dd_read());
  }
  report(state, "load", "dd_read", ours, dd, bytes);
  state.SetLabel(cold ? "cold cache for both" : "warm cache for both");
}
BENCHMARK(BM_load_level)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(9)->UseManualTime();

}  // namespace
