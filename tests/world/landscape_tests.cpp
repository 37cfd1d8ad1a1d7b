// The zone table, the level points and the generator's first draws of a new world.
#include <gtest/gtest.h>

#include <cstdlib>

#include "shell/random.h"
#include "world/landscape.h"
#include "world/level.h"

namespace vdx {
namespace {

// Puts the global zone table and level points back after each test, since other tests in the
// program read the same globals. randseed is not restored, so a test that draws sets its own seed.
class LandscapeTest : public testing::Test {
 protected:
  void SetUp() override {
    saved_starts_ = landscape_starts;
    saved_width_ = landscape_width;
    saved_lands_ = landscapes;
    saved_points_ = level_points;
    saved_count_ = level_point_count;
  }
  void TearDown() override {
    landscape_starts = saved_starts_;
    landscape_width = saved_width_;
    landscapes = saved_lands_;
    level_points = saved_points_;
    level_point_count = saved_count_;
  }
  std::array<int32_t, 8> saved_starts_;
  int32_t saved_width_ = 0;
  std::array<TLandscape, 20> saved_lands_;
  std::array<TLevelPoint, LEVEL_POINT_MAX> saved_points_;
  int32_t saved_count_ = 0;
};

TEST(RandomDraws, LocalSeedFollowsTheSharedGenerator) {
  const int32_t ranges[] = {10, 1, 0, 2, 14600, -1000, -14000, 3000 - 14999, 2000 - 4000, 500};
  randseed = 12345u;
  uint32_t local = 12345u;
  for (int round = 0; round < 3; ++round)
    for (int32_t n : ranges) {
      // random_next advances local while Random advances randseed. Neither is reset between draws,
      // so a single step missed, even for a range of 0 or 1, would upset the draws that follow.
      const int32_t expect = random_next(local, n);
      EXPECT_EQ(Random(n), expect) << n;
      EXPECT_EQ(randseed, local);
    }
  // A negative range gives the new seed less at most |n|, read as a signed number.
  randseed = 0x90000000u;
  // The unsigned product wraps to 0xD0000001. Its top bit is set, so the result is negative as
  // int32_t and is cast back to unsigned before comparing; int64_t keeps the lower bound from
  // wrapping.
  const uint32_t next = 0x90000000u * 134775813u + 1u;
  const int32_t r = Random(-1000);
  EXPECT_LE(static_cast<uint32_t>(r), next);
  EXPECT_GE(static_cast<int64_t>(static_cast<uint32_t>(r)), static_cast<int64_t>(next) - 1000);
  EXPECT_EQ(Random(0), 0);
}

TEST_F(LandscapeTest, ZonesKeepApartAndClearOfTheStart) {
  for (uint32_t seed : {1u, 77u, 4242u, 20261218u}) {
    SCOPED_TRACE(seed);
    randseed = seed;
    landscapes = {};
    landscape_width = 500;
    for (int type : {2, 1, 3, 3, 4, 5, 7, 6}) {
      const int32_t x = add_landscape(type);
      // With width 500 the barred stretch begins at 7050 - 500 = 6550. A zone starting at 6549
      // ends before 6549 + 500 + 200 = 7249, short of the start at 7500.
      EXPECT_TRUE(x < 6550 || x > 7650) << x;
      EXPECT_GE(x, 1);
      EXPECT_LE(x, 14600);
    }
    // The table was empty, so the eight zones fill its first eight entries. Two left unfilled
    // would both be at 0 and fail the distance check.
    for (size_t i = 0; i < 8; ++i)
      for (size_t j = i + 1; j < 8; ++j)
        EXPECT_GE(std::abs(landscapes[i].x - landscapes[j].x), 500);
  }
}

TEST_F(LandscapeTest, FirstDrawsOfANewWorldPickWidthAndZones) {
  // The zone width is the world's first draw and the desert's start the first admissible one
  // after it: replaying the generator gives both.
  for (uint32_t seed : {3u, 999u, 20261218u}) {
    SCOPED_TRACE(seed);
    uint32_t s = seed;
    const int32_t width = random_next(s, 500) + 500;
    int32_t first = 0;
    do {
      first = random_next(s, 14600) + 1;
    } while (first >= 7050 - width && first <= 7650);
    randseed = seed;
    // In an emptied table no neighbour can turn a draw down, so the replay needs only the rule
    // about the centre.
    landscapes = {};
    landscape_width = Random(500) + 500;
    EXPECT_EQ(landscape_width, width);
    EXPECT_EQ(add_landscape(2), first);
    EXPECT_EQ(landscapes[0].x, first);
    EXPECT_EQ(landscapes[0].type, 2);
    // Equal seeds show that the same number of draws was used, rejected ones included.
    EXPECT_EQ(randseed, s);
  }
}

TEST_F(LandscapeTest, GetLandscapeSpansAreOpenAndTheEarlierEntryWins) {
  landscape_width = 500;
  // A zone covers start < x < start + width + 200. The first, at 1000, holds 1001 to 1699; at 1700
  // the second, from 1200, takes over and lasts to 1899.
  landscape_starts = {1000, 1200, 3000, 5000, 9000, 11000, 12000, 13000};
  struct Row {
    int32_t x, zone;
  };
  const Row rows[] = {
      {0, 0},     {1000, 0}, {1001, 2}, {1699, 2}, {1700, 1},  // type 2 then type 1 in overlap
      {1899, 1},  {1900, 0}, {3001, 3}, {3699, 3}, {5001, 3},  // fourth entry: only 200 wide
      {5199, 3},  {5200, 0}, {9001, 4}, {11001, 5}, {12001, 6}, {13699, 7}, {13700, 0},
      {14999, 0},
  };
  for (const auto& r : rows) EXPECT_EQ(get_landscape(r.x), r.zone) << r.x;
}

TEST_F(LandscapeTest, TakeLandscapeMarksRecordsInTableOrder) {
  landscapes = {};
  landscapes[0] = {800, 3};
  landscapes[1] = {2000, 1};
  landscapes[2] = {4000, 3};
  EXPECT_EQ(take_landscape(3), 800);
  EXPECT_EQ(take_landscape(3), 4000);
  // Taking a record negates its type, so the next search passes over it. With both used up the
  // answer is 0, which no zone start from add_landscape equals in the tests above.
  EXPECT_EQ(take_landscape(3), 0);
  EXPECT_EQ(landscapes[0].type, -3);
  EXPECT_EQ(take_landscape(1), 2000);
}

TEST_F(LandscapeTest, FullZoneTableStoresNothingButStillAnswers) {
  landscape_width = 500;
  landscapes = {};
  for (int i = 0; i < 20; ++i) landscapes[i] = {100 + 10 * i, 1};  // all used, all near 100
  randseed = 5;
  const int32_t x = add_landscape(4);
  // The entries lie at 100 to 290, so the distance rule still applies although there is no free
  // record.
  EXPECT_GE(std::abs(x - 100), 500);
  for (const auto& l : landscapes) EXPECT_NE(l.type, 4);
}

TEST_F(LandscapeTest, LevelPointsStopAtCapacity) {
  level_point_count = 0;
  // y is twice x, so swapped coordinates would show. The last five points are dropped and must not
  // overwrite the final slot.
  for (int i = 0; i < LEVEL_POINT_MAX + 5; ++i) add_level_point(i, 2 * i);
  EXPECT_EQ(level_point_count, LEVEL_POINT_MAX);
  EXPECT_EQ(level_points[LEVEL_POINT_MAX - 1].x, LEVEL_POINT_MAX - 1);
  EXPECT_EQ(level_points[LEVEL_POINT_MAX - 1].y, 2 * (LEVEL_POINT_MAX - 1));
}

}  // namespace
}  // namespace vdx
