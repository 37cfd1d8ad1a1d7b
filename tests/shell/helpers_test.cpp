// The generator, the rounding and the small helpers, as tables of cases.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "shell/helpers.h"
#include "shell/random.h"
#include "shell/settings.h"
#include "support/harness.h"
#include "world/browsers.h"
#include "world/gameview.h"
#include "world/level.h"
#include "world/lights.h"
#include "world/mouseaction.h"
#include "world/weather.h"
#include "world/worldfiles.h"

namespace vdx {
namespace {

// The cases form one chain: randseed is set once and each call turns it into seed x 134775813 + 1
// modulo 2^32, so 0 gives 1 and 1 gives 134775814. Inserting or moving a row breaks the seeds
// after it. The expected result is the high half of n x seed: 100 x 134775814 / 2^32 is 3.1, so 3.
TEST(Random, FirstDrawsFromSeedZero) {
  randseed = 0;
  struct Case {
    int32_t n;
    uint32_t seed;
    int32_t result;
  };
  const Case cases[] = {
      {100, 1u, 0},
      {100, 134775814u, 3},
      {100, 3698175007u, 86},
      {100, 870078620u, 20},
      {100, 1172187917u, 27},
      {0, 2884733762u, 0},                        // n = 0 still advances the seed
      {-10, 1368768587u, 1368768583},             // the new seed less at most 10
      {1000, 694906232u, 161},
      {INT32_MAX, 1598751577u, 799375788},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Random(c.n), c.result) << "n " << c.n;
    EXPECT_EQ(randseed, c.seed) << "n " << c.n;
  }
}

TEST(Random, NegativeRangeGivesTheSeedLessAtMostN) {
  randseed = test::kSeed;
  int negatives = 0;
  for (int i = 0; i < 200; ++i) {
    const int32_t r = Random(-100);
    // Subtracted as unsigned, so the difference wraps correctly even when r is negative.
    const uint32_t diff = randseed - static_cast<uint32_t>(r);
    EXPECT_LE(diff, 100u);
    if (r < 0) ++negatives;
  }
  // The result lies within 100 of the full 32-bit seed, so the seed's top bit practically decides
  // the sign; the bounds leave wide room around 100 of 200.
  EXPECT_GT(negatives, 50);  // read as signed, about half are negative
  EXPECT_LT(negatives, 150);
}

TEST(Random, DrawsStayBelowN) {
  randseed = test::kSeed;
  for (int32_t n : {1, 2, 7, 10000}) {
    for (int i = 0; i < 100; ++i) {
      const int32_t r = Random(n);
      EXPECT_GE(r, 0);
      EXPECT_LT(r, n);
    }
  }
}

// Only an exact half goes to the even side: 2.5 gives 2, but 2.5001 gives 3. The halves used here
// are exact in binary, so no input error blurs the tie.
TEST(RoundEven, HalvesGoToTheEvenNeighbour) {
  const struct {
    double v;
    int64_t r;
  } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2},
               {2.4999, 2}, {2.5001, 3}, {-0.5, 0}, {1e9 + 0.5, 1000000000}};
  for (const auto& c : cases) EXPECT_EQ(round_even(c.v), c.r) << c.v;
  EXPECT_EQ(round_even32(2.5f), 2);
  EXPECT_EQ(round_even32(3.5f), 4);
}

// Everything but digits is dropped, the minus sign included, and the rest is read as one number:
// "0.9.0520" becomes 090520, so 90520. Empty text gives 0, while text without a digit gives -1000.
TEST(ExtractNumber, ReadsAllDigitsInOrder) {
  const struct {
    const char* text;
    int32_t r;
  } cases[] = {{"0.9.0520", 90520}, {"", 0},          {"abc", -1000}, {"v1", 1},
               {"12 34", 1234},     {"-5", 5},        {"007", 7},     {"2147483647", 2147483647},
               {" ", -1000}};
  for (const auto& c : cases) EXPECT_EQ(extract_number(c.text), c.r) << '"' << c.text << '"';
  EXPECT_THROW(extract_number("2147483648"), std::out_of_range);
  // The dots vanish first, leaving 12345678901, which is beyond int32_t.
  EXPECT_THROW(extract_number("1.2.3.4.5.6.7.8.9.0.1"), std::out_of_range);
}

// The length is a minimum: longer text is never cut, and a zero or negative length adds nothing.
TEST(PadZeros, PrefixesUntilLongEnough) {
  const struct {
    const char* text;
    int32_t len;
    const char* r;
  } cases[] = {{"7", 3, "007"}, {"123", 3, "123"}, {"1234", 3, "1234"},
               {"", 2, "00"},   {"5", 0, "5"},     {"5", -4, "5"}};
  for (const auto& c : cases) EXPECT_EQ(pad_zeros(c.text, c.len), c.r);
}

// A blank is kept in the first part and dropped from the second, whereas a dash stays in both:
// "Fire-Staff" gives "Fire-" and "-Staff". Without a separator the whole text is the first part.
TEST(Separators, BlankFirstThenDash) {
  const struct {
    const char* text;
    const char* before;
    const char* after;
  } cases[] = {
      {"Iron Sword", "Iron ", "Sword"},
      {"Fire-Staff", "Fire-", "-Staff"},
      {"Moon helmet-x", "Moon ", "helmet-x"},
      {"Plain", "Plain", ""},
      {"", "", ""},
      {"Two  blanks ", "Two ", "blanks"},
      {"-lead", "-", "-lead"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(text_before_separator(c.text), c.before) << c.text;
    EXPECT_EQ(text_after_separator(c.text), c.after) << c.text;
  }
}

uint32_t rgb(uint32_t r, uint32_t g, uint32_t b) { return argb(255, r, g, b); }

TEST(DaylightColor, PeaksAndSymmetry) {
  EXPECT_EQ(daylight_color(2.0f), rgb(25, 24, 27));
  EXPECT_EQ(daylight_color(14.0f), rgb(150, 140, 136));
  // Both hours of a pair are equally far from the 2:00 low on a 24-hour circle: 23 and 5 are each
  // three hours away.
  const struct {
    float a, b;
  } same[] = {{1, 3}, {13, 15}, {23, 5}, {0, 4}, {0, 24}, {20, 8}};
  for (const auto& c : same) EXPECT_EQ(daylight_color(c.a), daylight_color(c.b)) << c.a;
  // Continuous across midnight: one minute either side differs by at most one step.
  const uint32_t before = daylight_color(23.99f), after = daylight_color(0.01f);
  // Compared channel by channel, as signed values, because a difference of the packed colours
  // would mix the channels.
  for (int shift : {0, 8, 16})
    EXPECT_LE(std::abs(static_cast<int>((before >> shift) & 255) -
                       static_cast<int>((after >> shift) & 255)),
              1);
  EXPECT_EQ(daylight_color(0xFF123456u, 14.0f), daylight_color(14.0f));  // colour unused
}

TEST(AmbientColor, DepthWaterLavaAndTheDeep) {
  // arcademode is a global that changes the result, so it is set before the first case and cleared
  // again at the end.
  arcademode = false;
  EXPECT_EQ(ambient_color(0, false, false, 5, 0, 3000), rgb(45, 45, 45));
  EXPECT_EQ(ambient_color(0, true, true, 17, 10, 2662), rgb(45, 45, 45));
  // 14:00 at the surface: 2 x 0.16 + 150, 4 x 0.16 + 140, 6 x 0.16 + 135.
  EXPECT_EQ(ambient_color(0, false, false, 14, 0, 1500), rgb(150, 141, 136));
  // Water adds 30 to blue (136 to 166); in the next case lava adds 50 to red.
  EXPECT_EQ(ambient_color(0, true, false, 14, 0, 1500), rgb(150, 141, 166));
  EXPECT_EQ(ambient_color(0, false, true, 14, 0, 1500), rgb(200, 141, 136));
  EXPECT_EQ(ambient_color(0, false, false, 14, 100, 1500), rgb(12, 12, 12));  // at least 12
  EXPECT_EQ(ambient_color(0, false, false, 14, 0, 700), rgb(160, 141, 136));
  arcademode = true;
  // Same arguments as the case that hit the floor of 12: arcade mode instead takes 20 off each
  // surface channel, 150 to 130.
  EXPECT_EQ(ambient_color(0, false, false, 14, 100, 1500), rgb(130, 121, 116));
  arcademode = false;
}

// Each channel is multiplied by cfg_diflight / 75 and kept within 15 to 255: at 70, 150 becomes
// 140 and 0 is lifted to 15; at 300, 10 becomes 40 and 150 stops at 255.
TEST(ScaleBrightness, ByTheDiffuseLightWithinBounds) {
  cfg_diflight = 70;
  EXPECT_EQ(scale_brightness(rgb(150, 0, 255)), rgb(140, 15, 238));
  cfg_diflight = 300;
  EXPECT_EQ(scale_brightness(rgb(150, 10, 1)), rgb(255, 40, 15));
  cfg_diflight = 70;
}

// A part of a format's name is enough, in either case. "R8G8B8" and "8" fit both 21 and 22, and
// the lower one wins.
TEST(FormatFromName, NamesWithinTheFormats) {
  const struct {
    const char* name;
    int32_t r;
  } cases[] = {{"A8R8G8B8", 21}, {"a8r8g8b8", 21}, {"R8G8B8", 21}, {"X8R8G8B8", 22},
               {"x8r8", 22},     {"bbR5G6B5", 23}, {"", 23},       {"R5G6B5", 23},
               {"8", 21}};
  for (const auto& c : cases) EXPECT_EQ(format_from_name(c.name), c.r) << c.name;
}

TEST(SmallGeometry, DistanceAngleAndWrap) {
  EXPECT_DOUBLE_EQ(dist2d(0, 0, 3, 4), 5.0);
  EXPECT_DOUBLE_EQ(angle2d(1, 1, 1, 2), std::atan2(1.0, 0.0));
  // One period is taken off only above the period, so 25 becomes 1; negative values and a period
  // of 0 leave the value alone.
  EXPECT_FLOAT_EQ(wrap_value(25.0f, 24.0f), 1.0f);
  EXPECT_FLOAT_EQ(wrap_value(24.0f, 24.0f), 24.0f);  // at the period it stays
  EXPECT_FLOAT_EQ(wrap_value(-3.0f, 24.0f), -3.0f);
  EXPECT_FLOAT_EQ(wrap_value(50.0f, 0.0f), 50.0f);
}

TEST(WriteTextFile, Utf16LowByteFirstNoMark) {
  test::TempDir dir;
  ASSERT_TRUE(write_text_file(dir.file("t.txt"), "A\x80"));
  // Byte 0x80 is the euro sign in Windows-1252, U+20AC, hence AC 20. The explicit length 4 keeps
  // the literal from ending at its zero byte.
  EXPECT_EQ(test::read_file(dir.file("t.txt")), std::string("A\0\xAC\x20", 4));
  EXPECT_FALSE(write_text_file(dir.file("no/such/folder.txt"), "x"));
}

}  // namespace
}  // namespace vdx
