#pragma once
// The map screen.
namespace vdx {

void do_map();  // 15

}  // namespace vdx
