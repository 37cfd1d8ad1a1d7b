#pragma once
// The map screen.
namespace vdx {

// Sets the map screen (15) up.
void start_map();
void do_map();  // 15

}  // namespace vdx
