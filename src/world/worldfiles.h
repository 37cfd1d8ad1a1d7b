#pragma once
// The world, character and blueprint files: one raw table image per file, below "Worlds\",
// "Character\" and "Buildings\". A save writes every file under a temporary name first, flushes
// them to the disk and renames them only when all were written; a load opens every file and
// checks its size before it replaces anything.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vdx {

// Sizes of the images.
constexpr size_t layer_file_size = 45'000'000;
constexpr size_t known_file_size = 2'812'500;
constexpr size_t height_file_size = 60'000;
constexpr size_t sky_file_size = 4'500;
constexpr size_t density_file_size = 4;
constexpr size_t portals_file_size = 3'600;
constexpr size_t containers_file_size = 122'400;
constexpr size_t recipes_file_size = 20'000;
constexpr size_t landscapes_file_size = 160;
constexpr size_t npcs_file_size = 3'200;
constexpr size_t respawn_file_size = 12;
constexpr size_t char_file_size = 524, slots_file_size = 808, history_file_size = 60'000,
                 uniques_file_size = 60'000;
constexpr size_t blueprint_file_size = 20'000;

// A name the player typed may become a file name only when it stays inside its folder: not
// empty, no path separator, no "..", no control character and nothing a file system refuses.
bool is_safe_file_name(const std::string& name);
// `s` without a trailing `ext` (lower case, matched without regard to case).
std::string cut_extension(const std::string& s, const std::string& ext);

// The world files of `world_name` (and the respawn point of world + character). True when the
// whole save was written; a failure leaves the previous save as it was.
bool save_level();
// True when a world was read whole; a world with a missing or short file is not loaded and
// the world in memory stays as it was. A read error after every size was right empties the
// world (layers and explored map) rather than leave it half read.
bool load_level();
// The small tables of a world (".top", ".sky", ".dat", ".por", ".con", ".pot", ".lan", ".npc",
// in this order, each of its exact size) into the world in memory, as a load does after the
// grid: the zones taken again and the monsters placed. False, with nothing changed, when a
// size is wrong.
constexpr size_t level_table_count = 8;
bool read_level_tables(std::span<const std::span<const uint8_t>> tables);
bool save_char();
bool load_char();
bool save_building(const std::string& sName);
void load_building(const std::string& sName);

// Set when the world to load had no file and the main menu was opened instead.
extern bool world_loaded;
// Set when the last character read was missing a file or had one of the wrong size: it is
// not continued and save_char does not write over its files.
extern bool char_unreadable;
// Whether the files of the character `name` are all there with their sizes (nothing read);
// `why` names the first that is not.
bool character_whole(const std::string& name, std::string* why = nullptr);
extern int32_t file_count;
extern bool files_save;  // file_chosen lives with the screens' state

// The images of the tables, as the files hold them.
std::vector<uint8_t> heights_image();
bool read_heights_image(std::span<const uint8_t> in);
std::vector<uint8_t> recipes_image();
bool read_recipes_image(std::span<const uint8_t> in);
std::vector<uint8_t> landscapes_image();
bool read_landscapes_image(std::span<const uint8_t> in);
std::vector<uint8_t> npcs_image();
bool read_npcs_image(std::span<const uint8_t> in);
std::vector<uint8_t> history_image();
bool read_history_image(std::span<const uint8_t> in);
std::vector<uint8_t> blueprint_image();
bool read_blueprint_image(std::span<const uint8_t> in);

// Tests: the write of file number n (0 = the first) of the next saves fails as an interrupted
// or full disk would; -1 off.
extern int32_t file_write_fail_at;
// Tests: the read of file number n of the next world loads fails as a disk error would, after
// every size was found right (0 .lev, 1 .le2, 2 .le3, 3 .kno, 4 .top ... 11 .npc); -1 off.
extern int32_t file_read_fail_at;

void reset_worldfiles();

}  // namespace vdx
