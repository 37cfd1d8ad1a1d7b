#pragma once
// Runs the game's shell headless: a fake clock, a temporary program folder with its own
// Ini/Game.ini, a fixed random seed, and the events a window delivers.
#include <cstdint>
#include <string>

#include "engine/clock.h"

namespace vdx::test {

// Simulated time: a microsecond counter that moves only when told.
class FakeClock : public g2::ClockSource {
 public:
  bool hires = true;
  uint64_t ticks = 1000000;  // never 0

  bool hires_available() override { return hires; }
  uint64_t counter() override { return ticks; }
  uint64_t frequency() override { return 1000000; }
  uint32_t millis() override { return static_cast<uint32_t>(ticks / 1000); }
  void advance(double seconds) { ticks += static_cast<uint64_t>(seconds * 1e6 + 0.5); }
};

// A fresh folder below the system's temporary folder, removed with its contents.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }  // ends with '/'
  std::string file(const std::string& rel) const { return path_ + rel; }

 private:
  std::string path_;
};

void write_file(const std::string& path, const std::string& text);
std::string read_file(const std::string& path);

// Every module's state back to its start, headless backend, fixed seed; the clock is the
// given fake one (or the system clock for nullptr).
void reset_game_state(FakeClock* clock = nullptr);

// The screen-side state alone (overlays, message line, game view, fight mode, spawn timers,
// hot-bar slots), for fixtures that keep the generated world between tests.
void reset_screen_state();

constexpr uint32_t kSeed = 20260518;

// The shell on the headless backend. The constructor prepares the folder; start() runs the
// main block's start (window, FormCreate) without entering the message loop.
class Game {
 public:
  // `ini_lines` are appended to the section [Verdanix] of the shipped Game.ini; without an
  // "XScene=" line the intro is switched off, so the game opens at the menu.
  explicit Game(const std::string& ini_lines = "");
  ~Game();

  void start();
  // Time passes, then one timer message.
  void tick(double seconds = 0.01);
  // Ticks every `step` seconds for `seconds`.
  void run(double seconds, double step = 0.01);
  uint64_t updates() const;
  uint64_t renders() const;

  // Window and engine events, queued as a window queues them and dispatched at once.
  void key_down(int vk, int scan, bool repeat = false);
  void key_up(int vk, int scan);
  void type(char ch);
  void mouse_down(int button, int x, int y);
  void mouse_up(int button, int x, int y);
  void mouse_move(int x, int y, int dx, int dy);
  void double_click(int x, int y);
  void wheel(int delta);
  // Closing the window: the message loop sees the close and runs the close handler.
  void close();

  FakeClock clock;
  TempDir dir;
};

}  // namespace vdx::test
