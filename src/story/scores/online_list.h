#pragma once
// The online list's reply: rows ended by "_ROW_", columns split by "_COL_" (both in any case),
// read into the score records. Apart from the server client so it can be fuzzed alone.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "story/scores/local.h"

namespace vdx {

// The first place of `marker` in `s` from `from` on, letter case ignored; npos when none.
size_t find_marker(std::string_view s, std::string_view marker, size_t from = 0);

// A date as a day count from 30 December 1899; nothing for a date that does not exist.
std::optional<double> encode_date(int32_t year, int32_t month, int32_t day);
// "yyyy-dd-mm", or eight digits yyyyddmm, as a day count; nothing when unreadable.
std::optional<double> parse_list_date(std::string_view column);

// What parsing a list reply found beside the entries it filled.
struct OnlineListParse {
  int32_t rows = 0;          // rows read
  int32_t last_row = 0;      // index of the last row read
  int32_t player_rank = 0;   // rank of the last row named `player`, 0 none
  std::string latest_name;   // best-placed row dated after `since`
  int32_t latest_score = 0;
  std::vector<int32_t> failed;  // entries whose handling failed
};
// Parses the joined reply into `table`: every entry is cleared (but difficulty and date) and
// refilled from its row; a column that is no number leaves its field 0, and an unreadable
// difficulty or date keeps the old one.
OnlineListParse parse_online_list(std::string_view s,
                                  std::span<THighscore, online_score_count> table, double since,
                                  const std::string& player);

}  // namespace vdx
