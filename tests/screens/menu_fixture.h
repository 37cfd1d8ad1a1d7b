#pragma once
// A game whose intro has ended on the main menu, and a player's hand on its window; and the
// files of the one world this program generates, kept for the tests that play in it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "shell/buttons.h"
#include "shell/frameloop.h"
#include "shell/inifile.h"
#include "shell/settings.h"
#include "screens/selection.h"
#include "support/harness.h"

namespace vdx::test {

// Lines of the error log other than its section header.
inline std::string logged(const Game& g) {
  std::string log = read_file(g.dir.file("Errorlog.txt"));
  const std::string head = "[Verdanix]\n";
  if (log.rfind(head, 0) == 0) log.erase(0, head.size());
  return log;
}

// A game whose intro has ended on the main menu, and what a player's hand does.
class Menu : public ::testing::Test {
 protected:
  Menu() = default;
  // Lines for the section [Verdanix] of Game.ini.
  explicit Menu(const std::string& ini_lines) : g(ini_lines) {}

  void SetUp() override {
    g.start();
    g.tick();
    ASSERT_EQ(screen_state, 1);
    settle();
  }

  // The buttons slide in from the corner; a player waits for them.
  void settle() { g.run(1.0, 0.02); }

  // Move there, press and release, as a hand does; then a frame.
  void click(int x, int y) {
    move_to(x, y);
    g.mouse_down(0, x, y);
    g.mouse_up(0, x, y);
    g.tick(0.02);
  }

  // A point of the window inside button i.
  void click_button(int32_t i) {
    ASSERT_LT(i, button_count);
    const RButton& b = buttons[static_cast<size_t>(i)];
    for (int y = int(b.y); y < int(b.y + 128 * b.scale); y += 2)
      for (int x = int(b.x); x < int(b.x + 256 * b.scale); x += 2)
        if (button_zone_hit(i, float(x), float(y))) return click(x, y);
    FAIL() << "no point inside button " << i;
  }

  // Each character as a whole press: the key (its virtual key and scan code), its character,
  // the release.
  void type(const std::string& text) {
    for (char c : text) press_char(c);
    g.tick(0.02);
  }
  void press_char(char c) {
    int vk = 0;
    if (c >= 'a' && c <= 'z') vk = c - 'a' + 'A';
    else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '\b') vk = c;
    else if (c == '-') vk = 189;
    else if (c == '.') vk = 190;
    ASSERT_NE(vk, 0) << "no key for " << c;
    const int scan = vk_to_scancode(vk);
    g.key_down(vk, scan);
    g.type(c);
    g.key_up(vk, scan);
  }

  void touch(const std::string& rel) { test::write_file(g.dir.file(rel), "x"); }

  // The pointer goes there; the window reports the place and the motion since the last one.
  void move_to(int x, int y) {
    g.mouse_move(x, y, x - pointer_x, y - pointer_y);
    pointer_x = x, pointer_y = y;
  }

  Game g;
  int pointer_x = 0, pointer_y = 0;
};

// The files of the generated world (Worlds/<name>.*), by file name, once a test has made it.
inline std::map<std::string, std::string>& kept_world() {
  static std::map<std::string, std::string> files;
  return files;
}
inline void keep_world(const Game& g, const std::string& name) {
  namespace fs = std::filesystem;
  for (const auto& e : fs::directory_iterator(g.dir.file("Worlds")))
    if (e.path().stem() == name) kept_world()[e.path().filename().string()] = read_file(e.path().string());
}

}  // namespace vdx::test
