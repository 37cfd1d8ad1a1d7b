#pragma once
// The main window's events, routed to the open screen (virtual keys, client pixels).
#include <cstdint>
#include <string>

namespace vdx {

void FormKeyDown(int32_t vk, int32_t mods);
void FormKeyPress(char ch);
void FormMouseDown(int32_t button, int32_t mods, int32_t x, int32_t y);
void FormMouseMove(int32_t mods, int32_t x, int32_t y);
void FormMouseUp(int32_t button, int32_t mods, int32_t x, int32_t y);

// The pointer is over the context-help icon (8..72, 8..72).
extern bool contexthelp_hovered;

// The character a virtual key types into a name (names) or into the file browser's name;
// 0 for a key that types nothing there.
char name_key_char(int32_t vk);
char file_key_char(int32_t vk);
constexpr size_t NAME_MAX_CHARS = 16;

// The building name the save prompt asked to overwrite; a second click on the prompt's button
// with the same name replaces the existing blueprint.
extern std::string overwrite_pending;

void reset_input_routing();

}  // namespace vdx
