/*
 * Applies one consumable or pick-up to the character and tells the caller whether the piece is
 * used up. use_item goes through the ids in stages: first those that need only the character
 * record, then those that change the running values of the player actor, and last the food table.
 * The first stage works without an actor; the later ones stop when there is none. A refused use
 * returns false before the character's values change, so the piece stays with its owner.
 */
#include "character/itemuse.h"

#include <algorithm>
#include <limits>
#include <string>

#include "actors/player.h"
#include "character/inventory.h"
#include "character/player.h"
#include "screens/hud.h"
#include "screens/tips.h"
#include "shell/messages.h"
#include "actors/combat.h"
#include "shell/buttons.h"
#include "shell/errorlog.h"
#include "shell/random.h"
#include "shell/records.h"
#include "shell/sound.h"
#include "story/tutorial.h"
#include "world/billboards.h"

namespace vdx {

namespace {

constexpr uint32_t coin_colour = 0xDDBB44;

// Adds in 64 bits and stops at the int32_t limits, so 2147483647 plus 1 stays 2147483647 instead
// of turning negative.
int32_t sat_add(int32_t a, int32_t b) {
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{a} + b, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// Falls back to the origin without an actor, because pick-ups such as coins and books can be
// applied before one exists.
void sound(int32_t k) {
  if (player)
    play_sfx(k, player->x, player->y, player->z);
  else
    play_sfx(k, 0, 0, 0);
}

void money_text(const std::string& text) {
  if (player) add_gametext(text, coin_colour, player->x, player->y, player->z);
}

// Dereferences player without a test, so call it only after the null check in use_item.
void start_drinking() {
  player->status = TStatus::trinken;
  set_playeranim(true);
}

// The cap is the whole-number maximum from the character record: 4.5 plus 3 with a cap of 5 gives
// 5.
float capped(float v, float add, int32_t cap) { return std::min(v + add, static_cast<float>(cap)); }
// Rounds after capping, and since the cap is a whole number the rounding cannot push the value
// above it. 2.4 plus 3 with a cap of 8 gives 5.
float capped_round(float v, float add, int32_t cap) {
  return static_cast<float>(round_even32(capped(v, add, cap)));
}

void message(const char* text) {
  msg_line1 = translate(text);
  msg_timer = 6;
}

// Raises the referenced skill by one and returns true, which uses up the book. At the cap only the
// message appears and the book is kept.
bool skill_book(int32_t& skill, int32_t cap, int32_t sfx, const char* gain, const char* full) {
  if (skill >= cap) {
    message(full);
    return false;
  }
  skill += 1;
  message(gain);
  sound(sfx);
  return true;
}

// cooldown is what hurt_food is set to after the bite, food is added to nFood, and poison adds one
// step of nPoison.
struct Food {
  int32_t id;
  float cooldown;
  float food;
  bool poison;
};
constexpr Food foods[] = {
    {1100, 1.0f, 2, false}, {1101, 1.0f, 4, false}, {1102, 1.0f, 2, true},
    {1103, 0.5f, 1, false}, {1104, 0.5f, 1, false}, {1105, 0.5f, 1, false},
    {1106, 0.5f, 1, true},  {1120, 0.5f, 6, false}, {1121, 0.5f, 6, false},
    {1122, 0.5f, 6, true},  {1123, 0.5f, 6, false}, {1124, 0.5f, 6, true},
    {1125, 0.5f, 6, false}, {1126, 0.5f, 6, false}, {1127, 0.5f, 6, false},
    {1128, 0.5f, 6, false}, {1129, 0.5f, 6, false},
};

}  // namespace

bool use_item(int32_t typ, int32_t anz) {
  TPlayerData& p = playerdata;
  const int32_t amount = std::max(anz, 1);
  switch (typ) {
    case 1001:
      p.experience = sat_add(p.experience, amount);
      // Reaching the threshold only sets the timers here. The level itself is gained in do_Pray,
      // which also takes the experience off.
      if (p.experience >= p.next_level) notice_timer = tutorial_hint_timer = msg_timer = 10;
      sound(3);
      return true;
    case 1002:
      money_text("$" + std::to_string(anz));
      p.money = sat_add(p.money, amount);
      sound(84);
      return true;
    case 1030:
    case 1031: {
      // The sum depends on the id alone; anz plays no part for these two.
      const int32_t sum = typ == 1030 ? 25 : 50;
      money_text("$" + std::to_string(sum));
      p.money = sat_add(p.money, sum);
      sound(84);
      return true;
    }
    case 1017:
      return skill_book(p.enchanting, cap_small_skill, 32,
                        "You gain 1 permanent point on your enchanting skill",
                        "Sorry your enchanting skill is already at maximum");
    case 1018:
      return skill_book(p.mana, cap_mana, 106, "You gain 1 permanent point on your mana amount",
                        "Sorry your mana amount is already at maximum");
    case 1019:
      return skill_book(p.alchemy, cap_small_skill, 106,
                        "You gain 1 permanent point on your alchemy skill",
                        "Sorry your alchemy skill is already at maximum");
    case 1020:
      return skill_book(p.endurance, cap_endurance, 106,
                        "You gain 1 permanent point on your endurance amount",
                        "Sorry your endurance amount is already at maximum");
    case 1026:
      // A use sets the cooldown to exactly 0.5, which this test refuses, so the next use has to
      // wait until it has dropped below that.
      if (spell_cooldown >= 0.5f) return false;
      spell_cooldown = 0.5f;
      msg_timer = 6;
      pick_tip();
      msg_line1 = screentexts[65];
      msg_line2 = screentexts[66];
      award_timer = quest_timer = 0;
      sound(32);
      return false;  // the stone is kept
    default:
      break;
  }

  // Everything below changes the running values of the player actor.
  if (!player) return false;
  MeshPlayer& pl = *player;
  switch (typ) {
    case 1000:
      // Written as a negated comparison so that a NaN running value is refused as well.
      if (!(static_cast<float>(p.energy) > pl.nenergy)) return false;
      pl.nenergy += 1;
      sound(104);
      return true;
    case 1014:
      // Both tests come before start_drinking, so a refusal starts no animation and uses no
      // potion. hurt_energy is the pause shared with 1028 and 1029.
      if (!(static_cast<float>(p.energy) > pl.nenergy) || hurt_energy > 0) return false;
      start_drinking();
      hurt_energy = 0.5f;
      pl.nenergy = capped_round(pl.nenergy, 3, p.energy);
      pl.nFood = capped_round(pl.nFood, 1, p.max_food);
      sound(66);
      return true;
    case 1015:
      if (!(static_cast<float>(p.endurance) > pl.nEndurance)) return false;
      start_drinking();
      pl.nEndurance = capped(pl.nEndurance, 3, p.endurance);
      sound(66);
      return true;
    case 1016:
      if (!(static_cast<float>(p.mana) > pl.nMana)) return false;
      start_drinking();
      pl.nMana = capped(pl.nMana, 3, p.mana);
      sound(66);
      return true;
    case 1028:
      if (hurt_energy > 0) return false;
      start_drinking();
      hurt_energy = 0.5f;
      // Adds to what is left instead of restarting, so two uses in a row give 600.
      pl.nleuchten += 300;
      sound(66);
      return true;
    case 1029:
      if (!(pl.nPoison > 0) || hurt_energy > 0) return false;
      start_drinking();
      hurt_energy = 0.5f;
      pl.nPoison = 0;
      sound(66);
      return true;
    default:
      break;
  }

  for (const Food& f : foods) {
    if (f.id != typ) continue;
    // Eating needs a gap of at least about 0.1 below the maximum: with max_food 5 it is refused
    // from about 4.9. Foods with a cooldown of 1.0 block the next bite until hurt_food has fallen
    // below 0.5.
    if (!(hurt_food < 0.5f) || !(pl.nFood < static_cast<float>(p.max_food) - 0.1f)) return false;
    start_drinking();
    hurt_food = f.cooldown;
    pl.nFood = capped_round(pl.nFood, f.food, p.max_food);
    // Poison builds up by one per bite and stops at poison_limit, which is 1 for a new character.
    if (f.poison) pl.nPoison = capped_round(pl.nPoison, 1, p.poison_limit);
    sound(101);
    return true;
  }
  return false;
}

}  // namespace vdx
