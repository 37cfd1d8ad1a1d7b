/*
 * Keeps an ini file in memory as a list of text lines and searches those lines afresh on every
 * lookup. `reload` fills `lines_`, `find` turns a section and key into line indices, and the read
 * methods split the found line with `key_of` before converting its value. The typed writes build
 * text and go through `write_string`, which edits `lines_` and has `save` write the whole list
 * back, so comments and line order survive. Indices in a `Found` hold only until `lines_` next
 * changes. `decimal_separator` is shared by the float parser and formatter, so both must run under
 * the same setting.
 */
#include "shell/inifile.h"

#include <strings.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace vdx {

char decimal_separator = ',';

namespace {

std::string_view trim(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
  return s.substr(a, b - a);
}

bool iequal(std::string_view a, std::string_view b) {
  // An empty view may carry a null pointer, which strncasecmp must not see.
  return a.size() == b.size() && (a.empty() || strncasecmp(a.data(), b.data(), a.size()) == 0);
}

// The section name of a header line, or false.
bool header_name(std::string_view line, std::string_view& name) {
  line = trim(line);
  if (line.size() < 2 || line[0] != '[') return false;
  // The first ']' ends the name and the rest of the line is ignored, so "[Video] x" gives "Video".
  size_t close = line.find(']');
  if (close == std::string_view::npos) return false;
  name = trim(line.substr(1, close - 1));
  return true;
}

// Both results are views into `line`, so they are good only while that string lives unchanged;
// callers that keep them copy them. Blank lines, ';' comments, headers and lines without '='
// return false with the outputs untouched.
bool key_of(std::string_view line, std::string_view& key, std::string_view& value) {
  std::string_view t = trim(line);
  if (t.empty() || t[0] == ';' || t[0] == '[') return false;
  // Splitting at the first '=' leaves later ones in the value: "a=b=c" gives key "a" and value
  // "b=c".
  size_t eq = t.find('=');
  if (eq == std::string_view::npos) return false;
  key = trim(t.substr(0, eq));
  value = trim(t.substr(eq + 1));
  // One matching pair of quotes is dropped after the trim, which lets a quoted value keep its
  // outer blanks. The size test stops a lone quote from counting as both ends of a pair.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return true;
}

}  // namespace

bool parse_int(std::string_view s, int32_t& out) {
  s = trim(s);
  if (s.empty()) return false;
  bool neg = false;
  size_t i = 0;
  if (s[i] == '+' || s[i] == '-') {
    neg = s[i] == '-';
    ++i;
  }
  int base = 10;
  if (i < s.size() && s[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  // A sign or hex prefix with no digits after it is not a number.
  if (i >= s.size()) return false;
  int64_t v = 0;
  for (; i < s.size(); ++i) {
    char c = s[i];
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return false;
    v = v * base + d;
    // Checked after each digit, so `v` stays small enough that the next multiply cannot overflow
    // 64 bits.
    if (v > 0xFFFFFFFFLL) return false;
  }
  if (neg) v = -v;
  // The sign is already applied here, so "-2147483648" passes while "2147483648" fails.
  if (base == 10 && (v > INT32_MAX || v < INT32_MIN)) return false;
  // "$FFFFFFFF" becomes -1 here, and "0x80000000" becomes the lowest int32_t.
  out = static_cast<int32_t>(static_cast<uint32_t>(v));  // hex may name the full 32 bits
  return true;
}

bool parse_float(std::string_view s, double& out) {
  s = trim(s);
  if (s.empty()) return false;
  std::string t(s);
  for (char& c : t) {
    if (c == decimal_separator) c = '.';
    else if (c == '.') return false;  // only the program's separator reads
  }
  // This filter keeps out forms strtod would accept by itself, such as "inf", "nan" and hex
  // floats.
  for (char c : t)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
      return false;
  // strtod follows the C locale, which the game never changes.
  char* end = nullptr;
  // strtod sets errno only on a range error and never clears it, so an old ERANGE would otherwise
  // reject a good number.
  errno = 0;
  double v = std::strtod(t.c_str(), &end);
  // strtod must have used the whole text: with ',' as separator, "1,2,3" becomes "1.2.3", stops at
  // the second point and is refused.
  if (end != t.c_str() + t.size() || errno == ERANGE) return false;
  out = v;
  return true;
}

// Gives up to 15 significant digits without trailing zeros, so 3.0 becomes "3" and, with ',' set,
// 0.5 becomes "0,5". Large values come out with an exponent, which `parse_float` accepts.
std::string format_float(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15g", v);
  std::string s(buf);
  for (char& c : s)
    if (c == '.') c = decimal_separator;
  return s;
}

IniFile::IniFile(std::string path) : path_(std::move(path)) { reload(); }

void IniFile::reload() {
  lines_.clear();
  eol_ = "\n";
  std::ifstream in(path_, std::ios::binary);
  if (!in) return;
  std::stringstream ss;
  ss << in.rdbuf();
  std::string all = ss.str();
  size_t pos = 0;
  bool first = true;
  // A final newline leaves `pos` at the end and adds no empty line; a last line without a newline
  // is still kept.
  while (pos < all.size()) {
    size_t nl = all.find('\n', pos);
    std::string line = all.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
      // The first line alone decides the ending that `save` later gives to every line, so a file
      // with mixed endings becomes uniform at the next write.
      if (first) eol_ = "\r\n";
    }
    first = false;
    lines_.push_back(std::move(line));
    if (nl == std::string::npos) break;
    pos = nl + 1;
  }
}

// Takes the first section that matches and the first matching key inside it; a later duplicate of
// either is not seen. Missing parts stay -1, and `key` is set only when `section` is.
IniFile::Found IniFile::find(std::string_view section, std::string_view key) const {
  Found f;
  for (int i = 0; i < static_cast<int>(lines_.size()); ++i) {
    std::string_view name;
    if (header_name(lines_[i], name)) {
      // Any header after the match closes the section, even one with the same name.
      if (f.section >= 0) {
        f.end = i;
        return f;
      }
      if (iequal(name, section)) f.section = i;
      continue;
    }
    if (f.section >= 0 && f.key < 0) {
      std::string_view k, v;
      if (key_of(lines_[i], k, v) && iequal(k, key)) f.key = i;
    }
  }
  // No header followed, so the section runs to the end of the file.
  if (f.section >= 0) f.end = static_cast<int>(lines_.size());
  return f;
}

std::string IniFile::read_string(std::string_view section, std::string_view key,
                                 std::string_view def) const {
  Found f = find(section, key);
  if (f.key < 0) return std::string(def);
  std::string_view k, v;
  // `find` accepted this line through the same `key_of`, so the split succeeds and the result need
  // not be tested.
  key_of(lines_[f.key], k, v);
  return std::string(v);
}

int32_t IniFile::read_integer(std::string_view section, std::string_view key, int32_t def) const {
  Found f = find(section, key);
  if (f.key < 0) return def;
  std::string_view k, v;
  key_of(lines_[f.key], k, v);
  int32_t out;
  return parse_int(v, out) ? out : def;
}

// Any non-zero integer is true. A word such as "true" is no integer, so it yields the default.
bool IniFile::read_bool(std::string_view section, std::string_view key, bool def) const {
  return read_integer(section, key, def ? 1 : 0) != 0;
}

double IniFile::read_float(std::string_view section, std::string_view key, double def) const {
  Found f = find(section, key);
  if (f.key < 0) return def;
  std::string_view k, v;
  key_of(lines_[f.key], k, v);
  double out;
  return parse_float(v, out) ? out : def;
}

bool IniFile::write_string(std::string_view section, std::string_view key,
                           std::string_view value) {
  Found f = find(section, key);
  std::string line = std::string(key) + "=" + std::string(value);
  if (f.key >= 0) {
    // The whole line is replaced, so old spacing around '=' and quotes around the value are lost,
    // and the key takes the caller's spelling.
    lines_[f.key] = line;
  } else if (f.section >= 0) {
    // After the section's last non-blank line, so blank separators stay where they were.
    int at = f.end;
    while (at > f.section + 1 && trim(lines_[at - 1]).empty()) --at;
    // With the header at 3, a key at 4, a blank at 5 and the next header at 6, `at` falls from 6
    // to 5, so the new key lands before the blank.
    lines_.insert(lines_.begin() + at, line);
  } else {
    while (!lines_.empty() && lines_.back().empty()) lines_.pop_back();
    // Trailing empty lines were dropped first, so exactly one separates the new section from the
    // old text, and none precedes it in an empty file.
    if (!lines_.empty()) lines_.emplace_back();
    lines_.push_back("[" + std::string(section) + "]");
    lines_.push_back(line);
  }
  return save();
}

bool IniFile::write_integer(std::string_view section, std::string_view key, int32_t value) {
  return write_string(section, key, std::to_string(value));
}

bool IniFile::write_bool(std::string_view section, std::string_view key, bool value) {
  return write_string(section, key, value ? "1" : "0");
}

bool IniFile::write_float(std::string_view section, std::string_view key, double value) {
  return write_string(section, key, format_float(value));
}

bool IniFile::section_exists(std::string_view section) const {
  // The empty key may match a line such as "=x", which does no harm because only `section` is
  // used.
  return find(section, std::string_view()).section >= 0;
}

bool IniFile::value_exists(std::string_view section, std::string_view key) const {
  return find(section, key).key >= 0;
}

std::vector<std::string> IniFile::read_section(std::string_view section) const {
  std::vector<std::string> keys;
  Found f = find(section, std::string_view());
  if (f.section < 0) return keys;
  for (int i = f.section + 1; i < f.end; ++i) {
    std::string_view k, v;
    if (key_of(lines_[i], k, v)) keys.emplace_back(k);
  }
  return keys;
}

std::vector<std::pair<std::string, std::string>> IniFile::read_section_values(
    std::string_view section) const {
  std::vector<std::pair<std::string, std::string>> out;
  Found f = find(section, std::string_view());
  if (f.section < 0) return out;
  for (int i = f.section + 1; i < f.end; ++i) {
    std::string_view k, v;
    if (key_of(lines_[i], k, v)) out.emplace_back(k, v);
  }
  return out;
}

bool IniFile::erase_section(std::string_view section) {
  Found f = find(section, std::string_view());
  if (f.section < 0) return true;
  // Everything up to the next header goes, including comments and trailing blank lines.
  lines_.erase(lines_.begin() + f.section, lines_.begin() + f.end);
  return save();
}

bool IniFile::delete_key(std::string_view section, std::string_view key) {
  Found f = find(section, key);
  // A key that is not there counts as success, and the file is not rewritten.
  if (f.key < 0) return true;
  lines_.erase(lines_.begin() + f.key);
  return save();
}

// Truncates and rewrites the file from `lines_`. When it cannot be opened, the edit stays in
// memory, and a later successful save will write it.
bool IniFile::save() {
  std::ofstream out(path_, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  for (const auto& l : lines_) out << l << eol_;
  return static_cast<bool>(out);
}

}  // namespace vdx
