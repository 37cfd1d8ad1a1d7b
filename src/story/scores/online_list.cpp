/*
 * Turns the score server's text reply into table entries, row by row and column by column, without
 * trusting the reply to be complete. Row i fills entry i, so the position in the reply is the
 * rank. Numbers and dates go through strict parsers that return nothing on bad input, and the
 * caller then picks a default or keeps the old value. On the way it notes the player's rank and
 * the newest entry.
 */
#include "story/scores/online_list.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace vdx {

namespace {

// A decimal integer with an optional sign, nothing else.
std::optional<int32_t> parse_int(std::string_view t) {
  size_t i = 0;
  bool neg = false;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) neg = t[i++] == '-';
  if (i == t.size()) return std::nullopt;
  int64_t v = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return std::nullopt;
    v = v * 10 + (t[i] - '0');
    // Stopping here keeps a long run of digits from overflowing v. The extra 1 lets "-2147483648"
    // through; the same digits without the sign are refused by the range test after the loop.
    if (v > int64_t{INT32_MAX} + 1) return std::nullopt;
  }
  if (neg) v = -v;
  if (v > INT32_MAX || v < INT32_MIN) return std::nullopt;
  return static_cast<int32_t>(v);
}

// Days from 1 January 1970 of a proleptic Gregorian date.
int64_t days_from_civil(int64_t y, int64_t m, int64_t d) {
  // Counts years from March, so that a leap day is the last day of its year and shifts no month.
  // For 1 March 2000, era is 5 and doe is 0, giving 5 * 146097 - 719468 = 11017.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}
constexpr double kUnixEpochDay = 25569;  // 1 January 1970 in days from 30 December 1899

}  // namespace

size_t find_marker(std::string_view s, std::string_view m, size_t from) {
  for (size_t i = from; i + m.size() <= s.size(); ++i) {
    size_t k = 0;
    // The casts are needed because tolower is undefined for negative values, which a plain char
    // above 127 can be.
    while (k < m.size() &&
           std::tolower(static_cast<unsigned char>(s[i + k])) ==
               std::tolower(static_cast<unsigned char>(m[k])))
      ++k;
    if (k == m.size()) return i;
  }
  return std::string_view::npos;
}

std::optional<double> encode_date(int32_t y, int32_t m, int32_t d) {
  static const int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month is tested before it indexes kDays. February passes with 29 here, and the leap-year
  // test then refuses 29 February 1900 but accepts it for 2000.
  if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > kDays[m - 1]) return std::nullopt;
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  if (m == 2 && d == 29 && !leap) return std::nullopt;
  return static_cast<double>(days_from_civil(y, m, d)) + kUnixEpochDay;
}

std::optional<double> parse_list_date(std::string_view column) {
  // Ten characters hold the dashed date, so a time of day after it is ignored.
  const std::string_view c = column.substr(0, 10);
  if (c.find('-') != std::string_view::npos) {
    int32_t part[3];
    std::string_view rest = c;
    for (int k = 0; k < 3; ++k) {
      const size_t dash = k < 2 ? rest.find('-') : rest.size();
      if (dash == std::string_view::npos) return std::nullopt;
      const auto v = parse_int(rest.substr(0, dash));
      if (!v || *v < 0) return std::nullopt;
      part[k] = *v;
      rest.remove_prefix(std::min(rest.size(), dash + 1));
    }
    // The day is the middle part, hence the swap: "2024-15-03" is 15 March 2024, while
    // "2024-03-15" asks for month 15 and gives nothing.
    return encode_date(part[0], part[2], part[1]);
  }
  if (column.size() < 8) return std::nullopt;
  const auto y = parse_int(column.substr(0, 4)), d = parse_int(column.substr(4, 2)),
             m = parse_int(column.substr(6, 2));
  if (!y || !d || !m || *y < 0 || *d < 0 || *m < 0) return std::nullopt;
  return encode_date(*y, *m, *d);
}

OnlineListParse parse_online_list(std::string_view s,
                                  std::span<THighscore, online_score_count> table, double since,
                                  const std::string& player) {
  OnlineListParse r;
  size_t pos = 0;
  for (size_t i = 0; i < table.size(); ++i) {
    THighscore& e = table[i];
    try {
      // Done before looking for a row, so entries beyond the end of a shorter reply lose their old
      // names and scores.
      e.name = "", e.info = "", e.rank = "", e.vers = "";
      e.score = e.skill = e.quest = 0;
      e.level = 0;
      const size_t end = find_marker(s, "_ROW_", pos);
      // Text without a closing "_ROW_" is not read as a row. pos stays put, so the remaining
      // passes only clear their entries.
      if (end == std::string::npos) continue;
      std::string_view row(s.data() + pos, end - pos);
      pos = end + 5;
      ++r.rows;
      r.last_row = int32_t(i);
      // Each call cuts the next column off the row, so the calls below must keep the reply's
      // column order. Once the row is used up it returns empty text, which turns missing numbers
      // into 0.
      auto column = [&row]() {
        const size_t c = find_marker(row, "_COL_");
        std::string_view v = row.substr(0, c);
        row.remove_prefix(c == std::string_view::npos ? row.size() : c + 5);
        return v;
      };
      auto number = [&column] { return parse_int(column()); };
      e.name = column();
      e.info = column();
      e.rank = column();
      e.score = number().value_or(0);
      e.skill = number().value_or(0);
      e.level = static_cast<uint8_t>(number().value_or(0));
      e.quest = number().value_or(0);
      e.vers = column();
      if (const auto d = number()) e.difficulty = static_cast<uint8_t>(*d);
      if (const auto d = parse_list_date(column())) e.date = *d;
      if (!player.empty() && e.name == player) r.player_rank = int32_t(i) + 1;
      // Raising since makes the newest date win, and on equal dates the better-placed row stays:
      // from 10, rows dated 12, 15 and 15 end with the second.
      if (e.score > 0 && e.date > since) {
        since = e.date;
        r.latest_name = e.name.str();
        r.latest_score = e.score;
      }
    } catch (...) {
      // Caught for each entry, so one failing row is recorded and the loop goes on with the next.
      r.failed.push_back(int32_t(i));
    }
  }
  return r;
}

}  // namespace vdx
