#pragma once
// The file and blueprint browsers (screens 13 and 24): the lists, their frames and clicks.
#include <cstdint>
#include <string>

namespace g2 {
class Texture2D;
}

namespace vdx {

// Names a page shows, and the rows of one column.
constexpr int32_t FILES_PER_PAGE = 60, BUILDINGS_PER_PAGE = 20, BROWSER_ROWS = 20;
// The distance between two names, and where the first row of each list is drawn (layout).
constexpr float BROWSER_ROW_PITCH = 26;
constexpr float FILES_TOP = 80, BUILDINGS_TOP = 100;
constexpr float FILES_COLUMNS[3] = {20, 340, 660};

// The picture of the selected blueprint, or tex_empty when it has none.
extern g2::Texture2D* preview_texture;

// The set-up of the file browser; the caller lists the files and opens screen 13.
void start_showFiles();
void start_showBuildings();
// Fills screentexts 0..file_count-1 from the folder that last_name selects ("*.bui" the
// blueprints, "*.sav" the characters, anything else the worlds) and the fixed texts 500..503.
void readfiles();
void do_showfiles();      // screen 13
void do_showbuildings();  // screen 24

// The clicks of the two screens, at layout positions.
void showfiles_mouse_down(float x, float y);
void showbuildings_mouse_down(float x, float y);

// The list entry drawn under a layout position, or -1: one rule for drawing and clicking.
int32_t files_entry_at(float x, float y);
int32_t buildings_entry_at(float y);

// A listed name that may be acted on: it is one of the names shown and cannot leave its folder.
bool is_listed_name(const std::string& name);

void reset_browsers();

}  // namespace vdx
