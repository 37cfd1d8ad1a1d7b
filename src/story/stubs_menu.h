#pragma once
// Stand-ins for the story screens the main menu opens until they land.
#include <cstdint>
#include <string>

namespace vdx {

// The encyclopedia's open page.
extern int32_t list_page;
// Set-up of the encyclopedia (screen 23).
void start_Floracodex();

void reset_story_stubs_menu();

}  // namespace vdx
