/*
 * Runs use_item on hearts, potions, skulls, money, books and food, and checks the return value,
 * the sound and what changed in the actor or in playerdata. The state lives in globals such as the
 * cool-down timers, the message lines and playerdata, so the table loops call SetUp again before
 * each row, then prepare the row's own state, use the item and compare. The later tests cover
 * refused food, a missing player and sums too large for an int32_t.
 */
#include <functional>

#include "character/itemuse.h"
#include "character_fixture.h"
#include "support/game_texts.h"

namespace vdx::testing {
namespace {

class ItemUseTest : public CharacterTest {
 protected:
  // Leaves room under each limit, for example energy 5 of 10 and food 2 of 5, so a row that
  // prepares nothing starts where hearts, potions and food are accepted. The limits differ from
  // one another (10, 8, 6, 5 and 2), so an item that used the wrong one would miss its expected
  // cap.
  void SetUp() override {
    CharacterTest::SetUp();
    TPlayerData& p = playerdata;
    p.energy = 10, p.endurance = 8, p.mana = 6, p.max_food = 5, p.poison_limit = 2;
    p.next_level = 100;
    actor.nenergy = 5, actor.nEndurance = 4, actor.nMana = 2, actor.nFood = 2;
  }
};

// Each consumable: the state it needs, what it changes, the sound and the result.
TEST_F(ItemUseTest, Consumables) {
  struct Case {
    const char* what;
    int32_t id, anz;
    // Runs after SetUp and before the item is used, so a row states only what differs from the
    // fixture's values.
    std::function<void()> before;
    bool result;
    int32_t sfx;  // -1: none
    std::function<void()> check;
  } cases[] = {
      {"heart", 1000, 1, [] {}, true, 104, [this] { EXPECT_FLOAT_EQ(actor.nenergy, 6); }},
      {"heart at full energy is wasted", 1000, 1, [this] { actor.nenergy = 10; }, false, -1,
       [this] { EXPECT_FLOAT_EQ(actor.nenergy, 10); }},
      {"heart just below full goes over it", 1000, 1, [this] { actor.nenergy = 9.5f; }, true, 104,
       [this] { EXPECT_FLOAT_EQ(actor.nenergy, 10.5f); }},
      {"health potion rounds", 1014, 1, [this] { actor.nenergy = 5.4f; }, true, 66, [this] {
         // Energy starts at 5.4 and must end on the whole number 8, while the endurance potion
         // further down keeps its fraction and turns 2.5 into 5.5. The drink also raises food by
         // 1, from 2 to 3.
         EXPECT_FLOAT_EQ(actor.nenergy, 8);
         EXPECT_FLOAT_EQ(actor.nFood, 3);
         EXPECT_FLOAT_EQ(hurt_energy, 0.5f);
         EXPECT_EQ(actor.status, TStatus::trinken);
         EXPECT_FLOAT_EQ(actor.nanimpos, 4000);  // the drinking animation started
       }},
      {"health potion caps", 1014, 1, [this] { actor.nenergy = 8.4f; actor.nFood = 4.8f; }, true, 66,
       [this] {
         // Both values stop at their limits: 8.4 energy ends at 10, and 4.8 food ends at max_food,
         // which is 5.
         EXPECT_FLOAT_EQ(actor.nenergy, 10);
         EXPECT_FLOAT_EQ(actor.nFood, 5);
       }},
      {"health potion at full energy", 1014, 1, [this] { actor.nenergy = 10; }, false, -1,
       [this] { EXPECT_EQ(actor.status, TStatus::Stehen); }},
      {"health potion while the cool-down runs", 1014, 1, [] { hurt_energy = 0.2f; }, false, -1,
       [this] { EXPECT_FLOAT_EQ(actor.nenergy, 5); }},
      {"endurance potion caps without rounding", 1015, 1, [this] { actor.nEndurance = 6.3f; }, true,
       66, [this] { EXPECT_FLOAT_EQ(actor.nEndurance, 8); }},
      {"endurance potion below the cap keeps fractions", 1015, 1, [this] { actor.nEndurance = 2.5f; },
       true, 66, [this] { EXPECT_FLOAT_EQ(actor.nEndurance, 5.5f); }},
      {"endurance potion at full", 1015, 1, [this] { actor.nEndurance = 8; }, false, -1, [] {}},
      {"mana potion", 1016, 1, [this] { actor.nMana = 4; }, true, 66,
       [this] { EXPECT_FLOAT_EQ(actor.nMana, 6); }},
      {"mana potion at full", 1016, 1, [this] { actor.nMana = 6; }, false, -1, [] {}},
      {"bottle of illumination", 1028, 1, [this] { actor.nleuchten = 20; }, true, 66, [this] {
         // The potion adds 300 to the light that is left instead of replacing it, so 20 becomes
         // 320.
         EXPECT_FLOAT_EQ(actor.nleuchten, 320);
         EXPECT_FLOAT_EQ(hurt_energy, 0.5f);
       }},
      {"illumination during the cool-down", 1028, 1, [] { hurt_energy = 0.1f; }, false, -1, [] {}},
      {"detox", 1029, 1, [this] { actor.nPoison = 1.5f; }, true, 66,
       [this] { EXPECT_FLOAT_EQ(actor.nPoison, 0); }},
      {"detox without poison", 1029, 1, [] {}, false, -1, [] {}},
      {"skull", 1001, 40, [] {}, true, 3, [] {
         // 40 points stay short of the 100 needed for the next level, so no notice starts.
         EXPECT_EQ(playerdata.experience, 40);
         EXPECT_EQ(notice_timer, 0);
       }},
      {"skull worth nothing still gives 1", 1001, 0, [] {}, true, 3,
       [] { EXPECT_EQ(playerdata.experience, 1); }},
      {"skull reaching the next level", 1001, 30, [] { playerdata.experience = 70; }, true, 3, [] {
         // 70 plus 30 gives exactly next_level, 100, and equality is enough to start the three
         // timers.
         EXPECT_EQ(notice_timer, 10);
         EXPECT_EQ(tutorial_hint_timer, 10);
         EXPECT_EQ(msg_timer, 10);
       }},
      {"coins", 1002, 50, [] {}, true, 84, [] {
         EXPECT_EQ(playerdata.money, 50);
         // ASSERT leaves the check when the count is wrong, because the next lines index element
         // 0.
         ASSERT_EQ(shown_texts().size(), 1u);
         EXPECT_EQ(shown_texts()[0].text, "$50");
         EXPECT_EQ(shown_texts()[0].colour, 0xDDBB44u);
       }},
      {"coin jar ignores the amount", 1030, 7, [] {}, true, 84, [] {
         EXPECT_EQ(playerdata.money, 25);
         EXPECT_EQ(shown_texts().at(0).text, "$25");
       }},
      {"treasure", 1031, 50, [] {}, true, 84, [] {
         EXPECT_EQ(playerdata.money, 50);
         EXPECT_EQ(shown_texts().at(0).text, "$50");
       }},
      {"philosopher's stone is kept", 1026, 1, [] { award_timer = quest_timer = 3; }, false, 32, [] {
         // The stone returns false although it did its work, so false alone does not mean that
         // nothing happened. Its message also ends the award and quest timers, which started at 3.
         EXPECT_EQ(spell_cooldown, 0.5f);
         EXPECT_EQ(msg_timer, 6);
         EXPECT_EQ(msg_line1, screentexts[65]);
         EXPECT_EQ(msg_line2, screentexts[66]);
         // Without this check the two comparisons above would also pass if the text table had
         // never been filled.
         EXPECT_FALSE(msg_line1.empty());
         EXPECT_EQ(award_timer, 0);
         EXPECT_EQ(quest_timer, 0);
       }},
      {"stone within half a second", 1026, 1, [] { spell_cooldown = 0.5f; }, false, -1,
       [] { EXPECT_TRUE(msg_line1.empty()); }},
      {"a stone that is not food or potion does nothing", 5, 1, [] {}, false, -1, [] {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // GoogleTest runs SetUp once per TEST_F, so it is repeated here for each row. Otherwise one
    // row's state would leak into the next: the row after the first heart expects no sound, and
    // the coins row expects exactly one shown text.
    SetUp();
    c.before();
    EXPECT_EQ(use_item(c.id, c.anz), c.result);
    EXPECT_EQ(last_sfx(), c.sfx);
    c.check();
  }
}

TEST_F(ItemUseTest, SkillBooks) {
  struct Case {
    int32_t id;
    // A pointer to the record field that the book raises, so one loop body serves all four books.
    int32_t TPlayerData::*skill;
    int32_t cap, sfx;
    const char* gain;
    const char* full;
  } cases[] = {
      {1017, &TPlayerData::enchanting, 5, 32, "You gain 1 permanent point on your enchanting skill",
       "Sorry your enchanting skill is already at maximum"},
      {1018, &TPlayerData::mana, 30, 106, "You gain 1 permanent point on your mana amount",
       "Sorry your mana amount is already at maximum"},
      {1019, &TPlayerData::alchemy, 5, 106, "You gain 1 permanent point on your alchemy skill",
       "Sorry your alchemy skill is already at maximum"},
      {1020, &TPlayerData::endurance, 30, 106, "You gain 1 permanent point on your endurance amount",
       "Sorry your endurance amount is already at maximum"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SetUp();
    // One below the cap, so the first use succeeds and the second is refused: enchanting goes from
    // 4 to 5 and then stays there.
    playerdata.*c.skill = c.cap - 1;
    EXPECT_TRUE(use_item(c.id, 1));
    EXPECT_EQ(playerdata.*c.skill, c.cap);
    EXPECT_EQ(msg_line1, c.gain);
    EXPECT_EQ(msg_timer, 6);
    EXPECT_EQ(last_sfx(), c.sfx);
    // The first use left its sound behind. It is cleared so that the -1 below speaks for the
    // second use alone.
    clear_sfx();
    EXPECT_FALSE(use_item(c.id, 1));
    EXPECT_EQ(playerdata.*c.skill, c.cap);
    EXPECT_EQ(msg_line1, c.full);
    EXPECT_EQ(last_sfx(), -1);
  }
}

TEST_F(ItemUseTest, Food) {
  // The rows with fractions pin down rounding and limits. Item 1103 takes food from 2.4 to the
  // whole number 3. Item 1102 raises poison from 0 to 1, but from 1.6 only to poison_limit, 2.
  // Item 1104 is still accepted at 4.85, just under the 4.9 bound, and ends at max_food.
  struct Case {
    int32_t id;
    float food_before, poison_before;
    float food_after, poison_after, cooldown;
  } cases[] = {
      {1100, 2, 0, 4, 0, 1.0f},   {1101, 2, 0, 5, 0, 1.0f},   {1102, 2, 0, 4, 1, 1.0f},
      {1102, 2, 2, 4, 2, 1.0f},   {1102, 2, 1.6f, 4, 2, 1.0f}, {1103, 2.4f, 0, 3, 0, 0.5f},
      {1104, 4.85f, 0, 5, 0, 0.5f}, {1105, 1, 0, 2, 0, 0.5f},  {1106, 1, 0, 2, 1, 0.5f},
      {1120, 0, 0, 5, 0, 0.5f},   {1121, 0, 0, 5, 0, 0.5f},   {1122, 0, 0, 5, 1, 0.5f},
      {1123, 0, 0, 5, 0, 0.5f},   {1124, 0, 0.4f, 5, 1, 0.5f}, {1125, 0, 0, 5, 0, 0.5f},
      {1129, 0, 0, 5, 0, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SetUp();
    actor.nFood = c.food_before;
    actor.nPoison = c.poison_before;
    EXPECT_TRUE(use_item(c.id, 1));
    EXPECT_FLOAT_EQ(actor.nFood, c.food_after);
    EXPECT_FLOAT_EQ(actor.nPoison, c.poison_after);
    EXPECT_FLOAT_EQ(hurt_food, c.cooldown);
    EXPECT_EQ(actor.status, TStatus::trinken);
    EXPECT_EQ(last_sfx(), 101);
  }
}

TEST_F(ItemUseTest, FoodIsRefusedWhenFullOrTooSoon) {
  actor.nFood = 4.95f;  // not below 4.9
  EXPECT_FALSE(use_item(1103, 1));
  actor.nFood = 2;
  hurt_food = 0.5f;
  EXPECT_FALSE(use_item(1103, 1));
  // The timer bound lies between these two values: 0.5 left refuses the food, 0.49 lets it
  // through.
  hurt_food = 0.49f;
  EXPECT_TRUE(use_item(1103, 1));
  // Food stands at 3 by now, well below 4.9, so a full stomach is not what refuses this one.
  EXPECT_FALSE(use_item(1103, 1));  // the cool-down it just set
  EXPECT_FALSE(use_item(1126 + 4, 1));  // 1130 is no food
}

TEST_F(ItemUseTest, WithoutAPlayerOnlyTheRecordChanges) {
  // Items that act on the actor have to refuse without one, while coins still reach playerdata and
  // merely show no text.
  player = nullptr;
  EXPECT_FALSE(use_item(1000, 1));
  EXPECT_FALSE(use_item(1014, 1));
  EXPECT_FALSE(use_item(1103, 1));
  EXPECT_TRUE(use_item(1002, 5));
  EXPECT_EQ(playerdata.money, 5);
  EXPECT_TRUE(shown_texts().empty());
}

TEST_F(ItemUseTest, MoneyAndExperienceSaturate) {
  // Only 47 below the int32_t maximum, so a plain addition of 1000 would overflow, which is
  // undefined for signed integers. The sum has to stop at 2147483647, and experience follows the
  // same rule.
  playerdata.money = 2147483600;
  use_item(1002, 1000);
  EXPECT_EQ(playerdata.money, 2147483647);
  playerdata.experience = 2147483600;
  use_item(1001, 1000);
  EXPECT_EQ(playerdata.experience, 2147483647);
}

}  // namespace
}  // namespace vdx::testing
