#pragma once
// The item screens: the inventory with a chest or the trader's stock beside it (17), the
// character's skills (18) and the equipment with the figure (29). The inventory panel on the
// right (drawing, click and hover) is one routine that the equipment and de-crafting screens
// show as well. State changes and hit tests are apart from the drawing: every screen's frame
// is a list of draws built first and drawn after, so tests read what a frame would show.
#include <cstdint>
#include <string>
#include <vector>

#include "character/inventory.h"

namespace vdx {

// The last stack thrown into the trash can; kept across screens and games of one run.
extern TItemSlot trash_slot;
// While trading, the side of the last hovered item: 0 the player's, 1 the trader's.
extern uint8_t trade_side;
// The double click handled the press that follows it (the mouse routing skips that press).
extern bool dblclick_took_press;

// Screen 17: plain inventory and chest mode; the opener sets the screen.
void init_inventory_screen();
// Screen 17 in trade mode with the stock in containers[0]; sets the screen itself.
void start_Trade();
// The share of an item's price a trader of an NPC kind pays.
float trade_price_factor(int32_t npc_kind, int32_t id);
// What one piece sells for to the trader talked to now (0 or less: it does not sell).
int32_t sell_price(int32_t id);
void do_Inventory();

void init_equipment_screen();
void do_Dress();
// The window's double click; acts on screen 29 only, at the pointer's position.
void FormDblClick();

void init_char_screen();
void do_Char();
// A skill's pips at window pixels (x, y).
void draw_skillbar(int32_t value, int32_t maximum, float x, float y);

// The screens' branches of the mouse handlers, at a pointer in layout units.
void inventory_mouse_down(float x, float y);
void inventory_mouse_move(float x, float y);
void equipment_mouse_down(float x, float y);
void equipment_mouse_move(float x, float y);
void equipment_double_click(float x, float y);
void char_mouse_down(float x, float y);
void char_mouse_move(float x, float y);

// The inventory panel's click and hover, shared by screens 17, 20 and 29.
// Slot index 0..99 under a click (nearest corner), -1 off the grid.
int32_t panel_click_slot(float x, float y);
int32_t panel_hover_slot(float x, float y);
// Pick up, merge into the hand, put down or swap with inventory slot k.
void panel_click(int32_t k);
// Tooltip (and, while trading, the sell price line) of the slot under the pointer.
void panel_hover(float x, float y);

// Back to the game from an item screen: button 0 or Esc.
void leave_item_screen();

// One 2D draw of an item screen, in layout units.
struct ItemDraw {
  enum Kind { Picture, Text, Icon, Border } kind = Picture;
  float x = 0, y = 0, w = 0, h = 0;  // Icon: w is the scale; Border: (x, y) to (w, h)
  uint32_t color = 0xFFFFFFFFu;
  int32_t texture = -1;  // gui_textures
  std::string text;
  float scale = 0;  // Text
  int32_t item = 0;  // Icon
  bool enabled = true;  // Icon: false draws it greyed
};
// The inventory panel as screen 17 (or 20) shows it, or as the equipment screen does.
std::vector<ItemDraw> inventory_panel_draws(bool equipment_look);
// The left half of screen 17 this frame (plain, chest or trade).
std::vector<ItemDraw> inventory_left_draws();
// The slots and values of screen 29.
std::vector<ItemDraw> equipment_draws();
// The cells and texts of screen 18 (the pips as draw_skillbar lays them out, in window
// pixels at scale 1).
std::vector<ItemDraw> char_draws();
std::vector<ItemDraw> skillbar_draws(int32_t value, int32_t maximum, float x, float y);
void draw_items(const std::vector<ItemDraw>& draws);

void reset_item_screens();

namespace probe {
// Presses that followed a double click and were taken by it.
extern int32_t dblclick_presses_taken;
extern int32_t trade_screens;  // start_Trade calls
}  // namespace probe

}  // namespace vdx
