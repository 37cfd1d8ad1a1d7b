#include "actors/player_needs.h"
#include "character/stats.h"
#include "character_fixture.h"

namespace vdx::testing {
namespace {

class StatsTest : public CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    init_unique_items();
  }
  static void wear(EquipSlot s, int32_t id, int32_t count = 1) {
    playerdata.equipment[static_cast<size_t>(s)] = {id, count};
  }
  // An enchanted record with every bonus given, for the sums.
  static int32_t make_unique(int32_t base, uint8_t add, uint8_t fire, uint8_t armour,
                             uint8_t energy_r, uint8_t mana_r, uint8_t endurance_r) {
    const int32_t i = 300 + base % 97;
    TUniqueItem& u = uniqueitems[static_cast<size_t>(i)];
    u = TUniqueItem{};
    u.base_id = base;
    u.add_damage = add;
    u.fire_damage = fire;
    u.armour = armour;
    u.energy_restore = energy_r;
    u.mana_restore = mana_r;
    u.endurance_restore = endurance_r;
    return 4000 + i;
  }
};

TEST_F(StatsTest, NothingWornSumsToZero) {
  set_playerstati();
  EXPECT_EQ(get_Armor(), 0);
  EXPECT_EQ(get_MagicArmor(), 0);
  EXPECT_EQ(get_MagicAttack(), 0);
  EXPECT_EQ(get_MagicEnergyPlus(), 0);
  EXPECT_EQ(get_MagicmanaPlus(), 0);
  EXPECT_EQ(get_MagicEndurancePlus(), 0);
  EXPECT_EQ(playerdata.carried_weight, 0);
  EXPECT_EQ(playerdata.overweight, 0);
}

TEST_F(StatsTest, ArmourOverTheArmourSetOnly) {
  wear(eq_helmet, 2602);    // 3
  wear(eq_shield, 2104);    // 6
  wear(eq_armor, 2553);     // 9
  wear(eq_trousers, 2808);  // 9
  wear(eq_boots, 2704);     // 5
  wear(eq_weapon, 2100);    // a shield in the weapon slot is not armour
  EXPECT_EQ(get_Armor(), 32);
  EXPECT_EQ(get_ItemArmor(2553), 9);
}

// Unique pieces: which set each bonus counts over.
TEST_F(StatsTest, UniqueBonusesCountOverTheirSets) {
  const int32_t armour = make_unique(2552, 5, 7, 3, 1, 2, 4);  // body armour
  const int32_t sword = make_unique(2034, 2, 1, 6, 8, 8, 8);   // weapon
  const int32_t boots = make_unique(2703, 1, 1, 2, 1, 1, 1);
  wear(eq_armor, armour);
  wear(eq_weapon, sword);
  wear(eq_boots, boots);
  EXPECT_EQ(get_MagicArmor(), 3 + 2);           // the weapon's armour bonus does not count
  EXPECT_EQ(get_MagicAttack(), 2 + 1 + 1 + 1);  // the body armour's damage does not count
  EXPECT_EQ(get_MagicEnergyPlus(), 1 + 1);
  EXPECT_EQ(get_MagicmanaPlus(), 2 + 1);
  EXPECT_EQ(get_MagicEndurancePlus(), 4 + 1);
  EXPECT_EQ(get_ArmorBonus(), get_MagicArmor());
  EXPECT_EQ(get_DamageBonus(), get_MagicAttack());
  EXPECT_EQ(get_EnergyRestore(), 2);
  EXPECT_EQ(get_ManaRestore(), 3);
  EXPECT_EQ(get_EnduranceRestore(), 5);
  // Catalogue armour at an enchanted id is its own (empty) entry.
  EXPECT_EQ(get_Armor(), 0);
  EXPECT_EQ(get_ItemArmor(armour), 8 + 3);
}

TEST_F(StatsTest, PredefinedUniqueItemsUseTheirOwnEntry) {
  wear(eq_helmet, 4003);  // Holy Helmet: weight 2, armour 0, bonus armour 1, add damage 1
  wear(eq_armor, 4006);   // Holy Armor: weight 5
  EXPECT_EQ(get_Armor(), 0);
  EXPECT_EQ(get_MagicArmor(), 2);
  EXPECT_EQ(get_MagicAttack(), 1);  // the helmet's; the body armour is not in the damage set
  set_playerstati();
  EXPECT_EQ(playerdata.carried_weight, 7);
  wear(eq_helmet, 4000);  // Lighting Mining Helmet: armour 2
  EXPECT_EQ(get_Armor(), 2);
}

TEST_F(StatsTest, WeightAndOverweight) {
  struct Case {
    int32_t weapon_count, power;
    float powerup;
    int32_t carried, over;
  } cases[] = {{1, 0, 0, 2 + 3, 5},   {3, 0, 0, 6 + 3, 9},   {1, 1, 0, 5, 1},
               {1, 2, 0, 5, 0},       {1, 0, 10, 5, 0},      {3, 0, 10, 9, 4},
               {3, 0, 3, 9, 8},       {3, 0, 5, 9, 6}};  // 9 - 2.5 = 6.5 rounds to even 6
  for (const Case& c : cases) {
    wear(eq_weapon, 2033, c.weapon_count);  // Iron Sword, weight 2
    wear(eq_helmet, 2602);                  // 3
    wear(eq_spell, 3001);                   // the spell slot weighs nothing
    playerdata.power = c.power;
    buff_timers[4] = c.powerup;
    get_Weight();
    EXPECT_EQ(playerdata.carried_weight, c.carried);
    EXPECT_EQ(playerdata.overweight, c.over) << c.weapon_count << " " << c.power << " " << c.powerup;
  }
}

TEST_F(StatsTest, HugeCountsDoNotOverflow) {
  wear(eq_armor, 2553, 2000000000);
  wear(eq_trousers, 2808, 2000000000);
  get_Weight();
  EXPECT_EQ(playerdata.carried_weight, 2147483647);
  EXPECT_GT(playerdata.overweight, 0);
}

TEST_F(StatsTest, Requirements) {
  struct Case {
    int32_t id;
    int32_t power, fighting, magic, intelligence;
    bool ok;
    const char* line1;
  } cases[] = {
      {2033, 0, 0, 0, 0, true, ""},
      {2034, 3, 0, 0, 0, true, ""},  // equal passes
      {2034, 2, 0, 0, 0, false, "You need more Power."},
      // Excalibur: its own Power 3 and Fighting 5 plus the Golden Sword's Power 4.
      {4002, 7, 5, 0, 0, true, ""},
      {4002, 6, 5, 0, 0, false, "You need more Power."},
      {4002, 7, 4, 0, 0, false, "You need more Experience in Fighting."},
      {4049, 4, 0, 4, 4, false, "You need more Intelligence."},
      {4049, 4, 0, 3, 5, false, "You need more Experience in Magic."},
      // Power and Intelligence both fail: the last message stays.
      {4014, 0, 0, 0, 0, false, "You need more Intelligence."},
      {-3, 0, 0, 0, 0, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    msg_line1.clear();
    msg_line2.clear();
    msg_timer = 0;
    playerdata.power = c.power;
    playerdata.fighting = c.fighting;
    playerdata.magic = c.magic;
    playerdata.intelligence = c.intelligence;
    EXPECT_EQ(check_item_requirements(c.id), c.ok);
    EXPECT_EQ(msg_line1, c.line1);
    EXPECT_EQ(msg_timer, c.ok ? 0.0f : 6.0f);
    EXPECT_EQ(msg_line2, c.ok ? "" : "Improve your abilities before you use this.");
  }
}

}  // namespace
}  // namespace vdx::testing
