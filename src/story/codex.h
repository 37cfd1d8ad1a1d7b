#pragma once
// The encyclopedia.
#include <cstdint>

namespace vdx {

// The open page of a listing screen (the encyclopedia, the browsers).
extern int32_t list_page;
void start_Floracodex();  // 23
void do_Floracodex();     // 23

void reset_codex();

}  // namespace vdx
