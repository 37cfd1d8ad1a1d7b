#include "world/stubs_settings.h"

#include <stdexcept>

#include "shell/stubs_settings.h"

namespace vdx {

void readfiles() { note_stub_call("readfiles"); }
void start_showBuildings() { note_stub_call("start_showBuildings"); }
bool mouseaction_throws = false;

void Mouseaction(bool left, int32_t slot) {
  if (mouseaction_throws) throw std::runtime_error("no tool");
  note_stub_call("Mouseaction(" + std::string(left ? "1" : "0") + "," + std::to_string(slot) +
                 ")");
}

void reset_world_stubs_settings() {
  reset_gameview();
  mouseaction_throws = false;
}

}  // namespace vdx
