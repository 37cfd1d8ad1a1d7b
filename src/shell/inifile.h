#pragma once
// Ini files the way the game's settings, logs and language files use them: sections and keys
// matched without regard to case, every write goes straight to the file and rewrites only the
// line it changes. A missing file reads as empty, so every read returns its default.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vdx {

// The program-wide decimal separator for numbers in text files; start-up sets ','.
extern char decimal_separator;

// Number parsing as the game's ini reads do it: whole text, optional sign, decimal or hex
// ("$1F", "0x1F"); false when the text is no 32-bit integer.
bool parse_int(std::string_view s, int32_t& out);
// A real number with `decimal_separator`; false when the text is no number.
bool parse_float(std::string_view s, double& out);
std::string format_float(double v);

class IniFile {
 public:
  explicit IniFile(std::string path);

  const std::string& path() const { return path_; }

  std::string read_string(std::string_view section, std::string_view key,
                          std::string_view def) const;
  int32_t read_integer(std::string_view section, std::string_view key, int32_t def) const;
  bool read_bool(std::string_view section, std::string_view key, bool def) const;
  double read_float(std::string_view section, std::string_view key, double def) const;

  // Each write saves the file at once; false when it could not be written.
  bool write_string(std::string_view section, std::string_view key, std::string_view value);
  bool write_integer(std::string_view section, std::string_view key, int32_t value);
  bool write_bool(std::string_view section, std::string_view key, bool value);
  bool write_float(std::string_view section, std::string_view key, double value);

  bool section_exists(std::string_view section) const;
  bool value_exists(std::string_view section, std::string_view key) const;
  std::vector<std::string> read_section(std::string_view section) const;  // key names
  // Every key of the section with its value, in file order, read in one pass.
  std::vector<std::pair<std::string, std::string>> read_section_values(
      std::string_view section) const;
  bool erase_section(std::string_view section);
  bool delete_key(std::string_view section, std::string_view key);

  // Reads the file again (another writer may have changed it).
  void reload();

 private:
  struct Found {
    int section = -1;  // line of the section header
    int end = -1;      // one past the section's last line
    int key = -1;      // line of the key
  };
  Found find(std::string_view section, std::string_view key) const;
  bool save();

  std::string path_;
  std::vector<std::string> lines_;
  std::string eol_ = "\n";
};

}  // namespace vdx
