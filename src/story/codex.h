#pragma once
// The encyclopedia (screen 23): five pages of blocks, items, creatures and spells, a name
// beside the pointer and a description below for the picture pointed at.
#include <cstdint>
#include <vector>

namespace vdx {

// The open page of a listing screen (the encyclopedia, the browsers).
extern int32_t list_page;

// One picture of a page, in the 1024 x 768 layout.
struct CodexEntry {
  bool portrait = false;  // a creature's portrait, else an item's icon
  int32_t id = 0;         // item id, or creature kind
  int32_t name_text = 0;  // portraits: screentexts index of the name
  int32_t desc_text = 0;  // portraits: first screentexts index of the description pair
  float frame_x = 0, frame_y = 0, frame_size = 0;
  float icon_x = 0, icon_y = 0, icon_scale = 0;
  int32_t variant = 0;  // the cell variant of the icon's mesh (both ways)
  float name_x = 0, name_y = 0, name_size = 0, name_gap = 12;  // the second line name_gap lower
  // The hover zone: x from zone_x0 to zone_x1 (both in), y within zone_half window pixels of
  // zone_y, the layout values scaled to the window.
  float zone_x0 = 0, zone_x1 = 0, zone_y = 0, zone_half = 0;
};
// The entries of a page in drawing order; empty for a page beyond 4.
const std::vector<CodexEntry>& codex_page(int32_t page);

void start_Floracodex();  // 23
void do_Floracodex();     // 23
// Mouse events on screen 23, in window pixels.
void codex_mouse_move(int32_t x, int32_t y);
void codex_mouse_down();

void reset_codex();

}  // namespace vdx
