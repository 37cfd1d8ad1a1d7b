// The talk overlay by NPC kind, the trader's stock, the buttons' effects and the hostile NPCs.
#include <string>
#include <utility>
#include <vector>

#include "shell/errorlog.h"
#include "shell/random.h"
#include "story_fixture.h"
#include "actors/combat.h"
#include "shell/messages.h"

namespace vdx::test {
namespace {

using Talk = Story;

TEST_F(Talk, EveryKindHasItsLinesCaptionAndButtons) {
  const struct {
    int32_t kind;
    const char* line;
    const char* action;
    // These vary on their own: kind 31 has the Quest button without the heading, and kind 34 has
    // the heading without the button.
    bool quest, trade, heading;
    const char* talk;  // nullptr: one of the two default lines
  } cases[] = {
      {30, "Hello. I am Igor the blacksmith.", "Talk", true, true, true,
       "Something strange is happening and the disease is spreading"},
      {31, "Greetings Sire. I am a travelling merchant.", "Talk", true, true, false,
       "Remember you need to eat from time to time."},
      {32, "I am Toby the tanner. Nice to meet you.", "Talk", true, true, true, nullptr},
      {33, "Hello I am Sister Nicola the healer.", "Talk", true, true, true, nullptr},
      {34, "You are not worthy.", "Attack!", false, false, true, nullptr},
      {35, "Hello. I am Kevin the goldsmith.", "Talk", true, true, true, nullptr},
      {36, "Welcome to my Skyhalls.", "Talk", true, false, true,
       "I am sure the ruin comes directly from the moon."},
      {37, "Welcome to my Underhalls.", "Talk", true, false, true,
       "If you want to know were the ruin comes from"},
      {38, "Nice to see you. I heard you travelled a long way.", "Talk", true, true, true,
       "If you want to know were the ruin comes from"},
      {39, "Good to meet you I feel honoured by your visit.", "Talk", true, true, true, nullptr},
      {40, "Hello Stranger, nice to meet you underground!", "Talk", true, true, false,
       "If you want to have better armor and weapons you should find a blacksmith."},
      {41, "Hihihi.", "Attack!", false, false, true, nullptr},
      {42, "I am the cook of this fine restaurant.", "Talk", true, true, false,
       "If you want to have better armor and weapons you should find a blacksmith."},
      {43, "Hello I am Crixus the arena announcer.", "Fight", false, true, true, nullptr},
      {44, "Welcome! I am Isis, the hotel keeper.", "Pay room", true, true, false,
       "Remember using a bed saves your hero, world and position."},
      {45, "Hello I am Florentina the alchemist.", "Decraft", false, true, true, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // Enough coins that the price of a fight (100) or a room (50) does not switch off the action
    // button.
    playerdata.money = 1000;
    talk_page = 5;
    talk(c.kind);
    EXPECT_EQ(talk_page, 0);
    EXPECT_EQ(screentexts[100], c.line);
    EXPECT_EQ(screentexts[103], c.action);
    EXPECT_EQ(screentexts[104], c.quest ? "Quest" : "");
    EXPECT_EQ(screentexts[105], c.trade ? "Trade" : "");
    EXPECT_EQ(screentexts[106], "Quit");
    EXPECT_EQ(screentexts[108], "Solve quest");
    EXPECT_EQ(screentexts[109], c.heading ? "I have got a Quest for you:" : "");
    if (c.talk) {
      EXPECT_EQ(screentexts[112], c.talk);
    } else {
      // The draw is not seeded here, so either default line will do. Both are one line long, hence
      // the empty 113.
      EXPECT_TRUE(screentexts[112] == "I got no interesting informations right now." ||
                  screentexts[112] == "Sorry, I got nothing to tell you at the moment")
          << screentexts[112];
      EXPECT_EQ(screentexts[113], "");
    }
    // The menu keeps four buttons for all the kinds in the table. One without a use is switched
    // off, not left out, so a button's index means the same throughout.
    ASSERT_EQ(button_count, 4);
    const float xs[] = {300, 420, 540, 660};
    for (size_t b = 0; b < 4; ++b) {
      EXPECT_EQ(buttons[b].xto, xs[b]);
      EXPECT_EQ(buttons[b].yto, 334);
    }
    EXPECT_TRUE(buttons[0].bolenabled);
    EXPECT_EQ(bool(buttons[1].bolenabled), c.quest);
    EXPECT_EQ(bool(buttons[2].bolenabled), c.trade);
    EXPECT_TRUE(buttons[3].bolenabled);
    EXPECT_EQ(hovered_button, -1);
  }
  // The alchemist has no quest line; a giver shows its first stage.
  talk(45);
  EXPECT_EQ(screentexts[107], "");
  talk(33);
  EXPECT_EQ(screentexts[107], "Bring me 5 flowers: Hostensia Frozitzia.");
  talk(31);
  // Kind 31 has a Quest button but no stages, so its quest line is an apology.
  EXPECT_EQ(screentexts[107], "Sorry, I do not have a quest at the moment.");
}

TEST_F(Talk, TheActionButtonFollowsEnergyMoneyAndTheArenasFighters) {
  const struct {
    const char* name;
    // Arena 1 means a fight was begun and its win is still to be taken; at 0 and 2 the next fight
    // is for sale.
    int32_t kind, arena, money;
    float energy;
    // Offsets from the player at (100, 100). One at (14, 4) stands in reach and holds the win
    // back; 15 across or one row lower is out of it.
    std::vector<std::pair<float, float>> fighters;
    const char* action;
    bool enabled;
  } cases[] = {
      {"healer at full energy", 33, 0, 0, 10, {}, "Talk", true},
      {"healer hurt", 33, 0, 0, 9.5f, {}, "Heal", true},
      {"fight under 100 coins", 43, 0, 99, 10, {}, "Fight", false},
      {"fight with 100", 43, 0, 100, 10, {}, "Fight", true},
      {"a fighter stands near", 43, 1, 0, 10, {{14, 4}}, "Take win", false},
      {"a fighter far off", 43, 1, 0, 10, {{15, 0}}, "Take win", true},
      {"a fighter below", 43, 1, 0, 10, {{-3, -1}}, "Take win", true},
      {"room under 50", 44, 0, 49, 10, {}, "Pay room", false},
      {"room with 50", 44, 0, 50, 10, {}, "Pay room", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the fighters of the case before. The player is made anew as well, so p must be
    // pointed at him before npc() reads its position.
    reset_actors();
    add_player();
    p = player;
    p->x = 100, p->y = 100, p->nenergy = c.energy;
    for (const auto& [dx, dy] : c.fighters) npc(52, dx, dy, nart_monster);
    arena_battles = c.arena;
    playerdata.money = c.money;
    talk(c.kind);
    EXPECT_EQ(screentexts[103], c.action);
    EXPECT_EQ(bool(buttons[0].bolenabled), c.enabled);
  }
  arena_battles = 2;
  talk(43);
  EXPECT_EQ(screentexts[100], "Hello again. This time I will make it a bit harder.");
}

// The stock in container 0 depends on the kind and the day: kind 33 has 171 and 172 in slots 1 and
// 8 on day 1, and 176 and 177 there on day 6. Drawn goods are not listed but counted: kind 31
// lists 17 slots on day 1 and has 19, the other two being 15 and 22, which the next test checks.
TEST_F(Talk, TheStockIsRebuiltWithTheDayAndTheDraws) {
  const struct {
    int32_t kind, day;
    int32_t entries;
    std::vector<std::pair<int32_t, int32_t>> slots;  // slot, id
  } cases[] = {
      {30, 1, 24, {{0, 1010}, {21, 1013}, {27, 80}, {6, 2801}, {20, 2803}}},
      {31, 1, 19, {{0, 1006}, {7, 1007}, {14, 1011}, {1, 1015}, {8, 1018}, {2, 2002},
                   {9, 2032}, {16, 2101}, {3, 2501}, {10, 2551}, {17, 2011}, {4, 2801},
                   {11, 2806}, {18, 2601}, {5, 3002}, {12, 3003}, {21, 114}}},
      {31, 6, 19, {{0, 1007}, {7, 1008}, {14, 1012}, {1, 1014}, {8, 1017}, {2, 2002},
                   {9, 2037}, {16, 2101}, {3, 2501}, {10, 2552}, {4, 2802}, {11, 2807},
                   {18, 2600}, {5, 3001}, {12, 3002}}},
      {32, 1, 7, {{0, 1027}, {7, 1021}, {16, 2600}}},
      {33, 1, 5, {{0, 1014}, {7, 1015}, {14, 1029}, {1, 171}, {8, 172}}},
      {33, 6, 5, {{1, 176}, {8, 177}}},
      {35, 1, 13, {{14, 4002}, {8, 4028}, {15, 4029}, {18, 4027}}},
      {38, 1, 17, {{0, 115}, {14, 118}, {3, 3004}, {24, 3007}, {11, 49}, {18, 2050}}},
      {39, 1, 19, {{3, 3008}, {24, 3011}, {18, 2050}}},
      {40, 1, 10, {{21, 2005}, {4, 179}, {11, 1028}}},
      {40, 6, 10, {{4, 180}}},
      {42, 1, 4, {{0, 1101}, {21, 1105}}},
      {43, 1, 10, {{8, 2036}, {23, 2103}}},
      {44, 6, 7, {{1, 176}, {8, 177}, {15, 180}}},
      {45, 1, 5, {{1, 179}, {8, 182}}},
      {45, 6, 5, {{1, 180}, {8, 181}}},
      {34, 1, 0, {}}, {36, 1, 0, {}}, {37, 1, 0, {}}, {41, 1, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " on day " << c.day);
    containers[0].slots[48] = {1, 5};  // a leftover the set-up must clear
    playerdata.day = c.day;
    talk(c.kind);
    int32_t n = 0;
    for (const TItemSlot& s : containers[0].slots) {
      if (s.count == 0) continue;
      ++n;
      EXPECT_EQ(s.count, 1);
    }
    // For the kinds without goods this also shows that the leftover in slot 48 is gone.
    EXPECT_EQ(n, c.entries);
    for (const auto& [slot, id] : c.slots) EXPECT_EQ(containers[0].slots[size_t(slot)].id, id) << slot;
  }
}

TEST_F(Talk, TheDrawsComeTalkLineFirstThenTheStock) {
  for (uint32_t seed : {1u, 77u, 123456u}) {
    SCOPED_TRACE(seed);
    randseed = seed;
    // Draws the expected values from the same seed first, in the order and with the ranges that
    // talk() uses. The seed is then set back, so talk() gets the same numbers.
    const int32_t line = Random(2), food1 = Random(2), food2 = Random(2);
    randseed = seed;
    talk(31);
    // Kind 31 has its own line whatever was drawn, but the draw is still spent. Skipping it would
    // shift the foods in slots 15 and 22 by one number.
    EXPECT_EQ(screentexts[112] == "Remember you need to eat from time to time.", true);
    EXPECT_EQ(containers[0].slots[15].id, 1100 + food1);
    EXPECT_EQ(containers[0].slots[22].id, 1103 + food2);
    randseed = seed;
    // Kind 39 picks from four ids twice, so other ranges follow the same first draw. The two goods
    // may match: k1 = 1 and k2 = 0 both give 4091.
    const int32_t line2 = Random(2), k1 = Random(4), k2 = Random(4);
    randseed = seed;
    talk(39);
    EXPECT_EQ(screentexts[112], line2 == 1 ? "I got no interesting informations right now."
                                            : "Sorry, I got nothing to tell you at the moment");
    EXPECT_EQ(containers[0].slots[5].id, 4090 + k1);
    EXPECT_EQ(containers[0].slots[12].id, 4091 + k2);
    (void)line;
  }
}

TEST_F(Talk, HealingRefillsAndStaysOnTheMenu) {
  p->nenergy = 3, p->nEndurance = 2;
  talk(33);
  ASSERT_EQ(screentexts[103], "Heal");
  press(0);
  EXPECT_EQ(p->nenergy, 10);
  EXPECT_EQ(p->nEndurance, 10);
  EXPECT_EQ(talk_page, 0);
  // The caption is worked out again at once, because energy is now full and there is nothing left
  // to heal.
  EXPECT_EQ(screentexts[103], "Talk");
  EXPECT_EQ(button_count, 4);
  EXPECT_EQ(probe::made[probe::glitter], 20);
  EXPECT_EQ(playerdata.money, 0);  // free
  EXPECT_TRUE(npc_talk);
  // At full energy the same button opens the talk page.
  press(0);
  EXPECT_EQ(talk_page, 10);
  ASSERT_EQ(button_count, 1);
  EXPECT_EQ(buttons[0].stext, "Quit");
  EXPECT_EQ(buttons[0].xto, 330);
}

// Wave size and kinds follow the count of fights: 2 fighters at 0, 3 at 6 and 5 at 12. They are
// placed on alternating sides, one cell further out each time: -10, 11, -12, 13, -14.
TEST_F(Talk, ArenaWavesGrowWithTheFightsAndAWinPays) {
  const struct {
    int32_t a, n;
    std::vector<float> dx;
    std::vector<int32_t> kinds;  // empty: 50 or 51
  } cases[] = {
      {0, 2, {-10, 11}, {52, 52}},
      {6, 3, {-10, 11, -12}, {51, 51, 51}},
      {12, 5, {-10, 11, -12, 13, -14}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.a);
    // Fighters from earlier cases are still in the group, so the new ones are counted by
    // difference.
    const int32_t before = engine->group_count();
    arena_battles = c.a;
    playerdata.money = 150;
    arenafight = false;
    talk(43);
    press(0);
    EXPECT_FALSE(npc_talk);
    EXPECT_TRUE(arenafight);
    EXPECT_EQ(playerdata.money, 50);
    EXPECT_EQ(arena_battles, c.a + 1);
    // The fighters join the group in front, the last one made first.
    const int32_t made = engine->group_count() - before;
    // Must hold before the loop, which counts back from made - 1: with 3 fighters, the first made
    // is item 2 and the last is item 0.
    ASSERT_EQ(made, c.n);
    for (int32_t i = 0; i < made; ++i) {
      const auto* m = dynamic_cast<const MeshMonster*>(engine->group_item(made - 1 - i));
      ASSERT_NE(m, nullptr);
      EXPECT_EQ(m->nstartx, p->x + c.dx[size_t(i)]);  // asked for there, then settled
      EXPECT_EQ(m->nstarty, p->y);
      EXPECT_EQ(m->nart, nart_monster);
      if (c.kinds.empty()) {
        EXPECT_TRUE(m->ntyp == 50 || m->ntyp == 51) << m->ntyp;
      } else {
        EXPECT_EQ(m->ntyp, c.kinds[size_t(i)]);
      }
    }
  }
  // At 1 the same button takes the win: 200 coins come in, the count goes on to 2 and no fight
  // starts.
  arena_battles = 1;
  playerdata.money = 0;
  talk(43);
  press(0);
  EXPECT_FALSE(npc_talk);
  EXPECT_FALSE(arenafight);
  EXPECT_EQ(playerdata.money, 200);
  EXPECT_EQ(arena_battles, 2);
}

TEST_F(Talk, PayingTheRoomOpensTheWallsInReachInsideTheGrid) {
  // At the grid's corner the square reaches past two of its edges.
  p->x = 5, p->y = float(LEVEL_ROWS - 3);
  const int32_t top = LEVEL_ROWS - 1;
  // The reach is 20 cells each way, edges included. From x = 5 it ends at 25, so 26 stays; from y
  // = top - 2 it goes down to top - 22, so top - 23 stays. To the left and above it passes the
  // grid's edge and must be cut there, or rows past the last one would run into column 1.
  const struct {
    int32_t x, y;
    bool opens;
  } walls[] = {{0, top, true},      {25, top - 18, true}, {26, top, false},
               {5, top - 23, false}, {0, top - 22, true},
               {1, 5, false}};  // where row 3005 of column 0 would lie
  for (const auto& w : walls) cell(w.x, w.y, 247);
  cell(6, top, 5);  // other blocks stay
  playerdata.money = 60;
  talk(44);
  press(0);
  for (const auto& w : walls) EXPECT_EQ(at(w.x, w.y), w.opens ? 0 : 247) << w.x << "," << w.y;
  EXPECT_EQ(at(6, top), 5);
  EXPECT_EQ(playerdata.money, 10);
  EXPECT_EQ(talk_page, 10);
  for (const auto& w : walls) cell(w.x, w.y, 0);
  cell(6, top, 0);
}

TEST_F(Talk, TheAlchemistOpensTheDecraftScreen) {
  talk(45);
  press(0);
  EXPECT_EQ(screen_state, 20);
  ASSERT_EQ(button_count, 2);
  EXPECT_EQ(buttons[0].stext, translate("DeCraft"));
  // The decraft screen replaces the talk, unlike Trade, which leaves npc_talk set beneath its
  // screen.
  EXPECT_FALSE(npc_talk);
  EXPECT_EQ(talk_page, 0);
}

TEST_F(Talk, QuestPagesMarkTheGiverTalkedTo) {
  const struct {
    // The mark is the fourth byte of a giver's group of four: kind 30 has bytes 8 to 11, so its
    // mark is 11.
    int32_t kind, byte;  // -1: no talked-to byte
  } cases[] = {{33, 3}, {32, 7}, {30, 11}, {35, 15}, {38, 27}, {39, 31}, {37, 35}, {36, 39},
               {40, -1}, {31, -1}, {42, -1}, {44, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    playerdata.quest_flags = {};
    talk(c.kind);
    press(1);
    EXPECT_EQ(talk_page, 1);
    // Goes through the whole range to show that no stage byte is touched; with -1 no index
    // matches, so the forty must stay 0.
    for (size_t i = 0; i < 40; ++i) EXPECT_EQ(playerdata.quest_flags[i], int(i) == c.byte) << i;
    ASSERT_EQ(button_count, 2);
    EXPECT_EQ(buttons[0].stext, "Quit");
    EXPECT_EQ(buttons[1].stext, "Solve quest");
    EXPECT_EQ(buttons[1].xto, 480);
    EXPECT_FALSE(buttons[1].bolenabled);  // nothing to hand in
  }
  // The first stage of kind 33 takes 175 as well as 174, so five of these turn the Solve button
  // on.
  itemslots[20] = {175, 5};
  talk(33);
  press(1);
  EXPECT_TRUE(buttons[1].bolenabled);
}

TEST_F(Talk, EveryOpenedTalkCountsOnTheDay) {
  playerdata.day = 4;
  for (int i = 0; i < 3; ++i) talk(30);
  start_talk(false);  // a return from a sub-screen is no new talk
  EXPECT_EQ(dayhistory[4][day_talked], 3);
}

TEST_F(Talk, QuitClosesTheTalkOnEveryPage) {
  const struct {
    const char* name;
    // Takes a plain Talk&, so press() must be public in the fixture: C++ refuses a derived test
    // class protected access through a reference to its base.
    void (*open)(Talk&);
    int32_t button;
  } cases[] = {
      {"menu", [](Talk&) {}, 3},
      {"quest page", [](Talk& t) { t.press(1); }, 0},
      {"solved page", [](Talk& t) { t.press(1), t.press(1); }, 0},
      {"talk page", [](Talk& t) { t.press(0); }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    talk(30);
    c.open(*this);
    msg_line1 = "left over";
    press(c.button);
    EXPECT_FALSE(npc_talk);
    EXPECT_EQ(screen_state, 8);
    EXPECT_EQ(msg_line1, "") << "the game set up again";
  }
}

TEST_F(Talk, AClickATalkButtonUsedGoesNoFurther) {
  // Building capture takes every click of the game screen that reaches it.
  capture_mode = true;
  capture_done = false;
  // Here -1 stands for no corner taken; a click that reached the capture would put a position in
  // its place.
  capture_x1 = capture_y1 = capture_x2 = capture_y2 = -1;
  for (int32_t b : {1, 0}) {
    talk(30);
    press(b);
    EXPECT_EQ(capture_x1, -1) << b;
  }
  // Trade opens the trade screen; the same click sells nothing there.
  itemslots[0] = {1010, 3};
  for (size_t i = 0; i < 100; ++i) itemslots[i] = {1010, 3};
  talk(30);
  press(2);
  EXPECT_EQ(probe::trade_screens, 1);
  EXPECT_EQ(screen_state, 17);
  EXPECT_TRUE(npc_talk);
  EXPECT_EQ(playerdata.money, 0);
  EXPECT_EQ(item_total(1010), 300);
}

TEST_F(Talk, ArcadeTradersTradeAtOnce) {
  arcademode = true;
  // No button is pressed: in arcade mode opening the talk is enough to reach the trade screen.
  talk(42);
  EXPECT_EQ(probe::trade_screens, 1);
  EXPECT_EQ(screen_state, 17);
}

TEST_F(Talk, TheGuardianOrWitchNearestInTheGroupTurnsOnThePlayer) {
  // A new actor joins the group in front: in group order far, other, witch, guard.
  MeshMonster* guard = npc(34, 2);
  // The search stops at the first hostile kind in reach, in group order, so the witch at 11 cells
  // is chosen before the guard at 2.
  MeshMonster* witch = npc(41, 0, 11);  // the first in reach
  MeshMonster* other = npc(30, 1);      // no hostile kind
  MeshMonster* far = npc(34, 12);       // just out of reach
  talk(41);
  press(0);
  EXPECT_EQ(witch->nart, nart_monster);
  EXPECT_TRUE(witch->bolAttack && witch->bolDefend && witch->bolrollen);
  EXPECT_EQ(guard->nart, nart_npc);  // one per call
  EXPECT_EQ(far->nart, nart_npc);
  EXPECT_EQ(other->nart, nart_npc);
  EXPECT_FALSE(npc_talk);
  EXPECT_TRUE(fightmode);
  EXPECT_EQ(msg_line1.rfind("Hold left click to attack", 0), 0u) << msg_line1;
  EXPECT_EQ(msg_timer, 6);
  EXPECT_EQ(flash_timer, 6);  // a beginner's burst

  // A running award or quest notice keeps its line; a level-3 player gets no burst.
  const struct {
    // A timer above 0 means that notice is still up; it holds back both the new line and the
    // burst, even at level 0.
    float award, quest;
    int32_t level;
    bool notice, burst;
  } cases[] = {{1, 0, 0, false, false}, {0, 1, 0, false, false}, {0, 0, 3, true, false}};
  for (const auto& c : cases) {
    // Makes the guard answer again. The witch is a monster by now and far is out of reach, so the
    // guard is the one left to find.
    guard->nart = nart_npc;
    award_timer = c.award, quest_timer = c.quest;
    playerdata.level = c.level;
    msg_line1 = "notice";
    msg_timer = flash_timer = 0;
    provoke_hostile_npc(p->x, p->y);
    EXPECT_EQ(guard->nart, nart_monster);
    EXPECT_EQ(msg_line1 != "notice", c.notice);
    EXPECT_EQ(flash_timer > 0, c.burst);
  }
  // Beyond 12 cells nobody answers.
  far->nart = nart_npc;
  // Cleared because the calls above set it; it must stay off when nobody is found.
  fightmode = false;
  provoke_hostile_npc(p->x - 30, p->y);
  EXPECT_EQ(far->nart, nart_npc);
  EXPECT_FALSE(fightmode);
}

}  // namespace
}  // namespace vdx::test
