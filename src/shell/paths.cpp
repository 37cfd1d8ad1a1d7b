/*
 * Builds the paths under which the game's files are opened. Relative names get their slashes
 * turned and app_dir put in front, and find_nocase then maps them onto what the disk really holds,
 * as list_files does for its folder. File system errors are taken as error codes, so a missing
 * file gives a fallback value.
 */
#include "shell/paths.h"

#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace vdx {

std::string app_dir;

std::string exe_dir() {
  std::error_code ec;
  fs::path p = fs::read_symlink("/proc/self/exe", ec);
  // Without a readable link the current directory stands in, still ending with '/' so that names
  // can be appended.
  if (ec) return "./";
  std::string d = p.parent_path().string();
  if (d.empty() || d.back() != '/') d += '/';
  return d;
}

std::string unix_path(std::string_view p) {
  std::string s(p);
  for (char& c : s)
    if (c == '\\') c = '/';
  return s;
}

std::string app_path(std::string_view rel) { return app_dir + unix_path(rel); }

bool file_exists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

std::vector<std::string> list_files(std::string_view folder, std::string_view ext, size_t max) {
  auto ends_with_ext = [ext](const std::string& name) {
    // A name made of the extension alone, such as ".ini", is left out.
    if (name.size() <= ext.size()) return false;
    const size_t from = name.size() - ext.size();
    for (size_t i = 0; i < ext.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(name[from + i])) !=
          std::tolower(static_cast<unsigned char>(ext[i])))
        return false;
    return true;
  };
  std::vector<std::string> names;
  std::error_code ec;
  const fs::path dir = find_nocase(app_path(folder));
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    // Separate from ec, so that an entry whose type can't be read is skipped without ending the
    // loop.
    std::error_code kind;
    if (ends_with_ext(name) && it->is_regular_file(kind)) names.push_back(std::move(name));
  }
  // Sorting comes before the cut: directory order is unspecified, and the names kept must be the
  // first in byte order.
  std::sort(names.begin(), names.end());
  if (names.size() > max) names.resize(max);
  return names;
}

std::string find_nocase(const std::string& path) {
  std::error_code ec;
  if (fs::exists(path, ec)) return path;
  fs::path p(path);
  fs::path cur = p.is_absolute() ? fs::path("/") : fs::path(".");
  bool first = true;
  // Each folder is matched inside the one already found, so "ini/game.ini" can become
  // "./Ini/Game.ini"; the "./" is dropped at the end.
  for (const auto& part : p.relative_path()) {
    fs::path next = cur / part;
    if (!fs::exists(next, ec)) {
      bool found = false;
      for (const auto& e : fs::directory_iterator(cur, ec)) {
        if (strcasecmp(e.path().filename().c_str(), part.c_str()) == 0) {
          next = e.path();
          found = true;
          break;
        }
      }
      if (!found) return path;
    }
    cur = next;
    first = false;
  }
  (void)first;
  std::string r = cur.string();
  if (!p.is_absolute() && r.rfind("./", 0) == 0) r = r.substr(2);
  return r;
}

std::string cp1252_to_utf8(std::string_view s) {
  static const char16_t hi[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                  0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
  std::string out;
  out.reserve(s.size());
  for (unsigned char c : s) {
    char32_t u = c;
    // Only 0x80 to 0x9F differ from Unicode: 0x80 becomes U+20AC and leaves as E2 82 AC, while
    // 0xE9 keeps its value and leaves as C3 A9. No value here needs four bytes.
    if (c >= 0x80 && c < 0xA0) u = hi[c - 0x80];
    if (u < 0x80) {
      out += static_cast<char>(u);
    } else if (u < 0x800) {
      out += static_cast<char>(0xC0 | (u >> 6));
      out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (u >> 12));
      out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  return out;
}

}  // namespace vdx
