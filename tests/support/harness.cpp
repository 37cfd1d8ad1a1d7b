#include "support/harness.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "actors/combat.h"
#include "actors/monsters.h"
#include "character/inventory.h"
#include "shell/messages.h"
#include "shell/overlays.h"
#include "world/gameview.h"
#include "engine/app.h"
#include "engine/backend.h"
#include "engine/dialog.h"
#include "engine/events.h"
#include "engine/headless/headless.h"
#include "engine/input.h"
#include "engine/joystick.h"
#include "engine/net/http.h"
#include "engine/process.h"
#include "engine/window.h"
#include "screens/menu.h"
#include "shell/paths.h"
#include "shell/random.h"
#include "shell/reset_all.h"
#include "shell/startup.h"
#include "support/mesh_cache.h"

namespace fs = std::filesystem;

namespace vdx::test {

TempDir::TempDir() {
  std::string tmpl = (fs::temp_directory_path() / "vdx-test-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl + "/";
}

TempDir::~TempDir() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

void write_file(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  // A linked file of the build's program folder is replaced, never written through.
  std::error_code ec;
  if (fs::is_symlink(path, ec)) fs::remove(path, ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void reset_screen_state() {
  reset_overlays();
  reset_messages();
  reset_gameview();
  reset_combat();
  reset_monsters();
  reset_inventory();
}

void reset_game_state(FakeClock* clock) {
  g2::set_backend(g2::Backend::Headless);
  g2::headless_control::reset();
  g2::net::reset();
  g2::reset_boxes();
  g2::reset_programs_run();
  g2::reset_urls_opened();
  g2::set_test_joystick(false);
  g2::reset_input();
  g2::reset_quit();
  g2::set_window_events({});
  g2::set_exception_handler(nullptr);
  g2::set_clock(clock);
  reset_all();
  use_mesh_cache();
  randseed = kSeed;
}

namespace {
// Folders made anew, files linked, so a test may remove or replace any file of its own copy.
void link_tree(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::create_directories(to, ec);
  for (const auto& e : fs::directory_iterator(from, ec)) {
    if (e.is_directory(ec)) link_tree(e.path(), to / e.path().filename());
    else fs::create_symlink(e.path(), to / e.path().filename(), ec);
  }
}
}  // namespace

Game::Game(const std::string& ini_lines) {
  reset_game_state(&clock);
  std::string ini = read_file(std::string(VDX_SOURCE_DIR) + "/data/Ini/Game.ini");
  const std::string head = "[Verdanix]\n";
  size_t at = ini.find(head);
  // The generated content holds the intro; a test that wants to see it says so, the others
  // start at the menu.
  std::string lines = ini_lines;
  if (lines.find("XScene=") == std::string::npos) lines = "XScene=0\n" + lines;
  if (at != std::string::npos) ini.insert(at + head.size(), lines);
  write_file(dir.file("Ini/Game.ini"), ini);
  // The generated content of the build's program folder, linked entry by entry, so the game
  // finds its assets as a player's does, while files a test writes stay in its own folder.
  for (const char* sub : {"Data", "SoundFX", "Musix", "Buildings"})
    link_tree(fs::path(VDX_APP_DIR) / sub, fs::path(dir.path()) / sub);
  startup_app_dir = dir.path();
  app_dir = dir.path();
  // Every full menu set-up would generate a world; a test that wants one asks for it.
  menu_background_world = false;
}

Game::~Game() {
  reset_game_state(nullptr);
  app_dir.clear();
}

void Game::start() {
  g2::window::create("Verdanix");
  install_window_events();
  FormCreate();
  randseed = kSeed;
}

void Game::tick(double seconds) {
  clock.advance(seconds);
  if (App) App->timer.tick();
}

void Game::run(double seconds, double step) {
  const int n = static_cast<int>(seconds / step + 0.5);
  for (int i = 0; i < n; ++i) tick(step);
}

uint64_t Game::updates() const { return App ? App->timer.update_count() : 0; }
uint64_t Game::renders() const { return App ? App->timer.render_count() : 0; }

namespace {
void deliver(const g2::InputEvent& e) {
  g2::headless_control::push_event(e);
  g2::window::process_messages();
}
}  // namespace

void Game::key_down(int vk, int scan, bool repeat) {
  g2::InputEvent e{.kind = g2::InputEvent::KeyDown, .scan = scan, .vk = vk, .repeat = repeat};
  deliver(e);
}
void Game::key_up(int vk, int scan) {
  deliver(g2::InputEvent{.kind = g2::InputEvent::KeyUp, .scan = scan, .vk = vk});
}
void Game::type(char ch) { deliver(g2::InputEvent{.kind = g2::InputEvent::Char, .ch = ch}); }
void Game::mouse_down(int button, int x, int y) {
  deliver(g2::InputEvent{.kind = g2::InputEvent::MouseDown, .button = button, .x = x, .y = y});
}
void Game::mouse_up(int button, int x, int y) {
  deliver(g2::InputEvent{.kind = g2::InputEvent::MouseUp, .button = button, .x = x, .y = y});
}
void Game::mouse_move(int x, int y, int dx, int dy) {
  deliver(g2::InputEvent{.kind = g2::InputEvent::MouseMove, .x = x, .y = y, .dx = dx, .dy = dy});
}
void Game::double_click(int x, int y) {
  deliver(g2::InputEvent{.kind = g2::InputEvent::DoubleClick, .x = x, .y = y});
}
void Game::wheel(int delta) {
  deliver(g2::InputEvent{.kind = g2::InputEvent::Wheel, .wheel = delta});
}

void Game::close() {
  g2::headless_control::push_event(g2::InputEvent{.kind = g2::InputEvent::Quit});
  g2::run_message_loop();
}

}  // namespace vdx::test
