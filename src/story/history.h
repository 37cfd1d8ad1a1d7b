#pragma once
// The day history and its screen.
#include <array>
#include <cstdint>

namespace vdx {

constexpr int32_t history_days = 1000, history_counters = 15;
constexpr int32_t history_levelup = 4;  // counter of level-ups
// Per day number, 15 counters.
extern std::array<std::array<int32_t, history_counters>, history_days> dayhistory;

void do_History();  // 27

void reset_history();

}  // namespace vdx
