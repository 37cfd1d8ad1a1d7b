/*
 * Grants one-time awards by comparing running counters with a fixed table of thresholds, and draws
 * the screen that lists them. A check walks the table, skips awards whose flag is already set, and
 * for a newly reached one sets the flag, fills the message lines and starts the announcement. The
 * flags in playerdata are the shared state: the check writes them and the drawing code reads them.
 * Exploration has no running counter and is measured by scanning the map of known cells, so that
 * scan is stopped as early as possible. start_awards must run before the screen is drawn, because
 * drawing reads the text slots it fills.
 */
#include "story/awards.h"

#include <array>
#include <cstring>
#include <stdexcept>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <string>

#include "actors/player.h"
#include "character/player.h"
#include "shell/messages.h"
#include "shell/buttons.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/kit2d.h"
#include "shell/portraits.h"
#include "shell/sound.h"
#include "story/history.h"
#include "story/journal.h"
#include "world/gameview.h"
#include "world/level.h"
#include "world/meshes.h"

namespace vdx {

int32_t award_icon = 0;

namespace probe {
bool award_check_throws = false;
}

namespace {

// The first factor is widened to 64 bits before the multiplication, so the product is not computed
// in 32 bits.
constexpr int64_t kKnownCells = int64_t{KNOWN_COLS} * KNOWN_ROWS;  // 2,812,500
constexpr int64_t kCellsPerPercent = kKnownCells / 100;            // 28,125

// Selects the counter an award is measured by; counter_value maps each one to its number.
enum Source { trees, talked, metal, crafted, enchanted, explored, bosses };

// The byte is the index into playerdata.award_flags, not the position in kAwards. The threshold is
// in the unit of its source: whole percent for explored, plain counts for the others.
struct Award {
  int32_t byte;
  Source source;
  int64_t threshold;
  int32_t icon;
  const char* text;
};

// In the order they are tested.
constexpr std::array<Award, 21> kAwards = {{
    {27, trees, 10, 54, "Congratulations! Award won: Cut 10 trees"},
    {28, trees, 100, 55, "Congratulations! Award won: Cut 100 trees"},
    {29, trees, 250, 56, "Congratulations! Award won: Cut 250 trees"},
    {0, talked, 5, 51, "Congratulations! Award won: Talked to 5"},
    {1, talked, 10, 52, "Congratulations! Award won: Talked to 10"},
    {2, talked, 20, 53, "Congratulations! Award won: Talked to 20"},
    {3, metal, 10, 51, "Congratulations! Award won: Mine at least 10 blocks of metal"},
    {4, metal, 50, 52, "Congratulations! Award won: Mine at least 50 blocks of metal"},
    {5, metal, 200, 53, "Congratulations! Award won: Mine at least 200 blocks of metal"},
    {6, crafted, 25, 51, "Congratulations! Award won: Craft at least 25 objects"},
    {7, crafted, 100, 52, "Congratulations! Award won: Craft at least 100 objects"},
    {8, crafted, 500, 53, "Congratulations! Award won: Craft at least 500 objects"},
    {9, enchanted, 5, 51, "Congratulations! Award won: Enchant at least 5 objects"},
    {10, enchanted, 25, 52, "Congratulations! Award won: Enchant at least 25 objects"},
    {11, enchanted, 50, 53, "Congratulations! Award won: Enchant at least 50 objects"},
    {15, explored, 2, 51, "Congratulations! Award won: Explore at least 2% of a world"},
    {16, explored, 10, 52, "Congratulations! Award won: Explore at least 10% of a world"},
    {17, explored, 25, 53, "Congratulations! Award won: Explore at least 25% of a world"},
    {18, bosses, 1, 51, "Congratulations! Award won: Defeat at least one boss enemy"},
    {19, bosses, 5, 52, "Congratulations! Award won: Defeat at least five boss enemies"},
    {20, bosses, 10, 53, "Congratulations! Award won: Defeat at least ten boss enemies"},
}};

// Explored cells (value 2 or more), counted until `enough` of them are found; the count
// runs at every tool action, so it goes 16 cells at a time in blocks of 4 KB.
int64_t count_known(int64_t enough) {
  // A result below `enough` is the complete count. A result at or above it may be partial, and may
  // overshoot by up to 4095 because the SSE2 path tests only between blocks; without SSE2 the
  // whole map is counted.
  const uint8_t* p = levelknown;
  constexpr int64_t n = kKnownCells, block = 4096;
  int64_t count = 0, i = 0;
#ifdef __SSE2__
  const __m128i one = _mm_set1_epi8(1), zero = _mm_setzero_si128();
  while (i + block <= n) {
    // Per lane at most 4096 / 16 = 256 ones would overflow a byte: two halves of 128.
    __m128i total = zero;
    for (int half = 0; half < 2; ++half) {
      __m128i lanes = zero;
      for (int64_t end = i + block / 2; i < end; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        // The saturating subtraction turns 0 and 1 into 0, and the minimum caps the rest at 1, so
        // a cell of 2 or of 255 adds exactly one to its lane.
        lanes = _mm_add_epi8(lanes, _mm_min_epu8(_mm_subs_epu8(v, one), one));
      }
      total = _mm_add_epi64(total, _mm_sad_epu8(lanes, zero));
    }
    // The sum of absolute differences against zero leaves two 64-bit totals, one for each 8 lanes,
    // so the low and the high half are added together.
    count += _mm_cvtsi128_si64(total) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(total, total));
    if (count >= enough) return count;
  }
#endif
  // Takes the cells that do not fill a block: 2,812,500 is 686 blocks of 4096 plus 2,644 cells.
  // Without SSE2 it starts at 0 and does all the work.
  for (; i < n; ++i) count += p[i] > 1;
  return count;
}

// `known` is used only for explored, and the division drops fractions: 56,249 cells are still 1
// percent, 56,250 are 2.
int64_t counter_value(Source s, int64_t known) {
  switch (s) {
    case trees: return playerdata.trees_felled;
    case talked: return history_sum(day_talked);
    case metal: return history_sum(day_mined_metal);
    case crafted: return history_sum(day_crafted);
    case enchanted: return history_sum(day_enchanted);
    case explored: return known / kCellsPerPercent;
    case bosses: return history_sum(day_bosses);
  }
  // Reached only by a value outside the enum; 0 is below all thresholds in kAwards, so nothing
  // would be granted.
  return 0;
}

// Setting the flag is what makes an award one-time, since check_award passes over flags that are
// not 0. Each call overwrites the message lines and the icon, so when one check grants several
// awards the later ones in kAwards replace the earlier.
void grant(const Award& a) {
  playerdata.award_flags[size_t(a.byte)] = 1;
  msg_line1 = translate(a.text);
  msg_line2 = translate("You gain one experience point you can use at any time.");
  IncSkillPoints(false);
  award_timer = 8;
  award_icon = a.icon;
  if (player) play_sfx(140, player->x, player->y, player->z);
  else play_sfx(140, 0, 0, 0);
}

// Rows of the screen in drawing order: first award byte and first icon of each group.
struct Row {
  int32_t byte, icon;
};
// The position in this array also fixes the height on the screen and the text slots, so moving a
// row means renumbering the texts in start_awards.
constexpr std::array<Row, 9> kRows = {
    {{0, 51}, {3, 51}, {6, 51}, {9, 51}, {12, 51}, {15, 51}, {18, 51}, {27, 54}, {24, 51}}};

void draw_awards() {
  draw_Border(10, 84, 984, 642);
  for (size_t r = 0; r < kRows.size(); ++r) {
    for (int32_t t = 0; t < 3; ++t) {
      const int32_t icon = kRows[r].icon + t;
      render_2dMesh(int32_t(float(310 * t) * ui_scale_x), int32_t(float(90 + 60 * r) * ui_scale_y),
                    1.4f, get_mesh(icon, 0, 0),
                    playerdata.award_flags[size_t(kRows[r].byte + t)] == 1, false, icon);
      // Row r and column t read slot 10 * r + 10 + t: the trees row is r = 7, so its third text is
      // slot 82.
      set_text(screentexts[10 * r + 10 + size_t(t)], false, float(90 + 310 * t),
               float(140 + 60 * r), 0.2f);
    }
  }
  set_text(screentexts[0], false, 100, 16, 0.4f);
  set_text(screentexts[100], false, 100, 50, 0.25f);
}

}  // namespace

// Asking for one cell more than exist keeps the scan from stopping early. Unlike the award check
// this keeps the fraction, so 42,188 cells give just over 1.5.
float get_exploredshare() {
  return float(count_known(kKnownCells + 1)) / float(kCellsPerPercent);
}

void check_award() {
  if (probe::award_check_throws) throw std::runtime_error("award check failed");
  // The explored cells are counted only as far as an unwon explore award needs them.
  int64_t enough = 0;
  // The highest unwon threshold decides how far to count. With only the 2% award won, that is 25 *
  // 28,125 = 703,125 cells, which also settles the 10% award.
  for (const Award& a : kAwards)
    if (a.source == explored && playerdata.award_flags[size_t(a.byte)] == 0)
      enough = std::max(enough, a.threshold * kCellsPerPercent);
  const int64_t known = enough > 0 ? count_known(enough) : 0;
  // The flag is tested first, which spares the history sums for awards already won. It also makes
  // a `known` of 0 harmless: that happens only when all explore awards are won, and then their
  // counter is not looked at.
  for (const Award& a : kAwards)
    if (playerdata.award_flags[size_t(a.byte)] == 0 &&
        counter_value(a.source, known) >= a.threshold)
      grant(a);
}

void start_awards() {
  reset_buttons();
  screen_flags[0] = 0;
  static constexpr std::array<std::pair<int32_t, const char*>, 31> kTexts = {{
      {0, "Awards"},
      {1, "Press Esc to go back to the game, Press Space for the actions overview."},
      {10, "Find and talk to at least five people"},
      {11, "Find and talk to at least ten people"},
      {12, "Find and talk to at least twenty people"},
      {20, "Mine at least 10 ore of any metal"},
      {21, "Mine at least 50 ore of any metal"},
      {22, "Mine at least 200 ore of any metal"},
      {30, "Craft at least 25 objects"},
      {31, "Craft at least 100 objects"},
      {32, "Crafted at least 500 objects"},
      {40, "Enchant at least 10 objects"},
      {41, "Enchant at least 25 objects"},
      {42, "Enchanted at least 25 objects"},
      {50, "Mixed at least 5 potions"},
      {51, "Mixed at least 25 potions"},
      {52, "Mixed at least 50 potions"},
      {60, "Explore at least 1% of a world"},
      {61, "Explore at least 2% of a world"},
      {62, "Explore at least 5% of a world"},
      {70, "Defeat at least one boss enemy"},
      {71, "Defeat at least two boss enemies"},
      {72, "Defeat at least three boss enemies"},
      {80, "Cut at least 10 trees"},
      {81, "Cut at least 100 trees"},
      {82, "Cut at least 500 trees"},
      {90, "Get to the moon"},
      {91, "Conquer the moon base"},
      {92, "End the desease"},
      {100, "Every award you get pays you one skill point, which you can use to enhance your "
            "abilities."},
      {101, "Quit Awards"},
  }};
  // Translated each time the screen is opened, and before add_button below, which takes its label
  // from slot 101.
  for (const auto& [i, t] : kTexts) screentexts[size_t(i)] = translate(t);
  add_button(screentexts[101], -1, true, 0, 0, 0, 436, 654, 0, 0.6f, 0.6f, true);
  hovered_button = -1;
}

void do_awards() { journal_frame(21, 11, "Error in Awards", draw_awards); }

void awards_mouse_down() { journal_mouse_down(11); }

void reset_awards() {
  award_icon = 0;
  probe::award_check_throws = false;
}

}  // namespace vdx
