#pragma once
// The character record: clock, looks, class, skills, score, money, names, experience, level,
// award and quest flags and the worn equipment. Its raw image is the ".sav" file.
#include <array>
#include <cstdint>
#include <span>

#include "character/inventory.h"
#include "shell/records.h"

namespace vdx {

// Equipment slots of the record, in stored order.
enum EquipSlot : int32_t {
  eq_weapon = 0,
  eq_spell = 1,
  eq_pickaxe = 2,
  eq_axe = 3,
  eq_hammer = 4,
  eq_helmet = 5,
  eq_shield = 6,
  eq_armor = 7,
  eq_trousers = 8,
  eq_boots = 9,
  eq_gloves = 10,
  eq_ring1 = 11,
  eq_ring2 = 12,
  eq_reserved1 = 13,
  eq_reserved2 = 14,
  equip_slot_count = 15,
};

enum PlayerClass : int32_t { class_warrior = 0, class_miner = 1, class_wizard = 2 };

struct TPlayerData {
  float clock = 0;  // hour of the day, 0 <= clock < 24
  ShortString<50> world_name;
  uint8_t reserved55 = 0;
  int32_t head = 0;  // 0, 1 female; 2, 3 male
  int32_t hair = 0;  // 0..15
  int32_t skin = 0;  // 0..3
  int32_t carried_weight = 0;
  int32_t overweight = 0;
  int32_t gender = 0;        // 0 male, 1 female
  int32_t player_class = 0;  // PlayerClass
  int32_t day = 0;           // from 1
  int32_t running = 0;
  int32_t jumping = 0;
  int32_t fighting = 0;
  int32_t energy = 0;  // the energy maximum
  int32_t mining = 0;
  int32_t magic_eye = 0;
  int32_t trading = 0;
  int32_t engineering = 0;
  int32_t mana = 0;       // the mana maximum
  int32_t endurance = 0;  // the endurance maximum
  int32_t climbing = 0;
  int32_t max_food = 0;
  int32_t poison_limit = 0;
  int32_t deaths = 0;
  int32_t score = 0;  // shown score + 666
  int32_t money = 0;
  int32_t power = 0;
  int32_t magic = 0;
  int32_t intelligence = 0;
  int32_t enchanting = 0;
  int32_t alchemy = 0;
  std::array<int32_t, 2> reserved172{};
  int32_t trees_felled = 0;
  int32_t reserved184 = 0;
  ShortString<30> name;
  ShortString<30> title;
  ShortString<30> reserved250;
  ShortString<30> class_name;
  int32_t experience = 0;
  int32_t level = 0;
  int32_t skill_points = 0;
  int32_t next_level = 0;  // XP for the next level, at least 100
  std::array<uint8_t, 30> award_flags{};
  std::array<uint8_t, 3> reserved358{};  // cleared with the award flags
  std::array<uint8_t, 40> quest_flags{};
  std::array<uint8_t, 3> reserved401{};
  std::array<TItemSlot, equip_slot_count> equipment{};
};
constexpr size_t playerdata_image_size = 524;

extern TPlayerData playerdata;

// Skill caps of the character screen and the skill books.
constexpr int32_t cap_power = 20, cap_magic = 20, cap_energy = 30, cap_mana = 30,
                  cap_endurance = 30, cap_small_skill = 5;

// Starts a character: with bolNew a whole new one from the looks, gender, class and name the
// selection screen set; either way the starting food and spells. bolCheat is unused.
void init_playerdata(bool bolNew, bool bolCheat = false);
// Title from class and level.
void set_playertitle();
// One level-up; with doDecrease the threshold's experience is spent.
void IncSkillPoints(bool doDecrease);
// One prayer at the mystic shrine.
void do_Pray();

// The ".sav" image. Reading brings looks, class, gender and skills into their ranges, the
// clock into 0..24 and every equipment slot into a sane slot. False (nothing changed) when the
// image is shorter than 524 bytes.
void read_playerdata(const uint8_t* p, TPlayerData& d);
void write_playerdata(uint8_t* p, const TPlayerData& d);
bool read_playerdata(std::span<const uint8_t> image);
bool write_playerdata(std::span<uint8_t> image);

void reset_playerdata();

}  // namespace vdx
