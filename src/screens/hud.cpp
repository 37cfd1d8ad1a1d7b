/*
 * Builds the HUD as a list of pictures, texts and item icons, then draws that list in order, so
 * later entries cover earlier ones. actiongui_draws gathers the bars, score, clock, slots and
 * effects in layout units, and draw_plan turns them into window pixels. Building has a side
 * effect: score_lines counts status_timer down, so the list should be built once a frame. The
 * values come from the shared player and playerdata, and a null player is allowed.
 */
#include "screens/hud.h"

#include <algorithm>
#include <numbers>

#include "actors/group.h"
#include "actors/items.h"
#include "actors/pathfinder.h"
#include "actors/player.h"
#include "actors/player_needs.h"
#include "actors/spells.h"
#include "actors/sprite.h"
#include "character/inventory.h"
#include "character/player.h"
#include "engine/gfx/render.h"
#include "screens/death.h"
#include "screens/frame.h"
#include "screens/hints.h"
#include "screens/selection.h"
#include "screens/tips.h"
#include "shell/overlays.h"
#include "shell/messages.h"
#include "actors/combat.h"
#include "shell/asset_tables.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/helpers.h"
#include "shell/kit2d.h"
#include "shell/loading.h"
#include "shell/portraits.h"
#include "shell/random.h"
#include "story/tutorial.h"
#include "world/browsers.h"
#include "world/buildings.h"
#include "world/containers.h"
#include "world/gameview.h"
#include "world/level.h"
#include "world/lights.h"
#include "world/meshes.h"
#include "world/mouseaction.h"
#include "world/weather.h"
#include "world/worldfiles.h"

namespace vdx {

float status_timer = 0;
// Above zero, these make the endurance and food rows blink. They are only read and reset here, not
// counted down.
float hurt_endurance = 0, hurt_food = 0;

void reset_hud() { status_timer = hurt_endurance = hurt_food = 0; }

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Collects draw entries without touching the renderer. An icon keeps its scale in w, the field
// that holds the width of a picture, and draw_plan reads it back that way.
struct Plan {
  std::vector<HudDraw> d;
  void pic(int32_t tex, float x, float y, float w, float h, uint32_t c, float rot = 0) {
    HudDraw e;
    e.kind = HudDraw::Picture, e.texture = tex, e.x = x, e.y = y, e.w = w, e.h = h, e.color = c;
    e.rotation = rot;
    d.push_back(e);
  }
  void text(std::string s, float x, float y, float scale) {
    HudDraw e;
    e.kind = HudDraw::Text, e.text = std::move(s), e.x = x, e.y = y, e.scale = scale;
    d.push_back(e);
  }
  void icon(int32_t item, float x, float y, float scale, bool blink) {
    HudDraw e;
    e.kind = HudDraw::Icon, e.item = item, e.x = x, e.y = y, e.w = scale, e.blinking = blink;
    d.push_back(e);
  }
};

// Each bar has 8 units per point. With a maximum of 10 and a current value of 6.5, the background
// is 80 wide, the bar over it 52, and the number stands at x 200. Without a player the current
// values are 0.
void status_rows(Plan& P, bool phase) {
  const MeshPlayer* pl = player;
  struct Row {
    int32_t empty, full, bar, max;
    float cur;
    bool blink;
  };
  const TPlayerData& r = playerdata;
  // Food of 1 or less keeps the row blinking for as long as it lasts, not just for the time of
  // hurt_food.
  const bool hungry = hurt_food > 0 || (pl && pl->nFood <= 1);
  const Row rows[4] = {
      {35, 36, 99, r.energy, pl ? pl->nenergy : 0, hurt_energy > 0},
      {37, 38, 100, r.endurance, pl ? pl->nEndurance : 0, hurt_endurance > 0},
      {39, 40, 101, r.mana, pl ? pl->nMana : 0, spell_cooldown > 0},
      {98, 44, 46, r.max_food, pl ? pl->nFood : 0, hungry},
  };
  for (int32_t i = 0; i < 4; ++i) {
    const Row& w = rows[i];
    const float y = 16.0f + 20.0f * float(i);
    const bool off = phase && w.blink;
    P.pic(w.empty, 100, y, 16, 16, 0xBBFFFFFFu);
    if (!off) P.pic(w.full, 100, y, 16, 16, 0xBBFFFFFFu);
    const float maxw = 8.0f * float(w.max);
    // The first three backgrounds turn reddish in the off phase of a blink. The fourth has that
    // colour already, so it is left out instead.
    if (i < 3)
      P.pic(0, 120, y, maxw, 16, off ? 0xBBFF8888u : 0xBBFFFFFFu);
    else if (!off)
      P.pic(0, 120, y, maxw, 16, 0xBBFF8888u);
    P.pic(w.bar, 120, y, 8.0f * w.cur, 16, 0xBBFFFFFFu);
    P.text(std::to_string(w.max), 120 + maxw, y - 3, 0.25f);
  }
}

void score_lines(Plan& P) {
  const TPlayerData& r = playerdata;
  if (status_timer > 0) {
    P.text(status_message, 220, 44, 0.2f);
    status_timer -= static_cast<float>(frametime);
  } else if (!hud_explained()) {
    // Under the HUD's explanation its labels take this place.
    P.text(label_score + " " + std::to_string(int64_t{r.score} - 666), 300, 44, 0.2f);
  }
  if (r.money > 0) P.text("$  " + std::to_string(r.money), 300, 12, 0.2f);
  if (r.experience > 0) {
    // A record without a threshold reads as no progress rather than a division by zero.
    const int64_t pct = r.next_level > 0 ? int64_t{r.experience} * 100 / r.next_level : 0;
    P.text("XP:" + std::to_string(r.experience) + " " + std::to_string(pct) + "%", 300, 28,
           0.2f);
  }
}

void clock_and_bar(Plan& P) {
  const float clock = playerdata.clock;
  // draw_plan multiplies heights by ui_scale_y, which cancels the division. With scales 1.5 and
  // 1.2 the side is 80 here and 96 pixels on screen, the same as the width, so the turning
  // pictures stay square.
  const float side = 64 * ui_scale_x / ui_scale_y;  // both sides scaled by the width's scale
  // This disc turns once in 24 hours and the hand below once in 12. At clock 15 the hand's angle
  // is a full turn, the same position as at 3.
  P.pic(25, 8, 8, 64, side, 0xFFFFFFFFu, (clock + 6) * kPi / 12);
  P.pic(26, 8, 8, 64, side, 0xFFFFFFFFu);
  P.pic(31, 8, 8, 64, side, 0xFFFFFFFFu, (clock - 3) * kPi / 6);
  // The slot whose icon blinks in the listed tutorial steps; -1 matches no slot.
  int32_t h = -1;
  if (tutorial)
    for (int32_t s : {7, 8, 9, 11, 12, 13, 14})
      if (tutorial_step == s) h = tutorial_slot;
  for (int32_t i = 0; i < 10; ++i) {
    const float x = 470.0f + 54.0f * float(i);
    P.pic(i == selected_slot ? 23 : 24, x, 16, 48, 48, 0xAAFFFFFFu);
    const TItemSlot& s = itemslots[size_t(i)];
    if (s.count > 0) {
      P.icon(s.id, x - 6, 18, 0.6f, i == h);
      if (s.count > 1) P.text(pad_zeros(std::to_string(s.count), 3), x + 22, 50, 0.16f);
      if (i == selected_slot) P.pic(96, x, 2, 64, 16, 0xAAFFFFFFu);
    }
    P.text("F" + std::to_string(i + 1), x + 4, 18, 0.16f);
  }
}

// Shows the active effects from left to right without gaps. While a controls hint is up, all eight
// appear at level 240, which is below the flashing limit of 249.
void effect_icons(Plan& P) {
  const MeshPlayer* pl = player;
  const float fire = pl ? pl->nfire : 0, poison = pl ? pl->nPoison : 0;
  const float oxygen = pl ? pl->noxygen : 4;
  const bool hint = screenhints[5] || screenhints[13];
  struct Effect {
    bool on;
    int32_t level, symbol;
    bool hazard;
  };
  // Limits the value while it is still 64 bits wide, so a long timer cannot overflow the narrower
  // level. A buff is at full strength from 3 upwards and fades below that: 1.5 gives 128.
  const auto clamp255 = [](int64_t v, int64_t top) { return int32_t(std::min(v, top)); };
  const Effect fx[8] = {
      {fire > 0, clamp255(round_even(200.0 * fire), 255), 48, true},
      {poison > 0, clamp255(round_even(500.0 * poison), 254), 90, true},
      {oxygen < 4, clamp255(round_even(4.0 - oxygen) * 85, 255), 97, true},
      {buff_timers[0] > 0, clamp255(round_even(85.0 * buff_timers[0]), 255), 67, false},
      {buff_timers[1] > 0, clamp255(round_even(85.0 * buff_timers[1]), 255), 71, false},
      {buff_timers[2] > 0, clamp255(round_even(85.0 * buff_timers[2]), 255), 61, false},
      {buff_timers[3] > 0, clamp255(round_even(85.0 * buff_timers[3]), 255), 65, false},
      {buff_timers[4] > 0, clamp255(round_even(85.0 * buff_timers[4]), 255), 60, false},
  };
  const bool flash_off = round_even(10.0 * scene_time) % 3 == 2;
  float x = 100;
  for (const Effect& e : fx) {
    if (!hint && !e.on) continue;
    const uint32_t l = uint32_t(std::max(hint ? 240 : e.level, 0));
    const uint32_t h = l / 2;
    P.pic(32, x, 96, 32, 32, argb(h, h, h, h));
    if (!(e.hazard && l > 249 && flash_off))
      P.pic(e.symbol, x, 96, 32, 32, e.hazard ? argb(l, l, h, h) : argb(l, h, l, h));
    x += 30;
  }
}

// Pictures and icons are scaled here, but set_text gets layout units. A picture with no width,
// such as an empty bar, or with no loaded texture is skipped.
void draw_plan(const std::vector<HudDraw>& plan) {
  const float sx = ui_scale_x, sy = ui_scale_y;
  for (const HudDraw& e : plan) {
    switch (e.kind) {
      case HudDraw::Picture: {
        G2Texture* t = e.texture >= 0 ? gui_textures[size_t(e.texture)] : nullptr;
        if (!t || e.w <= 0) break;
        g2::render2d::Opts o;
        o.rotation = e.rotation;
        g2::render2d::draw_rect(e.x * sx, e.y * sy, e.w * sx, e.h * sy, e.color, t, o);
        break;
      }
      case HudDraw::Text: set_text(e.text, false, e.x, e.y, e.scale); break;
      case HudDraw::Icon:
        render_2dMesh(int32_t(e.x * sx), int32_t(e.y * sy), e.w, get_mesh(e.item, 0, 0), true,
                      e.blinking, e.item);
        break;
    }
  }
}

}  // namespace

std::vector<HudDraw> actiongui_draws() {
  Plan P;
  const bool phase = round_even(10.0 * scene_time) % 2 != 0;
  status_rows(P, phase);
  score_lines(P);
  if (!overview) clock_and_bar(P);
  effect_icons(P);
  if (!overview) {
    P.pic(24, 400, 16, 48, 48, 0xAAFFFFFFu);
    P.pic(43, 400, 16, 48, 48, 0xAAFFFFFFu);
  }
  // A member of a local object is not moved on return by itself, so without std::move the list
  // would be copied.
  return std::move(P.d);
}

// An exception while building leaves the HUD out for this frame; one while drawing leaves it
// partly drawn. Either way it is logged and the game goes on.
void draw_actiongui() {
  try {
    draw_plan(actiongui_draws());
  } catch (const std::exception&) {
    log_error("Error in ActionGUI");
  }
}

}  // namespace vdx
