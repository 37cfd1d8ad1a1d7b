#pragma once
// Small text, number, colour and geometry helpers that every subsystem calls.
#include <cstdint>
#include <string>
#include <string_view>

namespace vdx {

// lo <= v <= hi, the range test of block, item and screen numbers.
constexpr bool in_range(int v, int lo, int hi) { return v >= lo && v <= hi; }

// A random integer 0 .. 2^31 - 2 from the one generator.
int32_t random_int();

// Creates (or empties) the file and writes the Windows-1252 text as UTF-16LE, no BOM.
bool write_text_file(const std::string& path, std::string_view text);

// The decimal digits of the text read as one integer: "0.9.0520" -> 90520. -1000 when the
// text holds no digit, 0 for the empty text. Throws std::out_of_range when the digits do not
// fit in 32 bits.
int32_t extract_number(std::string_view text);

// Subtracts period while value > period (period > 0 only).
float wrap_value(float value, float period);

// "0" in front until the text is at least `length` long.
std::string pad_zeros(std::string_view text, int32_t length);

double dist2d(float x1, float y1, float x2, float y2);
double angle2d(float x1, float y1, float x2, float y2);  // atan2(y2 - y1, x2 - x1)

// Up to and including the first blank, else the first "-", else the whole text.
std::string text_before_separator(std::string_view text);
// From the first blank (trimmed), else from the first "-" (kept, trimmed), else "".
std::string text_after_separator(std::string_view text);

// Delphi's Trim: characters up to ' ' off both ends.
std::string trim_text(std::string_view s);

// The light colour of the hour (0..24), opaque ARGB; the colour argument plays no part.
uint32_t daylight_color(uint32_t color, float hour);
inline uint32_t daylight_color(float hour) { return daylight_color(0, hour); }

// The ambient colour at a cell; the colour argument plays no part.
uint32_t ambient_color(uint32_t color, bool water, bool lava, float hour, float depth, float y);

// Red, green and blue x cfg_diflight / 75, each kept within 15..255; alpha 255.
uint32_t scale_brightness(uint32_t color);

// Direct3D 9 surface format of a format name: 21 A8R8G8B8, 22 X8R8G8B8, else 23 R5G6B5.
int32_t format_from_name(std::string_view name);

inline uint32_t argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
  return (a << 24) | ((r & 255) << 16) | ((g & 255) << 8) | (b & 255);
}

}  // namespace vdx
