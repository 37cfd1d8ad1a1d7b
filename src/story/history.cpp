/*
 * Counts a character's events per day in one fixed table and draws that table as a legend, a
 * three-day chart and a timeline. count_day and the drawing both find their record through
 * history_record, so a day is written and read in the same place, however large its number.
 * init_history_screen must run before do_History, because draw_history takes its labels from fixed
 * text slots and its first day from history_page. The frame and the clicks are handled by the
 * shared journal functions.
 */
#include "story/history.h"

#include <algorithm>
#include <string>

#include "character/player.h"
#include "engine/gfx/render.h"
#include "shell/buttons.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/helpers.h"
#include "shell/kit2d.h"
#include "story/journal.h"
#include "world/gameview.h"

namespace vdx {

std::array<std::array<int32_t, history_counters>, history_days> dayhistory{};
int32_t history_page = 1;

namespace {

constexpr int32_t kLast = history_days - 1;

// The display order differs from the storage order: position 7 shows day_crafted, which is stored
// at 9. kColours and the labels in text slots 2 to 15 follow this order, so the three must change
// together.
constexpr std::array<DayCounter, 14> kDisplay = {
    day_monsters_hit, day_hit_by_monsters, day_hit_by_traps, day_painful_drops, day_level_up,
    day_chopped_wood, day_cut_flowers,     day_crafted,      day_enchanted,     day_spells,
    day_mined_metal,  day_mined_ground,    day_talked,       day_bosses};

constexpr std::array<uint32_t, 14> kColours = {
    0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u, 0xFF00FFFFu, 0xFFFF00FFu, 0xFFFF007Du,
    0xFF00FF7Du, 0xFFFF7D00u, 0xFF7D00FFu, 0xFF007DFFu, 0xFF191919u, 0xFFFF7D7Du, 0xFFF5F5F5u};

int32_t value(int32_t day, DayCounter c) {
  return dayhistory[size_t(history_record(day))][size_t(c)];
}

void square(float x, float y, float side, uint32_t colour) {
  g2::render2d::draw_rect(x * ui_scale_x, y * ui_scale_y, side * ui_scale_x, side * ui_scale_y,
                          colour, nullptr);
}

void draw_history() {
  set_text(screentexts[0], false, 100, 16, 0.5f);
  for (int32_t j = 0; j < 14; ++j) {
    // The legend has columns of five, five and four entries; j = 12 lands in column 2, row 2.
    const int32_t col = j < 5 ? 0 : j < 10 ? 1 : 2;
    const int32_t row = j - (col == 0 ? 0 : col == 1 ? 5 : 10);
    const float y = float(60 + 20 * row);
    square(float(110 + 250 * col), y, 16, kColours[size_t(j)]);
    set_text(screentexts[size_t(2 + j)], false, float(130 + 250 * col), y, 0.25f);
  }
  for (int32_t i = 0; i < 3; ++i) {
    const int32_t n = history_page + i;
    set_text(screentexts[16] + " " + std::to_string(n), false, float(312 * i + 32), 170, 0.2f);
    draw_Border(310 * i + 10, 180, 310 * i + 294, 500);
    for (int32_t j = 0; j < 14; ++j) {
      const int32_t v = value(n, display_counter(j));
      set_text(std::to_string(v), false, float(312 * i + 30 + 20 * j), 494, 0.15f);
      // The square marks the top of the bar, measured up from 480: a count of 7 is drawn at 410,
      // and from 25 on it stays at 230.
      square(float(310 * i + 30 + 20 * j), float(480 - chart_bar(v)), 16, kColours[size_t(j)]);
    }
  }
  // 64-bit arithmetic, as 24 * d could overflow 32 bits for a very large day number. The frame
  // grows evenly around x = 512: with d = 3 it runs from 402 to 586, and the days start at 440,
  // 488 and 536.
  const int64_t d = std::max(playerdata.day, 0);
  draw_Border(int32_t(std::max<int64_t>(474 - 24 * d, INT32_MIN / 2)), 530,
              int32_t(std::min<int64_t>(514 + 24 * d, INT32_MAX / 2)), 610);
  // Only the columns inside the window are drawn; with many days the rest lie beyond it.
  const float left = -60.0f, right = 1084.0f;
  for (int64_t k = 1; k <= d; ++k) {
    const float x = float(512 - 24 * d + 48 * (k - 1));
    if (x < left) continue;
    if (x > right) break;
    set_text("Day " + std::to_string(k), false, x + 4, 626, 0.16f);
    for (int32_t j = 0; j < 14; ++j) {
      // Days beyond the last record repeat its values, since they are all gathered there.
      const int32_t v = value(int32_t(std::min<int64_t>(k, kLast)), display_counter(j));
      square(x + float(4 * j), float(610 - timeline_bar(v)), 4, kColours[size_t(j)]);
    }
  }
}

}  // namespace

int32_t history_record(int32_t day) { return std::clamp(day, 0, kLast); }

// Negative days are not counted, and a full counter stays at its maximum instead of overflowing.
void count_day(DayCounter counter) {
  if (playerdata.day < 0) return;
  int32_t& c = dayhistory[size_t(history_record(playerdata.day))][size_t(counter)];
  if (c < INT32_MAX) ++c;
}

// Days past the last record clear nothing, so the shared record goes on adding up.
void clear_day(int32_t day) {
  if (day <= kLast) dayhistory[size_t(history_record(day))].fill(0);
}

void clear_history() {
  for (auto& d : dayhistory) d.fill(0);
}

// The sum is 64-bit because a thousand full 32-bit counters would not fit in less. The last record
// is added once, however far the current day lies beyond it.
int64_t history_sum(DayCounter counter) {
  int64_t s = 0;
  const int32_t last = history_record(playerdata.day);
  for (int32_t d = 0; d <= last; ++d) s += dayhistory[size_t(d)][size_t(counter)];
  return s;
}

// Multiplied in 64 bits before clamping, so large counts can't wrap to a negative height. The
// chart reaches its limit at 25, the timeline at 14.
int32_t chart_bar(int32_t v) { return int32_t(std::clamp<int64_t>(10 * int64_t{v}, 0, 250)); }
int32_t timeline_bar(int32_t v) { return int32_t(std::clamp<int64_t>(4 * int64_t{v}, 0, 54)); }

DayCounter display_counter(int32_t j) { return kDisplay[size_t(std::clamp(j, 0, 13))]; }

void init_history_screen() {
  reset_buttons();
  screen_flags[0] = 0;
  static constexpr std::array<const char*, 17> kTexts = {
      "History",         "Press Esc to go back to the game, Press Space for the actions overview.",
      "Monsters hit",    "Hit by Monsters",   "Hit by Traps",      "Painfull drops",
      "Level up",        "Chopped wood",      "Cut flowers",       "Crafted objects",
      "Enchanted objects", "Spells casted",   "Mined Metal",       "Mined Ground",
      "Talked to",       "Bosses defeated",   "Day"};
  for (size_t i = 0; i < kTexts.size(); ++i) screentexts[i] = translate(kTexts[i]);
  screentexts[50] = translate("Quit History");
  // The chart ends on the current day: day 10 shows 8, 9 and 10. In the first days it starts at
  // day 1.
  history_page = std::max(playerdata.day - 2, 1);
  add_button(screentexts[50], -1, true, 0, 0, 0, 430, 646, 0, 0.6f, 0.6f, true);
  hovered_button = -1;
}

// Hint flag 10 must match the one in history_mouse_down, or a click would not close the hint that
// is shown here.
void do_History() { journal_frame(27, 10, "Error in History", draw_history); }

void history_mouse_down() { journal_mouse_down(10); }

void reset_history() {
  clear_history();
  history_page = 1;
}

}  // namespace vdx
