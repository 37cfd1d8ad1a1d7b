/*
 * Checks the byte images in which the character, the inventory and the unique items are stored.
 * Known values are written and looked up at fixed offsets, then read back and written again to
 * show that no byte is lost. Other tests damage an image and check that the readers bring each bad
 * value into range or empty it, since later code uses these numbers as table indices. Images that
 * are too short are refused as a whole. The readers and writers work on the globals playerdata,
 * itemslots and uniqueitems, which the tests reset between writing and reading where leftovers
 * could hide a fault.
 */
#include <array>
#include <limits>
#include <utility>
#include <cstring>
#include <vector>

#include "character/stats.h"
#include "character_fixture.h"
#include "shell/paths.h"
#include "support/harness.h"

namespace vdx::testing {
namespace {

class RecordTest : public CharacterTest {};

// A record whose values are all non-zero, so a field the writer skipped would show up against a
// zeroed image. They also lie within the allowed ranges; otherwise the reader would correct them
// and the byte-exact round trip would fail.
TPlayerData sample_record() {
  TPlayerData d;
  d.clock = 13.25f;
  d.world_name = "Far Lands";
  d.head = 3;
  d.hair = 11;
  d.skin = 2;
  d.carried_weight = 17;
  d.overweight = 5;
  d.gender = 1;
  d.player_class = 2;
  d.day = 42;
  d.running = 1, d.jumping = 2, d.fighting = 3, d.energy = 24, d.mining = 4, d.magic_eye = 5;
  d.trading = 1, d.engineering = 2, d.mana = 25, d.endurance = 26, d.climbing = 3;
  d.max_food = 5, d.poison_limit = 4, d.deaths = 9, d.score = 1666, d.money = 777;
  d.power = 18, d.magic = 19, d.intelligence = 4, d.enchanting = 3, d.alchemy = 2;
  d.reserved172 = {0x11111111, 0x22222222};
  d.trees_felled = 31;
  d.reserved184 = 0x33333333;
  d.name = "Hilda";
  d.title = "Wizard Expert";
  d.reserved250 = "spare";
  d.class_name = "Wizard";
  d.experience = 1234, d.level = 14, d.skill_points = 2, d.next_level = 2000;
  // Award flags run from 1 to 30 and quest flags from 100 to 139, so a shift by one byte, or a
  // mix-up of the two arrays, changes the bytes found at their ends.
  for (int k = 0; k < 30; ++k) d.award_flags[static_cast<size_t>(k)] = static_cast<uint8_t>(k + 1);
  d.reserved358 = {0xA1, 0xA2, 0xA3};
  for (int k = 0; k < 40; ++k) d.quest_flags[static_cast<size_t>(k)] = static_cast<uint8_t>(100 + k);
  d.reserved401 = {0xB1, 0xB2, 0xB3};
  // Slot k gets id 2000 + 10 * k and count k + 1, which makes the pairs recognisable in the image:
  // slot 14 is 2140 with count 15, at 404 + 8 * 14 = 516.
  for (int k = 0; k < equip_slot_count; ++k)
    d.equipment[static_cast<size_t>(k)] = {2000 + 10 * k, k + 1};
  return d;
}

// Where each field lands in the ".sav" image.
TEST_F(RecordTest, CharacterImageOffsets) {
  std::array<uint8_t, playerdata_image_size> img{};
  playerdata = sample_record();
  ASSERT_TRUE(write_playerdata(img));
  struct Int {
    size_t off;
    int32_t value;
  } ints[] = {{0x038, 3},    {0x03C, 11},   {0x040, 2},    {0x044, 17},   {0x048, 5},
              {0x04C, 1},    {0x050, 2},    {0x054, 42},   {0x058, 1},    {0x05C, 2},
              {0x060, 3},    {0x064, 24},   {0x068, 4},    {0x06C, 5},    {112, 1},
              {116, 2},      {0x078, 25},   {0x07C, 26},   {0x080, 3},    {0x084, 5},
              {136, 4},      {0x08C, 9},    {0x090, 1666}, {0x094, 777},  {0x098, 18},
              {0x09C, 19},   {160, 4},      {164, 3},      {168, 2},      {172, 0x11111111},
              {176, 0x22222222}, {0x0B4, 31}, {184, 0x33333333}, {0x138, 1234}, {0x13C, 14},
              {320, 2},      {324, 2000},   {0x194, 2000}, {0x198, 1},    {0x19C, 2010},
              {0x1A4, 2020}, {0x1AC, 2030}, {0x1B4, 2040}, {0x1BC, 2050}, {0x1C4, 2060},
              {0x1CC, 2070}, {0x1D4, 2080}, {0x1DC, 2090}, {516, 2140},   {520, 15}};
  for (const Int& f : ints) EXPECT_EQ(get_i32(img.data() + f.off), f.value) << "offset " << f.off;
  EXPECT_EQ(get_f32(img.data()), 13.25f);
  struct Str {
    size_t off;
    const char* text;
  } strs[] = {{4, "Far Lands"}, {0x0BC, "Hilda"}, {219, "Wizard Expert"}, {250, "spare"},
              {281, "Wizard"}};
  for (const Str& s : strs) {
    // Texts are stored as a length byte followed by the characters. The name at 188 takes 1 + 30
    // bytes, which puts the title at 219, and the next two texts follow at the same distance of
    // 31.
    EXPECT_EQ(img[s.off], std::strlen(s.text)) << "offset " << s.off;
    EXPECT_EQ(0, std::memcmp(img.data() + s.off + 1, s.text, std::strlen(s.text)));
  }
  // The byte arrays lie back to back: awards 328 to 357, three reserved bytes, quests 361 to 400
  // and three more reserved bytes up to 403. The equipment starts right after them at 404, which
  // is 0x194.
  EXPECT_EQ(img[328], 1);
  EXPECT_EQ(img[357], 30);
  EXPECT_EQ(img[358], 0xA1);
  EXPECT_EQ(img[360], 0xA3);
  EXPECT_EQ(img[361], 100);
  EXPECT_EQ(img[400], 139);
  EXPECT_EQ(img[401], 0xB1);
  EXPECT_EQ(img[403], 0xB3);
}

TEST_F(RecordTest, CharacterImageRoundTripIsByteExact) {
  std::array<uint8_t, playerdata_image_size> img{};
  playerdata = sample_record();
  ASSERT_TRUE(write_playerdata(img));
  // Bytes that nothing reads must survive too: the alignment byte and text tails.
  img[55] = 0x5A;
  // Character 20 lies behind the 9 characters of "Far Lands", and the next line sets the last
  // character of the name field, far behind "Hilda". The length bytes stay as they are, so the
  // texts still read the same.
  img[4 + 1 + 20] = 'x';
  img[188 + 1 + 29] = 'y';
  // Clears the record so that the second image can only be built from what read_playerdata took
  // from the first.
  reset_playerdata();
  ASSERT_TRUE(read_playerdata(img));
  std::array<uint8_t, playerdata_image_size> again{};
  ASSERT_TRUE(write_playerdata(again));
  EXPECT_EQ(img, again);
  EXPECT_EQ(playerdata.name.str(), "Hilda");
  EXPECT_EQ(playerdata.equipment[eq_boots], (TItemSlot{2090, 10}));
}

TEST_F(RecordTest, HostileCharacterImageIsBroughtIntoRange) {
  test::TempDir dir;  // the log of what was set right
  // The reader's log is looked up in this directory as Errorlog.txt, so the path must be set
  // before the read.
  app_dir = dir.path();
  std::array<uint8_t, playerdata_image_size> img{};
  playerdata = sample_record();
  write_playerdata(img);
  put_i32(&img[56], 200);       // head
  put_i32(&img[60], -5);        // hair
  put_i32(&img[64], 9);         // skin
  put_i32(&img[76], 7);         // gender
  put_i32(&img[80], 99);        // class
  put_i32(&img[88], -3);        // Running
  put_i32(&img[100], 1000);     // Energy
  put_i32(&img[152], 1 << 30);  // Power
  put_i32(&img[156], -1);       // Magic
  put_f32(&img[0], 1e30f);      // clock
  img[188] = 255;               // name length beyond its 30 characters
  img[4] = 200;                 // world name length beyond 50
  // An id outside the catalogue, or a negative one, empties the slot together with its count. A
  // bad count next to a valid id becomes 0 and the id stays, as the pickaxe shows.
  put_i32(&img[0x194], 999999);  // weapon id outside the catalogue
  put_i32(&img[0x19C], -7);      // spell id negative
  put_i32(&img[0x1A4], 2001);    // pickaxe with a negative count
  put_i32(&img[0x1A8], -4);
  put_i32(&img[84], 5000);       // day, an index of the day history
  put_i32(&img[320], -2);        // skill points
  // Damaged values do not make the read fail; it returns true and corrects them one by one.
  ASSERT_TRUE(read_playerdata(img));
  const TPlayerData& d = playerdata;
  // The looks and the class index tables: their defaults.
  EXPECT_EQ(d.head, 2);
  EXPECT_EQ(d.hair, 0);
  EXPECT_EQ(d.skin, 0);
  EXPECT_EQ(d.gender, 0);
  EXPECT_EQ(d.player_class, 0);
  // Unlike the looks, abilities go to the nearest end of their range: running -3 becomes 0, and
  // energy 1000 becomes the cap, which the log line below gives as 30.
  EXPECT_EQ(d.running, 0);
  EXPECT_EQ(d.energy, cap_energy);
  EXPECT_EQ(d.power, cap_power);
  EXPECT_EQ(d.magic, 0);
  EXPECT_GE(d.clock, 0.0f);
  EXPECT_LT(d.clock, 24.0f);
  // A length byte beyond the field is cut to the field's size, so 255 reads as 30 characters and
  // 200 as 50 without running into the neighbouring fields.
  EXPECT_EQ(d.name.str().size(), 30u);
  EXPECT_EQ(d.world_name.str().size(), 50u);
  EXPECT_EQ(d.equipment[eq_weapon], TItemSlot{});
  EXPECT_EQ(d.equipment[eq_spell], TItemSlot{});
  EXPECT_EQ(d.equipment[eq_pickaxe], (TItemSlot{2001, 0}));
  EXPECT_EQ(d.day, 1);
  EXPECT_EQ(d.skill_points, 0);
  const std::string log = test::read_file(dir.file("Errorlog.txt"));
  // The log has been read by now, and the temporary directory goes away with this test, so the
  // global path must not keep pointing to it.
  app_dir.clear();
  for (const char* line : {"Character file: hair -5 out of range, set to 0=",
                           "Character file: class 99 out of range, set to 0=",
                           "Character file: day 5000 out of range, set to 1=",
                           "Character file: energy 1000 out of range, set to 30="})
    EXPECT_NE(log.find(line), std::string::npos) << line << " in\n" << log;
}

TEST_F(RecordTest, ClockIsWrappedIntoTheDay) {
  std::array<uint8_t, playerdata_image_size> img{};
  // Whole days are added or taken off until the hour lies from 0 up to, but not including, 24:
  // 25.5 - 24 = 1.5, -1 + 24 = 23, and 24 itself becomes 0.
  for (auto [in, out] : {std::pair{25.5f, 1.5f}, {-1.0f, 23.0f}, {24.0f, 0.0f}, {6.1f, 6.1f}}) {
    put_f32(img.data(), in);
    read_playerdata(img);
    EXPECT_FLOAT_EQ(playerdata.clock, out) << in;
  }
  // NaN compares false with everything, so a range check alone can let it pass, and wrapping it
  // gives NaN again. It has to end as 0.
  put_f32(img.data(), std::numeric_limits<float>::quiet_NaN());
  read_playerdata(img);
  EXPECT_EQ(playerdata.clock, 0.0f);
}

TEST_F(RecordTest, ShortImagesAreRefused) {
  // Slot 3 occupies bytes 24 to 31, inside these 100 bytes, so a reader that took what it could
  // get before giving up would overwrite it with 0xFF.
  std::vector<uint8_t> small(100, 0xFF);
  playerdata.money = 5;
  EXPECT_FALSE(read_playerdata(small));
  EXPECT_EQ(playerdata.money, 5);
  EXPECT_FALSE(write_playerdata(std::span<uint8_t>(small)));
  itemslots[3] = {5, 7};
  EXPECT_FALSE(read_itemslots(small));
  EXPECT_EQ(itemslots[3], (TItemSlot{5, 7}));
  EXPECT_FALSE(read_uniqueitems(small));
}

TEST_F(RecordTest, InventoryImageOffsetsRoundTripAndHostileSlots) {
  // Slot k holds id k + 1 and count 1000 + k, so ids and counts cannot be confused and each slot
  // is recognisable at 8 * k.
  for (int k = 0; k < 101; ++k) itemslots[static_cast<size_t>(k)] = {k + 1, 1000 + k};
  std::array<uint8_t, itemslots_image_size> img{};
  ASSERT_TRUE(write_itemslots(img));
  for (size_t k : {size_t{0}, size_t{9}, size_t{99}, size_t{100}}) {
    EXPECT_EQ(get_i32(&img[8 * k]), static_cast<int32_t>(k) + 1);
    EXPECT_EQ(get_i32(&img[8 * k + 4]), 1000 + static_cast<int32_t>(k));
  }
  reset_inventory();
  ASSERT_TRUE(read_itemslots(img));
  std::array<uint8_t, itemslots_image_size> again{};
  write_itemslots(again);
  EXPECT_EQ(img, again);

  put_i32(&img[8 * 2], 5000);
  put_i32(&img[8 * 3], -1);
  put_i32(&img[8 * 4 + 4], -9);
  read_itemslots(img);
  EXPECT_EQ(itemslots[2], TItemSlot{});
  EXPECT_EQ(itemslots[3], TItemSlot{});
  EXPECT_EQ(itemslots[4], (TItemSlot{5, 0}));
  // Id 5 is now found only in slot 4, where its count is 0. The search passes over it and returns
  // 100, its answer for no match, since slot 100 itself holds id 101.
  EXPECT_EQ(find_item_slot(5), 100);
}

TEST_F(RecordTest, UniqueImageOffsetsAndRoundTrip) {
  init_unique_items();
  TUniqueItem& u = uniqueitems[200];
  u.name = "Test blade";
  u.base_id = 2033;
  // Bonus k lands in byte 40 + k with the value k + 1, so byte 53 must hold 14 and byte 55 must
  // hold 16.
  for (int k = 0; k < unique_bonus_count; ++k) u.bonus(k) = static_cast<uint8_t>(k + 1);
  u.holy = 1;
  u.cursed = 1;
  u.reserved31 = 0x31;
  u.reserved58 = {0x58, 0x59};
  std::vector<uint8_t> img(uniqueitems_image_size);
  ASSERT_TRUE(write_uniqueitems(img));
  const uint8_t* r = &img[60 * 200];
  EXPECT_EQ(r[0], 10);
  EXPECT_EQ(0, std::memcmp(r + 1, "Test blade", 10));
  EXPECT_EQ(r[31], 0x31);
  // Writing name and base by hand gives record 200 no own id; it stays 0. Record 2, checked below,
  // got 4002 from init_unique_items, which is 4000 plus its index.
  EXPECT_EQ(get_i32(r + 32), 0);
  EXPECT_EQ(get_i32(r + 36), 2033);
  EXPECT_EQ(r[40], 1);   // additional damage
  EXPECT_EQ(r[41], 2);   // fire damage
  EXPECT_EQ(r[42], 3);   // magic damage
  EXPECT_EQ(r[44], 5);   // armour
  EXPECT_EQ(r[45], 6);   // lighting
  EXPECT_EQ(r[53], 14);  // energy restore
  EXPECT_EQ(r[55], 16);  // endurance restore
  EXPECT_EQ(r[56], 1);
  EXPECT_EQ(r[57], 1);
  EXPECT_EQ(r[58], 0x58);
  EXPECT_EQ(get_i32(&img[60 * 2 + 32]), 4002);
  EXPECT_EQ(get_i32(&img[60 * 2 + 36]), 2035);

  // Empties the table so that the second image shows what was read and not what was still there.
  reset_uniqueitems();
  ASSERT_TRUE(read_uniqueitems(img));
  std::vector<uint8_t> again(uniqueitems_image_size);
  write_uniqueitems(again);
  EXPECT_EQ(img, again);
}

TEST_F(RecordTest, HostileUniqueRecordsAreRefused) {
  std::vector<uint8_t> img(uniqueitems_image_size, 0);
  // A base must be an ordinary item below 4000, so looking up a base always takes a single step.
  put_i32(&img[60 * 5 + 36], 4500);   // a base that is itself unique
  put_i32(&img[60 * 6 + 36], -3);
  put_i32(&img[60 * 7 + 36], 2034);   // fine base, own id of another record
  put_i32(&img[60 * 7 + 32], 4100);
  img[60 * 8] = 250;                  // name length beyond 30
  ASSERT_TRUE(read_uniqueitems(img));
  EXPECT_EQ(uniqueitems[5].base_id, 0);
  EXPECT_EQ(uniqueitems[6].base_id, 0);
  // Record 7 may only carry 4007 or 0, so 4100 is dropped while its valid base stays.
  EXPECT_EQ(uniqueitems[7].own_id, 0);
  EXPECT_EQ(uniqueitems[7].base_id, 2034);
  EXPECT_EQ(uniqueitems[8].name.str().size(), 30u);
  // With its base refused, record 5 leads to no item, and the lookup gives 0.
  EXPECT_EQ(base_item_id(4005), 0);
}


// Random bytes as every image: whatever is read stays inside the tables' ranges, and the
// rules that index tables by what was read run clean (the sanitizer build watches them).
TEST_F(RecordTest, RandomImagesReadIntoSaneState) {
  init_unique_items();
  // A fixed seed makes the bytes the same on each run, so a failing round can be repeated.
  randseed = 4242;
  auto fill = [](std::vector<uint8_t>& v) {
    for (auto& b : v) b = static_cast<uint8_t>(Random(256));
  };
  std::vector<uint8_t> sav(playerdata_image_size), slo(itemslots_image_size),
      mag(uniqueitems_image_size);
  for (int round = 0; round < 30; ++round) {
    fill(sav);
    fill(slo);
    fill(mag);
    ASSERT_TRUE(read_playerdata(sav));
    ASSERT_TRUE(read_itemslots(slo));
    ASSERT_TRUE(read_uniqueitems(mag));
    const TPlayerData& p = playerdata;
    EXPECT_TRUE(p.head >= 0 && p.head <= 3 && p.hair >= 0 && p.hair <= 15);
    EXPECT_TRUE(p.skin >= 0 && p.skin <= 3 && p.gender >= 0 && p.gender <= 1);
    EXPECT_TRUE(p.player_class >= 0 && p.player_class <= 2);
    EXPECT_TRUE(p.clock >= 0 && p.clock < 24);
    EXPECT_TRUE(p.power >= 0 && p.power <= cap_power && p.magic >= 0 && p.magic <= cap_magic);
    for (const TItemSlot& s : p.equipment) EXPECT_TRUE(valid_item_id(s.id) && s.count >= 0);
    for (const TItemSlot& s : itemslots) EXPECT_TRUE(valid_item_id(s.id) && s.count >= 0);
    for (size_t i = 0; i < uniqueitems.size(); ++i) {
      const TUniqueItem& u = uniqueitems[i];
      // These are the two rules from the damaged records above, checked here for every record: the
      // base is not itself unique, and the own id is either 0 or matches the index.
      EXPECT_TRUE(u.base_id >= 0 && u.base_id < 4000);
      EXPECT_TRUE(u.own_id == 0 || u.own_id == 4000 + static_cast<int32_t>(i));
    }
    set_playerstati();
    get_Armor();
    get_MagicArmor();
    get_MagicAttack();
    for (const TItemSlot& s : p.equipment) check_item_requirements(s.id);
    item_total(itemslots[0].id);
    set_playertitle();
    // From here on the calls change the record, the inventory and the unique items. That does no
    // harm to the next round, which reads all three images anew, but the range checks above have
    // to come first.
    IncSkillPoints(false);
    add_itemslot(itemslots[5].id, itemslots[5].count, true, true);
    remove_items(itemslots[7].id, itemslots[7].count);
    // The choice comes from a random slot, so creating a unique item must cope with any catalogue
    // id, including the empty slot's.
    enchant_choice = itemslots[3].id;
    create_unique_item();
  }
}

}  // namespace
}  // namespace vdx::testing
