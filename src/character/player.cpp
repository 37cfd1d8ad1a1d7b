/*
 * Keeps the character record, sets it up for a new game, turns experience into levels and converts
 * the record to and from the fixed-size save image. init_playerdata builds a fresh record around
 * the chosen looks, then hands out equipment and items by class. do_Pray checks the threshold and
 * lets IncSkillPoints raise the level, the title and the skill points. Reading and writing share
 * one set of offsets and one field list, and reading then brings listed values back into range.
 */
#include "character/player.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "character/crafting.h"
#include "character/inventory.h"
#include "character/stats.h"
#include "character/unique.h"
#include "screens/hints.h"
#include "shell/buttons.h"
#include "shell/errorlog.h"
#include "shell/random.h"
#include "shell/records.h"
#include "shell/sound.h"
#include "story/history.h"
#include "world/level.h"

namespace vdx {

TPlayerData playerdata{};

void reset_playerdata() { playerdata = TPlayerData{}; }

namespace {

const char* const class_words[3] = {"Warrior", "Miner", "Wizard"};

// Clamps first, so a class outside 0..2 cannot index past the words: 7 gives "Wizard", -1 gives
// "Warrior".
const char* class_word(int32_t c) { return class_words[std::clamp(c, 0, 2)]; }

// Takes the second operand in 64 bits so that a negated threshold can be passed without overflow;
// the sum stops at the int32_t limits.
int32_t sat_add(int32_t a, int64_t b) {
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{a} + b,
                                                  std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// Makes two recipes for each of three results. Nothing compares the two, so both can come out with
// the same ingredients.
void roll_potion_recipes() {
  potionrecipes.fill(TPotionRecipe{});
  static const int32_t results[6] = {1014, 1014, 1015, 1015, 1016, 1016};
  for (int k = 0; k < 6; ++k) {
    TPotionRecipe& r = potionrecipes[static_cast<size_t>(k)];
    r.result = results[k];
    // Each ingredient is drawn from its own group of ids, starting at 174, 170 and 172. The draws
    // come from the shared generator, so changing their order changes the recipes a given seed
    // produces.
    r.ingredient1 = 174 + Random(4);
    r.ingredient2 = 170 + Random(2);
    r.ingredient3 = 172 + Random(2);
    r.active = 1;
  }
}

// An id of 0 or less empties the slot, which is how a class is left without a helmet or shield.
void equip(EquipSlot s, int32_t id) {
  playerdata.equipment[s] = id > 0 ? TItemSlot{id, 1} : TItemSlot{};
}

}  // namespace

void set_playertitle() {
  TPlayerData& p = playerdata;
  // Cut to 30 bytes before the rank is added, so a long translation cannot take up the whole
  // title.
  const std::string word = ShortString<30>(translate(class_word(p.player_class))).str();
  // This plain word stays as the title from level 24 on, where no rank applies. At level 5 a
  // warrior becomes "Warrior Apprentice", in the current language.
  p.title = word;
  const char* rank = nullptr;
  if (p.level < 4)
    rank = "Greenhorn";
  else if (p.level < 8)
    rank = "Apprentice";
  else if (p.level < 12)
    rank = "Aspirant";
  else if (p.level < 16)
    rank = "Expert";
  else if (p.level < 20)
    rank = "Master";
  else if (p.level < 24)
    rank = "Grand Master";
  if (rank) p.title = word + " " + translate(rank);
}

// With bolNew false the record and inventory are kept; only the three items at the end are added
// and set_playerstati is run.
void init_playerdata(bool bolNew, bool /*bolCheat*/) {
  TPlayerData& p = playerdata;
  if (bolNew) {
    // Only what the selection screen chose survives from the previous record.
    TPlayerData fresh{};
    // The choices are copied out before p is overwritten. A new field on the selection screen must
    // be added here too, or it goes back to its default.
    fresh.head = p.head;
    fresh.hair = p.hair;
    fresh.skin = p.skin;
    fresh.gender = p.gender;
    fresh.player_class = std::clamp(p.player_class, 0, 2);
    fresh.name = p.name;
    p = fresh;

    p.world_name = world_name;
    // Fills the entries from 4000 on; two of them, 4000 and 4001, are handed out by class below.
    init_unique_items();
    // The inventory lives outside the record, so replacing the record has not emptied it.
    for (int32_t k = 0; k < inventory_slots; ++k) itemslots[static_cast<size_t>(k)] = TItemSlot{};
    roll_potion_recipes();
    equip(eq_pickaxe, 2001);
    equip(eq_axe, 2011);
    equip(eq_hammer, 2021);
    p.award_flags.fill(0);
    p.reserved358.fill(0);
    p.day = 1;
    p.clock = 6.1f;
    // No day of the previous character's life stays in the new one's history.
    clear_history();
    set_dayhint();
    p.max_food = 5;
    p.running = p.jumping = p.fighting = p.energy = p.mining = p.magic_eye = 0;
    p.trading = p.engineering = p.mana = p.endurance = p.magic = 0;
    // Slots 0 and 1 are written by index, which overwrites nothing because the loop above has
    // emptied them.
    itemslots[0] = {1014, 2};
    itemslots[1] = {1026, 1};
    // Only the warrior gets boots below; the other classes keep this empty slot.
    equip(eq_boots, 0);

    p.class_name = translate(class_word(p.player_class));
    p.poison_limit = 1;
    switch (p.player_class) {
      case class_warrior:
        p.energy = 5, p.endurance = 4, p.mana = 1, p.fighting = 2;
        equip(eq_weapon, 2032);
        equip(eq_helmet, 0);
        equip(eq_shield, 2100);
        equip(eq_armor, 2500);
        equip(eq_trousers, 2801);
        equip(eq_boots, 2700);
        break;
      case class_miner:
        p.energy = 4, p.endurance = 5, p.mana = 1, p.mining = 2;
        equip(eq_weapon, 2031);
        // Replaces the pickaxe 2001 that every class was given above.
        equip(eq_pickaxe, 2003);
        equip(eq_helmet, 4000);
        equip(eq_shield, 0);
        equip(eq_armor, 2510);
        equip(eq_trousers, 2800);
        break;
      // The class was clamped to 0..2 above, so this branch handles the one class without a case
      // of its own.
      default:
        p.energy = 3, p.endurance = 4, p.mana = 3, p.magic = 2;
        equip(eq_weapon, 2050);
        equip(eq_spell, 3002);
        equip(eq_helmet, 2605);
        equip(eq_shield, 0);
        equip(eq_armor, 4001);
        equip(eq_trousers, 2809);
        itemslots[2] = {1200, 1};
        add_itemslot(3001, 1, true, true);
        break;
    }
    set_playertitle();

    p.score = 666;
    p.money = 0;
    p.experience = 0;
    p.next_level = 100;
    p.level = 0;
    set_playertitle();
    p.skill_points = 0;
  }
  add_itemslot(1101, 1, true, true);
  add_itemslot(1103, 2, true, true);
  add_itemslot(3011, 2, true, true);
  set_playerstati();
}

// Raises the level by one without checking the experience; that test is up to the caller. With
// doDecrease false the level costs nothing.
void IncSkillPoints(bool doDecrease) {
  TPlayerData& p = playerdata;
  // A threshold of 0 would stay 0 when multiplied, and every later level would be free.
  if (p.next_level < 100) p.next_level = 100;
  // Takes off the old threshold before it grows, so any surplus carries over: 130 points against
  // 100 leave 30.
  if (doDecrease) p.experience = sat_add(p.experience, -int64_t{p.next_level});
  // Each threshold is a quarter higher, rounded to a whole number, with halves going to the even
  // one in the default rounding mode: 100, 125, 156, 195, 244. Working in double lets the next
  // line limit the result before it is converted to int32_t.
  const double next = std::nearbyint(static_cast<double>(p.next_level) * 1.25);
  p.next_level = static_cast<int32_t>(std::min<double>(next, std::numeric_limits<int32_t>::max()));
  p.level = sat_add(p.level, 1);
  // Must follow the level change, because the rank is read from it: going from 3 to 4 turns
  // Greenhorn into Apprentice.
  set_playertitle();
  count_day(day_level_up);
  p.skill_points = sat_add(p.skill_points, 1);
}

// Gains at most one level per call. With 300 points and a threshold of 100, the first call leaves
// 200 against 125, so button 0 stays enabled. The second leaves 75 against 156 and disables it.
void do_Pray() {
  TPlayerData& p = playerdata;
  if (p.experience < p.next_level) return;
  IncSkillPoints(true);
  enable_button(0, p.experience >= p.next_level);
  screentexts[1] = p.skill_points > 0 ? translate("Choose an ability and click it to enhance it.")
                                      : translate("Sorry, no skillpoints to use.");
}

// --- the ".sav" image ---------------------------------------------------------------------

namespace {

// Field offsets of the image.
enum : size_t {
  // These are positions in a stored format, so moving one misreads existing saves. A text field
  // takes one byte more than its length: the name runs from 188 to 218, which is a length byte and
  // 30 characters.
  o_clock = 0, o_world = 4, o_res55 = 55, o_head = 56, o_hair = 60, o_skin = 64,
  o_weight = 68, o_overweight = 72, o_gender = 76, o_class = 80, o_day = 84,
  o_running = 88, o_jumping = 92, o_fighting = 96, o_energy = 100, o_mining = 104,
  o_magiceye = 108, o_trading = 112, o_engineering = 116, o_mana = 120, o_endurance = 124,
  o_climbing = 128, o_maxfood = 132, o_poison = 136, o_deaths = 140, o_score = 144,
  o_money = 148, o_power = 152, o_magic = 156, o_intelligence = 160, o_enchanting = 164,
  o_alchemy = 168, o_res172 = 172, o_trees = 180, o_res184 = 184, o_name = 188,
  o_title = 219, o_res250 = 250, o_classname = 281, o_experience = 312, o_level = 316,
  o_skillpoints = 320, o_nextlevel = 324, o_awards = 328, o_res358 = 358, o_quests = 361,
  o_res401 = 401, o_equipment = 404,
};
// The equipment is the last block. Changing the number or size of the slots stops the build here
// instead of quietly changing the image size.
static_assert(o_equipment + equip_slot_count * item_slot_size == playerdata_image_size);

struct IntField {
  size_t off;
  int32_t TPlayerData::*field;
};
// Used for both reading and writing, so a field entered once is stored and loaded at the same
// place. Texts, byte arrays, the clock and reserved172 are handled separately in both functions.
const IntField int_fields[] = {
    {o_head, &TPlayerData::head},
    {o_hair, &TPlayerData::hair},
    {o_skin, &TPlayerData::skin},
    {o_weight, &TPlayerData::carried_weight},
    {o_overweight, &TPlayerData::overweight},
    {o_gender, &TPlayerData::gender},
    {o_class, &TPlayerData::player_class},
    {o_day, &TPlayerData::day},
    {o_running, &TPlayerData::running},
    {o_jumping, &TPlayerData::jumping},
    {o_fighting, &TPlayerData::fighting},
    {o_energy, &TPlayerData::energy},
    {o_mining, &TPlayerData::mining},
    {o_magiceye, &TPlayerData::magic_eye},
    {o_trading, &TPlayerData::trading},
    {o_engineering, &TPlayerData::engineering},
    {o_mana, &TPlayerData::mana},
    {o_endurance, &TPlayerData::endurance},
    {o_climbing, &TPlayerData::climbing},
    {o_maxfood, &TPlayerData::max_food},
    {o_poison, &TPlayerData::poison_limit},
    {o_deaths, &TPlayerData::deaths},
    {o_score, &TPlayerData::score},
    {o_money, &TPlayerData::money},
    {o_power, &TPlayerData::power},
    {o_magic, &TPlayerData::magic},
    {o_intelligence, &TPlayerData::intelligence},
    {o_enchanting, &TPlayerData::enchanting},
    {o_alchemy, &TPlayerData::alchemy},
    {o_trees, &TPlayerData::trees_felled},
    {o_res184, &TPlayerData::reserved184},
    {o_experience, &TPlayerData::experience},
    {o_level, &TPlayerData::level},
    {o_skillpoints, &TPlayerData::skill_points},
    {o_nextlevel, &TPlayerData::next_level},
};

// Fields a value read from a file must fit. The looks, the class and the day index tables
// and the level, points and threshold are counts: one out of range takes its default and is
// logged. A skill beyond its cap would be a value no rule can reach; it is brought to the cap.
struct Range {
  const char* name;
  int32_t TPlayerData::*field;
  int32_t lo, hi, def;  // def < lo: clamped instead
};
// Marks a range that clamps instead of taking a default. It cannot be mistaken for a real default,
// since every lower bound in the table is 0.
constexpr int32_t kClamp = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
// Fields not listed here, such as money and score, are loaded as stored. The upper limit of the
// day follows history_days, so the two stay in step.
const Range ranges[] = {
    {"head", &TPlayerData::head, 0, 3, 2},
    {"hair", &TPlayerData::hair, 0, 15, 0},
    {"skin", &TPlayerData::skin, 0, 3, 0},
    {"gender", &TPlayerData::gender, 0, 1, 0},
    {"class", &TPlayerData::player_class, 0, 2, 0},
    {"day", &TPlayerData::day, 0, history_days - 1, 1},
    {"level", &TPlayerData::level, 0, kMax, 0},
    {"skill points", &TPlayerData::skill_points, 0, kMax, 0},
    {"next level", &TPlayerData::next_level, 0, kMax, 100},
    {"running", &TPlayerData::running, 0, cap_small_skill, kClamp},
    {"jumping", &TPlayerData::jumping, 0, cap_small_skill, kClamp},
    {"fighting", &TPlayerData::fighting, 0, cap_small_skill, kClamp},
    {"energy", &TPlayerData::energy, 0, cap_energy, kClamp},
    {"mining", &TPlayerData::mining, 0, cap_small_skill, kClamp},
    {"magic eye", &TPlayerData::magic_eye, 0, cap_small_skill, kClamp},
    {"trading", &TPlayerData::trading, 0, cap_small_skill, kClamp},
    {"engineering", &TPlayerData::engineering, 0, cap_small_skill, kClamp},
    {"mana", &TPlayerData::mana, 0, cap_mana, kClamp},
    {"endurance", &TPlayerData::endurance, 0, cap_endurance, kClamp},
    {"climbing", &TPlayerData::climbing, 0, cap_small_skill, kClamp},
    {"power", &TPlayerData::power, 0, cap_power, kClamp},
    {"magic", &TPlayerData::magic, 0, cap_magic, kClamp},
    {"intelligence", &TPlayerData::intelligence, 0, cap_small_skill, kClamp},
    {"enchanting", &TPlayerData::enchanting, 0, cap_small_skill, kClamp},
    {"alchemy", &TPlayerData::alchemy, 0, cap_small_skill, kClamp},
};

}  // namespace

// Reads playerdata_image_size bytes from p without checking that they are there; the overload
// taking a span makes that check.
void read_playerdata(const uint8_t* p, TPlayerData& d) {
  d.clock = get_f32(p + o_clock);
  d.world_name.read(p + o_world);
  d.reserved55 = p[o_res55];
  for (const IntField& f : int_fields) d.*f.field = get_i32(p + f.off);
  d.reserved172 = {get_i32(p + o_res172), get_i32(p + o_res172 + 4)};
  d.name.read(p + o_name);
  d.title.read(p + o_title);
  d.reserved250.read(p + o_res250);
  d.class_name.read(p + o_classname);
  std::copy_n(p + o_awards, 30, d.award_flags.begin());
  std::copy_n(p + o_res358, 3, d.reserved358.begin());
  std::copy_n(p + o_quests, 40, d.quest_flags.begin());
  std::copy_n(p + o_res401, 3, d.reserved401.begin());
  for (size_t k = 0; k < equip_slot_count; ++k)
    read_itemslot(p + o_equipment + item_slot_size * k, d.equipment[k]);

  // Brings the clock into 0 up to, but not including, 24: 25.5 becomes 1.5, -1 becomes 23, and NaN
  // or infinity becomes 0.
  if (!std::isfinite(d.clock) || d.clock < 0 || d.clock >= 24) {
    const float c = std::isfinite(d.clock) ? std::fmod(d.clock, 24.0f) : 0.0f;
    d.clock = c < 0 ? c + 24.0f : c;
    // A tiny negative value plus 24 can round up to exactly 24 in float, which is outside the
    // range.
    if (d.clock >= 24.0f) d.clock = 0;
  }
  for (const Range& r : ranges) {
    int32_t& v = d.*r.field;
    if (v >= r.lo && v <= r.hi) continue;
    // A hair value of 20 goes back to its default 0, while a mining value above the cap becomes
    // the cap and -3 becomes 0.
    const int32_t to = r.def == kClamp ? std::clamp(v, r.lo, r.hi) : r.def;
    write_errorlog(std::string("Character file: ") + r.name + " " + std::to_string(v) +
                   " out of range, set to " + std::to_string(to));
    v = to;
  }
}

// Mirrors read_playerdata field by field, so a change to one needs the same change in the other.
// Values are written as they are; ranges are enforced only on reading.
void write_playerdata(uint8_t* p, const TPlayerData& d) {
  put_f32(p + o_clock, d.clock);
  d.world_name.write(p + o_world);
  p[o_res55] = d.reserved55;
  for (const IntField& f : int_fields) put_i32(p + f.off, d.*f.field);
  put_i32(p + o_res172, d.reserved172[0]);
  put_i32(p + o_res172 + 4, d.reserved172[1]);
  d.name.write(p + o_name);
  d.title.write(p + o_title);
  d.reserved250.write(p + o_res250);
  d.class_name.write(p + o_classname);
  std::copy_n(d.award_flags.begin(), 30, p + o_awards);
  std::copy_n(d.reserved358.begin(), 3, p + o_res358);
  std::copy_n(d.quest_flags.begin(), 40, p + o_quests);
  std::copy_n(d.reserved401.begin(), 3, p + o_res401);
  for (size_t k = 0; k < equip_slot_count; ++k)
    write_itemslot(p + o_equipment + item_slot_size * k, d.equipment[k]);
}

// A short image is refused before playerdata is touched. A longer one is accepted and the bytes
// past the record are ignored.
bool read_playerdata(std::span<const uint8_t> image) {
  if (image.size() < playerdata_image_size) return false;
  read_playerdata(image.data(), playerdata);
  return true;
}

// A buffer that is too small is left unchanged. In a larger one only the first
// playerdata_image_size bytes belong to the record.
bool write_playerdata(std::span<uint8_t> image) {
  if (image.size() < playerdata_image_size) return false;
  write_playerdata(image.data(), playerdata);
  return true;
}

}  // namespace vdx
