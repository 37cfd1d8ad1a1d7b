/*
 * Counts add_magic calls and, if a group exists, adds a plain TG2GroupItem for each.
 */
#include "actors/stubs_spells.h"

#include <memory>

#include "actors/group.h"

namespace vdx {

int32_t stub_magics = 0;

void add_magic(float, float, int32_t) {
  ++stub_magics;
  if (engine) engine->Add(std::make_unique<TG2GroupItem>());
}

void reset_actor_stubs_spells() { stub_magics = 0; }

}  // namespace vdx
