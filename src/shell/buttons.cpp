/*
 * Keeps the open screen's buttons in one fixed array and animates them toward their targets. A
 * set-up calls reset_buttons, then add_button for each button, and the order of adding gives the
 * index that the enable, show and caption calls take. buttons_mouse_move records the hovered
 * button and sets target glows; Move_Buttons then brings glow, position and scale a step nearer,
 * so a glow changes only as updates run. Slots from button_count on are leftovers, and the loops
 * stop before them.
 */
#include "shell/buttons.h"

#include <algorithm>
#include <cmath>

#include "shell/capture.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/kit2d.h"
#include "shell/loading.h"
#include "shell/random.h"
#include "shell/sound.h"
#include "shell/startup.h"
#include "world/gameview.h"

namespace vdx {

std::array<RButton, BUTTON_MAX> buttons;
int32_t button_count = 0;
uint32_t button_color = 0x88888888u;
int32_t hovered_button = -1;
int32_t last_hovered_button = -1;
std::array<std::string, SCREENTEXT_COUNT> screentexts;

// The empty text is static so that the returned reference outlives the call.
const std::string& screentext(int32_t i) {
  static const std::string none;
  return i >= 0 && i < SCREENTEXT_COUNT ? screentexts[static_cast<size_t>(i)] : none;
}

namespace {

constexpr int32_t HOVER_SOUND = 16;

// Tests against the table's size, not button_count, so an index past the last added button passes
// too.
bool valid(int32_t i) { return i >= 0 && i < BUTTON_MAX; }

void set_lines(RButton& b, std::string_view caption, bool split) {
  if (split) {
    split_caption(caption, b.sCaption, b.sCaption2);
  } else {
    b.sCaption = caption;
    b.sCaption2.clear();
  }
}

// v moves toward `to` by step, and takes it when closer than that.
float approach(float v, float to, float step) {
  if (std::fabs(to - v) < step) return to;
  return v < to ? v + step : v - step;
}

}  // namespace

// Slots keep their old contents, and last_hovered_button stays as well, so a rebuilt screen with
// the pointer on the same index plays no second hover sound.
void reset_buttons() {
  button_count = 0;
  button_color = 0x88888888u;
  hovered_button = -1;
}

void reset_buttons_state() {
  reset_buttons();
  buttons.fill(RButton{});
  last_hovered_button = -1;
  for (auto& s : screentexts) s.clear();
}

void add_button(std::string_view caption, int32_t nIcon, bool bolSplit, float x, float y,
                float z, float xto, float yto, float zto, float scale, float scaleto,
                bool bolenabled) {
  (void)scaleto;
  if (button_count < 0 || button_count >= BUTTON_MAX) {
    write_errorlog("Error add button std::out_of_range: the table holds " +
                   std::to_string(BUTTON_MAX) + " buttons");
    return;
  }
  try {
    RButton& b = buttons[static_cast<size_t>(button_count)];
    b.x = x;
    b.y = y;
    b.z = z;
    b.xto = xto;
    b.yto = yto;
    b.zto = zto;
    b.scale = scale;
    b.scaleto = scale;
    b.bolenabled = bolenabled;
    b.bolVisible = 1;
    b.stext = caption;
    b.bolSplit = bolSplit;
    set_lines(b, caption, bolSplit);
    b.nIcon = nIcon;
    b.cola = 0;
    b.colbutton = button_color;
    b.colbuttonto = button_color;
    // Counted last: if copying a caption throws, the half-filled slot stays outside the table and
    // the next add overwrites it.
    ++button_count;
  } catch (const std::exception& e) {
    write_errorlog("Error add button " + exception_text(e));
  }
}

void enable_button(int32_t index, bool enabled) {
  if (valid(index)) buttons[static_cast<size_t>(index)].bolenabled = enabled;
}

void show_button(int32_t index, bool visible) {
  if (valid(index)) buttons[static_cast<size_t>(index)].bolVisible = visible;
}

// Leaves stext as it was added, so the search for the hint's close button does not depend on a
// later caption.
void set_button_caption(int32_t index, std::string_view caption, bool split) {
  if (!valid(index)) return;
  try {
    RButton& b = buttons[static_cast<size_t>(index)];
    b.bolSplit = split;
    set_lines(b, caption, split);
  } catch (const std::exception& e) {
    write_errorlog("Error enable button " + exception_text(e));
  }
}

void remove_hint_button() {
  // With one button or none the table is emptied without looking at the caption. Otherwise the
  // first match goes and the later buttons move down, so each of their indices drops by one.
  if (button_count <= 1) {
    reset_buttons();
    return;
  }
  for (int32_t i = 0; i < button_count && i < BUTTON_MAX; ++i) {
    // The whole caption: the hint's button is split, so its first line alone never matches.
    if (buttons[static_cast<size_t>(i)].stext != close_hint_caption) continue;
    for (int32_t j = i; j + 1 < button_count && j + 1 < BUTTON_MAX; ++j)
      buttons[static_cast<size_t>(j)] = buttons[static_cast<size_t>(j + 1)];
    --button_count;
    return;
  }
}

// The cut character stays on line1, so both lines joined give the caption again. "Close hint" has
// length 10: the search starts at 5, finds the blank at 6 and gives "Close " and "hint". A final
// "." is no cut, and a blank needs at least three characters after it. "Go to battlefield" has no
// blank from position 8 on, so the second loop cuts at 3.
void split_caption(std::string_view caption, std::string& line1, std::string& line2) {
  const size_t len = caption.size();
  // Positions count from 1, as the rule is written.
  auto at = [&](size_t i) { return caption[i - 1]; };
  size_t cut = 0;
  for (size_t i = std::max<size_t>(len / 2, 1); i + 1 <= len && cut == 0; ++i) {
    if (at(i) == '.' || (at(i) == ' ' && i + 2 < len)) cut = i;
  }
  for (size_t i = 2; i <= len / 2 && cut == 0; ++i) {
    if (at(i) == ' ') cut = i;
  }
  if (cut == 0) {
    line1 = caption;
    line2.clear();
    return;
  }
  line1 = caption.substr(0, cut);
  line2 = caption.substr(cut);
}

void set_fadebutton(float dt) {
  // The floor makes a fade step at least 6. From 0 to the usual alpha 0x88 (136) that takes at
  // most 23 calls: 22 steps reach 132, and the next one takes the target.
  dt = std::max(dt, 0.025f);
  for (int32_t i = 0; i < button_count && i < BUTTON_MAX; ++i) {
    RButton& b = buttons[static_cast<size_t>(i)];
    const float target = static_cast<float>(std::min<uint32_t>(b.colbuttonto >> 24, 160));
    b.cola = approach(b.cola, target, dt * 240.0f);
    const uint32_t alpha = static_cast<uint32_t>(std::clamp(round_even32(b.cola), 0, 255));
    b.colbutton = (b.colbutton & 0x00FFFFFFu) | (alpha << 24);
  }
}

void Move_Buttons(float dt) {
  set_fadebutton(dt);
  for (int32_t i = 0; i < button_count && i < BUTTON_MAX; ++i) {
    RButton& b = buttons[static_cast<size_t>(i)];
    b.x = approach(b.x, b.xto, dt * 1000.0f);
    b.y = approach(b.y, b.yto, dt * 1000.0f);
    const float step = dt / 2.0f;
    // Unlike the position, the scale does not snap: it rests once it is within one step of its
    // target.
    if (std::fabs(b.scaleto - b.scale) > step) b.scale += b.scale < b.scaleto ? step : -step;
  }
}

bool button_zone_hit(int32_t i, float mx, float my) {
  if (!valid(i)) return false;
  const RButton& b = buttons[static_cast<size_t>(i)];
  const float sx = ui_scale_x, sy = ui_scale_y, s = b.scale;
  // The margins grow with the button's scale, but the 64 units of height do not. At scale 1 and
  // layout scales of 1, a button at (100, 100) is hit from x 84 to 324 and y 92 to 168.
  return sx * b.x - 16 * sx * s <= mx && mx <= sx * b.x + 224 * sx * s &&
         sy * b.y - 4 * sy - 4 * sy * s <= my && my <= sy * b.y + 64 * sy + 4 * sy * s;
}

void buttons_mouse_move(float mx, float my) {
  try {
    hovered_button = -1;
    for (int32_t i = 0; i < button_count && i < BUTTON_MAX; ++i) {
      RButton& b = buttons[static_cast<size_t>(i)];
      if (hovered_button == -1 && b.bolenabled && b.bolVisible && button_zone_hit(i, mx, my)) {
        hovered_button = i;
        // Leaving a button does not clear last_hovered_button, so coming back to the same one is
        // silent until another has been hovered.
        if (i != last_hovered_button) play_sfx(HOVER_SOUND, 0, 0, 0);
        last_hovered_button = i;
        b.colbuttonto = button_color;
      } else {
        b.colbuttonto = button_color & 0x00FFFFFFu;
      }
    }
  } catch (const std::exception& e) {
    write_errorlog("Error mousemove buttons " + exception_text(e));
  }
}

bool hint_button_shown() {
  for (int32_t i = 0; i < button_count && i < BUTTON_MAX; ++i)
    if (buttons[static_cast<size_t>(i)].stext == close_hint_caption) return true;
  return false;
}

CaptionLayout caption_layout(size_t n, bool two_lines) {
  struct Row {
    size_t min_len;
    float k, cx, w, one, two1, two2;
  };
  static constexpr Row rows[] = {
      {21, 0.51f, 132, 0.54f, 50, 34, 59}, {17, 0.55f, 140, 0.65f, 48, 32, 58},
      {13, 0.75f, 134, 0.8f, 47, 32, 58},  {9, 0.9f, 140, 1.0f, 44, 30, 56},
      {0, 0.9f, 132, 0.9f, 43, 30, 56},
  };
  // Rows run from the longest minimum down and the first that fits wins: 18 characters skip 21 and
  // take 17, with k 0.55 and rows 32 and 58 for two lines, or 48 for one.
  for (const Row& r : rows) {
    if (n < r.min_len) continue;
    if (two_lines) return {r.k, r.cx, r.w, r.two1, r.two2};
    return {r.k, r.cx, r.w, r.one, r.one};
  }
  return {0.9f, 132, 0.9f, 43, 43};
}

uint32_t button_text_color(bool hovered, bool enabled) {
  if (hovered) return 0xFFFFBB88u;
  return enabled ? 0xFF888888u : 0xFF222222u;
}

}  // namespace vdx
