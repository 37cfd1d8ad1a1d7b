#pragma once
// Character and world selection (screens 2 and 3).
#include <array>
#include <cstdint>
#include <string>

namespace g2 {
class Texture2D;
}

namespace vdx {

constexpr int32_t CHAR_FILE_MAX = 10;
constexpr int32_t WORLD_FILE_MAX = 20;
// The saved characters and worlds found by the last set-up, in listing order; entries past
// the last found are empty.
extern std::array<std::string, CHAR_FILE_MAX> char_files;
// Whether each listed character has all its files with their sizes; the others are listed
// as unreadable and cannot be continued.
extern std::array<bool, CHAR_FILE_MAX> char_file_whole;
extern std::array<std::string, WORLD_FILE_MAX> world_files;
extern int32_t char_file_count, world_file_count;
// A new character or world will be made by the game start.
extern bool new_character, new_world;
// Which name the typing edits.
extern bool char_name_entry, world_name_entry;
// The choice icon under the pointer in a creation panel (-1 none).
extern int32_t overview_choice;
// The picture of the chosen world (nullptr none).
extern g2::Texture2D* world_preview;

void start_gamemenu(bool isChar);
void load_continueinfo();
void save_continueinfo();
// The press and move branches of screens 2 and 3 (1024 x 768 layout positions).
void gamemenu_mouse_down(int32_t button, int32_t x, int32_t y);
void gamemenu_mouse_move(int32_t x, int32_t y);
// The screen 2 and 3 parts of the menu frame.
void draw_gamemenu();

// Where list row i lies (top y, height) when the list has n rows: 40 apart while they fit in
// the box, closer when more are listed. The row under a layout y, or -1.
struct ListRow {
  float y, h;
};
ListRow list_row(int32_t i, int32_t n);
int32_t list_row_at(float y, int32_t n);
// Whether a character or world of that name is saved already (letter case not counted).
bool character_exists(const std::string& name);
bool world_exists(const std::string& name);

void reset_selection();

}  // namespace vdx
