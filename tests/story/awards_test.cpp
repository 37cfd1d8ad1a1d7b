// Awards by their counters and thresholds, the explored share, and the day history that
// feeds them: the hooks, the day clear, days after the last record and the bar heights.
#include <cstring>
#include <string>

#include "character/player.h"
#include "screens/hints.h"
#include "story_fixture.h"
#include "world/level.h"
#include "shell/messages.h"

namespace vdx::test {
namespace {

// The counts are put straight into dayhistory, levelknown or trees_felled, then check_award
// compares them with its thresholds and sets a flag, adds a skill point and fills the message
// lines. The later tests cover the other side, the calls that fill and clear the day records and
// the screen that draws them. All of this is global state, so it is emptied before and after each
// test.
class Awards : public Story {
 public:
  void SetUp() override {
    Story::SetUp();
    clear_history();
    std::memset(levelknown, 0, sizeof levelknown);
    playerdata.award_flags = {};
    playerdata.trees_felled = 0;
    playerdata.skill_points = 0;
  }
  // Clears its own tables before the base class takes its part down, the reverse of SetUp.
  void TearDown() override {
    std::memset(levelknown, 0, sizeof levelknown);
    clear_history();
    Story::TearDown();
  }
  // n explored cells (value 2), the rest seen only from afar (value 1).
  static void explore(int64_t n) {
    // The fill with 1 matters: a count of all cells that are not 0 would report the whole map as
    // explored. The explored run starts at offset 1000, so n must leave that much room.
    std::memset(levelknown, 1, sizeof levelknown);
    std::memset(levelknown + 1000, 2, size_t(n));
  }
};

TEST_F(Awards, EachTierIsWonAtItsThresholdAndNotBelow) {
  const struct {
    const char* name;
    DayCounter counter;  // day_level_up: the trees count instead
    // Index into award_flags. The tiers stand in groups of three, so byte % 3 gives the tier: 29
    // is 27 + 2, the third tier for trees.
    int32_t byte;
    int64_t threshold;
    int32_t icon;
    const char* text;
  } cases[] = {
      {"trees 1", day_level_up, 27, 10, 54, "Congratulations! Award won: Cut 10 trees"},
      {"trees 3", day_level_up, 29, 250, 56, "Congratulations! Award won: Cut 250 trees"},
      {"talked 1", day_talked, 0, 5, 51, "Congratulations! Award won: Talked to 5"},
      {"talked 3", day_talked, 2, 20, 53, "Congratulations! Award won: Talked to 20"},
      {"metal 2", day_mined_metal, 4, 50, 52,
       "Congratulations! Award won: Mine at least 50 blocks of metal"},
      {"crafted 3", day_crafted, 8, 500, 53,
       "Congratulations! Award won: Craft at least 500 objects"},
      {"enchanted 1", day_enchanted, 9, 5, 51,
       "Congratulations! Award won: Enchant at least 5 objects"},
      {"enchanted 3", day_enchanted, 11, 50, 53,
       "Congratulations! Award won: Enchant at least 50 objects"},
      {"bosses 1", day_bosses, 18, 1, 51,
       "Congratulations! Award won: Defeat at least one boss enemy"},
      {"bosses 3", day_bosses, 20, 10, 53,
       "Congratulations! Award won: Defeat at least ten boss enemies"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One below the threshold and the threshold itself, so a comparison that is off by one fails
    // on one of the two.
    for (const int64_t v : {c.threshold - 1, c.threshold}) {
      clear_history();
      playerdata.award_flags = {};
      // The lower tiers are won already, so only this one can come.
      for (int32_t b = c.byte - (c.byte % 3); b < c.byte; ++b) playerdata.award_flags[size_t(b)] = 1;
      playerdata.trees_felled = 0;
      playerdata.day = 3;
      if (c.counter == day_level_up) {
        playerdata.trees_felled = int32_t(v);
      } else {
        // Spread over the days up to the current one; a later day does not count.
        dayhistory[0][c.counter] = int32_t(v / 2);
        // Takes the odd remainder, so the two days add up to exactly v: 5 is split into 2 and 3.
        dayhistory[3][c.counter] = int32_t(v - v / 2);
        // Above every threshold in the table, so the award would come even one below its threshold
        // if days after the current one were counted.
        dayhistory[4][c.counter] = 1000;
      }
      playerdata.skill_points = 0;
      // Emptied on every pass, since a won case leaves its timer and text behind and the next one
      // could pass on them.
      award_timer = 0;
      msg_line1.clear();
      check_award();
      const bool won = v >= c.threshold;
      EXPECT_EQ(playerdata.award_flags[size_t(c.byte)], won) << v;
      // Exactly one point also shows that no other award came along with this one.
      EXPECT_EQ(playerdata.skill_points, won ? 1 : 0);
      if (!won) continue;
      EXPECT_EQ(msg_line1, c.text);
      EXPECT_EQ(msg_line2, "You gain one experience point you can use at any time.");
      EXPECT_EQ(award_timer, 8);
      EXPECT_EQ(award_icon, c.icon);
    }
  }
}

// 100 trees reach the thresholds of 10 and 100 but not 250, so one call grants two awards and two
// points, and the message and icon are those of the second.
TEST_F(Awards, TwoAtOnceNeverTwice) {
  playerdata.trees_felled = 100;
  check_award();
  EXPECT_EQ(playerdata.award_flags[27], 1);
  EXPECT_EQ(playerdata.award_flags[28], 1);
  EXPECT_EQ(playerdata.award_flags[29], 0);
  EXPECT_EQ(playerdata.skill_points, 2);
  EXPECT_EQ(playerdata.level, 2);
  EXPECT_EQ(award_icon, 55);  // the last one tested
  EXPECT_EQ(msg_line1, "Congratulations! Award won: Cut 100 trees");
  // The counts are unchanged and still above both thresholds; the flags alone keep the points from
  // being given again.
  check_award();
  EXPECT_EQ(playerdata.skill_points, 2);
  // The mixed-potion and story awards have no counter: nothing grants them.
  for (int32_t b : {12, 13, 14, 21, 22, 23, 24, 25, 26}) EXPECT_EQ(playerdata.award_flags[size_t(b)], 0);
}

TEST_F(Awards, TheExploredShareCountsCellsSeenUpClose) {
  // One cell short of 2 %, so the share has to stay below the limit without being rounded up to
  // it.
  explore(56'249);
  EXPECT_LT(get_exploredshare(), 2.0f);
  check_award();
  EXPECT_EQ(playerdata.award_flags[15], 0);
  explore(56'250);  // 2 % of 2,812,500
  EXPECT_EQ(get_exploredshare(), 2.0f);
  check_award();
  EXPECT_EQ(playerdata.award_flags[15], 1);
  EXPECT_EQ(playerdata.award_flags[16], 0);
  // A whole explored map wins the rest at once.
  std::memset(levelknown, 255, sizeof levelknown);
  // The value 255 counts as explored, so the test is for 2 or more and not for exactly 2.
  EXPECT_EQ(get_exploredshare(), 100.0f);
  check_award();
  EXPECT_EQ(playerdata.award_flags[16], 1);
  EXPECT_EQ(playerdata.award_flags[17], 1);
  // The last cells of the map count too.
  std::memset(levelknown, 0, sizeof levelknown);
  // Counted from the end, these two cells lie in different groups of eight bytes, so a count that
  // leaves out the tail of the map misses at least one of them.
  levelknown[sizeof levelknown - 1] = 2;
  levelknown[sizeof levelknown - 9] = 3;
  // Two cells of 2,812,500 times 100 give 2 / 28,125 percent.
  EXPECT_FLOAT_EQ(get_exploredshare(), 2 / 28125.0f);
}

// start_talk and IncSkillPoints add to the record of the current day themselves; count_day is what
// the later days call directly.
TEST_F(Awards, TheGameCountsItsEventsOnTheDay) {
  playerdata.day = 5;
  talk_npc = 30;
  start_talk(true);
  IncSkillPoints(false);
  EXPECT_EQ(dayhistory[5][day_talked], 1);
  EXPECT_EQ(dayhistory[5][day_level_up], 1);
  // Days after the last record gather in it; they are summed once.
  for (int32_t day : {999, 1000, 25000}) {
    // The records end at 999, so these three days all write there, which makes 3.
    playerdata.day = day;
    count_day(day_talked);
  }
  EXPECT_EQ(dayhistory[999][day_talked], 3);
  // One talk on day 5 and the three in the last record. A sum that ran on to day 25000 and added
  // record 999 for each day past it would be far too high.
  EXPECT_EQ(history_sum(day_talked), 4);
  playerdata.day = 3;
  // Back on day 3, the talk of day 5 lies in the future and drops out of the sum.
  EXPECT_EQ(history_sum(day_talked), 0);
}

// set_dayhint empties the record of the day that begins. Days from 1000 on share record 999 and
// must leave it alone, or each new day would wipe what the earlier ones gathered there.
TEST_F(Awards, ANewDayStartsFromZeroAndTheLastRecordOnlyOnce) {
  dayhistory[7].fill(3);
  playerdata.day = 7;
  set_dayhint();
  EXPECT_EQ(dayhistory[7], (std::array<int32_t, history_counters>{}));
  dayhistory[999].fill(4);
  for (int32_t day : {1000, 1001, 40000}) {
    playerdata.day = day;
    set_dayhint();
  }
  EXPECT_EQ(dayhistory[999][0], 4);  // what the days from 999 on gathered stays
  playerdata.day = 999;
  set_dayhint();
  EXPECT_EQ(dayhistory[999][0], 0);
}

// A thousand full records need a 64-bit sum; in 32 bits it would wrap and the award could be lost.
// Day 2000 lies past the last record, so all of them are included.
TEST_F(Awards, TheSumsDoNotOverflow) {
  for (auto& d : dayhistory) d[day_crafted] = INT32_MAX;
  playerdata.day = 2000;
  EXPECT_EQ(history_sum(day_crafted), int64_t{INT32_MAX} * 1000);
  check_award();
  EXPECT_EQ(playerdata.award_flags[8], 1);
  // A counter at its top stays there.
  count_day(day_crafted);
  EXPECT_EQ(dayhistory[999][day_crafted], INT32_MAX);
}

// The filled records lie at the start and at the very end, so clearing just the first days would
// be noticed.
TEST_F(Awards, ANewCharacterStartsWithAnEmptyHistory) {
  dayhistory[1].fill(7);
  dayhistory[2].fill(8);
  dayhistory[3].fill(9);
  dayhistory[999].fill(1);
  init_playerdata(true, false);
  for (const auto& d : dayhistory) EXPECT_EQ(d, (std::array<int32_t, history_counters>{}));
}

// A chart bar is 10 per count up to 250, a timeline bar 4 per count up to 54: 13 gives 52, and 14
// would give 56 and is cut to 54. Negative counts draw nothing. The value 214748365 times 10 is
// just past the 32-bit range, so the limit has to be applied before the product can wrap.
TEST_F(Awards, StoredValuesDrawInsideTheirCharts) {
  const struct {
    int32_t v, chart, timeline;
  } cases[] = {{0, 0, 0},         {1, 10, 4},        {13, 130, 52},      {14, 140, 54},
               {25, 250, 54},     {26, 250, 54},     {-1, 0, 0},         {INT32_MAX, 250, 54},
               {INT32_MIN, 0, 0}, {214748365, 250, 54}};
  for (const auto& c : cases) {
    EXPECT_EQ(chart_bar(c.v), c.chart) << c.v;
    EXPECT_EQ(timeline_bar(c.v), c.timeline) << c.v;
  }
}

// The page is the first of the three days shown, day - 2 and at least 1: on day 10 it is 8, for
// the days 8, 9 and 10.
TEST_F(Awards, TheHistoryScreenShowsTheLastThreeDays) {
  const struct {
    int32_t day, page;
  } cases[] = {{1, 1}, {2, 1}, {3, 1}, {10, 8}, {1500, 1498}};
  for (const auto& c : cases) {
    playerdata.day = c.day;
    init_history_screen();
    EXPECT_EQ(history_page, c.page) << c.day;
  }
  EXPECT_EQ(screentexts[0], "History");
  EXPECT_EQ(screentexts[14], "Talked to");
  EXPECT_EQ(screentexts[16], "Day");
  EXPECT_EQ(screentexts[50], "Quit History");
  // Labels 2 to 15 belong to counters in display order.
  const DayCounter order[] = {day_monsters_hit, day_hit_by_monsters, day_hit_by_traps,
                              day_painful_drops, day_level_up, day_chopped_wood, day_cut_flowers,
                              day_crafted, day_enchanted, day_spells, day_mined_metal,
                              day_mined_ground, day_talked, day_bosses};
  // Label j + 2 belongs to display_counter(j): "Talked to" is label 14, and j = 12 gives
  // day_talked. A change of order has to be made in both, or the numbers stand beside the wrong
  // words.
  for (int32_t j = 0; j < 14; ++j) EXPECT_EQ(display_counter(j), order[j]) << j;
}

}  // namespace
}  // namespace vdx::test
