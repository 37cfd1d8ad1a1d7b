#include "world/stubs_settings.h"

#include <stdexcept>

#include "shell/stubs_settings.h"

namespace vdx {

int32_t view_right = 24, view_left = 24, view_up = 14, view_down = 14;
float ui_scale_x = 1.0f, ui_scale_y = 1.0f;

void render_game(float, float, bool fade) {
  note_stub_call(std::string("render_game(") + (fade ? "1" : "0") + ")");
}
void readfiles() { note_stub_call("readfiles"); }
void start_showBuildings() { note_stub_call("start_showBuildings"); }
bool mouseaction_throws = false;

void Mouseaction(bool left, int32_t slot) {
  if (mouseaction_throws) throw std::runtime_error("no tool");
  note_stub_call("Mouseaction(" + std::string(left ? "1" : "0") + "," + std::to_string(slot) +
                 ")");
}

void reset_world_stubs_settings() {
  view_right = view_left = 24;
  view_up = view_down = 14;
  ui_scale_x = ui_scale_y = 1.0f;
  mouseaction_throws = false;
}

}  // namespace vdx
