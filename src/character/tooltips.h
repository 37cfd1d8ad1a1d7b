#pragma once
// The item tooltip of the item screens: name, values, bonuses and requirements of the hovered
// item into tooltip_lines, and the comparison with what is worn in the same slot into
// mouse_texts. The pointer routine (shell/kit2d) draws both.
#include <cstdint>
#include <string>

namespace vdx {

// The two description lines of the item last described, and its id (the inventory's
// information box draws them).
extern std::string tooltip_title, tooltip_text;
extern int32_t tooltip_item;

// The neutral colour of a comparison line.
constexpr uint32_t color_compare_neutral = 0xFF789696u;

void get_iteminfo(int32_t id);
void get_comparetext(int32_t id);
void compare_armor(int32_t id, int32_t equipped);

void reset_tooltips();

}  // namespace vdx
