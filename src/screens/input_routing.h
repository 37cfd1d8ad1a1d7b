#pragma once
// The main window's events, routed to the open screen (virtual keys, client pixels).
#include <cstdint>
namespace vdx {
void FormKeyDown(int32_t vk, int32_t mods);
void FormKeyPress(char ch);
void FormMouseDown(int32_t button, int32_t mods, int32_t x, int32_t y);
void FormMouseMove(int32_t mods, int32_t x, int32_t y);
void FormMouseUp(int32_t button, int32_t mods, int32_t x, int32_t y);
}  // namespace vdx
