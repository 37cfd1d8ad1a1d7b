// A creature's decisions: a chain of tests in a fixed order, each of which may end the update.
#include <cmath>
#include <exception>

#include "actors/combat.h"
#include "actors/monster_steps.h"
#include "actors/projectiles.h"
#include "character/player.h"
#include "shell/messages.h"
#include "story/talk.h"
#include "shell/buttons.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/sound.h"
#include "world/celltests.h"
#include "world/gameview.h"
#include "world/weather.h"
#include "shell/helpers.h"

namespace vdx {

using namespace monster_detail;

namespace {

// False when the creature faces up or down, and also when the player is in exactly the same
// column.
bool faces(const MeshMonster& m, float px) {
  return (m.richt == TRicht::rechts && px > m.x) || (m.richt == TRicht::links && px < m.x);
}

// Restarts the animation at once, whereas setting the step's mark leaves that to the end of the
// update.
void anim_now(MeshMonster& m, TStatus s) {
  m.status = s;
  set_monsteranim(&m, true);
}

// Leaving by distance; a kind-55 fighter leaves its spawn marker behind on an empty cell.
void leave_far(MeshMonster& m) {
  if (m.ntyp == 55 && map_at(rnd(m.x), rnd(m.y)) == 0) put_map(rnd(m.x), rnd(m.y), 243);
  monster_leave(m);
}

bool boss(const MeshMonster& m) { return in_range(m.ntyp, 100, 109); }

// Steps 2 to 27. False when the update ends here.
bool decide(MeshMonster& m, Step& s) {
  using enum TStatus;
  const float ft = float(frametime);
  const bool hasp = player != nullptr;
  // Without a player the status counts as Stehen, so the tests for a striking player below simply
  // fail.
  const TStatus ps = hasp ? player->status : Stehen;

  // A creature walled in on all four sides decides nothing, and the false result also keeps
  // Update() from moving it.
  if (in_range(cell(m.x - 1, m.y), 1, 14) && in_range(cell(m.x + 1, m.y), 1, 14) &&
      in_range(cell(m.x, m.y - 1), 1, 14) && in_range(cell(m.x, m.y + 1), 1, 14))
    return false;

  // A spider on a ceiling hangs in the ceiling's row; it is not stuck there.
  if (m.bolaufBoden && in_range(cell(m.x, m.y), 1, 39)) {
    // A creature inside a solid cell is moved one unit to an empty neighbour, trying above first,
    // then left, then right.
    if (cell(m.x, m.y + 1) == 0) m.y += 1;
    else if (cell(m.x - 1, m.y) == 0) m.x -= 1;
    else if (cell(m.x + 1, m.y) == 0) m.x += 1;
  }

  // The timer is shared, and each creature that gets this far takes its frame time off it. Outside
  // a fight bosses do not count it down.
  if (!boss(m) || arenafight) arena_timer -= ft;
  if (boss(m) && !arenafight) {
    const int32_t cx = rnd(s.px), cy = rnd(s.py);
    // The fight starts only when the player's cell and those on both sides have background 50, the
    // boss is nearer than 20 and the timer has run out. Until then the boss halts before it leaves
    // that background.
    const bool outside = !hasp || back_at(cx, cy) != 50 || back_at(cx - 1, cy) != 50 ||
                         back_at(cx + 1, cy) != 50;
    if (m.ndist >= 20 || outside || arena_timer > 0) {
      const float ahead = m.richt == TRicht::links ? -2.f : m.richt == TRicht::rechts ? 2.f : 0.f;
      if (one_of(m.status, {Gehen, rennen, rollen}) && ahead != 0 &&
          back_at(rnd(m.x + ahead), rnd(m.y)) != 50)
        anim_now(m, Stehen);
    } else {
      play_sfx(27, m.x, m.y, m.z);
      arenafight = true;
      arena_timer = 30;
    }
  }

  m.laststep += ft;
  if (m.status == rennen || m.status == Gehen) {
    const bool run = m.status == rennen;
    if (run && boss(m) && m.laststep > 0.4f) {
      play_sfx(148, m.x, m.y, m.z);
      m.laststep = 0;
    } else if (m.laststep > m.nAnimSpeed * framefactor * (run ? 4 : 6) && current_fps() > 40) {
      play_step(m.status, m.x, m.y, m.z);
      m.laststep = 0;
    }
  }

  if (hasp && m.ndist < 3) check_player(&m);

  // The depth shrinks towards zero, but only while more than one step remains, so it cannot pass
  // zero.
  if (m.z > ft && one_of(m.status, {Gehen, rennen, springen})) m.z -= ft;

  // Once one creature has set monsternear, the others skip the path test. Closer than 2.5 no path
  // is needed.
  if (hasp && m.nart == nart_monster && m.ndist < 16 && !monsternear) {
    if (m.ndist < 2.5f || monster_can_reach_player(rnd(m.x), rnd(m.y), m.ntyp)) monsternear = true;
  }

  const uint8_t liq = liquid(m.x, m.y);
  if (in_range(liq, 160, 169) && m.ntyp != 7 && m.ntyp != 50 && m.ntyp != 100) {
    // nhittime spaces the damage to one hit in 0.75 seconds, and animate() counts it down. Each
    // hit also renews two seconds of burning.
    if (m.nhittime <= 0) {
      m.Hit(1);
      m.nfire = 2;
      m.nhittime = 0.75f;
    }
  } else {
    m.bolimWasser = is_water(liq);
  }

  // The cheap tests come first, so the overlap search runs rarely. Nothing in this function rolls
  // airoll anew, so its thresholds here and below all judge the same roll.
  if (one_of(m.status, {Gehen, rennen}) && airoll < 24 && Random(3) == 0 &&
      check_Monster_Overlap(&m)) {
    if (Random(2) != 0) {
      if (m.richt == TRicht::links) face(m, TRicht::rechts);
      else if (m.richt == TRicht::rechts) face(m, TRicht::links);
    } else {
      m.status = Stehen;
      s.mark = true;
    }
  }

  const bool leashed = m.nart == nart_npc ||
                       ((m.ntyp == 55 || arcademode) && m.ndist > 8 && m.nlastturn > 5);
  if (leashed && one_of(m.status, {Gehen, rennen})) {
    const float h = std::hypot(m.x - m.nstartx, m.y - m.nstarty);
    // The further from its start, the likelier a creature turns back: beyond 5 with a roll below
    // 4, beyond 10 with one below 40. Kind 43 turns back beyond 4 whatever the roll.
    if ((h > 5 && airoll < 4) || (h > 10 && airoll < 40) || (h > 4 && m.ntyp == 43)) {
      m.nlastturn = 0;
      m.status = Stehen;
      s.mark = true;
      face(m, m.x > m.nstartx ? TRicht::links : TRicht::rechts);
    } else if (airoll < 5) {
      face(m, TRicht::unten);
      m.status = Stehen;
      s.mark = true;
    } else if (airoll < 10) {
      face(m, TRicht::oben);
      m.status = Stehen;
      s.mark = true;
    }
  }

  if (m.ntyp >= 100) {
    // A cycle of 25 seconds on nlifetime: after 15 the creature hovers, until 17 it may rise to 3
    // above the ground, then it shoots, and after 25 it comes down and the count restarts.
    if (m.nlifetime > 15) {
      m.richt = TRicht::oben;
      if (m.status != schweben) anim_now(m, schweben);
    }
    if (m.status == schweben && hasp) {
      const float t = float(height_at(rnd(m.x)) + 3);
      if (m.y < t && m.nlifetime < 17) {
        // True while nlifetime is within about 0.1 of an even number, so shots come in short
        // bursts, for example from 17.9 to 18.1, with one shot per update.
        m.y += ft * 8;
      } else if (rnd(m.nlifetime * 5) % 10 == 0) {
        play_sfx(126, m.x, m.y, m.z);
        // The spread factor scatters the aim around the height difference.
        const float yplus = (s.py - m.y) / (1 + float(Random(10)) / 7);
        if (s.px >= m.x) add_bullet(m.x + 1.75f, m.y + 1, 1, TRicht::rechts, yplus);
        else add_bullet(m.x - 1.75f, m.y + 1, 1, TRicht::links, yplus);
      }
    }
    if (m.nlifetime > 25) {
      anim_now(m, entducken);
      m.nlifetime = 0;
    }
  }

  if (m.status == Gehen && (airoll == 0 || (m.ntyp == 56 && airoll < 5)) && faces(m, s.px)) {
    m.status = rennen;
    s.mark = true;
  }

  if (m.ntyp == 6 || m.ntyp == 9) hop(m, s);

  if (m.nfire > 0) {
    // Burning costs one energy a second, so the two seconds set by the liquid take about 2.
    m.nfire -= ft;
    m.nenergy -= ft;
  }
  m.ncanfire -= ft;

  if (one_of(m.status, {Stehen, Gehen}) && m.bolCanfire && m.nart == nart_monster && hasp &&
      m.ndist > 4 && m.ndist < 18 && airoll < 22 && m.ncanfire < 0) {
    // The wait starts again even if the creature faces the wrong way and does not shoot. The shot
    // itself leaves in fire(), when the feuern animation ends.
    m.ncanfire = m.ncanfiremax;
    if (faces(m, s.px)) {
      m.status = feuern;
      s.mark = true;
    }
  }

  // At scale 1 an attack is given up from 4.2 on, while a new one usually starts below 3.9. The
  // gap keeps the creature from switching to and fro at the edge.
  if (one_of(m.status, {losschlagen, schlagen, stechenhoch, stechenseite, stechenunten,
                        verteidigen}) &&
      m.ndist >= m.nscx * 2.5f + 1.7f) {
    m.status = rennen;
    s.mark = true;
  }

  if (m.ntyp >= 30 && m.nenergy < float(m.nmaxenergy) / 2 && airoll < 10 &&
      !check_leer(rnd(m.x), rnd(m.y - 1), m.status, m.richt) && Random(3) == 0) {
    // Weakened below half its energy, it drinks when the player is further than 6 and turns to
    // flee when nearer than 5. In between it does neither.
    if (m.ndist > 6 && one_of(m.status, {Gehen, rennen, Stehen})) {
      anim_now(m, trinken);
    } else if (m.ndist < 5 && one_of(m.status, {Stehen, verteidigen})) {
      face(m, s.px > m.x ? TRicht::links : TRicht::rechts);
      anim_now(m, one_of(ps, {losschlagen, schlagen}) && hasp ? rollen : rennen);
    }
  }

  // A jump chosen here rules out the roll below in the same update.
  bool jumped = false;
  if ((m.ntyp == 51 || m.ntyp == 52) && one_of(m.status, {Gehen, rennen, Stehen}) &&
      m.ndist < 5 && airoll < 50 && Random(4) == 0 && std::fabs(s.py - m.y) < 2) {
    s.jump = true;
    jumped = true;
  }
  if (!jumped && m.ntyp >= 50) {
    bool r = false;
    if ((m.ntyp == 51 || m.ntyp == 52) && m.status == springen && m.ndist < 5 &&
        (m.y > s.py + 1.4f || m.sprung > 1))
      r = true;
    else if (one_of(m.status, {Gehen, rennen, Stehen}) && m.ndist < 3 &&
             std::fabs(s.py - m.y) < 1.5f && airoll <= 31 && Random(6) == 0)
      r = true;
    if (r) anim_now(m, rollen);
  }

  const bool open_guard = hasp && !one_of(ps, {losschlagen, sprungschlagen, schlagen, stechenseite});
  if (m.status == verteidigen && open_guard && airoll < 4) {
    // At scale 1 the reach is 3.7. A player at least 0.75 higher or lower gets an upward or
    // downward thrust. Each branch leaves verteidigen, so the next test cannot strike a second
    // time.
    if (m.ndist < m.nscx * 2.5f + 1.2f) {
      const float dy = std::fabs(m.y - s.py);
      if (dy >= 0.75f && m.y < s.py) m.status = stechenhoch;
      else if (dy >= 0.75f) m.status = stechenunten;
      else m.status = losschlagen;
      play_attacksound(m.ntyp, m.x, m.y, 0);
      play_sfx(m.nWeapon == 2050 ? 45 : 21, m.x, m.y, m.z);
    } else {
      m.status = Stehen;
    }
    s.mark = true;
  }
  if (m.status == verteidigen && open_guard && m.ndist < m.nscx * 2.5f + 1.2f) {
    m.status = losschlagen;
    play_attacksound(m.ntyp, m.x, m.y, 0);
    s.mark = true;
  }

  bool dodged = false;
  if (m.bolrollen && one_of(m.status, {verteidigen, Stehen}) && hasp &&
      m.ndist < m.nscx * 2.4f + 2.5f) {
    // A roll up to 24 dodges at once. Against a blow, up to 53 has an even chance, and against
    // losschlagen up to 67 has another: 30 then succeeds three times in four, 60 only half the
    // time.
    bool d = airoll <= 24;
    if (!d && one_of(ps, {losschlagen, schlagen, sprungschlagen, stechenunten}) && airoll < 54)
      d = Random(2) == 0;
    if (!d && ps == losschlagen && airoll <= 67) d = Random(2) == 0;
    if (d) {
      if (Random(2) != 0) face(m, TRicht::links);
      else face_player(&m, true);
      anim_now(m, rollen);
      dodged = true;
    }
  }
  bool defended = false;
  // Dodging goes before defending and defending before attacking, and the two flags let at most
  // one of them happen per update.
  if (!dodged && m.bolDefend && one_of(m.status, {Gehen, Stehen}) && hasp &&
      m.ndist < m.nscx * 2.4f + 2.6f &&
      (airoll < 16 || (ps == schlagen && airoll < 42) || (ps == losschlagen && airoll < 68)) &&
      Random(2) == 0) {
    face_player(&m, true);
    m.status = verteidigen;
    s.mark = true;
    defended = true;
  }
  if (!dodged && !defended && m.bolAttack && one_of(m.status, {Gehen, Stehen, rennen}) && hasp &&
      faces(m, s.px) &&
      (m.ndist < m.nscx * 2.4f + 1.5f ||
       (m.nWeapon == 1 && m.ntyp != 52 && m.ndist < m.nscx * 2.2f + 1.8f))) {
    m.status = losschlagen;
    play_attacksound(m.ntyp, m.x, m.y, 0);
    if (m.nWeapon >= 0) play_sfx(52, m.x, m.y, m.z);
    s.mark = true;
  }

  // The talk hint waits until neither the quest nor the award timer is running.
  if (m.nart == nart_npc && m.ndist < 3 && quest_timer <= 0 && award_timer <= 0) {
    talk_npc = m.ntyp;
    msg_line1 = screentexts[92];
  }
  return true;
}

}  // namespace

void MeshMonster::Update() {
  using enum TStatus;
  Step s;
  const float ft = float(frametime);
  if (player) {
    s.px = player->x, s.py = player->y;
    ndist = std::hypot(x - s.px, y - s.py);
    // Creatures left far behind are removed, except kinds 34, 41 and 100 to 109 and everything in
    // arcade mode. Between 40 and 120 a creature is kept but stands still.
    if (ndist > 120 && !arcademode && nart == nart_monster && ntyp != 34 && ntyp != 41 &&
        !in_range(ntyp, 100, 109)) {
      leave_far(*this);
      return;
    }
    if (ndist > 40) return;
  } else {
    s.px = view_x, s.py = view_y;
    // With no player the distance is taken from the camera, while the aim point is the view
    // position.
    ndist = std::hypot(x - game_camera.x, y - game_camera.y);
    if (ndist > 100) {
      leave_far(*this);
      return;
    }
  }

  try {
    // False ends the whole update, including rolling, dying and bullets. An exception is only
    // logged, and the creature carries on with what was decided up to then.
    if (!decide(*this, s)) return;
    nlifetime += ft;
  } catch (const std::exception&) {
    write_errorlog("Error update monsters");
  }

  // A rolling creature leaves here, before the bullet test below.
  if (status == rollen) {
    roll(*this, s);
    return;
  }
  try {
    if (status == sterben) {
      if (screen_state == SCREEN_GAME) {
        // The body first sinks in depth to about -3.1 and then drops. It is removed after 4
        // seconds, or earlier if animate() reaches the end of the dying animation.
        if (z > -3.1f) z -= ft * 4;
        else y -= ft * 6;
        ndietime += ft;
        if (ndietime > 4) monster_leave(*this);
        if (nart2 == 1) nrotatex += ft * 2;
        else if (nart2 == 2) nrotatex += ft * 3;
      }
      return;
    }
    if (CheckBullets(this)) {
      // The damage is the player's magic plus one, so it is 1 at magic 0. A hit ends the update
      // before move().
      Hit(float(playerdata.magic + 1));
      return;
    }
  } catch (const std::exception&) {
    write_errorlog("Error updating monsters 2");
  }
  move(*this, s);
}

}  // namespace vdx
