#pragma once
// The inventory, container and trade screen (17).
#include <cstdint>

namespace vdx {

// Sets the trade mode up for the NPC talked to and opens screen 17.
void start_Trade();

namespace probe {
extern int32_t trade_screens;
}

}  // namespace vdx
