#pragma once
// Stand-ins until the game view lands: the layout scales of the 1024 x 768 virtual screen.
namespace vdx {

extern float ui_scale_x;  // client width / 1024
extern float ui_scale_y;  // client height / 768

}  // namespace vdx
