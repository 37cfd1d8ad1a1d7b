// What the cursor decides over a small grid: the mode, the reach, and which clicks act.
#include <cmath>
#include <functional>

#include "support/box_meshes.h"
#include "support/drops.h"
#include "actors/freearea.h"
#include "actors/player.h"
#include "hud_fixture.h"
#include "screens/hints.h"
#include "story/history.h"
#include "shell/random.h"
#include "story/talk.h"
#include "world/containers.h"
#include "world/mouseaction.h"
#include "world/weather.h"
#include "actors/combat.h"
#include "shell/messages.h"

namespace vdx::test {
namespace {

using Cursor = ScreensWorld;

// One row of the mode table. The setup runs on a fresh fixture before the cursor is aimed, and
// mode and reach are the values expected in cursormode and cursor_in_reach after one draw. The
// setups capture nothing, so they work through globals and static helpers alone.
struct ModeCase {
  const char* name;
  std::function<void()> setup;
  float dx, dy;  // cursor offset from the player
  int32_t mode;
  bool reach;
};

// Reach is judged apart from the mode: stone at offset (2, 1) and at (4, 3) both give 102, and
// only the second reports it out of reach. A row that expects mode 1 still expects reach to be
// true.
TEST_F(Cursor, CellsHeldItemAndDistanceGiveTheMode) {
  const ModeCase cases[] = {
      {"nothing", [] {}, 2, 1, 1, true},
      {"stone digs", [] { cell(102, 101, 5); }, 2, 1, 102, true},
      {"stone too far", [] { cell(104, 103, 5); }, 4, 3, 102, false},
      {"plant cuts", [] { cell(102, 100, 170); }, 2, 0, 103, true},
      {"bed", [] { cell(103, 100, 103); }, 3, 0, 106, true},
      {"bed beside the cursor", [] { cell(104, 100, 103); }, 5, 0, 106, false},
      {"work bench", [] { cell(102, 100, 102); }, 2, 0, 108, true},
      {"anvil on the right", [] { cell(103, 100, 107); }, 2, 0, 108, true},
      {"work bench far", [] { cell(104, 102, 102); }, 4, 2, 108, false},
      {"block in hand places", [] { cursor_item = {5, 3}; }, 2, 1, 109, true},
      {"block in the selected slot", [] { itemslots[0] = {21, 4}; selected_slot = 0; }, 2, 1,
       109, true},
      {"place too far", [] { cursor_item = {5, 3}; }, 4, 2.1f, 109, false},
      {"no room beside magma",
       [] {
         // The player stands at (100, 100), so the block would go to (102, 101), and the magma at
         // (101, 102) touches that cell only diagonally.
         cursor_item = {5, 3};
         cell(101, 102, 65);
         // The blocks' cubes, so the boxes of the cell and the magma meet at a corner.
         static G2MeshInst* cube = box_mesh({-4, -4, -4}, {4, 4, 4});
         // The cube is built once and kept in a static pointer, while the table it fills is
         // global, so the loop below has to empty the table again after the row.
         block_meshes.fill(cube);
       },
       2, 1, 109, false},
      {"tile on a back wall", [] { cursor_item = {40, 3}; levelback[cell_index(102, 101)] = 3; },
       2, 1, 109, false},
      {"tile on a bare wall", [] { cursor_item = {40, 3}; }, 2, 1, 109, true},
      {"torch comes down", [] { cell(102, 100, 100); }, 2, 0, 110, true},
      {"chest", [] { cell(102, 100, 112); }, 2, 0, 111, true},
      {"cupboard below", [] { cell(102, 100, 106); }, 2, 1, 111, true},
      {"commode on the right", [] { cell(103, 101, 108); }, 2, 1, 111, true},
      {"vase", [] { cell(102, 100, 113); }, 2, 0, 111, true},
      {"chest far", [] { cell(105, 100, 112); }, 5, 0, 111, false},
      {"shrine", [] { cell(102, 100, 90); }, 2, 0, 107, true},
      {"portal", [] { cell(102, 100, 119); }, 2, 0, 118, true},
      {"exhausted", [] { player->nEndurance = 0.5f; cell(102, 100, 102); }, 2, 0, 112, true},
      {"equipment carried", [] { cursor_item = {2100, 1}; }, 2, 0, 92, true},
      {"potion carried", [] { cursor_item = {1014, 2}; }, 2, 0, 113, true},
      {"potion out of reach", [] { cursor_item = {1014, 2}; }, 3, 0.5f, 113, false},
      {"spell carried", [] { cursor_item = {3001, 1}; }, 2, 0, 148, true},
      {"spell cooling down", [] { cursor_item = {3001, 1}; spell_cooldown = 1; }, 2, 0, 1, true},
      {"fight mode: station ignored", [] { fightmode = true; cell(102, 100, 102); }, 2, 0, 1, true},
      {"arena: door not taken down", [] { cell(102, 100, 104); levelback[cell_index(102, 100)] = 50; },
       2, 0, 1, true},
      {"tile carried: door not opened", [] { cursor_item = {40, 2}; cell(102, 100, 104); }, 2, 0,
       109, true},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // gtest has already run SetUp once for the whole test and runs TearDown once more after the
    // loop, so both must bear being called again on a world in that state.
    SetUp();
    c.setup();
    aim(c.dx, c.dy);
    draw_cursor();
    EXPECT_EQ(cursormode, c.mode);
    EXPECT_EQ(cursor_in_reach, c.reach);
    TearDown();
    // Without this the cubes from the magma row would stay in the table and take part in the
    // placing rows that follow, such as the tile on a bare wall, which expects room.
    block_meshes.fill(nullptr);
  }
}

// No cell is set here, so the modes come from the actors alone. The monster stands at 103 and the
// cursor at 102, which shows that a target need not be exactly under the cursor.
TEST_F(Cursor, MonstersAndNpcsAreFoundInTheGroup) {
  auto* m = engine->create<MeshMonster>();
  m->nart = nart_monster, m->x = 103, m->y = 100;
  aim(2, 0);
  fightmode = true;
  draw_cursor();
  EXPECT_EQ(cursormode, 104);
  m->status = TStatus::sterben;  // a dying monster is no target
  draw_cursor();
  EXPECT_EQ(cursormode, 1);

  // The dying monster stays in the group for the rest of the test, so the NPC must be found with
  // it still standing near.
  fightmode = false;
  auto* npc = engine->create<MeshMonster>();
  npc->nart = nart_npc, npc->ntyp = 33, npc->x = 102.5f, npc->y = 100;
  draw_cursor();
  EXPECT_EQ(cursormode, 105);
  EXPECT_EQ(talk_npc, 33);
  EXPECT_TRUE(cursor_in_reach);
  // A click talks at any distance; the NPC faces the player on his left.
  aim(4, 0);
  // click only leaves a press pending; the next draw_cursor acts on it and clears mouse_down.
  // Every click test here therefore needs a draw after the click.
  click(true);
  draw_cursor();
  EXPECT_TRUE(npc_talk);
  EXPECT_FALSE(mouse_down);
  EXPECT_EQ(npc->richt, TRicht::links);
  EXPECT_FLOAT_EQ(npc->nrotatey, -std::numbers::pi_v<float> / 2);
  // The healer's talk is set up and counted.
  EXPECT_EQ(screentexts[100], "Hello I am Sister Nicola the healer.");
  EXPECT_EQ(button_count, 4);
  // The talk is counted in the history record of the current day, looked up through history_record
  // rather than by using the day as the index.
  EXPECT_EQ(dayhistory[size_t(history_record(playerdata.day))][day_talked], 1);
}

// One click on one block in the player's row. The flag left picks the button, and the last two
// fields separate what happened to the cell from what happened to the click: a station opened by
// the left button uses up the click but keeps its cell.
struct ClickCase {
  const char* name;
  uint8_t block;
  int32_t cx;  // column; the player stands at 100
  bool left;
  bool taken_down;  // the tool work ran: the cell is cleared
  bool still_pending;
};

// Two outcomes leave the click pending: the block is out of reach, or, as with stone, the cursor
// leaves the work to the player. In both the cell must stay as it was.
TEST_F(Cursor, TheCommonClickRuleCallsTheToolWork) {
  const ClickCase cases[] = {
      {"right on a station in reach", 102, 102, false, true, false},
      {"right on a station out of reach", 102, 105, false, false, true},
      {"left on a station opens it", 102, 105, true, false, false},
      {"left on a fitting in reach", 100, 102, true, true, false},
      {"right on a fitting in reach", 100, 102, false, true, false},
      {"left on a fitting out of reach", 100, 105, true, false, true},
      {"right on a chest in reach", 112, 102, false, true, false},
      {"right on a vase in reach", 113, 102, false, true, false},
      {"left on stone is the player's own work", 5, 102, true, false, true},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    cell(c.cx, 100, c.block);
    // Column 102 gives an offset of 2, which is in reach, and column 105 gives 5, which is not.
    aim(float(c.cx - 100), 0);
    click(c.left);
    // Both buttons held long enough that one call of the tool work finishes any job.
    p->isLeftClicked = p->isRightClicked = 10;
    draw_cursor();
    EXPECT_EQ(at(c.cx, 100) == 0, c.taken_down);
    EXPECT_EQ(mouse_down, c.still_pending);
    TearDown();
  }
}

// The bed stays at 105 and the player moves instead: 100.3 + 4.7 and 102.6 + 2.4 both put the
// cursor on column 105, so only the distance differs between the two halves.
TEST_F(Cursor, ABedRestsAndSavesOnlyFromBesideIt) {
  cell(105, 100, 103);
  p->x = 100.3f;
  aim(4.7f, 0);  // 4.7 away: out of reach
  click(true);
  draw_cursor();
  EXPECT_EQ(cursormode, 106);
  EXPECT_FALSE(rest_dialog);
  EXPECT_FALSE(saving);
  EXPECT_EQ(respawn_x, 0);

  p->x = 102.6f;  // walked up to it
  aim(2.4f, 0);
  playerdata.clock = 20;
  // No second click is made. The press from 4.7 away was left pending, and this draw carries it
  // out once the bed is in reach.
  draw_cursor();
  EXPECT_TRUE(rest_dialog);
  EXPECT_TRUE(saving);
  EXPECT_FALSE(mouse_down);
  // The respawn point is where the player stands, 102.6 rounded to 103, and not the bed's own
  // column 105.
  EXPECT_EQ(respawn_x, 103);
  EXPECT_EQ(respawn_y, 100);
  EXPECT_EQ(msg_line1, "Saving world and player data, please wait...");
  EXPECT_EQ(msg_timer, 5);
  EXPECT_EQ(craft_notice_timer, 5);
  ASSERT_EQ(button_count, 2);
  EXPECT_EQ(buttons[0].stext, "Sleep until morning");
  EXPECT_TRUE(buttons[0].bolenabled);  // after 17 hours
  EXPECT_EQ(buttons[1].stext, "Save and Continue");
  EXPECT_EQ(screentexts[155], "How long do you want to rest?");
}

// The guarded chest 128 turns into the plain chest 112 when it is opened, and its guardian changes
// from NPC to monster in the same draw.
TEST_F(Cursor, ChestsShelvesAndVases) {
  aim(5, 0);
  cell(105, 100, 128);  // a guarded chest
  auto* guard = engine->create<MeshMonster>();
  guard->nart = nart_npc, guard->ntyp = 34, guard->x = 110, guard->y = 100;
  click(true);
  draw_cursor();  // any distance
  EXPECT_EQ(at(105, 100), 112);
  EXPECT_EQ(guard->nart, nart_monster);  // its guardian attacks
  EXPECT_EQ(screentexts[0], "Inventory");
  ASSERT_EQ(button_count, 1);
  EXPECT_EQ(buttons[0].stext, "Quit Inventory");
  EXPECT_EQ(screen_state, 17);
  EXPECT_GT(opened_container, 0);

  // Opening the chest switched to screen 17, so the game screen has to be restored before the next
  // click can be tried on the shelf.
  screen_state = SCREEN_GAME;
  fightmode = false;  // the guardian's attack started the fight
  // Emptied so that the count of one drop below can come only from the vase.
  clear_drops();
  cell(102, 101, 122);  // a book shelf above a vase
  cell(102, 100, 113);
  // The cursor is on the shelf at (102, 101), not on the vase under it. The first click still
  // takes the vase, and only the second reaches the shelf and turns 122 into 121.
  aim(2, 1);
  click(true);
  draw_cursor();
  ASSERT_EQ(drops().size(), 1u);
  EXPECT_GE(drops()[0].typ, 1017);
  EXPECT_LE(drops()[0].typ, 1020);
  EXPECT_EQ(at(102, 100), 0);    // the vase is gone first
  EXPECT_EQ(at(102, 101), 122);  // the shelf keeps its books
  click(true);
  draw_cursor();
  EXPECT_EQ(at(102, 101), 121);
}

TEST_F(Cursor, ShrinesNeedReachAndGiveTheirBlessing) {
  cell(104, 100, 91);
  cell(105, 100, 93);
  aim(4.5f, 0);  // d 4.5: out of reach
  click(true);
  draw_cursor();
  EXPECT_EQ(cursormode, 107);
  // The click is kept while the shrine is out of reach, so the draw after the cursor moves nearer
  // uses it without a new press.
  EXPECT_TRUE(mouse_down);
  EXPECT_EQ(at(104, 100), 91);

  aim(3.5f, 0);  // C is 104 (rounding 103.5 to even), right 105
  // The particles must exist before the draw, because the glow made by the blessing is counted at
  // the end.
  create_particles3d();
  probe::fps = 50;
  draw_cursor();
  // Both shrines are spent and become 95, although only the right one, 93, leaves its blessing:
  // timer 3 runs and timer 1 stays at 0.
  EXPECT_EQ(at(104, 100), 95);
  EXPECT_EQ(at(105, 100), 95);
  EXPECT_EQ(buff_timers[1], 0);    // the one found last decides
  EXPECT_EQ(buff_timers[3], 45);
  EXPECT_EQ(p->status, TStatus::ducken);
  EXPECT_EQ(p->richt, TRicht::oben);
  EXPECT_EQ(probe::made[probe::glow], 50);
}

TEST_F(Cursor, TheMysticShrineLevelsUpOnlyWithEnoughExperience) {
  aim(2, 0);
  int used = 0;
  for (int32_t exp : {50, 150}) {  // below and above the next level's 100
    // Whether the shrine is used up is random, so forty fixed seeds are tried for each experience
    // value. That makes the result repeatable while still showing both outcomes.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
      SCOPED_TRACE(seed);
      cell(102, 100, 127);
      // The whole state is put back for each seed, since a blessing changes the level, the points,
      // the screen and the shrine itself.
      playerdata.experience = exp;
      playerdata.level = playerdata.skill_points = 0;
      playerdata.next_level = 100;
      screen_state = SCREEN_GAME;
      freeze_timer = 0;
      p->status = TStatus::Stehen;
      randseed = seed;
      click(true);
      draw_cursor();
      EXPECT_EQ(p->status, TStatus::ducken);
      if (exp < 100) {
        EXPECT_EQ(at(102, 100), 127);
        EXPECT_EQ(playerdata.level, 0);
        EXPECT_EQ(screen_state, 18);  // nothing to spend: the character screen at once
        EXPECT_EQ(screentexts[0], "Skills");
        continue;
      }
      EXPECT_GE(playerdata.level, 1);
      // Levelling goes on until the experience left is below the next threshold, so no level that
      // is already earned may remain open.
      EXPECT_LT(playerdata.experience, playerdata.next_level);
      if (playerdata.skill_points > 0) {
        EXPECT_EQ(freeze_timer, 4);
      }
      if (at(102, 100) == 95) ++used;
    }
  }
  // Used up by a one-in-five draw, and only when it levelled the character up.
  EXPECT_GT(used, 0);
  // Only the runs with 150 experience are counted, so the limit is their 40 seeds. One in five
  // would be about 8, and the bounds ask merely that some shrines are used up and some are not.
  EXPECT_LT(used, 40);
}

// The portal is 6 columns away and the right button is used, so neither distance nor button holds
// the click back. Cell 119 becomes 118 as the list opens.
TEST_F(Cursor, PortalsOpenTheListAndBecomeKnown) {
  portals[0].name = "Home";
  portals[0].known = 1;
  aim(6, 0);
  cell(106, 100, 119);
  click(false);
  draw_cursor();
  EXPECT_EQ(at(106, 100), 118);
  EXPECT_TRUE(portal_menu);
  EXPECT_EQ(known_portals, 1);
  ASSERT_EQ(button_count, 2);
  EXPECT_FALSE(buttons[0].bolenabled);
  EXPECT_EQ(buttons[0].yto, 240);
  EXPECT_EQ(buttons[1].yto, 310);
}

// Where the cell under the cursor projects into the action bar, a click takes the slot's
// stack or swaps it with the one in hand.
TEST_F(Cursor, ActionBarClicksMoveStacks) {
  // The camera looks at the player from the front, three rows above him.
  const g2::Vec2 centre = cursor_screen_point(100, 103);
  EXPECT_NEAR(centre.x, 512 - 16, 0.5);
  EXPECT_NEAR(centre.y, 384, 0.5);
  EXPECT_GT(cursor_screen_point(101, 103).x, centre.x);
  EXPECT_LT(cursor_screen_point(100, 104).y, centre.y);
  int32_t found_dx = 0, found_dy = 0;
  bool found = false;
  // Looks for a cell whose projected point falls on slot 2 of the bar. Both loops test found, so
  // the first hit ends the search and keeps its offsets.
  for (int32_t dy = 0; dy < 25 && !found; ++dy)
    for (int32_t dx = -25; dx < 25 && !found; ++dx) {
      const g2::Vec2 P = cursor_screen_point(100 + dx, 100 + dy);
      // Slots are 54 pixels apart with slot 0 centred at 470, so slot 2 is centred at 578 and
      // takes x from 551 to 605.
      const int32_t s = int32_t(std::nearbyint((P.x - 470) / 54));
      if (P.y >= 16 && P.y <= 108 - camera_distance && s == 2) {
        found = true, found_dx = dx, found_dy = dy;
      }
    }
  ASSERT_TRUE(found);
  itemslots[2] = {5, 7};
  aim(float(found_dx), float(found_dy));
  click(true);
  draw_cursor();
  EXPECT_EQ(cursormode, 27);
  EXPECT_EQ(cursor_item, (TItemSlot{5, 7}));
  EXPECT_EQ(itemslots[2].count, 0);
  EXPECT_EQ(selected_slot, 2);

  // The slot is refilled while the first stack is still in hand, so this click has to swap the
  // two. The selection is then dropped to -1 instead of staying on slot 2.
  itemslots[2] = {21, 3};
  click(true);
  draw_cursor();
  EXPECT_EQ(cursor_item, (TItemSlot{21, 3}));
  EXPECT_EQ(itemslots[2], (TItemSlot{5, 7}));
  EXPECT_EQ(selected_slot, -1);
}

TEST_F(Cursor, NothingHappensWhileTheFightHintIsPending) {
  fightmode = true;
  screenhints[7] = true;
  // A marker value: if it survives the draw, the cursor returned before choosing a mode. The right
  // click on the bench in reach must stay pending too.
  cursormode = 77;
  cell(102, 100, 102);
  aim(2, 0);
  click(false);
  draw_cursor();
  EXPECT_EQ(cursormode, 77);
  EXPECT_TRUE(mouse_down);
}

TEST_F(Cursor, PotionsAreDrunkFromTheHandInReach) {
  playerdata.energy = 10;
  p->nenergy = 2;
  cursor_item = {1014, 2};
  aim(1, 0);
  click(true);
  draw_cursor();
  EXPECT_EQ(hand_item, 1014);
  EXPECT_FALSE(mouse_down);
  // The rest of the stack went back into the inventory.
  EXPECT_EQ(cursor_item.count, 0);
  // One of the two bottles was drunk, and the count of one shows that the other was not lost when
  // the hand was emptied.
  EXPECT_EQ(item_total(1014), 1);
}

// The Bottle of Detoxication takes the poison away, from the hand or the selected slot.
TEST_F(Cursor, TheBottleOfDetoxicationIsDrunkLikeTheOtherPotions) {
  for (bool in_slot : {false, true}) {
    SCOPED_TRACE(in_slot);
    SetUp();
    p->nPoison = 3;
    if (in_slot) itemslots[2] = {1029, 2}, selected_slot = 2;
    else cursor_item = {1029, 2};
    aim(1, 0);
    // Drawn once without a click, to see the mode while the stack is still whole; the drinking
    // follows in the next draw.
    draw_cursor();
    EXPECT_EQ(cursormode, 113);
    click(true);
    draw_cursor();
    EXPECT_EQ(hand_item, 1029);
    EXPECT_EQ(p->nPoison, 0.0f);
    EXPECT_EQ(item_total(1029), 1);
    TearDown();
  }
}

// Inputs for the preview box and the texture index expected from them; ndist is passed as the
// argument, the rest is set as state.
struct EditCase {
  bool reach;
  float endurance;
  int32_t mode;
  float ndist;
  int32_t texture;
};

TEST_F(Cursor, PreviewBoxPicture) {
  const EditCase cases[] = {
      {true, 5, 109, 3, 25},  {true, 5, 109, 4.2f, 24}, {true, 0.5f, 109, 3, 24},
      {false, 5, 109, 3, 23}, {true, 5, 102, 3, 20},    {true, 5, 102, 4.4f, 24},
  };
  // The values are set directly and no cursor is drawn. In mode 109, distance 3 gives 25, but
  // distance 4.2 or an endurance of 0.5 gives 24, and being out of reach gives 23.
  for (const EditCase& c : cases) {
    cursor_in_reach = c.reach;
    p->nEndurance = c.endurance;
    cursormode = c.mode;
    EXPECT_EQ(edit_texture_index(c.ndist), c.texture) << c.mode << " " << c.ndist;
  }
  const g2::Vec3 frame = edit_scale(0);
  EXPECT_FLOAT_EQ(frame.x, 0.125f);
  EXPECT_FLOAT_EQ(frame.z, 0.25f);
}

}  // namespace
}  // namespace vdx::test
