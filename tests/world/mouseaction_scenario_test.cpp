// A player in the generated world digs, gathers, builds and fells, through his own updates.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "support/harness.h"
#include "support/drops.h"
#include "actors/group.h"
#include "actors/items.h"
#include "actors/pathfinder.h"
#include "actors/player.h"
#include "actors/projectiles.h"
#include "actors/spells.h"
#include "actors/sprite.h"
#include "character/inventory.h"
#include "character/item_screens.h"
#include "character/player.h"
#include "screens/cursor.h"
#include "screens/death.h"
#include "screens/hud.h"
#include "screens/selection.h"
#include "shell/overlays.h"
#include "shell/frameloop.h"
#include "shell/random.h"
#include "story/awards.h"
#include "story/history.h"
#include "world/blocks.h"
#include "world/containers.h"
#include "world/landscape.h"
#include "world/level.h"
#include "world/mouseaction.h"
#include "world/particles.h"
#include "world/weather.h"
#include "world_fixture.h"
#include "shell/messages.h"
#include "world/gameview.h"
#include "actors/combat.h"
#include "actors/monsters.h"

namespace vdx::test {
namespace {

// Keeps the layers of a rectangle and puts them back, so the shared world stays as generated.
class Keep {
 public:
  Keep(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    for (int32_t x = x0; x <= x1; ++x)
      for (int32_t y = y0; y <= y1; ++y)
        if (in_grid(x, y)) {
          const int32_t i = cell_index(x, y);
          saved_.push_back({i, levelmap[i], levelback[i], levelliquid[i]});
        }
  }
  ~Keep() {
    for (const auto& s : saved_) {
      levelmap[s.i] = s.map;
      levelback[s.i] = s.back;
      levelliquid[s.i] = s.liquid;
    }
  }

 private:
  struct Saved {
    int32_t i;
    uint8_t map, back, liquid;
  };
  std::vector<Saved> saved_;
};

uint8_t front(int32_t x, int32_t y) { return levelmap[cell_index(x, y)]; }
uint8_t backv(int32_t x, int32_t y) { return levelback[cell_index(x, y)]; }

// A flat spot whose right-hand column has three cells of plain ground below the surface.
int32_t find_dig_column() {
  for (int32_t x = 7450; x < 9000; ++x) {
    const int32_t h = levelheight[x];
    if (h <= 5 || h >= LEVEL_ROWS - 5 || levelheight[x + 1] != h) continue;
    bool ok = front(x, h - 1) != 0;
    for (int32_t y = h; y <= h + 2; ++y) ok = ok && front(x, y) == 0 && front(x + 1, y) == 0;
    for (int32_t y = h - 3; y <= h - 1; ++y) {
      const uint8_t v = front(x + 1, y);
      ok = ok && is_workable(v) && v != BLOCK_SAND && !is_stair(v) && v <= 16 &&
           levelliquid[cell_index(x + 1, y)] == 0;
    }
    for (int32_t y = h; y <= h + 3; ++y) ok = ok && backv(x + 1, y) == 0;
    if (ok) return x;
  }
  return -1;
}

// A tree whose base the player can reach from the column on its left.
int32_t find_tree() {
  for (int32_t t = 7450; t < 10000; ++t) {
    const int32_t h = levelheight[t];
    if (h <= 5 || h >= LEVEL_ROWS - 40 || levelheight[t - 1] != h) continue;
    if (backv(t, h) < 220 || backv(t, h) > 239) continue;
    if (front(t - 1, h) || front(t - 1, h + 1) || !front(t - 1, h - 1)) continue;
    if (front(t, h)) continue;
    return t;
  }
  return -1;
}

class Scenario : public ::testing::Test {
 protected:
  void SetUp() override {
    generated_world();
    reset_actors();
    reset_player_hits();
    reset_projectiles();
    reset_items();
    reset_spells();
    player = nullptr;
    no_spawn = false;
    reset_particles();
    reset_awards();
    reset_item_screens();
    reset_weather();
    new_portal_x = new_portal_y = 0;
    reset_hud();
    reset_death();
    vdx::test::reset_screen_state();
    reset_inventory();
    for (auto& d : dayhistory) d.fill(0);
    playerdata.day = 1;
    playerdata.energy = playerdata.endurance = playerdata.mana = 10;
    playerdata.max_food = 10;
    playerdata.mining = 0;
    playerdata.experience = playerdata.score = playerdata.trees_felled = 0;
    playerdata.equipment[eq_pickaxe] = {2001, 1};
    playerdata.equipment[eq_helmet] = {};
    tutorial = arcademode = false;
    frametime = 0.02;
    framefactor = 0.05f;
    scene_time = 2;
    screen_state = SCREEN_GAME;
    randseed = 4711;
    add_player();
    ASSERT_NE(player, nullptr);
  }
  void TearDown() override { reset_actors(); }

  void stand_at(float x, float y) {
    player->x = x;
    player->y = y;
    player->z = 0;
    player->status = TStatus::Stehen;
    player->nfallspeed = 0;
    set_playeranim(true);
  }
  // One rendered frame: the update, then the renderer's share (animations end there).
  static void frame() {
    engine->Update();
    if (player) player->animate(0.02f);
  }
  // One press of the left button held until `done` or for at most n frames, then `then` more
  // frames with the cursor moved by (dx, dy), then released.
  template <class F>
  int press_until(F done, int n, int then = 0, float dx = 0, float dy = 0) {
    player->isLeftClicked = 1;
    mouse_down = true;
    int k = 0;
    while (k < n && !done()) {
      frame();
      ++k;
    }
    player->nmousex += dx;
    player->nmousey += dy;
    for (int i = 0; i < then; ++i) {
      // Even with the click still pending and the hold renewed, no release means no second
      // block.
      mouse_down = true;
      player->isLeftClicked = std::max(player->isLeftClicked, 1.0f);
      frame();
    }
    player->isLeftClicked = 0;
    input_released = true;
    for (int i = 0; i < 25; ++i) frame();
    return k;
  }
  // What still lies in the world goes into the inventory as a pick-up puts it there.
  static void pick_up_drops() {
    for (MeshItem* it : group_items()) {
      const int32_t id = it->ntyp;
      ASSERT_TRUE(add_itemslot(id, it->namount, true, false)) << "no room for item " << id;
    }
    clear_drops();
  }
  static int32_t drops_of(int32_t id) {
    const std::vector<Drop> all = drops();
    return int32_t(std::count_if(all.begin(), all.end(), [&](const Drop& d) { return d.typ == id; }));
  }
};

TEST_F(Scenario, DigGatherBuildAndFell) {
  const int32_t x = find_dig_column();
  ASSERT_GT(x, 0) << "no flat ground near the start";
  const int32_t h = levelheight[x];
  const int32_t t = find_tree();
  ASSERT_GT(t, 0) << "no tree near the start";
  const int32_t th = levelheight[t];
  Keep keep_dig(x - 2, h - 5, x + 3, h + 5);
  Keep keep_tree(t - 2, th - 2, t + 2, th + 32);

  stand_at(float(x), float(h));
  cursor_in_reach = true;

  // Dig the column on the right down three cells.
  uint8_t dug[3];
  std::map<int32_t, int32_t> expect;  // item id -> pieces after the pick-up
  int32_t metal = 0, plain = 0, ores = 0;
  cursormode = 102;
  for (int k = 0; k < 3; ++k) {
    const int32_t cy = h - 1 - k;
    dug[k] = front(x + 1, cy);
    player->nmousex = 1;
    player->nmousey = float(-1 - k);
    const int updates = press_until([&] { return front(x + 1, cy) == 0; }, 400);
    ASSERT_EQ(front(x + 1, cy), 0) << "block " << k << " value " << int(dug[k]);
    EXPECT_GT(updates, 1) << "a fresh press does not break plain ground";
    const uint8_t c = dug[k];
    if (c == 15 || c == 16) {
      expect[1] += 1;
    } else if (c >= 6 && c <= 10) {
      expect[c + 999] += 1;
      ++ores;
      if (c >= 7) ++metal;
    } else {
      expect[merge_item_variant(c)] += 1;
      ++plain;
    }
  }
  EXPECT_EQ(player->x, float(x));  // he stood beside the hole
  EXPECT_EQ(player->y, float(h));
  const int32_t potatoes = drops_of(1104);
  EXPECT_EQ(int32_t(drops().size()), 3 + potatoes);
  pick_up_drops();
  for (const auto& [id, n] : expect) EXPECT_EQ(item_total(id), n) << id;
  EXPECT_EQ(item_total(1104), potatoes);
  EXPECT_EQ(dayhistory[1][11], plain);
  EXPECT_EQ(dayhistory[1][10], metal);
  EXPECT_EQ(playerdata.experience, 5 * ores);

  // Two blocks back into the hole, bottom first, from the action bar through the hand.
  cursormode = 109;
  std::vector<int32_t> placed;
  for (int k = 0; k < 2; ++k) {
    if (cursor_item.count <= 0) {
      int32_t slot = -1;
      for (int32_t s = 0; s < 10 && slot < 0; ++s)
        if (itemslots[size_t(s)].count > 0 && itemslots[size_t(s)].id < 70) slot = s;
      ASSERT_GE(slot, 0);
      slot_delay = 0;
      Mouseaction(true, slot);  // the action-bar key goes down...
      use_slot = -1;            // ...and up again
      player->isFClicked = 0;
      ASSERT_GT(cursor_item.count, 0);
    }
    const int32_t id = cursor_item.id, before = item_total(id);
    const int32_t cy = h - 3 + k;
    player->nmousex = 1;
    player->nmousey = float(-3 + k);
    // Held on with the cursor one cell higher: the press has placed its one block.
    press_until([&] { return front(x + 1, cy) != 0; }, 50, 40, 0, 1);
    EXPECT_EQ(front(x + 1, cy), id) << k;
    EXPECT_EQ(item_total(id), before - 1) << k;
    placed.push_back(id);
  }
  EXPECT_EQ(front(x + 1, h - 1), 0);
  EXPECT_EQ(playerdata.score, 2);

  // Fell the tree from its left.
  int32_t trunk = 0, lianas = 0;
  for (int32_t i = 0; i <= 30; ++i) {
    if (backv(t, th + i) < 220 || backv(t, th + i) > 239) continue;
    ++trunk;
    lianas += (backv(t + 1, th + i) == 190) + (backv(t - 1, th + i) == 190);
  }
  const int32_t wood = get_landscape(t) == 6 ? 5 : 1004;
  stand_at(float(t - 1), float(th));
  cursor_item = {};
  selected_slot = -1;
  cursormode = 103;
  player->nmousex = 1;
  player->nmousey = 0;
  const int32_t wood_before = item_total(wood);
  press_until([&] { return backv(t, th) == 0; }, 400);
  for (int32_t i = 0; i <= 30; ++i)
    EXPECT_FALSE(backv(t, th + i) >= 220 && backv(t, th + i) <= 239) << i;
  EXPECT_EQ(drops_of(wood), trunk);
  EXPECT_EQ(drops_of(190), lianas);
  EXPECT_EQ(playerdata.trees_felled, 1);
  EXPECT_EQ(dayhistory[1][5], trunk);
  EXPECT_EQ(playerdata.experience, 5 * ores + 2 * trunk);
  pick_up_drops();
  EXPECT_EQ(item_total(wood), wood_before + trunk);
  EXPECT_TRUE(probe::player_hits.empty());
}

}  // namespace
}  // namespace vdx::test
