/*
 * Checks the table of enchanted item records and the catalogue entries written from it.
 * init_unique_items fills slots 0 to 94, and the record in slot i has the item id 4000 + i in the
 * catalogue. create_unique_item takes its input from two globals, enchant_choice and
 * playerdata.magic, and returns the slot it filled, or -1. Table, catalogue and random seed are
 * global as well, so a test calls init_unique_items before it relies on the table.
 */
#include <vector>

#include "character/stats.h"
#include "character_fixture.h"

namespace vdx::testing {
namespace {

class UniqueTest : public CharacterTest {};

TEST_F(UniqueTest, PredefinedItemsAndTheirCatalogueEntries) {
  uniqueitems[500].base_id = 2031;  // cleared by a new table
  init_unique_items();
  EXPECT_TRUE(uniqueitems[500].is_free());
  for (int i = 0; i < 95; ++i) EXPECT_EQ(uniqueitems[static_cast<size_t>(i)].own_id, 4000 + i);
  EXPECT_TRUE(uniqueitems[95].is_free());
  const TUniqueItem& helmet = uniqueitems[0];
  EXPECT_EQ(helmet.name.str(), "Lighting Mining Helmet");
  EXPECT_EQ(helmet.base_id, 2600);
  EXPECT_EQ(helmet.lighting, 2);
  EXPECT_EQ(helmet.mining, 1);
  EXPECT_EQ(uniqueitems[55].name.str(), "Leather trousers of the masste");
  EXPECT_EQ(itemdata[4055].name.str(), "Leather trousers of the masste");
  EXPECT_EQ(itemdata[4002].price, 50000);
  EXPECT_EQ(itemdata[4002].damage, 0);  // damage is the base item's
  EXPECT_EQ(itemdata[4002].desc2.str(), "This was made for a powerful king enchanted in avalon itself. ");
  EXPECT_EQ(base_item_id(4003), 2603);
  EXPECT_EQ(base_item_id(2603), 2603);
  EXPECT_EQ(unique_of(3999), nullptr);
  EXPECT_EQ(unique_of(5000), nullptr);
}

// A restart: the catalogue is refilled from scratch and the character's table loaded from
// its file. The predefined items must keep their weight, armour and price.
TEST_F(UniqueTest, LoadedTableRewritesThePredefinedCatalogueEntries) {
  init_unique_items();
  uniqueitems[0].name = "Grubenhelm";  // the name it was made with stays
  std::vector<uint8_t> mag(uniqueitems_image_size);
  write_uniqueitems(mag);

  // Both tables are emptied and the plain catalogue is filled before the records are read, because
  // reading them writes the entries from 4000 up. init_unique_items is deliberately not called
  // again here: the changed name can then come only from the saved image.
  reset_itemdata();
  reset_uniqueitems();
  init_itemdata();
  ASSERT_TRUE(read_uniqueitems(mag));
  EXPECT_EQ(itemdata[4000].name.str(), "Grubenhelm");
  EXPECT_EQ(itemdata[4000].armour, 2);
  EXPECT_EQ(itemdata[4000].weight, 2);
  EXPECT_EQ(itemdata[4002].price, 50000);
  EXPECT_EQ(itemdata[4002].req_fighting, 5);
  playerdata.equipment[eq_helmet] = {4000, 1};
  EXPECT_EQ(get_Armor(), 2);
}

TEST_F(UniqueTest, EnchantingRollsByBaseItem) {
  init_unique_items();
  struct Case {
    int32_t base, magic;
    uint8_t TUniqueItem::*byte;
    // Both bounds are inclusive. In the armour rows the top is magic - 1 but at least 1: magic 5
    // gives 1 to 4, and magic 0 still gives 1. The mining rows stay at 1 even with magic 3.
    int lo, hi;
  } cases[] = {
      {2032, 4, &TUniqueItem::add_damage, 1, 3},  {2032, 1, &TUniqueItem::add_damage, 1, 1},
      {2001, 2, &TUniqueItem::mining, 1, 1},      {2001, 3, &TUniqueItem::mining, 1, 1},
      {2001, 1, &TUniqueItem::mining, 1, 1},      {2001, 0, &TUniqueItem::mining, 1, 1},
      {2012, 1, &TUniqueItem::endurance, 1, 1},   {2022, 8, &TUniqueItem::endurance, 1, 3},
      {1200, 3, &TUniqueItem::mana, 1, 2},        {2104, 5, &TUniqueItem::armour, 1, 4},
      {2603, 2, &TUniqueItem::armour, 1, 1},      {2704, 20, &TUniqueItem::armour, 1, 19},
      {2808, 0, &TUniqueItem::armour, 1, 1},      {2553, 3, &TUniqueItem::armour, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.base << " magic " << c.magic);
    // The bonus is random, so one draw could land inside the bounds by chance; twenty make a wrong
    // bound likely to show.
    for (int round = 0; round < 20; ++round) {
      enchant_choice = c.base;
      playerdata.magic = c.magic;
      const int32_t i = create_unique_item();
      ASSERT_GE(i, 95);
      const TUniqueItem& u = uniqueitems[static_cast<size_t>(i)];
      EXPECT_GE(u.*c.byte, c.lo);
      EXPECT_LE(u.*c.byte, c.hi);
      // A made record keeps own_id 0, unlike the predefined ones, so its item id follows from its
      // slot alone.
      EXPECT_EQ(u.own_id, 0);
      EXPECT_EQ(u.base_id, c.base);
      uniqueitems[static_cast<size_t>(i)] = TUniqueItem{};  // keep the table from filling
    }
  }
}

TEST_F(UniqueTest, EnchantingAShirtSetsTwoBytesAndNamesTheItem) {
  init_unique_items();
  playerdata.magic = 3;
  enchant_choice = 2511;
  const int32_t i = create_unique_item();
  EXPECT_EQ(i, 95);  // the first enchanted item is 4095
  const TUniqueItem& u = uniqueitems[95];
  EXPECT_GE(u.armour, 1);
  EXPECT_GE(u.magic, 1);
  EXPECT_EQ(u.mining, 0);
  EXPECT_EQ(u.name.str(), "Wizard shirt");
  // The staff gets no bonus, and its catalogue entry stays empty.
  enchant_choice = 2050;
  const int32_t j = create_unique_item();
  EXPECT_EQ(j, 96);
  for (int k = 0; k < unique_bonus_count; ++k) EXPECT_EQ(uniqueitems[96].bonus(k), 0);
  EXPECT_TRUE(itemdata[4096].name.empty());
}

TEST_F(UniqueTest, EnchantingDrawsFromTheOneGenerator) {
  init_unique_items();
  playerdata.magic = 4;
  enchant_choice = 2033;
  // Setting the same seed before the call and again before Random(3) replays the draw. It matches
  // only while the bonus is the first number create_unique_item takes from the generator.
  randseed = 99;
  const int32_t i = create_unique_item();
  randseed = 99;
  EXPECT_EQ(uniqueitems[static_cast<size_t>(i)].add_damage, 1 + Random(3));
}

TEST_F(UniqueTest, FullTableOrBadChoiceMakesNothing) {
  init_unique_items();
  playerdata.magic = 4;
  for (int32_t bad : {0, -5, 4000, 4500, 9999}) {
    enchant_choice = bad;
    EXPECT_EQ(create_unique_item(), -1) << bad;
  }
  EXPECT_TRUE(uniqueitems[95].is_free());
  // A base_id alone is enough to mark a slot as taken, so this leaves no free slot.
  for (size_t i = 95; i < uniqueitems.size(); ++i) uniqueitems[i].base_id = 2031;
  enchant_choice = 2032;
  const uint32_t seed = randseed;
  EXPECT_EQ(create_unique_item(), -1);
  EXPECT_EQ(randseed, seed);  // no draw for a record that cannot be made
}

}  // namespace
}  // namespace vdx::testing
