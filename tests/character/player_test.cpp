/*
 * Checks how a character record begins and grows. init_playerdata either builds a complete new
 * character from the class and looks already chosen in playerdata, or merely hands food and spells
 * to an existing one. Experience is then turned into levels by do_Pray and IncSkillPoints, which
 * also move the threshold, the title, the skill points and the day's history counter. All of this
 * works on globals, so the tests fill them with leftovers first to show what gets cleared and what
 * is kept.
 */
#include <vector>

#include "character/stats.h"
#include "character_fixture.h"
#include "screens/hints.h"
#include "story/history.h"

namespace vdx::testing {
namespace {

class PlayerTest : public CharacterTest {
 protected:
  // Stands in for the selection screen and must run before init_playerdata, which reads the class
  // from playerdata. Hair 7 and skin 1 are fixed here because the class test expects to find them
  // unchanged afterwards.
  void choose(int32_t cls, int32_t gender = 0, int32_t head = 2) {
    playerdata.player_class = cls;
    playerdata.gender = gender;
    playerdata.head = head;
    playerdata.hair = 7;
    playerdata.skin = 1;
    playerdata.name = "Tess";
  }
  // Copies the first n slots; n must not exceed the size of itemslots. The expected lists end with
  // an empty slot, which shows that nothing was handed out beyond them.
  static std::vector<TItemSlot> inventory_head(size_t n) {
    return std::vector<TItemSlot>(itemslots.begin(), itemslots.begin() + static_cast<long>(n));
  }
};

TEST_F(PlayerTest, NewCharacterOfEachClass) {
  struct Case {
    int32_t cls;
    const char* class_name;
    int32_t energy, endurance, mana, fighting, mining, magic;
    // A 0 stands for an empty slot and is compared as a default TItemSlot; other ids are expected
    // with a count of 1.
    std::array<int32_t, 10> equip;  // weapon .. boots
    std::vector<TItemSlot> inventory;
  } cases[] = {
      {0, "Warrior", 5, 4, 1, 2, 0, 0,
       {2032, 0, 2001, 2011, 2021, 0, 2100, 2500, 2801, 2700},
       {{1014, 2}, {1026, 1}, {1101, 1}, {1103, 2}, {3011, 2}, {}}},
      {1, "Miner", 4, 5, 1, 0, 2, 0,
       {2031, 0, 2003, 2011, 2021, 4000, 0, 2510, 2800, 0},
       {{1014, 2}, {1026, 1}, {1101, 1}, {1103, 2}, {3011, 2}, {}}},
      {2, "Wizard", 3, 4, 3, 0, 0, 2,
       {2050, 3002, 2001, 2011, 2021, 2605, 0, 4001, 2809, 0},
       {{1014, 2}, {1026, 1}, {1200, 1}, {3001, 1}, {1101, 1}, {1103, 2}, {3011, 2}, {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.class_name);
    // SetUp is not repeated in this loop, so the previous class's items have to be removed by
    // hand.
    reset_inventory();
    choose(c.cls, 1, 0);
    world_name = "Somewhere";
    dayhint_text.clear();
    // Filled with a non-zero value so that the zeros expected at the end can only come from
    // init_playerdata.
    dayhistory[1].fill(7);
    init_playerdata(true, false);
    const TPlayerData& p = playerdata;
    EXPECT_EQ(p.class_name.str(), c.class_name);
    EXPECT_EQ(p.title.str(), std::string(c.class_name) + " Greenhorn");
    EXPECT_EQ(p.energy, c.energy);
    EXPECT_EQ(p.endurance, c.endurance);
    EXPECT_EQ(p.mana, c.mana);
    EXPECT_EQ(p.fighting, c.fighting);
    EXPECT_EQ(p.mining, c.mining);
    EXPECT_EQ(p.magic, c.magic);
    for (size_t k = 0; k < 10; ++k) {
      const TItemSlot want = c.equip[k] ? TItemSlot{c.equip[k], 1} : TItemSlot{};
      EXPECT_EQ(p.equipment[k], want) << "equipment slot " << k;
    }
    EXPECT_EQ(inventory_head(c.inventory.size()), c.inventory);
    EXPECT_EQ(p.world_name.str(), "Somewhere");
    EXPECT_EQ(p.day, 1);
    EXPECT_EQ(p.clock, 6.1f);
    EXPECT_EQ(p.max_food, 5);
    EXPECT_EQ(p.poison_limit, 1);
    EXPECT_EQ(p.score, 666);
    EXPECT_EQ(p.next_level, 100);
    EXPECT_EQ(p.level, 0);
    // The selection screen's choices stay.
    EXPECT_EQ(p.name.str(), "Tess");
    EXPECT_EQ(p.gender, 1);
    EXPECT_EQ(p.head, 0);
    EXPECT_EQ(p.hair, 7);
    EXPECT_EQ(p.skin, 1);
    // The first day's hint, and the day's counters start from 0.
    EXPECT_EQ(dayhint_text,
              "Learn to get along and survive. Build yourself a home to be safe at night.");
    EXPECT_EQ(dayhistory[1], (std::array<int32_t, history_counters>{}));
  }
}

TEST_F(PlayerTest, NewCharacterRollsSixPotionRecipesAndTheUniqueItems) {
  // A leftover far behind the six rolled recipes, to show that the whole table is cleared and not
  // just its start.
  potionrecipes[500].result = 1014;
  choose(0);
  init_playerdata(true);
  const int32_t results[6] = {1014, 1014, 1015, 1015, 1016, 1016};
  for (int k = 0; k < 6; ++k) {
    const TPotionRecipe& r = potionrecipes[static_cast<size_t>(k)];
    EXPECT_EQ(r.result, results[k]);
    EXPECT_GE(r.ingredient1, 174);
    EXPECT_LE(r.ingredient1, 177);
    EXPECT_TRUE(r.ingredient2 == 170 || r.ingredient2 == 171);
    EXPECT_TRUE(r.ingredient3 == 172 || r.ingredient3 == 173);
    EXPECT_EQ(r.active, 1);
    EXPECT_EQ(r.known, 0);
  }
  EXPECT_EQ(potionrecipes[500].result, 0);
  // The draws come in record order, three a record, from the one generator.
  randseed = 777;
  init_playerdata(true);
  const TPotionRecipe first = potionrecipes[0];
  // Rewinds the generator and repeats the draws by hand. This matches only if the first recipe
  // uses the first three numbers after seeding, in ingredient order, so another Random call placed
  // before them in init_playerdata would break the test.
  randseed = 777;
  EXPECT_EQ(first.ingredient1, 174 + Random(4));
  EXPECT_EQ(first.ingredient2, 170 + Random(2));
  EXPECT_EQ(first.ingredient3, 172 + Random(2));
  EXPECT_EQ(uniqueitems[0].own_id, 4000);
  EXPECT_TRUE(uniqueitems[95].is_free());
}

TEST_F(PlayerTest, SecondNewCharacterKeepsNothingOfTheFirst) {
  choose(2);
  init_playerdata(true);
  const TPlayerData first = playerdata;
  const auto first_inv = itemslots;
  // Dirties counters, flags, abilities, equipment and a late inventory slot, none of which may
  // survive the second start.
  playerdata.deaths = 4;
  playerdata.trees_felled = 9;
  playerdata.quest_flags[3] = 1;
  playerdata.award_flags[2] = 1;
  playerdata.power = 7;
  playerdata.level = 12;
  playerdata.equipment[eq_gloves] = {2400, 1};
  playerdata.equipment[eq_boots] = {2704, 1};
  itemslots[50] = {1004, 3};
  init_playerdata(true);
  // Comparing the written images covers the stored fields at once, without a list to maintain
  // here. Both arrays start zeroed, so a byte the writer leaves alone cannot differ.
  std::array<uint8_t, playerdata_image_size> a{}, b{};
  write_playerdata(a.data(), first);
  write_playerdata(b.data(), playerdata);
  EXPECT_EQ(a, b);
  EXPECT_EQ(itemslots, first_inv);
}

TEST_F(PlayerTest, OldCharacterGetsOnlyFoodAndSpells) {
  playerdata.player_class = 0;
  playerdata.money = 55;
  // Occupies the first slot, so the gifts have to go into the free slots 1 to 3 instead of
  // replacing it.
  itemslots[0] = {5, 3};
  dayhint_text.clear();
  init_playerdata(false);
  EXPECT_EQ(playerdata.money, 55);
  EXPECT_EQ(itemslots[0], (TItemSlot{5, 3}));
  EXPECT_EQ(itemslots[1], (TItemSlot{1101, 1}));
  EXPECT_EQ(itemslots[2], (TItemSlot{1103, 2}));
  EXPECT_EQ(itemslots[3], (TItemSlot{3011, 2}));
  EXPECT_TRUE(dayhint_text.empty());  // no new day
}

TEST_F(PlayerTest, NewWarriorWeightAndOverweight) {
  choose(0);
  init_playerdata(true);
  EXPECT_EQ(playerdata.carried_weight, 7);
  EXPECT_EQ(playerdata.overweight, 7);
}

TEST_F(PlayerTest, TitlesByLevel) {
  struct Case {
    // The rows sit on both sides of the band edges: a new word comes every four levels from 4 to
    // 20, and from 24 on only the class name is left. Negative levels fall into the first band.
    int32_t level;
    const char* title;
  } cases[] = {{0, "Miner Greenhorn"},  {3, "Miner Greenhorn"},     {4, "Miner Apprentice"},
               {8, "Miner Aspirant"},   {12, "Miner Expert"},       {16, "Miner Master"},
               {19, "Miner Master"},    {20, "Miner Grand Master"}, {23, "Miner Grand Master"},
               {24, "Miner"},           {300, "Miner"},             {-5, "Miner Greenhorn"}};
  playerdata.player_class = 1;
  for (const Case& c : cases) {
    playerdata.level = c.level;
    set_playertitle();
    EXPECT_EQ(playerdata.title.str(), c.title) << c.level;
  }
  playerdata.player_class = 77;  // a stray class still names a class word
  playerdata.level = 30;
  set_playertitle();
  EXPECT_EQ(playerdata.title.str(), "Wizard");
}

TEST_F(PlayerTest, PrayersLevelUpWhileExperienceReaches) {
  playerdata.player_class = 0;
  playerdata.day = 3;
  playerdata.experience = 300;
  playerdata.next_level = 100;
  // Each prayer pays for one level at most: 300 - 100 leaves 200, and the threshold grows by a
  // quarter to 125. The button stays enabled because 200 still reaches 125.
  do_Pray();
  EXPECT_EQ(playerdata.experience, 200);
  EXPECT_EQ(playerdata.next_level, 125);
  EXPECT_TRUE(buttons[0].bolenabled);
  do_Pray();
  // 200 - 125 leaves 75, and 125 * 1.25 = 156.25 is stored as 156. As 75 is below that, the button
  // goes off and the third prayer changes nothing.
  EXPECT_EQ(playerdata.experience, 75);
  EXPECT_EQ(playerdata.next_level, 156);
  EXPECT_EQ(playerdata.skill_points, 2);
  EXPECT_EQ(playerdata.level, 2);
  EXPECT_FALSE(buttons[0].bolenabled);
  EXPECT_EQ(screentexts[1], "Choose an ability and click it to enhance it.");
  do_Pray();
  EXPECT_EQ(playerdata.level, 2);
  EXPECT_EQ(dayhistory[3][day_level_up], 2);

  playerdata.experience = 156;  // equal reaches
  do_Pray();
  EXPECT_EQ(playerdata.level, 3);
  EXPECT_EQ(playerdata.experience, 0);
  EXPECT_EQ(playerdata.next_level, 195);
}

TEST_F(PlayerTest, PrayerWithoutSkillPointsLeftSaysSo) {
  playerdata.experience = 100;
  playerdata.next_level = 100;
  playerdata.skill_points = -1;  // spent below zero somewhere: the text still follows the count
  do_Pray();
  // The level gained lifts the count from -1 to just 0, so there is still no point to spend.
  EXPECT_EQ(playerdata.skill_points, 0);
  EXPECT_EQ(screentexts[1], "Sorry, no skillpoints to use.");
}

TEST_F(PlayerTest, LevelUpThresholdsAndAwardsTakeNoExperience) {
  // Each value is the previous one times 1.25, rounded to nearest: 195 gives 243.75, stored as
  // 244. The false argument leaves experience alone.
  const int32_t thresholds[] = {125, 156, 195, 244, 305};
  playerdata.experience = 10;
  for (int32_t t : thresholds) {
    IncSkillPoints(false);
    EXPECT_EQ(playerdata.next_level, t);
  }
  EXPECT_EQ(playerdata.experience, 10);
  EXPECT_EQ(playerdata.level, 5);
  EXPECT_EQ(playerdata.title.str(), "Warrior Apprentice");

  playerdata.next_level = 0;  // lifted to 100 first
  playerdata.experience = 50;
  IncSkillPoints(true);
  // With true the threshold is subtracted without asking whether the experience suffices: 50 - 100
  // = -50. Checking that is up to the caller.
  EXPECT_EQ(playerdata.experience, -50);
  EXPECT_EQ(playerdata.next_level, 125);
}

TEST_F(PlayerTest, LevelUpsAfterTheHistorysLastDayGatherInItsLastRecord) {
  for (int32_t day : {-1, 1000, 123456}) {
    playerdata.day = day;
    IncSkillPoints(false);
  }
  for (size_t d = 0; d + 1 < dayhistory.size(); ++d) EXPECT_EQ(dayhistory[d][day_level_up], 0);
  // Days 1000 and 123456 both count in the last record, index 999, while day -1 is counted
  // nowhere.
  EXPECT_EQ(dayhistory[999][day_level_up], 2);
  // A quarter more would be 2500000000, beyond int32_t, so the threshold stops at the type's
  // maximum.
  playerdata.next_level = 2000000000;
  IncSkillPoints(false);
  EXPECT_EQ(playerdata.next_level, 2147483647);
}

}  // namespace
}  // namespace vdx::testing
