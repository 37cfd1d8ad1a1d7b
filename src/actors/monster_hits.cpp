// What a hit does to a creature: the shield, the pain, and on death the loot, the score and the
// fall of the body.
#include <cmath>
#include <exception>
#include <numbers>

#include "actors/combat.h"
#include "actors/items.h"
#include "actors/monsters.h"
#include "actors/player.h"
#include "character/inventory.h"
#include "character/itemdata.h"
#include "character/player.h"
#include "shell/messages.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/random.h"
#include "shell/sound.h"
#include "story/history.h"
#include "story/scores/local.h"
#include "story/tutorial.h"
#include "world/billboards.h"
#include "world/level.h"
#include "world/particles.h"
#include "shell/helpers.h"

namespace vdx {

namespace probe {
// Both probes are written before Hit's early return, so they also record hits that have no effect.
int32_t monster_hits = 0;
float last_monster_hit = 0;
}  // namespace probe

namespace {

constexpr float pi = std::numbers::pi_v<float>;


// The pain sound of a kind still alive; -1 none. Draws for the kinds that vary.
int32_t pain_sound(int32_t k) {
  if (k == 0 || k == 8) return 31;
  if (k == 1) return 18;
  if (k == 4) return 25;
  if (k == 5) return 19;
  if (k == 6) return 92;
  if (k == 7) return 147;
  if (k == 10) return 133;
  if (in_range(k, 11, 13)) return 117;
  if (k == 34) return 74 + Random(5);
  if (k == 41) return 89 + Random(2);
  if (k == 51 || k == 52) return 125;
  if (k == 53 || k == 55) return 129;
  if (k == 56) return 121;
  return -1;
}

// Unlike pain_sound this draws nothing from Random; -1 keeps die silent.
int32_t death_sound(int32_t k) {
  switch (k) {
    case 0: case 8: return 9;
    case 4: return 25;
    case 6: return 92;
    case 7: return 146;
    case 9: return 142;
    case 10: return 131;
    case 11: case 12: case 13: return 115;
    case 34: return 73;
    case 41: return 90;
    case 51: case 52: return 123;
    case 53: case 55: return 127;
    case 56: return 119;
    default: return -1;
  }
}

void loot(MeshMonster& m) {
  const bool boss = in_range(m.ntyp, 100, 109);
  // Without a player (the menu's world) the loot goes right.
  const TRicht d = player && player->x > m.x ? TRicht::links : TRicht::rechts;
  if (boss) {
    count_day(day_bosses);
    arenafight = false;
    // Bosses 100 to 109 leave 1150 to 1159, one item for each kind, thrown up beside the ordinary
    // loot.
    add_item(m.x, m.y + 2, m.ntyp == 100 ? 1150 : 1050 + m.ntyp, 1, TRicht::oben);
  }
  const float lx = m.x, ly = m.y + 1;
  if (tutorial) {
    ++tutorial_step;
    // The tutorial gives a fixed amount and skips the random table; the drops by kind further down
    // still apply.
    add_item(lx, ly, 1001, 50, d);
  } else {
    if (boss) {
      add_item(lx, ly, 4000 + Random(51), 1, d);
    } else if (m.ntyp == 34) {
      add_item(lx, ly, 4000 + Random(31), 1, d);
    } else if (m.ntyp == 41) {
      // Each else draws again. With even draws that makes 2050 one time in three, an item from
      // 3001 on four times in nine and 1200 two times in nine.
      if (Random(3) == 0) add_item(lx, ly, 2050, 1, d);
      else if (Random(3) != 0) add_item(lx, ly, 3001 + Random(4), 1, d);
      else add_item(lx, ly, 1200, 1, d);
    } else if (m.ntyp == 51 || m.ntyp == 52) {
      add_item(lx, ly, 1032, 1, d);
    } else if (Random(3) == 0 && item_total(1014) == 0) {
      add_item(lx, ly, 1014, 1, d);
    } else if (Random(3) == 0 && player && player->nenergy < float(playerdata.energy)) {
      add_item(lx, ly, 1000, 1, d);
    } else if (m.bolPrey) {
      add_item(lx, ly, 1100, 1, d);
    }
    // Drawn independently of the chain above, so a creature can leave 1014 in addition to another
    // item.
    if (Random(10) == 0) add_item(lx, ly, 1014, 1, d);
    if (Random(3) == 0 || m.nSkill > 30) add_item(lx, ly, 1002, m.nSkill / 2, d);
    add_item(lx, ly, 1001, m.nSkill, d);
  }
  if (m.ntyp == 0 || m.ntyp == 8) {
    if (Random(4) == 0) add_item(lx, ly, 1003, 1, d);
  } else if (in_range(m.ntyp, 10, 13)) {
    add_item(lx, ly, m.ntyp + 1012, 1, d);
  } else if (m.ntyp == 5) {
    if (Random(3) == 0) add_item(lx, ly, 191, 1, d);
  }
}

void die(MeshMonster& m) {
  using enum TStatus;
  // Set before anything else, so that a further Hit on the body returns early and loot and score
  // are given once.
  m.status = sterben;
  if (const int32_t s = death_sound(m.ntyp); s >= 0) play_sfx(s, m.x, m.y, m.z);
  loot(m);
  playerdata.score += 50;
  CheckLocalScore();
  m.nart2 = Random(3);
  if (Random(3) == 0) m.nrotatey = pi / 2;
  else if (airoll < 10) m.nrotateto = pi;
  set_monsteranim(&m, true);
  for (float sx : {-0.2f, 0.2f})
    for (float sy : {-0.2f, 0.2f}) spawn_smoke_particle(1, m.x + sx, m.y + sy, 0.5f, false);
  for (int i = 0; i < 9; ++i) {
    const float bx = m.x + float(Random(10)) / 50;
    const float by = m.y + 0.5f + float(Random(10)) / 50;
    spawn_blood_particle(true, bx, by, m.z - 0.5f, 0.01f, 6, false);
  }
}

}  // namespace

void MeshMonster::Hit(float namount) {
  using enum TStatus;
  ++probe::monster_hits;
  probe::last_monster_hit = namount;
  // Refreshed even by a hit that the next line discards.
  nhurttime = 5;
  // After a hit that counts, nhittime is 0.2, and until it has run out further hits do no damage.
  if (status == sterben || nhittime > 0) return;
  try {
    bool blocked = false;
    if (status == verteidigen && nShield > 0) {
      const int32_t r = round_even32(namount);
      // The bound is at least 2, because Random(1) could only give 0 and a weak hit would never be
      // blocked.
      blocked = Random(r < 2 ? 2 : r) > 0;
    }
    if (blocked) {
      play_sfx(99, x, y, z);
      // A hit of 10 against armour 4 becomes (10 - 4) / 2 = 3. At least 1 always gets through.
      namount = std::max((namount - float(item_def(nShield).armour)) / 2, 1.0f);
      status = schmerzschild;
      set_monsteranim(this, true);
    } else if (bolSchmerz && status != schmerz) {
      if (Random(2) == 0) play_sfx(37, x, y, z);
      status = schmerz;
      set_monsteranim(this, true);
    }
    nhittime = 0.2f;
    add_gametext(std::to_string(round_even32(namount)), 0xFFFF0000u, x, y + 1, z);
    nenergy -= namount;
    // Tested after the subtraction, so it is the energy left that has to be under 4. The head
    // shifts away from the player's side.
    if ((ntyp == 51 || ntyp == 52) && namount > 2 && nenergy < 4 && player) {
      const float ft = float(frametime);
      nheadplusx += player->x >= x ? -ft / 2 : ft / 2;
      nheadplusy -= 2 * ft;
    }
    hurt_energy = 1;
    // Exactly 0 counts as dead. The pain sound belongs to survivors; die plays its own.
    if (nenergy > 0) {
      if (const int32_t s = pain_sound(ntyp); s >= 0) play_sfx(s, x, y, z);
      return;
    }
    die(*this);
  } catch (const std::exception&) {
    write_errorlog("Error hitting monster");
  }
}

}  // namespace vdx
