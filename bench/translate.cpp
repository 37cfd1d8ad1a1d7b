// Looking a text up in a language file of a few thousand keys, as every screen set-up does.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "shell/errorlog.h"
#include "shell/paths.h"
#include "shell/settings.h"

namespace {

// Writes a language file of 3000 keys into a temporary folder, points the game's paths at it and
// times one translate call per pass.
void BM_TranslatePresentKey(benchmark::State& state) {
  std::string dir = (std::filesystem::temp_directory_path() / "vdx-bench-XXXXXX").string();
  if (!mkdtemp(dir.data())) {
    state.SkipWithError("mkdtemp");
    return;
  }
  std::filesystem::create_directories(dir + "/Ini");
  {
    std::ofstream out(dir + "/Ini/Language_De.ini");
    out << "[De]\n";
    for (int i = 0; i < 3000; ++i) out << "#Text" << i << "=Text " << i << " de\n";
  }
  vdx::app_dir = dir + "/";
  vdx::cfg_lang = 1;
  vdx::reset_translation();
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(vdx::translate("Text " + std::to_string(i)));
    // The index wraps, so after 2999 comes 0 again and no index beyond the 3000 written is asked
    // for.
    i = (i + 1) % 3000;
  }
  // Reset while the folder still exists, before its file is deleted.
  vdx::reset_translation();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_TranslatePresentKey);

}  // namespace
