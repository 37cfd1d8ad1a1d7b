#include "screens/stubs_foundation.h"

#include "shell/stubs_settings.h"

#include "shell/stubs_foundation.h"

namespace vdx {

int32_t start_menu_calls = 0, start_game_calls = 0, do_menu_calls = 0;

void start_menu(bool, bool) { ++start_menu_calls; }
void start_game(bool restart) {
  ++start_game_calls;
  note_stub_call(restart ? "start_game(1)" : "start_game(0)");
}
void start_high() {}

void do_menu() {
  ++do_menu_calls;
  clear_and_present();
}
void do_extras() { clear_and_present(); }
void do_credits() { clear_and_present(); }
void do_help() { clear_and_present(); }
void do_options() { clear_and_present(); }
void do_high() { clear_and_present(); }
void do_highonline() { clear_and_present(); }
void do_Controls() { clear_and_present(); }
void do_Confirm() { clear_and_present(); }

void reset_screen_stubs() { start_menu_calls = start_game_calls = do_menu_calls = 0; }

}  // namespace vdx
