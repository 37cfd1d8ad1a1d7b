/*
 * Sums what the worn equipment gives and tests an item's skill requirements. The totals read the
 * item ids in playerdata.equipment afresh on each call and add up either catalogue values or the
 * bonus bytes of unique items. get_Weight differs in that it stores its results in playerdata, so
 * it has to run again after equipment, power or buff_timers[4] change. The totals and get_Weight
 * run inside `guarded`, which logs an exception and yields 0.
 */
#include "character/stats.h"

#include <algorithm>
#include <initializer_list>

#include "actors/player_needs.h"
#include "character/itemdata.h"
#include "character/player.h"
#include "character/unique.h"
#include "shell/messages.h"
#include "shell/errorlog.h"
#include "shell/random.h"

namespace vdx {

namespace {

// The weapon is not in this set, so an armour or restore bonus on a weapon adds nothing to the
// sums.
constexpr std::initializer_list<EquipSlot> armour_set = {eq_helmet, eq_shield,   eq_armor,
                                                         eq_trousers, eq_boots, eq_gloves};
// Body armour is replaced by the weapon here; damage bonuses on body armour do not count.
constexpr std::initializer_list<EquipSlot> damage_set = {eq_helmet,   eq_shield, eq_weapon,
                                                         eq_trousers, eq_boots, eq_gloves};

int32_t slot_id(EquipSlot s) { return playerdata.equipment[static_cast<size_t>(s)].id; }

// Sum of one bonus byte of the unique items worn in a set of slots.
int32_t unique_sum(std::initializer_list<EquipSlot> set, uint8_t TUniqueItem::*bonus) {
  // The byte bonuses are added in 32 bits, so several large ones cannot wrap. Slots without a
  // unique item add nothing.
  int32_t sum = 0;
  for (EquipSlot s : set)
    if (const TUniqueItem* u = unique_of(slot_id(s))) sum += u->*bonus;
  return sum;
}

template <class F>
int32_t guarded(const char* what, F f) {
  try {
    return f();
  } catch (...) {
    write_errorlog(what);
    return 0;
  }
}

}  // namespace

int32_t get_Armor() {
  return guarded("Error in get_Armor", [] {
    int32_t sum = 0;
    for (EquipSlot s : armour_set) {
      const int32_t id = slot_id(s);
      if (id > 0) sum += item_def(id).armour;
    }
    return sum;
  });
}

// A unique item with base armour 10 and a bonus of 4 gives 14; other items give their catalogue
// armour alone.
int32_t get_ItemArmor(int32_t id) {
  if (const TUniqueItem* u = unique_of(id)) return item_def(u->base_id).armour + u->armour;
  return item_def(id).armour;
}

int32_t get_MagicArmor() {
  return guarded("Error in get_MagicArmor", [] { return unique_sum(armour_set, &TUniqueItem::armour); });
}

int32_t get_MagicAttack() {
  return guarded("Error in get_MagicAttack", [] {
    return unique_sum(damage_set, &TUniqueItem::add_damage) +
           unique_sum(damage_set, &TUniqueItem::fire_damage);
  });
}

int32_t get_MagicEndurancePlus() {
  return guarded("Error in get_MagicEndurancePlus",
                 [] { return unique_sum(armour_set, &TUniqueItem::endurance_restore); });
}

int32_t get_MagicEnergyPlus() {
  return guarded("Error in get_MagicEnergyPlus",
                 [] { return unique_sum(armour_set, &TUniqueItem::energy_restore); });
}

int32_t get_MagicmanaPlus() {
  return guarded("Error in get_MagicmanaPlus",
                 [] { return unique_sum(armour_set, &TUniqueItem::mana_restore); });
}

// Power carries 4 units of weight per point and buff_timers[4] half a unit per count. With 50
// carried, power 10 and a timer of 6, over = 50 - 40 - 3 = 7. A throw in the loop leaves both
// stored values as they were.
void get_Weight() {
  guarded("Error in get_Weight", [] {
    TPlayerData& p = playerdata;
    int64_t carried = 0;
    for (EquipSlot s : {eq_weapon, eq_helmet, eq_shield, eq_armor, eq_trousers, eq_boots, eq_gloves}) {
      const TItemSlot& slot = p.equipment[static_cast<size_t>(s)];
      // Widened before multiplying, so a large stack cannot overflow; the total is capped when it
      // is stored.
      if (slot.id > 0 && slot.count > 0) carried += int64_t{item_def(slot.id).weight} * slot.count;
    }
    p.carried_weight = static_cast<int32_t>(std::min<int64_t>(carried, INT32_MAX));
    float over = static_cast<float>(p.carried_weight) - 4.0f * static_cast<float>(p.power) -
                 buff_timers[4] / 2.0f;
    if (over < 0) over = 0;
    // The cap is taken in double because INT32_MAX becomes 2147483648 as a float, which the cast
    // could not hold.
    p.overweight = static_cast<int32_t>(std::min<double>(round_even(over), INT32_MAX));
    return 0;
  });
}

void set_playerstati() { get_Weight(); }

bool check_item_requirements(int32_t id) {
  int32_t power = 0, fighting = 0, magic = 0, intelligence = 0;
  auto add = [&](const TItemData& d) {
    power += d.req_power;
    fighting += d.req_fighting;
    magic += d.req_magic;
    intelligence += d.req_intelligence;
  };
  add(item_def(id));
  // A unique item demands its own requirements plus those of its base: 5 power on top of a base's
  // 10 needs 15.
  if (const TUniqueItem* u = unique_of(id)) add(item_def(u->base_id));

  const TPlayerData& p = playerdata;
  bool failed = false;
  // All four tests run and each failure overwrites msg_line1, so the last one shows: lacking both
  // magic and intelligence reports intelligence.
  auto test = [&](int32_t have, int32_t need, const char* msg) {
    if (have < need) {
      msg_line1 = translate(msg);
      failed = true;
    }
  };
  test(p.magic, magic, "You need more Experience in Magic.");
  test(p.power, power, "You need more Power.");
  test(p.fighting, fighting, "You need more Experience in Fighting.");
  test(p.intelligence, intelligence, "You need more Intelligence.");
  if (!failed) return true;
  msg_timer = 6;
  msg_line2 = translate("Improve your abilities before you use this.");
  return false;
}

}  // namespace vdx
