#pragma once
// The day history: fourteen counters per day of the character's life, saved as the ".his"
// file, summed by the awards and drawn by the history screen (27).
#include <array>
#include <cstdint>

namespace vdx {

constexpr int32_t history_days = 1000, history_counters = 15;

// The counters of a day record, by their place in it.
enum DayCounter : int32_t {
  day_monsters_hit = 0,
  day_hit_by_monsters = 1,
  day_hit_by_traps = 2,
  day_painful_drops = 3,
  day_level_up = 4,
  day_chopped_wood = 5,
  day_cut_flowers = 6,
  day_enchanted = 7,
  day_spells = 8,
  day_crafted = 9,
  day_mined_metal = 10,
  day_mined_ground = 11,
  day_talked = 12,
  day_bosses = 13,
};

// Per day number, 15 counters (the last always 0).
extern std::array<std::array<int32_t, history_counters>, history_days> dayhistory;
// The first of the three days the chart shows.
extern int32_t history_page;

// The record a day counts into: the last record gathers every day from 999 on.
int32_t history_record(int32_t day);
// One event of the character's current day.
void count_day(DayCounter counter);
// A new day begins: its record starts from 0 (the last record only the first time).
void clear_day(int32_t day);
// A new character: no day of another life stays.
void clear_history();
// The counter summed over the days 0 to the current day.
int64_t history_sum(DayCounter counter);

// Bar heights of the day chart and the timeline, in layout pixels, for a stored value.
int32_t chart_bar(int32_t v);
int32_t timeline_bar(int32_t v);
// The counter drawn at display position j (0..13).
DayCounter display_counter(int32_t j);

void init_history_screen();
void do_History();
void history_mouse_down();

void reset_history();

}  // namespace vdx
