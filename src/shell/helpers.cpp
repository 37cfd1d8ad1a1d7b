/*
 * Stateless helpers for text, numbers, geometry and light colours. The light functions share one
 * scheme: the hour is weighed against a night peak at 2 and a day peak at 14, the two weights mix
 * fixed colours, and the channels are rounded, limited and packed by argb. Apart from their
 * arguments, only the settings arcademode and cfg_diflight influence the colours.
 */
#include "shell/helpers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "shell/random.h"
#include "shell/settings.h"
#include "world/level.h"

namespace vdx {

int32_t random_int() { return Random(INT32_MAX); }

bool write_text_file(const std::string& path, std::string_view text) {
  // Code points for the bytes 0x80 to 0x9F, the only ones where Windows-1252 differs from the
  // first 256 Unicode values. Byte 0x80 becomes 0x20AC and is written as AC 20; 0x81 has no
  // character and maps to itself.
  static const char16_t hi[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                  0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  std::string out;
  out.reserve(text.size() * 2);
  for (unsigned char c : text) {
    char16_t u = (c >= 0x80 && c < 0xA0) ? hi[c - 0x80] : c;
    out += static_cast<char>(u & 0xFF);
    out += static_cast<char>(u >> 8);
  }
  bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  // fclose stands first so that the file is closed even after a failed write; its result counts
  // too, since buffered data may fail only here.
  return std::fclose(f) == 0 && ok;
}

int32_t extract_number(std::string_view text) {
  if (text.empty()) return 0;
  std::string digits;
  for (char c : text)
    if (c >= '0' && c <= '9') digits += c;
  // Signs and other characters are skipped, so "-12" gives 12.
  if (digits.empty()) return -1000;
  int64_t v = 0;
  for (char c : digits) {
    v = v * 10 + (c - '0');
    // Tested after each digit, so v is below 2^31 before the next multiplication and a long run of
    // digits cannot overflow 64 bits.
    if (v > INT32_MAX) throw std::out_of_range("'" + digits + "' is not a valid integer value");
  }
  return static_cast<int32_t>(v);
}

// A value equal to the period stays: with 360, 725 becomes 5 but 360 remains 360. Negative values
// are not raised.
float wrap_value(float value, float period) {
  if (period > 0)
    while (value > period) value -= period;
  return value;
}

std::string pad_zeros(std::string_view text, int32_t length) {
  std::string s(text);
  if (length > 0 && s.size() < static_cast<size_t>(length))
    s.insert(0, static_cast<size_t>(length) - s.size(), '0');
  return s;
}

double dist2d(float x1, float y1, float x2, float y2) {
  const double dx = static_cast<double>(x1) - x2, dy = static_cast<double>(y1) - y2;
  return std::sqrt(dx * dx + dy * dy);
}

double angle2d(float x1, float y1, float x2, float y2) {
  return std::atan2(static_cast<double>(y2) - y1, static_cast<double>(x2) - x1);
}

// Compared as unsigned, since letters above 0x7F could otherwise be negative and be trimmed as
// blanks.
std::string trim_text(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && static_cast<unsigned char>(s[a]) <= ' ') ++a;
  while (b > a && static_cast<unsigned char>(s[b - 1]) <= ' ') --b;
  return std::string(s.substr(a, b - a));
}

// A blank wins even when a "-" stands before it: "a-b c" gives "a-b ", and text_after_separator
// gives "c".
std::string text_before_separator(std::string_view text) {
  size_t p = text.find(' ');
  if (p == std::string_view::npos) p = text.find('-');
  if (p == std::string_view::npos) return std::string(text);
  return std::string(text.substr(0, p + 1));
}

std::string text_after_separator(std::string_view text) {
  size_t p = text.find(' ');
  if (p == std::string_view::npos) p = text.find('-');
  if (p == std::string_view::npos) return std::string();
  return trim_text(text.substr(p));
}

namespace {

// Weight of a peak hour: 1 at the peak, 0.16 twelve hours away.
double peak_weight(double peak, double h) {
  // The shortest way round the clock: from peak 2 to hour 23 the distances are 21, 3 and 45, so 3
  // counts and the weight is 0.79.
  const double d = std::min({std::fabs(peak - h), std::fabs(peak - h + 24), std::fabs(peak - h - 24)});
  return (100.0 - 7.0 * d) / 100.0;
}

uint32_t channel(double v) {
  return static_cast<uint32_t>(std::clamp<int64_t>(round_even(v), 0, 255));
}

}  // namespace

// At 14 the weights are 0.16 and 1, giving 150, 140, 136; at 2 they are swapped, giving 25, 24,
// 27.
uint32_t daylight_color(uint32_t, float hour) {
  const double wn = peak_weight(2, hour), wd = peak_weight(14, hour);
  return argb(255, channel(1 * wn + 150 * wd), channel(2 * wn + 140 * wd),
              channel(5 * wn + 135 * wd));
}

uint32_t ambient_color(uint32_t, bool water, bool lava, float hour, float depth, float y) {
  if (y >= 2662) return argb(255, 45, 45, 45);
  const double wn = peak_weight(2, hour), wd = peak_weight(14, hour);
  // Depth darkens far less in arcademode: 10 takes off 2 there, 50 otherwise.
  const double k = arcademode ? depth / 5.0 : depth * 5.0;
  int64_t r = std::max<int64_t>(12, round_even(2 * wn + 150 * wd - k));
  int64_t g = std::max<int64_t>(12, round_even(4 * wn + 140 * wd - k));
  int64_t b = std::max<int64_t>(12, round_even(6 * wn + 135 * wd - k));
  // Added after the floor of 12, so water in full darkness still has a blue of 42. Above y 850 red
  // grows with height: y 400 adds 30.
  if (water) b = std::min<int64_t>(255, b + 30);
  if (lava) r = std::min<int64_t>(255, r + 50);
  if (y < 850) r = std::min<int64_t>(255, r + round_even((850.0 - y) / 15.0));
  return argb(255, static_cast<uint32_t>(std::min<int64_t>(r, 255)),
              static_cast<uint32_t>(std::min<int64_t>(g, 255)),
              static_cast<uint32_t>(std::min<int64_t>(b, 255)));
}

uint32_t scale_brightness(uint32_t color) {
  auto scale = [](uint32_t c) {
    // At cfg_diflight 60 a channel of 100 becomes 80. Black is lifted to 15 at any setting.
    return static_cast<uint32_t>(
        std::clamp<int64_t>(round_even(static_cast<double>(c) * cfg_diflight / 75.0), 15, 255));
  };
  return argb(255, scale((color >> 16) & 255), scale((color >> 8) & 255), scale(color & 255));
}

int32_t format_from_name(std::string_view name) {
  // The name is searched for inside the format names, so a part is enough: "x8" gives 22, while
  // "R8G8B8" fits both and gives 21. An empty name would match at once, hence this early return.
  if (name.empty()) return 23;
  std::string up(name);
  for (char& c : up) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (std::string_view("A8R8G8B8").find(up) != std::string_view::npos) return 21;
  if (std::string_view("X8R8G8B8").find(up) != std::string_view::npos) return 22;
  return 23;
}

}  // namespace vdx
