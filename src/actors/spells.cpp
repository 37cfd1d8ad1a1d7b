// Stand-in: the spells and the magic actors (an orb is an actor that does nothing).
#include "actors/spells.h"

#include <memory>
#include <string>

#include "actors/group.h"
#include "shell/probe.h"

namespace vdx {

std::array<float, 7> buff_timers{};

namespace probe {
int32_t magics = 0;
bool cast_spell_answer = false;
}  // namespace probe

void add_magic(float, float, int32_t) {
  ++probe::magics;
  if (engine) engine->Add(std::make_unique<TG2GroupItem>());
}

bool cast_spell(int32_t id) {
  probe::note("cast_spell(" + std::to_string(id) + ")");
  return probe::cast_spell_answer;
}

void reset_spells() {
  buff_timers.fill(0);
  probe::magics = 0;
  probe::cast_spell_answer = false;
}

}  // namespace vdx
