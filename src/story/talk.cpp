/*
 * Builds the talk overlay for the NPC kind in talk_npc and carries out its buttons. start_talk
 * fills the screentexts slots, adds four buttons and lays the trader's goods into containers[0];
 * talk_mouse_down then turns hovered_button and talk_page into an action, a quest page, trading or
 * closing. Button numbers follow the order of the add_button calls, so a changed order needs
 * changed tests in talk_mouse_down. arena_battles links a fight and its prize across separate
 * talks by being even or odd.
 */
#include "story/talk.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "actors/group.h"
#include "actors/player.h"
#include "actors/sprite.h"
#include "actors/monsters.h"
#include "character/crafting.h"
#include "character/item_screens.h"
#include "character/player.h"
#include "screens/game_start.h"
#include "shell/overlays.h"
#include "shell/messages.h"
#include "actors/combat.h"
#include "shell/buttons.h"
#include "shell/errorlog.h"
#include "shell/random.h"
#include "shell/sound.h"
#include "story/history.h"
#include "story/quests.h"
#include "world/containers.h"
#include "world/level.h"
#include "world/levelrender.h"
#include "world/particles.h"

namespace vdx {

int32_t talk_npc = 0;
int32_t talk_page = 0;
int32_t arena_battles = 0;

namespace {

constexpr uint8_t kRemovableWall = 247;

void sound_at_player(int32_t k) {
  if (player) play_sfx(k, player->x, player->y, player->z);
  else play_sfx(k, 0, 0, 0);
}

// Slots 100 to 102 hold the greeting, 103 to 106 the menu labels, 107 and 109 the quest text and
// its heading, 108 the solve label and 112 to 114 what the NPC has to tell.
void text(int32_t slot, const char* english) { screentexts[size_t(slot)] = translate(english); }
void lines(int32_t first, const char* a, const char* b, const char* c) {
  text(first, a);
  text(first + 1, b);
  text(first + 2, c);
}

// Without a player object the value equals the maximum, so the healer does not offer "Heal".
float player_energy() { return player ? player->nenergy : float(playerdata.energy); }

// A fighter of the arena still stands near the player (at or above his row).
bool fighter_near() {
  if (!engine || !player) return false;
  for (int32_t i = 0; i < engine->group_count(); ++i) {
    // The cast gives null for group members of other classes. A MeshMonster with nart_monster in
    // range counts whether arena_fight added it or not.
    const auto* m = dynamic_cast<const MeshMonster*>(engine->group_item(i));
    if (m && m->nart == nart_monster && std::fabs(m->x - player->x) < 15 &&
        std::fabs(m->y - player->y) < 5 && m->y >= player->y)
      return true;
  }
  return false;
}

// The NPC's own texts; the defaults stay where it has none.
void npc_texts(int32_t kind) {
  switch (kind) {
    case 30:
      lines(100, "Hello. I am Igor the blacksmith.",
            "I sell armor, tools and weapons and some other stuff.", "Something you need?");
      lines(112, "Something strange is happening and the disease is spreading",
            "in the lands of Verdanix.", "If you want to stop it you need to talk to the wizards.");
      break;
    case 31:
      lines(100, "Greetings Sire. I am a travelling merchant.",
            "Are you interested in watching my goods?", "I will have some quests for you soon.");
      lines(112, "Remember you need to eat from time to time.",
            "Buy food or find food like apple from trees or potatoes in the ground.",
            "You can cook better meals using a cooking cauldron.");
      break;
    case 32:
      lines(100, "I am Toby the tanner. Nice to meet you.",
            "I sell all kinds of handmade finest clothing.",
            "I need some furs and materials, if you got some time.");
      break;
    case 33:
      lines(100, "Hello I am Sister Nicola the healer.", "Rest in a bed here in my hospital or",
            "buy some potions from me.");
      if (player_energy() < float(playerdata.energy)) text(103, "Heal");
      break;
    case 34:
      lines(100, "You are not worthy.", "Go away! NOW! Do not disturb me!", "Go now!");
      text(103, "Attack!");
      break;
    case 35:
      lines(100, "Hello. I am Kevin the goldsmith.", "I sell the finest gold armor and weapons.",
            "Something you want?");
      break;
    case 36:
      lines(100, "Welcome to my Skyhalls.", "I am Arthus, the Skyking.",
            "Only I know where the ruin is coming from.");
      lines(112, "I am sure the ruin comes directly from the moon.",
            "An old god awoke there and must be stopped by a brave hero.",
            "Solve my quests to get there! I will gladly help you.");
      break;
    case 37:
      lines(100, "Welcome to my Underhalls.", "I am the Damian, the Underking.",
            "I give you a hint if you search for the source of the ruin.");
      lines(112, "If you want to know were the ruin comes from",
            "you must ask Artus the skyking. He lives in the sky halls.",
            "Solve my quests and I will enable his portal so you can visit him.");
      break;
    case 38:
      lines(100, "Nice to see you. I heard you travelled a long way.", "I am Arn the wizard.",
            "Feel free to use my portal.");
      lines(112, "If you want to know were the ruin comes from",
            "you must ask Damian the underking. He lives deep below us in the underhalls.",
            "Solve my quests and I will enable his portal so you can visit him.");
      break;
    case 39:
      lines(100, "Good to meet you I feel honoured by your visit.", "I am Roman the wizard.",
            "How may I help you?");
      break;
    case 40:
    case 42:
      if (kind == 40)
        lines(100, "Hello Stranger, nice to meet you underground!", "I am Tobb the miner.",
              "I have some mining goods and tools to sell.");
      else
        lines(100, "I am the cook of this fine restaurant.",
              "Are you hungry? I sell the best food in this sphere.",
              "I will have some quests for you soon.");
      lines(112, "If you want to have better armor and weapons you should find a blacksmith.",
            "Of course you can craft all yourself, too...", "");
      break;
    case 41:
      lines(100, "Hihihi.", "You chosen one! Leave this place!", "You are disgusting. Gooo!");
      text(103, "Attack!");
      break;
    case 43:
      // Even means a fight can be bought, odd means one was started and its prize is open;
      // npc_action and start_talk test the same parity.
      if (arena_battles % 2 == 0) {
        lines(100,
              arena_battles == 0 ? "Hello I am Crixus the arena announcer."
                                 : "Hello again. This time I will make it a bit harder.",
              "You are interested in a fine battle?",
              "Pay 100 Gold and fight. If you win you get 200 in return.");
        text(103, "Fight");
      } else {
        lines(100, "That was a great battle.", "Here, take your win.", "");
        text(103, "Take win");
      }
      break;
    case 44:
      lines(100, "Welcome! I am Isis, the hotel keeper.", "I am the owner of this fine hotel here.",
            "Do you need a bed? Rest and pray for just 50 coins.");
      lines(112, "Remember using a bed saves your hero, world and position.",
            "Praying at a shrine gives you levelup and skill points if you earned skull items.",
            "You may use everything in your room.");
      text(103, "Pay room");
      break;
    case 45:
      lines(100, "Hello I am Florentina the alchemist.", "I can decraft objects in your inventory",
            "to return the ingredients to you for alternative use.");
      text(103, "Decraft");
      break;
    default: break;
  }
}

bool has_quest_button(int32_t kind) {
  return kind != 34 && kind != 41 && kind != 43 && kind != 45;
}
bool trades(int32_t kind) { return kind != 34 && kind != 36 && kind != 37 && kind != 41; }

// Clears the record first, so goods left from the former talk are gone, then fills it from {slot,
// id} pairs. Goods tied to d stay the same for a day: on day 6, kind 31 has 1005 + 6 % 4 = 1007 in
// slot 0 and 1014 + 6 % 3 = 1014 in slot 1.
void stock(int32_t kind) {
  auto& s = containers[0].slots;
  for (auto& e : s) e = {};
  // A day of 0 or less counts as 1, which keeps the remainders below from being negative.
  const int32_t d = std::max(playerdata.day, 1);
  auto put = [&](std::initializer_list<std::pair<int32_t, int32_t>> entries) {
    for (const auto& [slot, id] : entries) s[size_t(slot)] = {id, 1};
  };
  switch (kind) {
    case 30:
      put({{0, 1010}, {7, 1011}, {14, 1012}, {21, 1013}, {1, 128}, {8, 115}, {15, 107}, {22, 80},
           {2, 2002}, {9, 2012}, {16, 2022}, {3, 2032}, {10, 2033}, {17, 2034}, {4, 2101},
           {11, 2102}, {18, 2103}, {5, 2501}, {12, 2502}, {19, 2503}, {6, 2801}, {13, 2802},
           {20, 2803}, {27, 80}});
      break;
    case 31: {
      put({{0, 1005 + d % 4}, {7, 1006 + d % 4}, {14, 1010 + d % 4}, {21, 114},
           {1, 1014 + d % 3}, {8, 1017 + d % 3}});
      // Drawn anew at each start_talk, unlike the goods tied to the day, so slots 15 and 22 can
      // change between two talks on one day.
      const int32_t r15 = Random(2);
      const int32_t r22 = Random(2);
      put({{15, 1100 + r15}, {22, 1103 + r22}, {2, 2001 + d % 5}, {9, 2031 + d % 8},
           {16, 2100 + d % 5}, {3, 2500 + d % 5}, {10, 2550 + d % 4}, {17, 2011},
           {4, 2800 + d % 4}, {11, 2805 + d % 4}, {18, 2600 + d % 2}, {5, 3001 + d % 3},
           {12, 3002 + d % 3}});
      break;
    }
    case 32: put({{0, 1027}, {7, 1021}, {1, 2510}, {8, 2511}, {2, 2500}, {9, 2800}, {16, 2600}}); break;
    case 33: put({{0, 1014}, {7, 1015}, {14, 1029}, {1, 170 + d % 7}, {8, 171 + d % 7}}); break;
    case 35:
      put({{0, 2035}, {7, 2039}, {14, 4002}, {1, 2104}, {8, 4028}, {15, 4029}, {2, 2504},
           {9, 2553}, {3, 2804}, {10, 2808}, {4, 2604}, {11, 2612}, {18, 4027}});
      break;
    case 38:
    case 39: {
      put({{0, 115}, {7, 111}, {14, 118}, {1, 1014}, {8, 1015}, {15, 1016}, {22, 1028}, {2, 3001},
           {9, 3002}, {16, 3003}, {4, 1200}, {11, 49}, {18, 2050}});
      if (kind == 38) {
        put({{3, 3004}, {10, 3005}, {17, 3006}, {24, 3007}});
      } else {
        put({{3, 3008}, {10, 3009}, {17, 3010}, {24, 3011}});
        const int32_t r5 = Random(4);
        const int32_t r12 = Random(4);
        put({{5, 4090 + r5}, {12, 4091 + r12}});
      }
      break;
    }
    case 40:
      put({{0, 2002}, {7, 2003}, {14, 2004}, {21, 2005}, {1, 2510}, {2, 200}, {9, 205}, {3, 4000},
           {4, 178 + d % 4}, {11, 1028}});
      break;
    case 42: put({{0, 1101}, {7, 1103}, {14, 1104}, {21, 1105}}); break;
    case 43:
      put({{0, 2031}, {7, 2032}, {14, 2033}, {21, 2034}, {8, 2036}, {15, 2037}, {2, 2100},
           {9, 2101}, {16, 2102}, {23, 2103}});
      break;
    case 44:
      put({{0, 1101}, {7, 1103}, {14, 1104}, {21, 1105}, {1, 170 + d % 7}, {8, 171 + d % 7},
           {15, 178 + d % 4}});
      break;
    case 45: put({{0, 1014}, {7, 1015}, {14, 1029}, {1, 178 + d % 4}, {8, 181 + d % 2}}); break;
    default: break;
  }
}

void add_quit_button() {
  add_button(screentexts[106], -1, false, 0, 0, 0, 330, 334, 0, 0.4f, 0.4f, true);
}

void close_talk() {
  npc_talk = false;
  start_game(false);
}

// Every removable wall within 20 cells of the player both ways opens, inside the grid.
void open_room() {
  const int32_t cx = round_even32(player->x), cy = round_even32(player->y);
  // Clamping keeps the cells inside the map: with cx = 5, x0 is 0 rather than -15.
  const int32_t x0 = std::max(cx - 20, 0), x1 = std::min(cx + 20, LEVEL_COLS - 1);
  const int32_t y0 = std::max(cy - 20, 0), y1 = std::min(cy + 20, LEVEL_ROWS - 1);
  for (int32_t x = x0; x <= x1; ++x)
    for (int32_t y = y0; y <= y1; ++y)
      if (levelmap[cell_index(x, y)] == kRemovableWall) levelmap[cell_index(x, y)] = 0;
}

void arena_fight() {
  npc_talk = false;
  arenafight = true;
  sound_at_player(84);
  // The price is tested in start_talk, which activates the button only from 100 money on.
  playerdata.money -= 100;
  const int32_t a = arena_battles;
  // The count is even here, as npc_action calls this on even values only. So a = 0, 2, 4 gives 2,
  // 4, 6 fighters of kind 52; a = 6, 8, 10 gives 3, 5, 7 of kind 51; from 12 on it is 5, 7, 9 and
  // so on, each of kind 50 or 51.
  const int32_t n = a < 6 ? a + 2 : a < 12 ? a - 3 : a - 7;
  for (int32_t i = 0; i < n; ++i) {
    const uint8_t kind = a < 6 ? 52 : a < 12 ? 51 : uint8_t(50 + Random(2));
    // Fighters alternate sides and stand ever farther out: x - 10, x + 11, x - 12, x + 13.
    const float x = i % 2 == 0 ? player->x - 10 - float(i) : player->x + 10 + float(i);
    add_monster(x, player->y, kind, false, false);
  }
  ++arena_battles;
}

void heal() {
  // Energy must be full before start_talk(false), which rebuilds the menu and would otherwise
  // label the button "Heal" again. That call also sets talk_page to 0, and with false the visit is
  // not counted twice.
  player->nenergy = float(playerdata.energy);
  player->nEndurance = float(playerdata.endurance);
  start_talk(false);
  for (int32_t i = 0; i < 20; ++i) {
    const int32_t r1 = Random(20);
    const int32_t r2 = Random(25);
    spawn_glitter_particle(true, player->x - 1 + float(r1) / 10,
                           player->y - 1.2f + float(r2) / 10, player->z, 1, 2, false);
  }
  sound_at_player(139);
}

// The action button on the menu page.
void npc_action(int32_t kind) {
  if (kind == 45) {
    start_DeCraft();
    return;
  }
  // Leaves page 0, so button 0, now Quit, closes the talk in talk_mouse_down. heal undoes this
  // through start_talk.
  talk_page += 10;
  reset_buttons();
  add_quit_button();
  if (!player) return;
  if (kind == 44) {
    playerdata.money -= 50;
    open_room();
  } else if (kind == 43 && arena_battles % 2 == 0) {
    arena_fight();
  } else if (kind == 43) {
    npc_talk = false;
    arenafight = false;
    playerdata.money += 200;
    sound_at_player(84);
    ++arena_battles;
  } else if (kind == 33 && player->nenergy < float(playerdata.energy)) {
    heal();
  } else if (kind == 34 || kind == 41) {
    provoke_hostile_npc(player->x, player->y);
  }
}

void quest_page(int32_t kind) {
  // Page 1 makes button 1 mean "Solve quest" instead of "Quest". The talk is marked before
  // check_quest decides whether that button is active.
  talk_page += 1;
  reset_buttons();
  mark_talked(kind);
  add_quit_button();
  add_button(screentexts[108], -1, false, 0, 0, 0, 480, 334, 0, 0.4f, 0.4f, check_quest(kind));
}

}  // namespace

// Needs talk_npc set beforehand. The order counts: default texts, the kind's own, the quest stage,
// the cleared labels, and only then the buttons, which take their labels and partly their active
// state from the slots.
void start_talk(bool bolSpeak) {
  const int32_t kind = talk_npc;
  reset_buttons();
  talk_page = 0;
  if (bolSpeak) count_day(day_talked);

  text(103, "Talk");
  text(104, "Quest");
  text(105, "Trade");
  text(106, "Quit");
  text(107, "Sorry, I do not have a quest at the moment.");
  text(109, "I have got a Quest for you:");
  text(112, Random(2) == 1 ? "I got no interesting informations right now."
                           : "Sorry, I got nothing to tell you at the moment");
  screentexts[113].clear();
  screentexts[114].clear();

  npc_texts(kind);
  const int32_t stage = current_stage(kind);
  // Stages 0 to 2 bring their own text, stage 3 takes the quest label away below, and a negative
  // stage leaves the apology from above.
  if (stage >= 0 && stage <= 2) text(107, quest_giver(kind)->stages[size_t(stage)].text);
  if (!has_quest_button(kind) || stage == 3) screentexts[104].clear();
  if (!trades(kind)) screentexts[105].clear();
  if (kind == 31 || kind == 40 || kind == 42 || kind == 44) screentexts[109].clear();
  if (kind == 45) screentexts[107].clear();
  if (bolSpeak && (kind == 34 || kind == 41)) sound_at_player(kind == 34 ? 72 : 86);

  text(108, "Solve quest");

  // Button 0 is held back in three cases: a prize while a fighter stands near, a fight below 100
  // money, a room below 50.
  bool action = true;
  if (kind == 43 && arena_battles % 2 == 1) action = !fighter_near();
  else if (kind == 43) action = playerdata.money >= 100;
  else if (kind == 44) action = playerdata.money >= 50;

  add_button(screentexts[103], -1, false, 0, 0, 0, 300, 334, 0, 0.4f, 0.4f, action);
  // A button with an empty label is still added, inactive, so Trade stays number 2 and Quit number
  // 3.
  add_button(screentexts[104], -1, false, 0, 0, 0, 420, 334, 0, 0.4f, 0.4f,
             !screentexts[104].empty());
  add_button(screentexts[105], -1, false, 0, 0, 0, 540, 334, 0, 0.4f, 0.4f,
             !screentexts[105].empty());
  add_button(screentexts[106], -1, false, 0, 0, 0, 660, 334, 0, 0.4f, 0.4f, true);

  // The goods must be in place before the arcade branch below goes straight to start_Trade.
  stock(kind);
  if (bolSpeak) {
    if (kind == 38) sound_at_player(67);
    else if (kind == 33 || kind == 44 || kind == 45) sound_at_player(69);
  }
  // Forgets the button of the former page; talk_mouse_down ignores clicks while this is negative.
  hovered_button = -1;
  if (arcademode) start_Trade();
}

// Takes the first match in group order, not the nearest, and stops there. With nart changed it no
// longer matches, so a further call can reach another NPC.
void provoke_hostile_npc(float x, float y) {
  if (!engine) return;
  for (int32_t i = 0; i < engine->group_count(); ++i) {
    auto* m = dynamic_cast<MeshMonster*>(engine->group_item(i));
    if (!m || (m->ntyp != 34 && m->ntyp != 41) || m->nart != nart_npc) continue;
    if (std::hypot(m->x - x, m->y - y) >= 12) continue;
    m->nart = nart_monster;
    play_sfx(m->ntyp == 41 ? 88 : 71, m->x, m->y, m->z);
    m->bolAttack = m->bolDefend = m->bolrollen = 1;
    npc_talk = false;
    fightmode = true;
    if (award_timer <= 0 && quest_timer <= 0) {
      msg_line1 = translate(
          "Hold left click to attack or right Click to defend or hold key \"F\" to switch to "
          "normal examine / mine / build mode.");
      msg_line2.clear();
      msg_timer = 6;
      if (playerdata.level < 3) flash_timer = 6;
    }
    return;
  }
}

bool talk_mouse_down() {
  const int32_t b = hovered_button, kind = talk_npc;
  // A false return tells the caller that no button took the click. The button_count test matters
  // on pages with fewer than four buttons.
  if (b < 0 || b > 3 || b >= button_count) return false;
  // On the menu 0 is the action, 1 the quest, 2 trade and 3 quit; on later pages 0 closes the
  // talk, and on page 1 button 1 solves the quest.
  if (b == 0 && talk_page == 0) npc_action(kind);
  else if (b == 0) close_talk();
  else if (b == 1 && talk_page == 1) {
    talk_page = 2;
    solve_quest(kind);
  } else if (b == 1) {
    quest_page(kind);
  } else if (b == 2) {
    start_Trade();
  } else {
    close_talk();
  }
  return true;
}

// Zeroing arena_battles also drops a prize not yet taken and restarts the fights at two opponents.
void reset_talk() {
  talk_npc = talk_page = arena_battles = 0;
}

}  // namespace vdx
