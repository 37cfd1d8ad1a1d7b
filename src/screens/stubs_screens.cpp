// Stand-ins for screen routines whose modules have not landed; each goes when its module does.
#include "screens/menu.h"
#include "screens/selection.h"
#include "screens/stubs_input.h"
#include "shell/stubs_settings.h"

namespace vdx {

// menu
void menu_mouse_down(int32_t b, int32_t x, int32_t y) {
  note_stub_call("menu_mouse_down(" + std::to_string(b) + "," + std::to_string(x) + "," +
                 std::to_string(y) + ")");
}

// selection
void start_gamemenu(bool) {}
void load_continueinfo() {}
void gamemenu_mouse_down(int32_t b, int32_t x, int32_t y) {
  note_stub_call("gamemenu_mouse_down(" + std::to_string(b) + "," + std::to_string(x) + "," +
                 std::to_string(y) + ")");
}
void gamemenu_mouse_move(int32_t x, int32_t y) {
  note_stub_call("gamemenu_mouse_move(" + std::to_string(x) + "," + std::to_string(y) + ")");
}
void gamemenu_key_press(char ch) { note_stub_call(std::string("gamemenu_key_press(") + ch + ")"); }

// hints (dayhint_text: in hints.cpp)
bool show_hints = false;

// cursor
// (new_portal_x, new_portal_y: stand-in in world/stubs_tools.cpp)

// world view
uint32_t sky_color = 0xFF000000u;

// talk
int32_t talk_page = 0;  // talk_npc: stand-in in actors/stubs_needs.cpp

// tutorial
bool tutorial_far = false;

// overview ring
int32_t overview_choice = -1;

}  // namespace vdx
