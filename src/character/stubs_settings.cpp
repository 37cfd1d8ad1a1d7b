/*
 * Notes each call as text through note_stub_call. can_craft ignores the product for its answer and
 * returns can_craft_answer, false until something sets it.
 */
#include "character/stubs_settings.h"

#include <string>

#include "shell/stubs_settings.h"

namespace vdx {

int32_t craft_product = 0;
bool can_craft_answer = false;

void open_station(bool open) { note_stub_call(open ? "open_station(1)" : "open_station(0)"); }
void init_craft_screen() { note_stub_call("init_craft_screen"); }
bool can_craft(int32_t product) {
  note_stub_call("can_craft(" + std::to_string(product) + ")");
  return can_craft_answer;
}

}  // namespace vdx
