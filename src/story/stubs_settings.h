#pragma once
// Stand-in for the talk overlay until the story modules land.
namespace vdx {

void start_talk(bool speak);

}  // namespace vdx
