#include "shell/errorlog.h"

#include <cxxabi.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "shell/inifile.h"
#include "shell/paths.h"
#include "shell/settings.h"

namespace vdx {

int32_t errorlog_count = 0;
int32_t logerror_count = 0;
std::string last_logged;

std::string errorlog_key(std::string_view msg) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  out.reserve(msg.size());
  for (size_t i = 0; i < msg.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(msg[i]);
    const bool edge = i == 0 || i + 1 == msg.size();
    bool escape = c < 0x20 || c == 0x7F || c == '=' || c == '%' ||
                  (i == 0 && (c == '[' || c == ';')) || (edge && c == ' ');
    if (escape) {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

namespace {

// The log grows by appending: the file is read once (again only when someone else changed
// it), a new message goes on its end, a message already there is left as it is.
struct LogFile {
  std::string path;
  bool known = false;
  uintmax_t size = 0;
  struct timespec mtime {};
  bool section = false;       // a "Verdanix" section is there
  bool section_last = false;  // and it is the file's last section, so appending adds to it
  bool newline_end = true;
  // lower-case key -> the key as written and its value
  std::unordered_map<std::string, std::pair<std::string, std::string>> keys;
};
LogFile logfile;

std::string lower_key(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

bool same_stat(const struct stat& st) {
  return logfile.known && static_cast<uintmax_t>(st.st_size) == logfile.size &&
         st.st_mtim.tv_sec == logfile.mtime.tv_sec && st.st_mtim.tv_nsec == logfile.mtime.tv_nsec;
}

void remember_stat(const std::string& path) {
  struct stat st {};
  logfile.known = ::stat(path.c_str(), &st) == 0;
  logfile.size = logfile.known ? static_cast<uintmax_t>(st.st_size) : 0;
  logfile.mtime = logfile.known ? st.st_mtim : timespec{};
}

// Reads the file's keys of the section; a file past the cap is not read, nothing is added.
void scan_log(const std::string& path) {
  const std::string keep_path = path;
  logfile = LogFile();
  logfile.path = keep_path;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    logfile.known = true;  // no file: the first line makes it
    return;
  }
  remember_stat(path);
  if (logfile.size >= errorlog_max_bytes) return;
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  logfile.newline_end = text.empty() || text.back() == '\n';
  bool in_section = false;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string_view line = trimmed(std::string_view(text).substr(at, end - at));
    at = end + 1;
    if (line.size() >= 2 && line[0] == '[' && line.find(']') != std::string_view::npos) {
      const std::string_view name = trimmed(line.substr(1, line.find(']') - 1));
      in_section = lower_key(name) == "verdanix";
      logfile.section = logfile.section || in_section;
      logfile.section_last = in_section;
      continue;
    }
    if (!in_section || line.empty() || line[0] == ';') continue;
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    const std::string key(trimmed(line.substr(0, eq)));
    logfile.keys.emplace(lower_key(key), std::pair{key, std::string(trimmed(line.substr(eq + 1)))});
  }
}

std::string cut_line(std::string_view s) {
  std::string text(s);
  if (text.size() > errorlog_max_line) {
    text.resize(errorlog_max_line);
    text += errorlog_cut_mark;
  }
  return text;
}

void write_line(std::string_view msg, std::string_view detail = {}) {
  try {
    const std::string key = errorlog_key(cut_line(msg));
    const std::string value = errorlog_key(cut_line(detail));
    const std::string path = app_path("Errorlog.txt");
    struct stat st {};
    const bool there = ::stat(path.c_str(), &st) == 0;
    if (logfile.path != path || !logfile.known || (there ? !same_stat(st) : logfile.size != 0))
      scan_log(path);
    if (logfile.size >= errorlog_max_bytes) return;
    const auto hit = logfile.keys.find(lower_key(key));
    if (hit != logfile.keys.end() && hit->second.first == key && hit->second.second == value)
      return;  // the same line already
    if (hit != logfile.keys.end() || (logfile.section && !logfile.section_last)) {
      // A line to rewrite in its place: the ini writer does it.
      IniFile ini(path);
      ini.write_string("Verdanix", key, value);
      scan_log(path);
      return;
    }
    std::string add;
    if (!logfile.newline_end) add += '\n';
    if (!logfile.section) add += (logfile.size > 0 ? "\n[Verdanix]\n" : "[Verdanix]\n");
    add += key + "=" + value + "\n";
    if (logfile.size + add.size() > errorlog_max_bytes) {
      logfile.size = errorlog_max_bytes;  // full: nothing more this run
      return;
    }
    std::FILE* f = std::fopen(path.c_str(), "ab");
    if (!f) return;
    const bool ok = std::fwrite(add.data(), 1, add.size(), f) == add.size();
    if (std::fclose(f) != 0 || !ok) {
      logfile.known = false;
      return;
    }
    logfile.section = logfile.section_last = true;
    logfile.newline_end = true;
    logfile.keys.emplace(lower_key(key), std::pair{key, value});
    remember_stat(path);
  } catch (...) {
    // The log never fails its caller.
  }
}

}  // namespace

void write_errorlog(std::string_view msg) { write_errorlog(msg, {}); }

void write_errorlog(std::string_view msg, std::string_view detail) {
  ++errorlog_count;
  if (errorlog_count < 1000) write_line(msg, detail);
}

std::string exception_text(const std::exception& e) {
  int status = 0;
  char* name = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status);
  std::string cls = status == 0 && name ? name : typeid(e).name();
  std::free(name);
  return cls + ": " + e.what();
}

void log_error(std::string_view msg) {
  ++logerror_count;
  if (logerror_count < 1000 && msg != last_logged) {
    last_logged = std::string(msg);
    write_line(msg);
  }
}

std::string language_code(int32_t lang) {
  static const char* codes[12] = {"En", "De", "Fr", "Nl", "It", "Es",
                                  "Bp", "Da", "Sl", "Cs", "Po", "Ni"};
  return lang >= 0 && lang < 12 ? codes[lang] : "";
}

// The language file is read once per language into a table of its keys; translate writes the
// keys it adds through the same file object and into the table, so both stay the same.
namespace {

std::string lower_ascii(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

struct LangCache {
  std::string path;
  std::string code;
  std::unique_ptr<IniFile> ini;
  std::unordered_map<std::string, std::string> values;  // lower-case key -> stored value
};
LangCache cache;

}  // namespace

void reset_errorlog() {
  logfile = LogFile();
  errorlog_count = 0;
  logerror_count = 0;
  last_logged.clear();
}

void reset_translation() { cache = LangCache(); }

std::string translate(std::string_view english) {
  if (english.empty()) return std::string();
  const std::string text(english);
  try {
    const std::string code = language_code(cfg_lang);
    const std::string path = app_path("Ini\\Language_" + code + ".ini");
    if (!cache.ini || cache.path != path || cache.code != code) {
      cache = LangCache();
      cache.path = path;
      cache.code = code;
      cache.ini = std::make_unique<IniFile>(path);
      for (auto& [k, v] : cache.ini->read_section_values(code))
        cache.values.emplace(lower_ascii(k), std::move(v));  // the first of a key counts
    }
    std::string key = "#";
    for (char c : english)
      if (c != ' ') key += c;
    const std::string lkey = lower_ascii(key);
    auto hit = cache.values.find(lkey);
    if (hit == cache.values.end()) {
      // A new text: written back in English, so the language files fill themselves.
      cache.ini->write_string(code, key, text);
      cache.values.emplace(lkey, text);
      return text;
    }
    return hit->second.empty() ? text : hit->second;
  } catch (...) {
    return text;
  }
}

}  // namespace vdx
