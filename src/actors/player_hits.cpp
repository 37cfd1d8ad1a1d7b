// What a hit does to the player: armour, the flinch, and the start of dying.
#include <cmath>
#include <exception>

#include "actors/items.h"
#include "actors/monsters.h"
#include "actors/player.h"
#include "character/player.h"
#include "character/stats.h"
#include "shell/messages.h"
#include "shell/errorlog.h"
#include "shell/helpers.h"
#include "shell/random.h"
#include "shell/sound.h"
#include "world/billboards.h"
#include "world/containers.h"
#include "world/level.h"
#include "world/particles.h"

namespace vdx {

namespace probe {
std::vector<float> player_hits;
}

namespace {

// Low-level characters are spared some of the crowd around their body.
void monsters_vanish(const MeshPlayer& p) {
  if (!engine || playerdata.level >= 10) return;
  // The odds shrink with level: n is 1 at levels 0 and 1 and 5 at level 9, and a monster leaves
  // only on a roll of 0.
  const int32_t n = playerdata.level / 2 + 1;
  for (int32_t i = 0; i < engine->group_count(); ++i) {
    auto* m = dynamic_cast<MeshMonster*>(engine->group_item(i));
    if (!m || m->nart != nart_monster || m->ntyp == 34 || m->ntyp == 41) continue;
    if (dist2d(p.x, p.y, m->x, m->y) >= 15) continue;
    if (Random(n) != 0) continue;
    // m is still read for the particles below, so monster_leave must not free the actor.
    monster_leave(*m);
    for (int k = 0; k < 20; ++k) {
      const float gx = m->x - 1 + float(Random(20)) / 10;
      const float gy = m->y - 1.2f + float(Random(25)) / 10;
      spawn_glitter_particle(true, gx, gy, m->z, 0.02f, 2, false);
    }
  }
}

}  // namespace

// Decides whether the hit counts, takes it from nenergy, then picks flinch or death. While status
// is sterben later calls return early, so the dropped experience and the death count come once per
// death.
void MeshPlayer::Hit(float namount) {
  probe::player_hits.push_back(namount);
  // With nenergy already at 0 or less this branch passes over the guards below, so neither
  // nhittime, a flinch nor portal_beam can hold up the death.
  if (nenergy <= 0 && status != TStatus::sterben) {
    status = TStatus::sterben;  // the killing hit goes on
  } else if (nhittime > 0 || status == TStatus::sterben || status == TStatus::schmerz ||
             status == TStatus::schmerzschild || portal_beam) {
    return;
  }
  // Amounts up to 0.2 ignore armour. Above that, 2 against 20 points of armour becomes 2 - 20 / 25
  // = 1.2, and armour never brings the amount under 0.1.
  if (namount > 0.2f)
    namount = std::max(namount - float(get_Armor() + get_ArmorBonus()) / 25, 0.1f);
  const float d = portal_beam ? namount / 4 : namount;
  add_gametext(std::to_string(round_even32(d)), 0xFFFF0000u, x, y + 1, z);
  nhittime = 0.75f;
  nenergy -= d;
  hurt_energy = 1;
  play_sfx(!slot_playing(59) && nenergy > 2 ? 57 : 28, x, y, z);

  if (nenergy > 0) {
    if (status == TStatus::verteidigen && playerdata.equipment[eq_shield].id > 0) {
      const int32_t r = round_even32(d);
      // The rounded damage, but at least 2: 1.2 gives 2 and 4.6 gives 5. On a roll of 0 the status
      // stays verteidigen; the energy is gone either way.
      const int32_t n = r > 1 ? r : 2;
      if (Random(n) > 0) {
        play_sfx(98, x, y, z);
        status = TStatus::schmerzschild;
        set_playeranim(true);
      }
    } else if (status != TStatus::springen && status != TStatus::rollen) {
      // A jump or a roll keeps its status and goes on, losing only the energy.
      status = TStatus::schmerz;
      set_playeranim(true);
    }
  } else {
    if (playerdata.experience > 0) add_item(x, y, 1001, playerdata.experience, TRicht::oben);
    ++playerdata.deaths;
    play_sfx(10, x, y, z);
    status = TStatus::sterben;
    set_playeranim(true);
    if (arcademode) {
      msg_line1 = translate(
          "Each time you die you loose all unused skill points above your current skill level.");
      msg_line2 = translate("And you respawn in a new randomly generated dungeon.");
    } else {
      msg_line1 = translate("Each time you die you loose all unused skill points.");
      msg_line2 =
          translate("But you can get them back in form of a skull item exactly at the place you died.");
    }
    msg_timer = 8;
  }

  for (int i = 0; i < 9; ++i) {
    const float bx = x + float(Random(10)) / 50;
    const float by = y + 0.5f + float(Random(10)) / 50;
    spawn_blood_particle(true, bx, by, z - 0.5f, 0.01f, 6, false);
  }

  if (nenergy <= 0) {
    monsters_vanish(*this);
    ndietime = 0;
    status = TStatus::sterben;
    set_playeranim(true);
  }
}

// Hit only ever appends, so the list grows until this is called.
void reset_player_hits() { probe::player_hits.clear(); }

}  // namespace vdx
