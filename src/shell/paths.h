#pragma once
// The program folder and the names of files below it.
#include <string>
#include <string_view>
#include <vector>

namespace vdx {

// The program's folder, ending with '/'; every data path starts with it.
extern std::string app_dir;

// The folder holding the running binary, ending with '/'.
std::string exe_dir();

// "Ini\Game.ini" -> "Ini/Game.ini".
std::string unix_path(std::string_view p);

// app_dir + the relative path, with '\' turned into '/'.
std::string app_path(std::string_view rel);

// The path of an existing file whose name matches `path` without regard to case, folder by
// folder; the exact name is tried first. Returns `path` unchanged when nothing matches.
std::string find_nocase(const std::string& path);

bool file_exists(const std::string& path);

// The regular files of a folder below app_dir (its name matched without regard to case) whose
// names end in `ext`, also without regard to case: names with their extension, in byte order,
// the first `max` of them. A missing folder lists nothing.
constexpr size_t LIST_FILES_MAX = 500;
std::vector<std::string> list_files(std::string_view folder, std::string_view ext,
                                    size_t max = LIST_FILES_MAX);

// Windows-1252 text of the game's files and tables to UTF-8 for the OS and the font.
std::string cp1252_to_utf8(std::string_view s);

}  // namespace vdx
