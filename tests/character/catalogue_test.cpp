/*
 * Checks the item catalogue and the predefined unique items against a golden text dump, and
 * spot-checks defaults, prices and lookups outside the table. dump_tables turns both tables into
 * one line of text per used entry, in id order with the items first, and the golden test compares
 * these lines by position with the fixture file. The tables are shared globals that the character
 * fixture refills before each test. Unique records are not part of that refill, so a test that
 * wants them calls init_unique_items itself.
 */
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "character/item_tables.h"
#include "shell/errorlog.h"
#include "character_fixture.h"

namespace vdx::testing {
namespace {

// Whether line n (1 or 2) of an id goes through translate, as the tables say.
bool translated(int32_t id, int n) {
  if (id == 4002) return true;  // Excalibur's lines
  // The tables are searched for the id, and an id that is not listed counts as untranslated.
  for (size_t k = 0; k < item_lines_count; ++k)
    if (item_lines[k].id == id) return n == 1 ? item_lines[k].translate1 : item_lines[k].translate2;
  return false;
}

// Entries with nothing in any of these fields are left out of the dump. A field missing here would
// drop an entry that uses only that field.
bool all_zero(const TItemData& d) {
  return d.name.empty() && d.desc1.empty() && d.desc2.empty() && d.damage == 0 && d.weight == 0 &&
         d.armour == 0 && d.price == 0 && d.req_power == 0 && d.req_fighting == 0 &&
         d.req_magic == 0 && d.req_intelligence == 0;
}

std::vector<std::string> dump_tables() {
  std::vector<std::string> out;
  for (int32_t id = 0; id < item_id_count; ++id) {
    const TItemData& d = itemdata[static_cast<size_t>(id)];
    if (all_zero(d)) continue;
    std::ostringstream s;
    // A "~" before a description marks a line that goes through translate. The int() casts print
    // byte-sized numbers as digits; streamed directly they would come out as characters.
    s << "item " << id << '|' << d.name.str() << '|' << (translated(id, 1) ? "~" : "")
      << d.desc1.str() << '|' << (translated(id, 2) ? "~" : "") << d.desc2.str() << '|'
      << int(d.damage) << '|' << int(d.weight) << '|' << int(d.armour) << '|' << d.price << '|'
      << int(d.req_power) << '|' << int(d.req_fighting) << '|' << int(d.req_magic) << '|'
      << int(d.req_intelligence);
    out.push_back(s.str());
  }
  for (int32_t i = 0; i < unique_item_count; ++i) {
    const TUniqueItem& u = uniqueitems[static_cast<size_t>(i)];
    if (u.is_free()) continue;
    std::ostringstream s;
    s << "unique " << i << '|' << u.name.str() << '|' << u.own_id << '|' << u.base_id << '|';
    for (int k = 0; k < unique_bonus_count; ++k) s << (k ? "," : "") << int(u.bonus(k));
    s << '|' << int(u.holy) << '|' << int(u.cursed);
    out.push_back(s.str());
  }
  return out;
}

std::vector<std::string> read_lines(const std::string& path) {
  // A file that cannot be opened yields no lines, which the golden test's size check reports as a
  // missing fixture.
  std::ifstream f(path);
  std::vector<std::string> out;
  for (std::string l; std::getline(f, l);) out.push_back(l);
  return out;
}

class CatalogueTest : public CharacterTest {};

// Every entry of the catalogue and every predefined unique record against the golden dump.
TEST_F(CatalogueTest, EveryEntryMatchesTheGoldenDump) {
  // The fixture only empties the unique records, so without this call the dump would have no
  // "unique" lines.
  init_unique_items();
  const auto got = dump_tables();
  const auto want = read_lines(VDX_SOURCE_DIR "/tests/character/fixtures/items_dump.txt");
  ASSERT_GT(want.size(), 3000u) << "fixture missing";
  int shown = 0;
  for (size_t k = 0; k < std::max(got.size(), want.size()) && shown < 10; ++k) {
    const std::string g = k < got.size() ? got[k] : "<none>";
    std::string w = k < want.size() ? want[k] : "<none>";
    // Names go through translate, whose keys match without regard to case: the first of "Mud"
    // and "mud" decides how both read.
    if (w.rfind("item ", 0) == 0) {
      // Cuts out the name between the first two bars: in "item 5|Mud|" the name starts at a = 7
      // and ends before b = 10.
      const size_t a = w.find('|') + 1, b = w.find('|', a);
      w = w.substr(0, a) + translate(w.substr(a, b - a)) + w.substr(b);
    }
    if (g != w) {
      ADD_FAILURE() << "line " << k + 1 << "\n  got:  " << g << "\n  want: " << w;
      ++shown;
    }
  }
  EXPECT_EQ(got.size(), want.size());
}

TEST_F(CatalogueTest, DefaultsOfUnnamedIdsAndTheEmptyHighRange) {
  struct Case {
    int32_t id;
    uint8_t damage, weight;
    int32_t price;
  } cases[] = {{51, 1, 1, 10},   {64, 1, 1, 10},   {185, 1, 1, 20},  {1033, 1, 1, 10},
               {1099, 1, 1, 10}, {2006, 1, 2, 10}, {2300, 1, 2, 10}, {2499, 1, 2, 10},
               {3100, 1, 2, 10}, {3101, 0, 0, 0},  {3999, 0, 0, 0},  {4095, 0, 0, 0},
               {4999, 0, 0, 0}};
  // The ids sample both sides of the border: 3100 still gets damage 1, weight 2 and price 10,
  // while 3101 and the ids above it are all zero.
  for (const Case& c : cases) {
    const TItemData& d = itemdata[static_cast<size_t>(c.id)];
    SCOPED_TRACE(c.id);
    EXPECT_TRUE(d.name.empty());
    EXPECT_TRUE(d.desc1.empty() && d.desc2.empty());
    EXPECT_EQ(d.damage, c.damage);
    EXPECT_EQ(d.weight, c.weight);
    EXPECT_EQ(d.price, c.price);
  }
  // The unique range stays empty until a new character is made.
  EXPECT_TRUE(itemdata[4000].name.empty());
  EXPECT_EQ(itemdata[4000].price, 0);
}

TEST_F(CatalogueTest, BossHeadsCannotBeSoldAndRefillChangesNothing) {
  for (int32_t id : {1150, 1151, 1152}) EXPECT_EQ(itemdata[static_cast<size_t>(id)].price, -1);
  // Made before the first dump so that the unique records are part of the comparison: a second
  // init_itemdata must leave them as they are too.
  init_unique_items();
  const auto first = dump_tables();
  init_itemdata();
  EXPECT_EQ(dump_tables(), first);
}

TEST_F(CatalogueTest, LookupOutsideTheTableIsAnEmptyEntry) {
  for (int32_t id : {-1, 5000, 1 << 30}) {
    EXPECT_EQ(item_def(id).price, 0);
    EXPECT_EQ(item_def(id).weight, 0);
  }
  // An id inside the table still returns its real entry.
  EXPECT_EQ(item_def(2035).damage, 8);
}

}  // namespace
}  // namespace vdx::testing
