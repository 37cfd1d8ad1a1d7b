// Container and portal records: their file layout, making, finding, moving and sizing.
#include <gtest/gtest.h>

#include <vector>

#include "actors/player.h"
#include "actors/sprite.h"
#include "buildings_fixture.h"
#include "character/player.h"
#include "shell/overlays.h"
#include "shell/messages.h"
#include "shell/random.h"
#include "world/containers.h"

namespace vdx::test {
namespace {

class Containers : public ::testing::Test {
 protected:
  void SetUp() override { reset_all(); }
  // The bonus potion test points player at its own object, which must not stay visible to later
  // tests.
  void TearDown() override { player = nullptr; }
  void put(int32_t x, int32_t y, uint8_t v) { levelmap[cell_index(x, y)] = v; }
};

TEST_F(Containers, RecordImagesHaveTheirOffsets) {
  TContainer c;
  c.kind = 128;
  c.spare = 7;
  c.x = 1234;
  c.y = -5;
  // Slots run column by column with seven rows each, so column 2, row 3 is slot 17. At 8 bytes a
  // slot and 56 a column, its image offset is 16 + 112 + 24 = 152.
  c.slots[7 * 2 + 3] = {1002, 55};  // column 2, row 3
  std::vector<uint8_t> img(container_size, 0xEE);
  write_container(img.data(), c);
  EXPECT_EQ(get_i32(img.data()), 128);
  EXPECT_EQ(get_i32(img.data() + 8), 1234);
  EXPECT_EQ(get_i32(img.data() + 12), -5);
  EXPECT_EQ(get_i32(img.data() + 16 + 56 * 2 + 8 * 3), 1002);
  EXPECT_EQ(get_i32(img.data() + 16 + 56 * 2 + 8 * 3 + 4), 55);
  TContainer back;
  read_container(img.data(), back);
  EXPECT_EQ(back.kind, 128);
  EXPECT_EQ(back.spare, 7);
  EXPECT_EQ(back.slots, c.slots);

  TPortal p;
  p.name.set("Hospital");
  p.x = 7350;
  p.y = 1999;
  p.known = 1;
  // Filled with 0xEE so the zero checks below prove that the writer clears the gaps: bytes 21 to
  // 23 follow the length byte and 20 characters, bytes 33 to 35 follow the known flag.
  std::vector<uint8_t> pi(portal_size, 0xEE);
  write_portal(pi.data(), p);
  EXPECT_EQ(pi[0], 8);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(pi.data() + 1), 8), "Hospital");
  for (size_t i : {21u, 22u, 23u, 33u, 34u, 35u}) EXPECT_EQ(pi[i], 0) << i;
  EXPECT_EQ(get_i32(pi.data() + 24), 7350);
  EXPECT_EQ(get_i32(pi.data() + 28), 1999);
  EXPECT_EQ(pi[32], 1);
  pi[0] = 200;  // a hostile length is clamped
  TPortal q;
  read_portal(pi.data(), q);
  EXPECT_EQ(q.name.str().size(), 20u);
  EXPECT_EQ(q.x, 7350);
}

TEST_F(Containers, AReusedRecordStartsEmpty) {
  containers[1] = {};
  containers[1].slots[0] = {1002, 99};
  containers[1].slots[48] = {2001, 1};
  containers[1].kind = 0;  // freed with its slots left
  const int32_t i = add_container(10, 20, 112, true);
  // Kind 0 marks a free record, and the search starts at 1: record 0 is free here too but is not
  // handed out.
  ASSERT_EQ(i, 1);
  for (const TItemSlot& s : containers[1].slots) EXPECT_EQ(s.count, 0);
  EXPECT_EQ(containers[1].kind, 112);
  EXPECT_EQ(containers[1].x, 10);
  EXPECT_EQ(containers[1].y, 20);
}

TEST_F(Containers, AFullTableRefusesWithAMessage) {
  for (int32_t i = 1; i < CONTAINER_COUNT; ++i) containers[static_cast<size_t>(i)].kind = 112;
  msg_line1.clear();
  EXPECT_EQ(add_container(5, 5, 128, true), -1);
  EXPECT_FALSE(msg_line1.empty());
  put(5, 5, 128);
  open_container(5, 5);
  EXPECT_EQ(opened_container, -1);
  set_containersize();  // nothing open: no record is read
  EXPECT_EQ(container_cols, 6);
}

TEST_F(Containers, OpeningFindsTheRecordOrMakesLoot) {
  put(100, 50, 106);
  open_container(100, 50);
  const int32_t first = opened_container;
  ASSERT_GE(first, 1);
  // A copy, to show that the second opening returns the same loot and does not draw it again.
  const auto loot = containers[static_cast<size_t>(first)].slots;
  EXPECT_FALSE(is_containerempty(100, 50));
  open_container(100, 50);
  EXPECT_EQ(opened_container, first);
  EXPECT_EQ(containers[static_cast<size_t>(first)].slots, loot);

  // Dropped one row the old record is found; two rows down a new one is made.
  put(100, 50, 0);
  // The block is moved by hand without drop_container(), so the record still says row 50. Opening
  // accepts a record one row above the block.
  put(100, 49, 106);
  open_container(100, 49);
  EXPECT_EQ(opened_container, first);
  put(100, 49, 0);
  // Finding the record from row 49 did not move it. It still says row 50, two above this block;
  // had it followed to row 49, this opening would have matched it.
  put(100, 48, 106);
  open_container(100, 48);
  EXPECT_NE(opened_container, first);

  // A placed chest is empty.
  put(200, 50, 112);
  const int32_t chest = add_container(200, 50, 112, true);
  open_container(200, 50);
  EXPECT_EQ(opened_container, chest);
  EXPECT_TRUE(is_containerempty(200, 50));
  EXPECT_TRUE(is_containerempty(300, 50));  // no record at all
}

TEST_F(Containers, DroppingMovesEveryMatchingRecord) {
  put(10, 10, 112);
  // Records may share a cell, so one drop can concern several. Dropping (10, 10) takes those of
  // the block's kind at rows 10 and 11 down by one: a goes from 10 to 9, c from 11 to 10.
  const int32_t a = add_container(10, 10, 112, true);
  const int32_t b = add_container(10, 9, 112, true);   // the row below: not this cell's
  const int32_t c = add_container(10, 11, 112, true);  // one row above: matches
  const int32_t d = add_container(10, 10, 128, true);  // another kind
  drop_container(10, 10);
  EXPECT_EQ(containers[static_cast<size_t>(a)].y, 9);
  EXPECT_EQ(containers[static_cast<size_t>(b)].y, 9);
  EXPECT_EQ(containers[static_cast<size_t>(c)].y, 10);
  EXPECT_EQ(containers[static_cast<size_t>(d)].y, 10);
}

TEST_F(Containers, GridSizeByKind) {
  struct Case {
    int32_t kind;
    bool trading;
    int32_t cols, rows;
  } cases[] = {{112, false, 4, 4}, {128, true, 4, 4},  {106, false, 4, 6},
               {106, true, 4, 6},  {108, false, 6, 4}, {108, true, 6, 6}, {0, true, 6, 6}};
  // Trading matters only for kind 108, which grows from four rows to six. The last case opens
  // record 0, which stands for no container and gives the full 6 by 6 grid.
  for (const Case& k : cases) {
    containers[3].kind = k.kind;
    opened_container = k.kind == 0 ? 0 : 3;
    npc_talk = k.trading;
    set_containersize();
    EXPECT_EQ(container_cols, k.cols) << k.kind << " " << k.trading;
    EXPECT_EQ(container_rows, k.rows) << k.kind << " " << k.trading;
  }
  npc_talk = false;
}

TEST_F(Containers, BonusPotionOnlyForAHurtPlayer) {
  // Two potions in one slot come only from the bonus; the drawn small potions come alone.
  static MeshPlayer me;
  player = &me;
  playerdata.energy = 20;
  for (int32_t hurt = 0; hurt < 2; ++hurt) {
    // Energy 20 equals playerdata.energy and counts as unhurt; 5 is below it and makes the bonus
    // possible.
    me.nenergy = hurt ? 5.0f : 20.0f;
    int32_t containers_with_bonus = 0;
    for (uint32_t seed = 1; seed <= 300; ++seed) {
      // Fixed seeds make a failure repeatable. The table is cleared each round, as 300 containers
      // left standing could fill it.
      randseed = seed * 7919u;
      clear_containers();
      const int32_t i = add_container(1, 1, 112, false);
      int32_t pairs = 0, filled = 0, first_potion = 0;
      for (const TItemSlot& s : containers[static_cast<size_t>(i)].slots) {
        if (s.count > 0) ++filled;
        if (s.id == 1014 && s.count == 2) ++pairs;
      }
      // Slot 0 counts with a single potion as well as with a pair, so unhurt rounds may also add
      // to this total; it is checked only for the hurt player.
      first_potion = containers[static_cast<size_t>(i)].slots[0].id == 1014;
      EXPECT_GE(filled, 2);
      EXPECT_LE(filled, 11);
      EXPECT_LE(pairs, 1);
      if (!hurt) {
        EXPECT_EQ(pairs, 0);
      }
      containers_with_bonus += first_potion;
    }
    if (hurt) {
      // One in three of 300 would be about 100, so the limit of 50 leaves wide room for chance.
      EXPECT_GT(containers_with_bonus, 50);  // about one in three
    }
  }
}

TEST_F(Containers, PortalsRegisterByName) {
  // An empty name becomes "Portal" and the record's index plus one. The first flag writes the
  // block, the second makes the portal known and selects block 118 instead of 119.
  add_portal(10, 20, "", true, true);
  EXPECT_EQ(portals[0].name.str(), "Portal 1");
  EXPECT_EQ(levelmap[cell_index(10, 20)], 118);
  add_portal(11, 20, "A name much longer than twenty", true, false);
  // Names are cut to 20 characters, the room the portal record has.
  EXPECT_EQ(portals[1].name.str(), "A name much longer t");
  EXPECT_EQ(levelmap[cell_index(11, 20)], 119);
  EXPECT_EQ(known_portals, 1);
  // The exact name again registers nothing, a name differing in case does; the block is
  // still written.
  add_portal(12, 20, "Portal 1", true, false);
  EXPECT_TRUE(portals[2].name.empty());
  EXPECT_EQ(levelmap[cell_index(12, 20)], 119);
  add_portal(13, 20, "portal 1", false, false);
  EXPECT_EQ(portals[2].name.str(), "portal 1");
  EXPECT_EQ(levelmap[cell_index(13, 20)], 0);

  // Records 0 to 2 are taken, so this fills 3 to 99; the empty names are numbered by record, up to
  // "Portal 100".
  for (int i = 3; i < PORTAL_COUNT; ++i) add_portal(i, 5, "", false, false);
  EXPECT_EQ(portals[99].name.str(), "Portal 100");
  add_portal(500, 5, "One too many", true, true);  // full: only the block
  EXPECT_EQ(levelmap[cell_index(500, 5)], 118);
  for (const TPortal& p : portals) EXPECT_NE(p.name.str(), "One too many");

  portal_target = {0, 0};
  // Unlike registering, finding ignores case. Both "Portal 1" and "portal 1" would match, and the
  // first record wins, giving (10, 20) and not (13, 20).
  find_portal("PORTAL 1");
  EXPECT_EQ(portal_target, (std::array<int32_t, 2>{10, 20}));
}

TEST_F(Containers, FindingAndDiscoveringPortals) {
  add_portal(100, 100, "Start", false, false);
  add_portal(104, 96, "Near", false, false);
  add_portal(105, 100, "Too far", false, false);
  add_portal(900, 900, "Hospital", false, false);
  // The reach is measured per axis: "Near" is 4 away both ways and is discovered, although its
  // straight distance of about 5.7 is longer than that of "Too far", which is 5 columns away.
  discover_portals(100, 100);
  EXPECT_EQ(portals[0].known, 1);
  EXPECT_EQ(portals[1].known, 1);
  EXPECT_EQ(portals[2].known, 0);
  // An empty name must match nothing here, even though unused records have empty names.
  discover_portal("");
  discover_portal("hOSPITAL");
  EXPECT_EQ(portals[3].known, 1);
  // No portal lies at -1, so an unchanged value shows that the search found nothing.
  portal_target = {-1, -1};
  find_portal("");
  EXPECT_EQ(portal_target[0], -1);
  find_portal("nowhere");
  EXPECT_EQ(portal_target[0], -1);
  find_portal("hospital");
  EXPECT_EQ(portal_target, (std::array<int32_t, 2>{900, 900}));
  clear_portals();
  EXPECT_EQ(known_portals, 0);
  for (const TPortal& p : portals) EXPECT_TRUE(p.name.empty() && !p.known);
  EXPECT_EQ(portals[3].x, 900);  // cells stay
}

}  // namespace
}  // namespace vdx::test
