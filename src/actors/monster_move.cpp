// A creature's movement through the grid once it has decided what it does: hops, walking,
// stairs, ledges, jumps and falls, flight, swimming, knock-back and the roll.

#include <cmath>
#include <cstdlib>
#include <exception>
#include <string>

#include "actors/combat.h"
#include "actors/monster_steps.h"
#include "actors/items.h"
#include "character/player.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/sound.h"
#include "world/celltests.h"
#include "world/weather.h"
#include "shell/helpers.h"

namespace vdx::monster_detail {

namespace {

using enum TStatus;

// The three probes of the grid, at a rounded position, with the creature's status and direction.
bool free_at(const MeshMonster& m, float a, float b) {
  // Status and direction are part of the question, so the same cell may answer differently once
  // either has been changed.
  return check_leer(rnd(a), rnd(b), m.status, m.richt);
}
bool free_below(const MeshMonster& m, float a, float b) {
  return check_leerspeziellboden(rnd(a), rnd(b), m.status, m.richt);
}
bool free_water(float a, float b) { return check_leerwasser(rnd(a), rnd(b)); }
bool water(float a, float b) { return is_water(liquid(a, b)); }

// Tells which kinds take a yaw of pi instead of 0 when fly_or_swim sends them up or down; kind 5
// does so only while on the ground.
bool human_yaw(const MeshMonster& m) { return m.ntyp >= 30 || (m.ntyp == 5 && m.bolaufBoden); }

// Changes the status and asks for a new animation, which move starts once at its end. Code that
// writes m.status directly leaves the running animation alone unless it sets the mark itself.
void set(MeshMonster& m, Step& s, TStatus st) {
  m.status = st;
  s.mark = true;
}

// Flying and swimming. False when the update ends here (swimmers).
bool fly_or_swim(MeshMonster& m, Step& s, float w) {
  const float ft = float(frametime), ff = framefactor;
  // A swimmer sinks while both lower corners pass the water test, whatever course it is on.
  if (m.bolschwimmt && free_water(m.x - 0.49f, m.y - 0.5f - 4 * ff) &&
      free_water(m.x + 0.49f, m.y - 0.5f - 4 * ff))
    m.y -= 8 * ft;

  // A new course is rare while moving and likelier when standing. Sideways comes first, if the
  // target is more than 3 cells off or r is 0; up or down is tried only if no side was taken.
  if (airoll < 3 || (m.status == Stehen && airoll < 15)) {
    const int32_t r = Random(5);
    bool settled = false;
    if (r == 0 || m.x > s.px + 3) {
      const float d = m.x - 0.5f - 2 * ft;
      if (free_at(m, d, m.y - 0.4f) && free_at(m, d, m.y + 0.5f)) {
        face(m, TRicht::links);
        m.status = Gehen;
        settled = true;
      }
    }
    if (!settled && (r == 0 || m.x < s.px - 3)) {
      const float d = m.x + 0.5f + 2 * ft;
      if (free_at(m, d, m.y - 0.4f) && free_at(m, d, m.y + 0.5f)) {
        face(m, TRicht::rechts);
        m.status = Gehen;
        settled = true;
      }
    }
    if (!settled) {
      const float yaw = human_yaw(m) ? pi : 0;
      // With r at 2, or below the target, it goes up. Above the target it goes down. At exactly
      // the same height only r = 3 sends it down, and any other draw keeps the old course.
      if (r != 2 && m.y >= s.py) {
        if (r == 3 || m.y > s.py) {
          m.richt = TRicht::unten;
          m.status = Gehen;
          m.nrotateto = yaw;
          // Going down switches flight off for kind 7, which hands it to the ground movement;
          // going up switches it on again.
          if (m.ntyp == 7) {
            m.bolfliegt = 0;
            s.mark = true;
          }
        }
      } else {
        m.richt = TRicht::oben;
        m.status = Gehen;
        m.nrotateto = yaw;
        // A swimmer under a solid block takes no course rather than pressing against it.
        if (m.bolschwimmt && in_range(cell(m.x, m.y + 1), 1, 39)) m.richt = TRicht::keine;
        if (m.ntyp == 7) {
          m.bolfliegt = 1;
          s.mark = true;
        }
      }
    }
  }

  // Fliers leave with true, so move carries on with the ground step for them. Up and down run at
  // half the sideways speed, and a blocked way makes them stand, from where a new course is
  // likelier.
  if (!m.bolschwimmt) {
    if (m.status == Gehen && !tutorial) {
      switch (m.richt) {
        case TRicht::links: {
          const float d = m.x - 0.5f - 2 * ft;
          if (free_at(m, d, m.y - 0.4f) && free_at(m, d, m.y + 0.4f)) m.x -= ff * w;
          else set(m, s, Stehen);
          break;
        }
        case TRicht::rechts: {
          const float d = m.x + 0.5f + 2 * ft;
          if (free_at(m, d, m.y - 0.4f) && free_at(m, d, m.y + 0.4f)) m.x += ff * w;
          else set(m, s, Stehen);
          break;
        }
        case TRicht::oben:
          if (free_at(m, m.x - 0.5f, m.y + 1 + 2 * ft) && free_at(m, m.x + 0.5f, m.y + 1 + 2 * ft))
            m.y += ff * w / 2;
          else set(m, s, Stehen);
          break;
        case TRicht::unten:
          if (free_at(m, m.x - 0.5f, m.y - 1 - 2 * ft) && free_at(m, m.x + 0.5f, m.y - 1 - 2 * ft))
            m.y -= ff * w / 2;
          else set(m, s, Stehen);
          break;
        case TRicht::keine: break;
      }
    }
    return true;
  }

  // A swimmer out of the water looks up to 5 cells down for two water cells on top of each other
  // and is set there. With the first pair 3 cells below, y drops by 3.
  if (!water(m.x, m.y) && !water(m.x, m.y - 1)) {
    for (int32_t k = 0; k <= 5; ++k) {
      if (water(m.x, m.y - float(k)) && water(m.x, m.y - float(k) - 1)) {
        m.y -= float(k);
        break;
      }
    }
    if (!water(m.x, m.y) && !water(m.x, m.y - 1)) {
      // Only the status is set: this death does not pass through Hit, so it brings no loot and no
      // score here.
      m.status = sterben;
      return false;
    }
  }
  if (m.status != Gehen) {
    if (airoll < 12) m.status = Gehen;
    return false;
  }
  switch (m.richt) {
    case TRicht::links:
    case TRicht::rechts: {
      const bool left = m.richt == TRicht::links;
      const float d = left ? m.x - 0.5f - 2 * ft : m.x + 0.5f + 2 * ft;
      if (water(d, m.y - 0.25f) && water(d, m.y + 0.25f)) {
        // A blocked swimmer either turns up or down towards the target's height or stands still.
        // At equal height the first case changes nothing and the way is tried again next frame.
        m.x += left ? -ff * w : ff * w;
      } else if (Random(2) != 0) {
        if (m.y < s.py) m.richt = TRicht::oben, m.nrotateto = 0;
        else if (m.y > s.py) m.richt = TRicht::unten, m.nrotateto = 0;
      } else {
        m.status = Stehen;
      }
      break;
    }
    case TRicht::oben:
      if (water(m.x - 0.25f, m.y + 1 + 2 * ft) && water(m.x + 0.25f, m.y + 1 + 2 * ft))
        m.y += ff * w;
      else m.status = Stehen;
      break;
    case TRicht::unten: {
      // Downwards a cell that is merely empty also counts as open, so a swimmer can leave the
      // water at the bottom. Upwards only water will do.
      auto open = [&](float a) {
        const float b = m.y - 0.5f - 2 * ft;
        return water(a, b) || check_leer(rnd(a), rnd(b), Stehen, TRicht::unten);
      };
      if (open(m.x - 0.25f) && open(m.x + 0.25f)) m.y -= ff * w;
      else m.status = Stehen;
      break;
    }
    case TRicht::keine: break;
  }
  return false;
}

// Walking one way on the ground: stairs, the way ahead, ledges and walls.
void walk_side(MeshMonster& m, Step& s, float w, bool left) {
  const float ft = float(frametime), ff = framefactor;
  const float sg = left ? -1.f : 1.f;
  // Stair cells have a side: 35 to 39 carry a creature going left, 30 to 34 one going right.
  const int32_t lo = left ? 35 : 30, hi = left ? 39 : 34;
  auto stair = [&](float a, float b) { return in_range(cell(a, b), lo, hi); };
  if ((stair(m.x + sg, m.y) || stair(m.x + sg, m.y + 0.5f) || stair(m.x + sg * 0.25f, m.y - 0.5f) ||
       stair(m.x + sg * 0.5f, m.y - 0.5f)) &&
      free_at(m, m.x + sg * 0.5f, m.y + 1)) {
    // The step is split evenly over both axes: with ff * w = 0.1 it moves 0.0625 sideways and
    // 0.0625 up. Returning here keeps the wall and ledge tests from stopping it on the stairs.
    m.x += sg * ff * w / 1.6f;
    m.y += ff * w / 1.6f;
    return;
  }
  // Both sides probe half a cell out, less the frame's step.
  const float a = m.x + sg * 0.5f - 2 * ft;
  // Three heights are probed, from the feet to above the head, so a low passage blocks the way as
  // a wall does.
  if (free_at(m, a, m.y - 0.4f) && free_at(m, a, m.y + 0.4f) && free_at(m, a, m.y + 0.8f)) {
    m.x += sg * ff * w;
    // Free at both depths ahead means a ledge. An NPC turns round; a monster mostly turns if the
    // player is behind it, and otherwise runs on or jumps, provided its last turn is long enough
    // ago. Failing that it simply walks over the edge.
    if (one_of(m.status, {Gehen, rennen}) && free_at(m, a, m.y - 1) && free_at(m, a, m.y - 1.5f)) {
      const bool behind = left ? s.px > m.x : s.px < m.x;
      if (m.nart == nart_npc || (player && behind && Random(5) > 0)) {
        face(m, left ? TRicht::rechts : TRicht::links);
      } else if (left ? m.nlastturn > 1 : m.nlastturn >= 1) {
        if (Random(3) > 1) {
          m.nlastturn = 0;
          set(m, s, rennen);
        } else {
          set(m, s, springen);
        }
      }
    }
  } else if (m.status != springen) {
    // At a wall it turns back or asks for a jump. The bound airoll has to reach grows with the
    // time since the last turn, so a creature that has long kept its course jumps more readily:
    // nlastturn 20 raises it from 30 to 35.
    bool turn;
    if (left) turn = airoll >= m.nlastturn / 4 + 30 && (s.px >= m.x || Random(2) != 0);
    else turn = !(airoll < m.nlastturn / 4 + 30 || (s.px > m.x && Random(2) == 0));
    if (turn) {
      m.nlastturn = 0;
      face(m, left ? TRicht::rechts : TRicht::links);
    } else {
      // Only a request; jump_and_fall, which move calls after ground, checks the room and starts
      // the jump.
      s.jump = true;
      if (m.ntyp == 7) {
        m.bolfliegt = 1;
        s.mark = true;
      }
    }
  }
}

void ground(MeshMonster& m, Step& s, float w) {
  const float ft = float(frametime), ff = framefactor;
  // For an NPC that may walk, airoll 3 stops it, while 0 to 2 stop it and the next test sets it
  // going again towards s.px.
  if (m.nart == nart_npc && airoll < 4) set(m, s, Stehen);
  if (m.status == Stehen && !m.bolfliegt && !m.bolschwimmt && m.ntyp != 6 &&
      airoll < (m.nart == nart_npc ? 3 : 15)) {
    face(m, s.px >= m.x ? TRicht::rechts : TRicht::links);
    set(m, s, Gehen);
  }
  // Without bolaufBoden the creature hangs from the ceiling. bolunterdecke remembers that
  // something solid was overhead, and once that is gone the last test of this block lets it fall.
  if (!m.bolaufBoden && one_of(m.status, {Gehen, rennen})) {
    if (!free_at(m, m.x, m.y + 0.5f)) m.bolunterdecke = 1;
    if (m.richt == TRicht::links) {
      if (free_at(m, m.x - 0.5f - 2 * ft, m.y)) {
        if (airoll == 0 || (player && s.px > m.x && airoll < 32)) {
          m.bolaufBoden = 1;
          set(m, s, fallen);
        } else {
          m.richt = TRicht::rechts;
          m.nlastturn = 0;
          m.nrotateto = -pi / 2;
        }
      }
    } else if (m.richt == TRicht::rechts) {
      if (free_at(m, m.x + 0.5f - 2 * ft, m.y)) {
        if (airoll == 0 || (player && s.px < m.x && airoll <= 31)) {
          m.bolaufBoden = 1;
          set(m, s, fallen);
        } else {
          m.richt = TRicht::links;
          m.nlastturn = 0;
          m.nrotateto = pi / 2;
        }
      }
    }
    if (!m.bolaufBoden && free_at(m, m.x, m.y + 0.5f) && m.bolunterdecke) {
      m.bolaufBoden = 1;
      set(m, s, fallen);
    }
  }
  if (one_of(m.status, {Gehen, rennen, springen}) && m.richt != TRicht::keine && !tutorial) {
    if (!m.bolaufBoden && m.status == Gehen &&
        (m.richt == TRicht::links || m.richt == TRicht::rechts)) {
      const bool left = m.richt == TRicht::links;
      const float a = left ? m.x - 0.5f - 2 * ft : m.x + 0.5f - 2 * ft;
      if (free_at(m, a, m.y - 1)) {
        m.x += left ? -ff * w : ff * w;
      } else if (airoll == 0 || ((left ? s.px > m.x : s.px < m.x) && airoll < 20)) {
        set(m, s, fallen);
      } else {
        m.nlastturn = 0;
        face(m, left ? TRicht::rechts : TRicht::links);
      }
    } else if (m.richt == TRicht::links || m.richt == TRicht::rechts) {
      walk_side(m, s, w, m.richt == TRicht::links);
    } else if (m.richt == TRicht::unten) {
      // Sinks until it rests on a row. At 7.3 the nearest row is 7 and the difference -0.3, so it
      // keeps sinking; at 6.98 it is just past the row and, given solid ground below, is set to 7
      // exactly.
      const int32_t r = rnd(m.y);
      if (ff * w / 32 > float(r) - m.y) {
        m.y -= w * ff / 4;
      } else if (free_at(m, m.x, m.y - 1.5f)) {
        m.y -= ff * w / 4;
      } else {
        m.richt = TRicht::keine;
        m.y = float(r);
        m.nfallspeed = 0;
      }
    } else if (m.richt == TRicht::oben) {
      // The mirror case: it climbs until it has about reached the centre of its row and its own
      // cell is not free.
      const int32_t r = rnd(m.y);
      if (ff * w / 32 >= float(r) - m.y && !free_at(m, m.x, m.y)) {
        m.richt = TRicht::keine;
        m.y = float(r);
        m.nfallspeed = 0;
      } else {
        m.y += ff * w / 4;
      }
    }
  }
  // Starts from the present mark, so a request made earlier in the frame survives the two ground
  // tests.
  bool landed = s.mark;
  if (m.status == fallen) check_heightonground(m.x, m.y, m.richt, m.status, landed, false);
  if (m.status != schweben) set_heightonground(m.x, m.y, m.richt, m.status, landed, false);
  s.mark = landed;
}

void jump_and_fall(MeshMonster& m, Step& s) {
  const float ft = float(frametime), ff = framefactor;
  // sprung is the time since the take-off. The next two tests end a jump early, the second only
  // where the creature can come down on a block beside it.
  if (!m.bolfliegt && !m.bolschwimmt && m.status == springen) {
    if (m.ntyp == 6 && m.sprung > 0.5f && airoll < 30) {
      s.jump = false;
      set(m, s, fallen);
    } else if (m.ntyp != 5 && m.sprung > 0.5f && airoll < 6) {
      const bool step_l = m.richt == TRicht::links && free_at(m, m.x - 0.5f, m.y) &&
                          !free_at(m, m.x - 0.5f, m.y - 0.75f);
      const bool step_r = m.richt == TRicht::rechts && free_at(m, m.x + 0.5f, m.y) &&
                          !free_at(m, m.x + 0.5f, m.y - 0.75f);
      if (step_l || step_r) {
        s.jump = false;
        set(m, s, fallen);
      }
    }
    if (m.status == springen) {
      if (m.ntyp == 5) {
        if (free_at(m, m.x - 0.5f, m.y + 0.5f + 3 * ft) && free_at(m, m.x + 0.5f, m.y + 0.5f + 3 * ft)) {
          m.y += 6 * ft;
        } else {
          // Kind 5 has reached the ceiling: it snaps to the next row up, 7.3 becoming 8, and walks
          // there upside down.
          m.y = std::floor(m.y) + 1;
          m.bolaufBoden = 0;
          m.nrotatex = pi;
          m.nrotateto = m.richt == TRicht::links ? pi / 2 : -pi / 2;
          s.jump = false;
          set(m, s, Gehen);
        }
      } else if (free_at(m, m.x - 0.5f, m.y + 1.5f + 3 * ft) &&
                 free_at(m, m.x + 0.5f, m.y + 1.5f + 3 * ft)) {
        // At 4.3 up to 1.7 and 3.2 until the limit of 1.8, a full jump rises about 7.6 cells.
        m.y += (m.sprung <= 1.7f ? 4.3f : 3.2f) * ft;
      } else {
        set(m, s, fallen);
      }
      m.sprung += ft;
      if (m.status == springen && m.sprung > 1.8f) set(m, s, fallen);
    }
  }

  if (s.jump && !m.bolfliegt && !tutorial &&
      !one_of(m.status, {springen, fallen, verteidigen, schlagen, sprungschlagen, entschlagen,
                         feuern, losschlagen}) &&
      (m.richt == TRicht::links || m.richt == TRicht::rechts)) {
    const bool left = m.richt == TRicht::links;
    // A jump needs something solid ahead at foot height and free space above both shoulders.
    // Without an obstacle the request has no effect.
    if (!free_at(m, m.x + (left ? -0.75f : 0.75f), m.y - 0.5f) &&
        free_at(m, m.x - 0.5f, m.y + 1.5f + 2 * ft) && free_at(m, m.x + 0.5f, m.y + 1.5f + 2 * ft)) {
      m.sprung = 0;
      if (m.ntyp == 5 && m.bolaufBoden) {
        m.bolaufBoden = 0;
        m.nrotatex = pi;
        m.nrotateto = left ? pi / 2 : -pi / 2;
      }
      m.nfallspeed = 0;
      set(m, s, springen);
    }
  }

  // No gravity for these states, for fliers or for ceiling walkers. The exception is one that is
  // falling and never had a ceiling over it.
  const bool skip = one_of(m.status, {springen, fliegen, klettern, sprungschlagen, schweben}) ||
                    m.bolfliegt ||
                    (!m.bolaufBoden && !(m.status == fallen && !m.bolunterdecke));
  if (skip) return;
  if (free_below(m, m.x - 0.49f, m.y - 0.5f - 4 * ff) && free_below(m, m.x + 0.49f, m.y - 0.5f - 4 * ff)) {
    // Written without the mark, so the animation does not restart in each frame of the fall.
    m.status = fallen;
    if (!in_range(liquid(m.x, m.y), 150, 169)) {
      m.y -= ff * m.nfallspeed * 2;
      if (m.nfallspeed < 15) m.nfallspeed += 2 * ff;
    } else {
      // Liquid brakes hard, by 24 per unit of time, until the speed is down to about 1. While it
      // is still above 2 the creature splashes.
      m.y -= ff * m.nfallspeed * 4;
      if (m.nfallspeed > 32 * ft) {
        m.nfallspeed -= 24 * ft;
        if (m.nfallspeed > 2) {
          play_sfx(41, m.x, m.y, m.z);
          const int32_t cx = rnd(m.x), cy = rnd(m.y);
          for (int32_t c = cx - 1; c <= cx + 1; ++c) {
            const uint8_t l = liquid_at(c, cy);
            if (!in_range(l, 150, 169)) continue;
            // The cell is emptied and its liquid thrown up as an item, which turns back into a
            // cell when it comes to rest. Clearing without dropping would make the liquid vanish.
            put_liquid(c, cy, 0);
            add_item(m.x, m.y, l < 160 ? 150 : 160, 1, m.richt);
          }
        }
      }
      if (m.nfallspeed > 1) m.nfallspeed -= ff;
      else m.nfallspeed = 1;
    }
  } else if (m.nfallspeed > 0) {
    // The landing test of the ground movement may have stood it up already; it still lands.
    if (m.nfallspeed > 5) m.Hit(m.nfallspeed - 4);
    m.y = float(rnd(m.y));
    m.nfallspeed = 0;
    // The fall damage above, 5 for a speed of 9, may have killed the creature; a body must not be
    // stood up again.
    if (m.status != sterben) m.status = Stehen;
    // Kind 5 turns upright again, undoing the flip it made at the take-off or on the ceiling.
    if (m.ntyp == 5) {
      m.bolaufBoden = 1;
      m.nrotatex = 0;
      m.nrotateto = 0;
    }
    s.mark = true;
  } else if (m.status == fallen && m.ntyp != 5) {
    set(m, s, Stehen);
  }
}

void idle_sounds(MeshMonster& m) {
  if (airoll == 1 && m.ndist < 40) {
    int32_t n = 8;
    if (m.ntyp == 7) n = 2;
    else if (m.ntyp == 53) n = 36;
    else if (m.ntyp == 2) n = 30;
    else if (m.ntyp == 4) n = 24;
    play_sfx(n, m.x, m.y, m.z);
  }
  if (m.ntyp == 1 && rnd(float(Random(22000)) * framefactor) == 0) play_sfx(7, m.x, m.y, m.z);
}

}  // namespace

void hop(MeshMonster& m, Step& s) {
  const float ft = float(frametime);
  s.mark = false;
  // Nothing to prepare while falling or dying; the next hop builds up only after landing.
  if (m.status == fallen || m.status == sterben) {
  } else if (m.status == springen) {
    if (m.nPlatt > 0.5f) m.nPlatt -= ft;
  } else {
    // nPlatt is the wind-up: it grows on the ground and shrinks to about 0.5 in the air. From 0.5
    // to the threshold of 1.2 takes about 0.23 units of time, which is the pause between hops.
    if (m.nPlatt < 1.25f) m.nPlatt += 3 * ft;
    if (m.nPlatt >= 1.2f) {
      const bool toad = m.ntyp == 9;
      const int32_t n = toad ? 144 : 91;
      if (!sfx_playing(n)) play_sfx(n, m.x, m.y, m.z);
      s.jump = true;
      m.sprung = 0;
      m.status = springen;
      if (toad) s.mark = true;
      if (!toad && Random(8) == 0) {
        if (m.x > s.px) m.richt = TRicht::links;
        else if (m.x < s.px) m.richt = TRicht::rechts;
      }
      // Once past the centre of its cell towards a wall, the creature is put back on the centre
      // and turned round, so it does not hop into the block.
      const bool wall_r = m.richt == TRicht::rechts && float(rnd(m.x)) < m.x &&
                          in_range(cell(m.x + 0.5f, m.y), 1, 27);
      const bool wall_l = m.richt == TRicht::links && float(rnd(m.x)) > m.x &&
                          in_range(cell(m.x - 0.5f, m.y), 1, 27);
      if (wall_r || wall_l) {
        m.x = float(rnd(m.x));
        m.status = fallen;
        if (toad) s.mark = true;
        m.richt = wall_r ? TRicht::links : TRicht::rechts;
        m.nrotateto = m.richt == TRicht::rechts ? -pi / 2 : pi / 2;
        s.jump = true;
      }
    }
  }
  if (s.mark) {
    set_monsteranim(&m, true);
    // Cleared so that this request is not answered a second time by a later step using the same
    // Step.
    s.mark = false;
  }
}

void move(MeshMonster& m, Step& s) {
  const float ft = float(frametime);
  // The factors multiply: running in water gives 2 / 2, plain walking speed.
  float w = m.nwalkspeed;
  if (m.status == rennen) w *= 2;
  if (m.status == springen) w *= 1.4f;
  if (m.bolimWasser) w /= 2;

  try {
    // The sign of nhitpush is the direction of the knock-back, and a wall at one of three heights
    // stops the shift.
    if (m.nhitpush < 0) {
      if (m.bolSchmerz && m.status != schmerz) set(m, s, schmerz);
      const float a = m.x - 0.5f - 16 * ft;
      if (free_at(m, a, m.y - 0.25f) && free_at(m, a, m.y + 0.4f) && free_at(m, a, m.y + 0.8f))
        m.x -= 16 * ft;
    } else if (m.nhitpush > 0) {
      const float a = m.x + 0.5f + 16 * ft;
      if (free_at(m, a, m.y - 0.25f) && free_at(m, a, m.y + 0.4f) && free_at(m, a, m.y + 0.8f))
        m.x += 16 * ft;
    }
    // The push dies away at 20 per unit of time without crossing 0. A push of 4 lasts 0.2 and
    // moves the creature about 3.2 cells at 16.
    if (m.nhitpush > 0) m.nhitpush = std::max(0.f, m.nhitpush - 20 * ft);
    else if (m.nhitpush < 0) m.nhitpush = std::min(0.f, m.nhitpush + 20 * ft);
  } catch (const std::exception&) {
    write_errorlog("Error updating monsters 3");
  }
  // Keeps the last real direction for the times when richt is keine.
  if (m.richt != TRicht::keine) m.lastricht = m.richt;

  if (m.bolfliegt || m.bolschwimmt) {
    try {
      // Swimmers end here and get neither the ground step nor gravity, nor the animation and idle
      // sounds at the end.
      if (!fly_or_swim(m, s, w)) return;
    } catch (const std::exception&) {
      write_errorlog("Error updating monsters 4");
      // After an error a swimmer must still not reach the ground movement; a flier goes on as
      // usual.
      if (m.bolschwimmt) return;
    }
  }

  try {
    ground(m, s, w);
  } catch (const std::exception&) {
    write_errorlog("Error updating monsters 5");
  }

  try {
    m.nlastturn += ft;
    const bool away = (m.richt == TRicht::links && s.px > m.x) ||
                      (m.richt == TRicht::rechts && s.px < m.x);
    // The urge to turn after the player grows with time and with his level: at level 10 and
    // nlastturn 4 the bound is 1 + 5, so airoll must be below 6.
    if (m.nart == nart_monster && one_of(m.status, {Gehen, rennen}) && away &&
        float(airoll) < m.nlastturn / 4 + float(playerdata.level) / 2) {
      face(m, s.px > m.x ? TRicht::rechts : TRicht::links);
      m.nlastturn = 0;
    }
    jump_and_fall(m, s);
  } catch (const std::exception& e) {
    write_errorlog("Error updating monsters end " + exception_text(e));
  }
  // The steps above only collect the mark, so several changes of status in one frame start one
  // animation, that of the final status.
  if (s.mark) set_monsteranim(&m, true);
  try {
    idle_sounds(m);
  } catch (const std::exception&) {
    write_errorlog("Error playing monster sound");
  }
}

void roll(MeshMonster& m, Step& s) {
  const float ft = float(frametime), ff = framefactor;
  constexpr float two_pi = 2 * pi;
  if (free_below(m, m.x - 0.49f, m.y - 0.5f - 4 * ff) && free_below(m, m.x + 0.49f, m.y - 0.5f - 4 * ff))
    m.y -= ft * (m.ntyp == 52 ? 2 : 6);
  // The distance for a stab out of the roll grows with the creature's size: a scale of 0.5 gives 3
  // cells.
  const float reach = m.nscx * 2.4f + 1.8f;
  if (m.richt == TRicht::links) {
    // A full turn takes about 0.52 units of time, and only at its end can the creature decide to
    // get up.
    m.nrotatez += 12 * ft;
    if (m.nrotatez > two_pi) {
      m.nrotatez = 0;
      if (Random(2) == 0) {
        m.status = entducken;
        if (player && s.px > m.x) {
          m.richt = TRicht::rechts;
          m.nrotateto = pi / 2;
          if (m.ndist < reach && Random(2) == 0) set(m, s, stechenseite);
        }
      }
    }
  } else if (m.richt == TRicht::rechts) {
    m.nrotatez -= 12 * ft;
    if (m.nrotatez < -two_pi) {
      m.nrotatez = 0;
      if (Random(2) == 0) m.status = entducken;
      if (player && s.px < m.x) {
        m.richt = TRicht::links;
        m.nrotateto = -pi / 2;
        if (m.ndist < reach && Random(2) == 0) set(m, s, stechenseite);
      }
    }
  }
  bool way = false;
  if (m.richt == TRicht::links)
    way = free_at(m, m.x - 0.5f + 2 * ff, m.y - 0.4f) && free_at(m, m.x - 0.5f - 2 * ff, m.y + 0.5f);
  else if (m.richt == TRicht::rechts)
    way = free_at(m, m.x + 0.5f + 2 * ff, m.y - 0.4f) && free_at(m, m.x + 0.5f - 2 * ff, m.y + 0.5f);
  // While the way is free the roll goes on and the status chosen above stands. A wall or a recent
  // hit ends it, and the choice below replaces that status.
  if (m.nhittime <= 0 && way) {
    m.x += (m.richt == TRicht::links ? -3.2f : 3.2f) * ft;
    return;
  }
  face_player(&m, true);
  // Close by it may raise its guard; otherwise, within striking distance, it strikes or stands
  // with even chance, and further off it just stands.
  if (m.ndist < 3 && Random(2) == 0 && m.bolDefend) {
    m.status = verteidigen;
  } else if (m.ndist < m.nscx * 2.5f + 1.2f) {
    if (Random(2) != 0) {
      m.status = Stehen;
    } else {
      m.status = losschlagen;
      play_attacksound(m.ntyp, m.x, m.y, 0);
    }
  } else {
    m.status = Stehen;
  }
  s.mark = true;
}

}  // namespace vdx::monster_detail
