#pragma once
// The in-game HUD: bars, score, money, experience, clock, action bar, effect icons.
#include <cstdint>
#include <string>
#include <vector>

namespace vdx {

// The timed status line that replaces the score while status_timer runs.
extern float status_timer;
// Seconds the endurance bar blinks, and the eating cool-down.
extern float hurt_endurance, hurt_food;

void draw_actiongui();

// One 2D draw of the HUD, in layout units: a picture of gui_textures (texture -1: none), a
// text, or an item icon.
struct HudDraw {
  enum Kind { Picture, Text, Icon } kind = Picture;
  float x = 0, y = 0, w = 0, h = 0;  // Icon: w is the scale
  uint32_t color = 0xFFFFFFFFu;
  int32_t texture = -1;
  float rotation = 0;
  std::string text;
  float scale = 0;  // Text
  int32_t item = 0;  // Icon
  bool blinking = false;
};
// The draws of this frame in their order; counts the status line's timer down as the frame
// does.
std::vector<HudDraw> actiongui_draws();

void reset_hud();

}  // namespace vdx
