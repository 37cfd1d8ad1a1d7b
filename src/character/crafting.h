#pragma once
// Crafting and de-crafting.
#include <cstdint>

namespace vdx {

// Sets the de-craft screen (20) up and opens it; the talk ends.
void start_DeCraft();

namespace probe {
extern int32_t decraft_screens;
}

}  // namespace vdx
