/*
 * Keeps a small table of light slots and turns it into device lights through a replaceable sink.
 * For a drawn object, get_lightlevel empties the slots, scans the cells around it, keeps the
 * nearest sources by way of add_light and get_farthestlight, and lets Set_Light_Values send each
 * kept slot on. Index 0 stays outside that pick: add_light refuses it and clear_lights(false)
 * spares it, so a light put there survives. The ambient takes its own path, from scene_ambient
 * through the day clock to the sink.
 */
#include "world/lights.h"

#include <cmath>
#include <exception>
#include <string>

#include "actors/player.h"
#include "character/inventory.h"
#include "character/player.h"
#include "character/unique.h"
#include "engine/gfx/render.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/helpers.h"
#include "shell/random.h"
#include "shell/settings.h"
#include "world/containers.h"
#include "world/level.h"
#include "world/mouseaction.h"
#include "world/weather.h"

namespace vdx {

std::array<TLight, 10> lights = {};
int32_t lights_count = 5;
uint32_t scene_ambient = 0xDD323232u;
std::array<TMagicLight, 10> magic_lights = {};

namespace {

class EngineSink : public LightSink {
 public:
  void point(int32_t i, uint32_t colour, g2::Vec3 pos, float range) override {
    if (i < 0 || i >= g2::kMaxLights) return;
    g2::Light& l = g2::lights[i];
    l.type = g2::LightType::Point;
    l.color = colour;
    l.pos = pos;
    l.range = range;
    l.att0 = 0;
    // The linear factor falls as the range grows, so the light fades more slowly: range 10 gives
    // 0.5, range 5 gives 1. Range 0 takes a huge factor instead of dividing by zero.
    l.att1 = range == 0 ? 9999.0f : 5.0f / range;
    l.att2 = 0;
  }
  void spot(int32_t i, uint32_t colour, g2::Vec3 pos, g2::Vec3 dir, float range, float inner,
            float outer) override {
    if (i < 0 || i >= g2::kMaxLights) return;
    g2::Light& l = g2::lights[i];
    l.type = g2::LightType::Spot;
    l.color = colour;
    l.pos = pos;
    l.dir = dir;
    l.range = range;
    l.att0 = 0;
    l.att1 = range == 0 ? 9999.0f : 1.0f / range;
    l.att2 = 0;
    l.falloff = 1;
    l.theta = inner;
    l.phi = outer;
  }
  void enable(int32_t i, bool on) override { g2::enable_light(i, on); }
  void ambient(uint32_t colour) override { g2::set_ambient(colour); }
};

EngineSink engine_sink;
LightSink* sink = &engine_sink;

int32_t rnd(double v) { return static_cast<int32_t>(round_even(v)); }

bool is_source(int32_t s) {
  return s == 118 || s == 135 || (s >= 150 && s <= 169) || (s >= 178 && s <= 182) ||
         (s >= 200 && s <= 209);
}

// Bounds the slots the pick may fill: a count of 5 includes slot 0 and leaves 1 to 4. The device
// lights that get switched off have their own bound, engine_lights().
int32_t budget() { return std::min<int32_t>(lights_count, static_cast<int32_t>(lights.size())); }
int32_t engine_lights() { return std::min<int32_t>(cfg_lights, g2::kMaxLights); }

}  // namespace

LightSink& engine_light_sink() { return engine_sink; }
// The pointer is kept, not owned, so a recorder must outlive its use here.
void set_light_sink(LightSink* s) { sink = s ? s : &engine_sink; }
LightSink& light_sink() { return *sink; }

// Tries the sources in order: a torch in the hand or on the cursor, then a helmet or the nleuchten
// timer, then a dim light of range 3. The position is divided by k, with 0 counting as 1. Without
// a player, light i stays as it was.
void set_player_light(int32_t i, int32_t k) {
  if (!player) return;
  const float div = k == 0 ? 1.0f : static_cast<float>(k);
  const float px = player->x / div, py = player->y / div, pz = player->z - 1;
  // No selected slot (-1) is no item in the hand, not the first slot's.
  const bool selected = selected_slot >= 0 && selected_slot < 10;
  const int32_t held = selected ? itemslots[static_cast<size_t>(selected_slot)].id : 0;
  const int32_t helmet = playerdata.equipment[eq_helmet].id;
  const bool unique_helmet = helmet >= 4000;
  auto torch = [](int32_t id) { return id == 200 || id == 205; };
  if (torch(held) || torch(cursor_item.id)) {
    sink->point(i, 0xAADDAA88u, {player_screen_x, player_screen_y, -1}, 8);
  } else if (unique_helmet || player->nleuchten > 0 || helmet == 2613) {
    // Each call takes off a frame's time, so a second call in the same frame would run the timer
    // down twice as fast. With a torch in use this branch isn't reached and the timer stands
    // still.
    if (player->nleuchten > 0) player->nleuchten -= static_cast<float>(frametime);
    float L = 4;
    if (const TUniqueItem* u = unique_helmet ? unique_of(helmet) : nullptr) L = u->lighting;
    const bool moon = !unique_helmet && helmet == 2613;
    const bool left = player->richt == TRicht::links, right = player->richt == TRicht::rechts;
    // The cone needs a helmet and a player facing left or right; the timer alone gives the point
    // light below. nmousey tilts the cone: 1 is level, 3 gives a vertical part of 1.
    if ((unique_helmet || moon) && (left || right)) {
      const float side = moon ? 0.0f : (left ? -0.5f : 0.5f);
      sink->spot(i, 0xAACCBBAAu, {px + side, py + 2.5f, pz},
                 {left ? -1.0f : 1.0f, (player->nmousey - 1) / 2, 0}, L + 4, L / 2 + 2, L + 4);
    } else {
      sink->point(i, 0xAACCBBAAu, {px, py + 2.5f, pz - 1}, L + 4);
    }
  } else {
    sink->point(i, 0xAA444444u, {px, py + 2.5f, pz - 1}, 3);
  }
  sink->enable(i, true);
}

void clear_lights(bool all) {
  try {
    for (int32_t i = all ? 0 : 1; i < engine_lights(); ++i) sink->enable(i, false);
  } catch (const std::exception&) {
    log_error("Error clearing lights");
  }
}

// Refuses a spot that another assigned slot already holds within 0.05 on each axis, so one source
// can't use up two slots. The flicker offsets of the slot are left as they were.
bool add_light(int32_t j, int32_t s, float x, float y, float z, float d) {
  if (j < 1 || j >= static_cast<int32_t>(lights.size())) return false;
  for (int32_t i = 1; i < budget(); ++i) {
    const TLight& l = lights[static_cast<size_t>(i)];
    if (l.distance < 100 && std::fabs(l.x - x) < 0.05f && std::fabs(l.y - y) < 0.05f &&
        std::fabs(l.z - z) < 0.05f)
      return false;
  }
  TLight& l = lights[static_cast<size_t>(j)];
  l.x = x, l.y = y, l.z = z, l.distance = d, l.source = s;
  return true;
}

// Of equal distances the lowest slot wins, as the test is strict. If no distance is above 0 the
// answer is 0, which add_light refuses.
int32_t get_farthestlight() {
  int32_t best = 0;
  float far = 0;
  for (int32_t i = 1; i < budget(); ++i) {
    const float d = lights[static_cast<size_t>(i)].distance;
    if (d > 0 && d > far) far = d, best = i;
  }
  return best;
}

void Set_Light_Values(int32_t i) {
  try {
    if (i < 0 || i >= static_cast<int32_t>(lights.size())) return;
    const TLight& r = lights[static_cast<size_t>(i)];
    if (r.distance >= 100) {
      sink->enable(i, false);
      return;
    }
    float x = r.x, y = r.y;
    float range = 10;
    uint32_t col = 0xFF998888u;
    const int32_t s = r.source;
    const float fx = r.x + r.fx;
    // Moves the local x and y, so a range or colour computed after it in the same branch follows
    // the flickered position.
    auto flick = [&](float dy) { x = fx, y = r.y + dy + r.fy; };
    if (s == 200 || s == 205) {
      flick(0.1f), range = 6;
    } else if (s == 118) {
      flick(0.7f), range = 7, col = 0xFFAA22CCu;
    } else if (s == 201) {
      flick(0.4f), range = 7;
    } else if (s == 202) {
      flick(0.1f), range = 7;
    } else if (s == 135) {
      y = r.y + 0.5f, range = 9, col = 0xFFAABB88u;
    } else if (s == 204) {
      flick(0.1f), range = static_cast<float>(rnd(x) % 3 + 5), col = 0xFFAA6622u;
    } else if (s == 203) {
      flick(0.1f);
      range = static_cast<float>(rnd(x) % 3 + 5);
      col = g2::argb(255, static_cast<uint32_t>((rnd(x) % 2) * 100 + 50),
                     static_cast<uint32_t>((rnd(y) % 2) * 50 + 50),
                     static_cast<uint32_t>((rnd(x + y) % 2) * 100 + 50));
    } else if (s >= 150 && s <= 159) {
      flick(0.1f), range = 2, col = 0xFF222288u;
    } else if (s >= 160 && s <= 169) {
      flick(0.1f), range = 2, col = 0xFF882222u;
    } else if (s >= 178 && s <= 182) {
      flick(0.1f), range = 2;
      const double t = scene_time;
      // Adding 155 before the second remainder keeps negative input within 0 to 154: -1 gives 154.
      auto m155 = [](int64_t v) { return static_cast<uint32_t>(((v % 155) + 155) % 155); };
      col = g2::argb(255, m155(round_even(t + x)), m155(round_even(t + x + y)),
                     m155(round_even(double(x) * y + t)));
    }
    // Lights crowded around this one dim it.
    float D = 0;
    // Each other assigned light nearer than 4 cells adds 4 minus its distance. One neighbour at
    // distance 1 gives D = 3 and f = 0.94, so a channel of 153 becomes 144; alpha is kept.
    for (int32_t j = 0; j < budget(); ++j) {
      if (j == i) continue;
      const TLight& o = lights[static_cast<size_t>(j)];
      if (o.distance >= 100) continue;
      const float dj = std::hypot(o.x - x, o.y - y);
      if (dj < 4) D += 4 - dj;
    }
    if (D > 0) {
      const float f = 1 - D / 50;
      auto ch = [&](int sh) {
        const float c = static_cast<float>(col >> sh & 255) * f;
        return static_cast<uint32_t>(std::clamp<int64_t>(round_even(c), 0, 255)) << sh;
      };
      col = (col & 0xFF000000u) | ch(16) | ch(8) | ch(0);
    }
    col = scale_brightness(col);
    sink->point(i, col, {x, y, r.z - 1}, range);
    sink->enable(i, true);
  } catch (const std::exception&) {
    log_error("Error in Set_Light_Values");
  }
}

// Rebuilds the pick from nothing, so the device lights fit the object last asked for, and it must
// be drawn before the next call. With cfg_shader off, slots and device stay untouched.
void get_lightlevel(int32_t, float x, float y, float z) {
  if (!cfg_shader) return;
  try {
    for (size_t j = 1; j < lights.size(); ++j) lights[j].distance = 100;
    for (int32_t i = 1; i < engine_lights(); ++i) sink->enable(i, false);
    const int32_t x0 = std::max(rnd(x - 4), 0), x1 = std::min(rnd(x + 4), LEVEL_COLS - 1);
    const int32_t y0 = std::max(rnd(y - 4), 0), y1 = std::min(rnd(y + 4), LEVEL_ROWS - 1);
    for (int32_t cx = x0; cx <= x1; ++cx) {
      for (int32_t cy = y0; cy <= y1; ++cy) {
        try {
          const int32_t idx = cell_index(cx, cy);
          int32_t s = levelmap[idx];
          const int32_t liq = levelliquid[idx];
          // Liquid takes the block's place as the source: 118, 135 and 200 to 209 go dark under
          // it, and any other block counts as the liquid's own value.
          if (liq >= 150) s = (s == 118 || s == 135 || (s >= 200 && s <= 209)) ? 0 : liq;
          if (!is_source(s)) continue;
          const float d = std::hypot(x - static_cast<float>(cx), y - static_cast<float>(cy));
          int32_t free = 0;
          for (int32_t j = 1; j < budget() && !free; ++j)
            if (lights[static_cast<size_t>(j)].distance >= 100) free = j;
          if (free) {
            add_light(free, s, float(cx), float(cy), z, d);
            continue;
          }
          bool farther = false;
          for (int32_t j = 1; j < budget(); ++j)
            if (lights[static_cast<size_t>(j)].distance >= d) farther = true;
          // With slots at 1, 2, 3 and 4, a source at 2.5 replaces the one at 4.
          if (farther) add_light(get_farthestlight(), s, float(cx), float(cy), z, d);
        } catch (const std::exception&) {
          log_error("Error getting light level " + std::to_string(cx) + " " + std::to_string(cy));
        }
      }
    }
    clear_lights(false);
    for (int32_t j = 1; j < budget(); ++j) {
      // The scan reaches about 6.4 cells at most, so a distance under 10 means an assigned slot.
      // Slots still at 100 are open to magic lights within 7 cells.
      if (lights[static_cast<size_t>(j)].distance < 10) {
        Set_Light_Values(j);
        continue;
      }
      for (const TMagicLight& m : magic_lights) {
        if (m.life <= 0 || std::hypot(m.x - x, m.y - y) >= 7) continue;
        sink->point(j, static_cast<uint32_t>(m.colour), {m.x, m.y, m.z}, m.life);
        sink->enable(j, true);
      }
    }
  } catch (const std::exception&) {
    log_error("Error setting lights");
  }
}

void set_screen_ambient(int32_t screen) {
  // Stored without the tint of the hour. restore_ambient works the tint out afresh from this
  // value, so it can't build up over repeated calls.
  scene_ambient = (screen == 15 || !cfg_shader) ? 0xFFEEEEEEu : 0xDD323232u;
  restore_ambient();
}

void restore_ambient() { sink->ambient(daylight_color(scene_ambient, playerdata.clock)); }

// Resets the state held here; the device keeps its last lights and ambient until something sets
// them again.
void reset_lights() {
  lights = {};
  lights_count = 5;
  scene_ambient = 0xDD323232u;
  magic_lights = {};
  sink = &engine_sink;
}

}  // namespace vdx
