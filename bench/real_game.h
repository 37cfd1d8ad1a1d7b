#pragma once
// The real game in a bench program: its own program folder (the shipped content linked, the
// settings copied, saves kept apart), the real window on the GL backend and the real message
// loop, one pass at a time. Run under a virtual display with Mesa's software renderer:
// LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x1024x24" bench/bench_...
#include <ctime>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app.h"
#include "engine/backend.h"
#include "engine/window.h"
#include "shell/startup.h"

namespace vdx::bench {

namespace fs = std::filesystem;

// The Release program folder beside the bench folder, or VDX_APP_DIR.
inline fs::path shipped_folder() {
  if (const char* d = std::getenv("VDX_APP_DIR")) return d;
  return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "game";
}

// A fresh folder that plays like the shipped one, with the intro cut-scene switched off as the
// settings allow (its seconds are the scene's own, not the start's); removed by its destructor.
struct ProgramFolder {
  fs::path path;
  ProgramFolder() {
    const fs::path src = shipped_folder();
    char tmpl[] = "/tmp/vdx_bench_XXXXXX";
    path = mkdtemp(tmpl);
    for (const auto& e : fs::directory_iterator(src)) {
      const std::string name = e.path().filename().string();
      if (name == "Ini") fs::copy(e.path(), path / name, fs::copy_options::recursive);
      else if (name != "Worlds" && name != "Character" && name != "Errorlog.txt")
        fs::create_symlink(e.path(), path / name);
    }
    const fs::path ini = path / "Ini" / "Game.ini";
    std::ifstream in(ini);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const size_t at = text.find("XScene=1");
    if (at != std::string::npos) text.replace(at, 8, "XScene=0");
    std::ofstream(ini) << text;
  }
  ~ProgramFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  std::string dir() const { return path.string() + "/"; }
};

inline double now_s() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Seconds since this process was started by the system (its start time is kept in clock
// ticks since boot).
inline double seconds_since_exec() {
  std::ifstream f("/proc/self/stat");
  std::string s((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  size_t p = s.rfind(')');
  if (p == std::string::npos) return 0;
  // Field 22 is the start time; the fields after the name start at field 3.
  size_t pos = p + 2;
  for (int field = 3; field < 22 && pos != std::string::npos; ++field) pos = s.find(' ', pos) + 1;
  const double start = std::strtod(s.c_str() + pos, nullptr) / double(sysconf(_SC_CLK_TCK));
  timespec t{};
  clock_gettime(CLOCK_BOOTTIME, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9 - start;
}

// Resident and peak resident memory of this process in megabytes.
inline void memory_mb(double& rss, double& peak) {
  std::ifstream f("/proc/self/status");
  std::string line;
  rss = peak = 0;
  while (std::getline(f, line)) {
    if (line.rfind("VmRSS:", 0) == 0) rss = std::atof(line.c_str() + 6) / 1024.0;
    if (line.rfind("VmHWM:", 0) == 0) peak = std::atof(line.c_str() + 6) / 1024.0;
  }
}

// The window and the start-up the program's main block runs, up to its message loop.
inline bool start_game(const ProgramFolder& folder) {
  g2::set_backend(g2::Backend::SdlGl);
  startup_app_dir = folder.dir();
  g2::install_quit_signals();
  if (!g2::window::create("Verdanix")) return false;
  install_window_events();
  FormCreate();
  return App != nullptr;
}

// One pass of the program's message loop.
inline void loop_pass() {
  g2::window::process_messages();
  g2::App* a = g2::current_app();
  if (a && a->timer.enabled()) {
    a->timer.tick();
    g2::window::wait_event(1);
  } else {
    g2::window::wait_event(5);
  }
}

}  // namespace vdx::bench
