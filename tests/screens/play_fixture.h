#pragma once
// A new character in the world the menu test generates (or one made here), and what a
// player's hand does in the game: keys held, the pointer moved until the cursor shows a mode
// on a wanted cell, the left button held over a cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "actors/player.h"
#include "screens/cursor.h"
#include "screens/overview.h"
#include "screens/selection.h"
#include "shell/overlays.h"
#include "shell/messages.h"
#include "character/inventory.h"
#include "world/level.h"
#include "menu_fixture.h"

namespace vdx::test {

struct Cell {
  int32_t x, y;
  bool operator==(const Cell&) const = default;
};
struct Point {
  int x, y;
};

class PlayScenario : public Menu {
 protected:
  PlayScenario() = default;
  // Lines for the section [Verdanix] of Game.ini.
  explicit PlayScenario(const std::string& ini_lines) : Menu(ini_lines) {}

  // Into the game with a new character, in the kept world or, when no test made one yet, in
  // one generated here.
  void start_new_game() {
    const bool have_world = !kept_world().empty();
    for (const auto& [name, bytes] : kept_world()) write_file(g.dir.file("Worlds/" + name), bytes);
    click_button(0);  // "Start Verdanix"
    ASSERT_EQ(screen_state, 2);
    settle();
    click_button(2);  // "New Character"
    click(380, 300);  // female
    click(330, 420);  // miner
    type("pia");
    click_button(0);
    ASSERT_EQ(screen_state, 3);
    settle();
    if (have_world) {
      const ListRow r = list_row(0, 1);
      click(300, int(r.y + r.h / 2));
      ASSERT_EQ(world_name, "VALE");
    } else {
      click_button(2);  // "New World"
      type("vale");
      click(250, 330);
    }
    click_button(0);
    ASSERT_EQ(screen_state, 8);
    ASSERT_NE(player, nullptr);
  }

  // Into the game with a new character, a second of frames, its first hints closed.
  void start_playing() {
    start_new_game();
    g.run(1.0, 0.02);
    close_hints();
    ASSERT_EQ(screen_state, 8);
  }

  // A free cell at the player's feet, two or three columns to either side or else right
  // beside him, made into `v`; two to the right when none is free.
  Cell put_beside(uint8_t v) {
    const int32_t px = int32_t(std::nearbyint(player->x));
    const int32_t py = int32_t(std::nearbyint(player->y));
    for (int32_t dx : {2, -2, 3, -3, 1, -1}) {
      if (map_at(px + dx, py) != 0) continue;
      levelmap[cell_index(px + dx, py)] = v;
      return {px + dx, py};
    }
    levelmap[cell_index(px + 2, py)] = v;
    return {px + 2, py};
  }

  // The left button pressed over a point for a frame, as the world's clicks need.
  void press_left(Point p) {
    move_to(p.x, p.y);
    g.tick(0.02);
    g.mouse_down(0, p.x, p.y);
    g.tick(0.02);
    g.mouse_up(0, p.x, p.y);
    g.tick(0.02);
  }

  // Esc back to the game; a first-visit hint open on the screen takes the first press.
  void leave() {
    for (int i = 0; i < 3 && screen_state != 8; ++i) {
      press_key(27, 1, 0.1);
      g.run(0.2, 0.02);
    }
    EXPECT_EQ(screen_state, 8);
    g.run(1.2, 0.02);
  }

  void press_key(int vk, int scan, double hold = 0.05) {
    g.key_down(vk, scan);
    g.run(hold, 0.02);
    g.key_up(vk, scan);
    g.tick(0.02);
  }

  // The first game hints wait for a click each.
  void close_hints() {
    for (int i = 0; i < 4 && (screenhints[5] || screenhints[7] || screenhints[13]); ++i)
      click(512, 700);
  }

  Cell cursor_cell() const {
    return {int32_t(std::nearbyint(player->x + player->nmousex)),
            int32_t(std::nearbyint(player->y + player->nmousey))};
  }

  // The mouse goes over the window until the cursor shows `mode` in reach on a cell `want`
  // accepts, nearest the player first.
  template <class Want>
  std::optional<Point> aim(int32_t mode, Want want) {
    std::vector<Point> pts;
    for (int y = 200; y < 700; y += 8)
      for (int x = 300; x < 724; x += 8) pts.push_back({x, y});
    std::sort(pts.begin(), pts.end(), [](Point a, Point b) {
      return std::hypot(a.x - 512, a.y - 384) < std::hypot(b.x - 512, b.y - 384);
    });
    for (const Point p : pts) {
      move_to(p.x, p.y);
      g.tick(0.02);  // the frame's cursor decides the mode
      if (cursormode == mode && cursor_in_reach && want(cursor_cell())) return p;
    }
    return std::nullopt;
  }

  // Space opens the ring, and the window's click just inside the entry's tile opens it.
  void ring_entry(int32_t entry) {
    press_key(32, 57);  // Space
    ASSERT_TRUE(overview);
    g.run(0.5, 0.02);
    if (screenhints[3]) click(512, 700);  // the ring's first-visit hint
    ASSERT_TRUE(overview);
    const RingCorner t = ring_corner(entry);
    const int32_t x = int32_t(t.x) + 5, y = int32_t(t.y) + 5;
    g.mouse_move(x, y, 0, 0);
    g.mouse_down(0, x, y);
    g.mouse_up(0, x, y);
    settle();
  }

  // The left button held over the cell until it changes or `limit` seconds pass.
  void hold_left(Point p, Cell c, double limit) {
    const uint8_t before = map_at(c.x, c.y);
    g.mouse_down(0, p.x, p.y);
    for (double t = 0; t < limit && map_at(c.x, c.y) == before; t += 0.02) g.tick(0.02);
    g.mouse_up(0, p.x, p.y);
    g.tick(0.02);
  }
};

}  // namespace vdx::test
