#include "shell/errorlog.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <unordered_map>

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

void write_line(std::string_view msg, std::string_view detail = {}) {
  try {
    IniFile ini(app_path("Errorlog.txt"));
    ini.write_string("Verdanix", errorlog_key(msg), errorlog_key(detail));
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
