/*
 * Decides on each call whether a monster appears near the player, which kind it is and on which
 * side. Two ways lead to one: a chance test tied to the fixed update rate, and a timer that forces
 * an attempt after a long quiet spell. Either way the kind is chosen first and then placed, which
 * can still fail if the spot is refused.
 */
#include "screens/spawning.h"

#include <algorithm>
#include <cmath>

#include "actors/monsters.h"
#include "actors/player.h"
#include "character/player.h"
#include "screens/frame.h"
#include "shell/overlays.h"
#include "actors/combat.h"
#include "shell/frameloop.h"
#include "shell/random.h"
#include "world/containers.h"
#include "world/gameview.h"
#include "world/landscape.h"
#include "world/level.h"
#include "world/mouseaction.h"

namespace vdx {

namespace probe {
int32_t spawn_chance_tests = 0;
}

namespace {

// airoll changes once per fixed update; its chance test must not run more often than that, or
// a fast frame rate would bring monsters faster.
constexpr double kChanceInterval = 0.02;
double chance_clock = kChanceInterval;

bool may_spawn() {
  return !tutorial && spawn_timer <= 0 && !arcademode && !portal_beam && action_timer <= 0 &&
         !paused && !npc_talk && !overview && !arenafight;
}

int32_t surface_at(float x) {
  const int32_t c = round_even32(x);
  return c >= 0 && c < LEVEL_COLS ? levelheight[c] : 0;
}

// The lines run in order and a later match overwrites an earlier one, so their order is their
// priority. The last rule wins over all: with the surface at 100 and the player at y 90, the kind
// is 7 even while flying.
uint8_t choose_kind(const MeshPlayer& p, int32_t L, float h, int32_t d) {
  int32_t k;
  if (Random(L + 2) == 0) k = 6;
  else if (Random(2) == 0 && (landscape == 0 || landscape == 4 || landscape == 7)) k = 9;
  else if (Random(3) == 0 && h > 6 && h < 18 && L > 3) k = 56;
  else k = Random(3);
  if (k == 2) k = 53;
  if (Random(6) == 0 || (h < 6 && Random(2) == 0)) k = 51;
  if (Random(6) == 0 || (h < 6 && Random(2) == 0)) k = 52;
  if (Random(5) == 0) k = 8;
  if (landscape == 2) k = 54;
  if (Random(28) == 0 && d > 2) k = 10;
  const float surface = float(surface_at(p.x));
  if (landscape == 1 && Random(2) == 0) k = 2;
  else if (landscape == 6 && Random(2) == 0) k = 50;
  else if (landscape == 3 && Random(2) == 0) k = 5;
  else if ((landscape == 4 || landscape == 7) && Random(2) == 0) k = 5;
  else if (landscape != 5 && p.y < surface - 5 && Random(3) == 0) k = 5;
  if (p.status == TStatus::fliegen || p.y > surface + 8 || (h < 6 && Random(2) == 0)) k = 1;
  if (p.y < surface - 8) k = 7;
  return static_cast<uint8_t>(k);
}

void add_at(float x, float y, uint8_t k, float second_x) {
  add_monster(x, y, k, true, false);
  if (k == 52) add_monster(second_x, y, k, true, false);
}

// Tries 20 ahead in the direction the player faces. If that spot is refused, no other side is
// tried in this call.
void place(const MeshPlayer& p, uint8_t k, int32_t L) {
  const int32_t cap = std::min(L + 2, 10);
  const float x = p.x, y = p.y;
  if (p.richt == TRicht::links && x > 20 && monster_count < cap) {
    if (check_addmonster(x - 20, y)) add_at(x - 20, y, k, x - 21);
  } else if (p.richt == TRicht::rechts && x < 14980 && monster_count < cap) {
    if (check_addmonster(x + 20, y)) add_at(x + 20, y, k, x + 21);
  } else if (Random(2) == 0 && check_addmonster(x - 18, y)) {
    add_at(x - 18, y, k, x - 18);
  } else if (Random(2) == 0 && check_addmonster(x + 18, y)) {
    add_at(x + 18, y, k, x + 18);
  }
}

}  // namespace

void spawn_monsters_around() {
  spawn_timer -= static_cast<float>(frametime);
  chance_clock += frametime;
  if (!player || !may_spawn()) return;
  const MeshPlayer& p = *player;
  const int32_t d = playerdata.day, L = playerdata.level;
  const float h = playerdata.clock;
  landscape = get_landscape(round_even32(p.x));
  wander_timer += static_cast<float>(frametime);
  bool chance = false;
  // A little slack so that 50 frames a second test on every frame.
  if (chance_clock >= kChanceInterval - 1e-6) {
    // Set to zero rather than reduced, so a long frame brings one test, not several.
    chance_clock = 0;
    ++probe::spawn_chance_tests;
    // On day 5 at noon with density 1, outside landscape 3, v is airoll + 6 - 6, so airoll must be
    // below 4, and then one time in four succeeds.
    int32_t v = d < 2 ? airoll + 23 - Random(5 * d) : airoll + 6;
    if (h < 6 || h > 22) v -= 10;
    v -= 6 * monster_density;
    if (landscape == 3) v -= 6;
    if (d < 3) v = v + 2 - Random(d);
    chance = v < 4 && Random(4) == 0;
  }
  // The wait shrinks with the level: 45 at level 10, and 20 from level 35 on.
  if (!chance && wander_timer <= 55.0f - float(std::min(L, 35))) return;
  wander_timer = 0;
  // A negative start lengthens the next quiet spell; the chance test is not affected.
  if (Random(3) == 0 && h > 6) wander_timer = float(-5 - Random(10));
  else if (Random(5) == 0 && h < 6) wander_timer = float(-5 - Random(5));
  const uint8_t k = choose_kind(p, L, h, d);
  place(p, k, L);
}

void reset_spawning() {
  // A full clock lets the first allowed call test at once.
  chance_clock = kChanceInterval;
  probe::spawn_chance_tests = 0;
}

}  // namespace vdx
