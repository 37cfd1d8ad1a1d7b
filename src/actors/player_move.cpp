// The player's update: one routine whose steps run in a fixed order and may end it early.

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <typeinfo>

#include "actors/group.h"
#include "actors/items.h"
#include "actors/pathfinder.h"
#include "actors/player.h"
#include "actors/player_needs.h"
#include "actors/spells.h"
#include "actors/sprite.h"
#include "character/player.h"
#include "screens/hud.h"
#include "shell/messages.h"
#include "world/gameview.h"
#include "shell/buttons.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/input.h"
#include "shell/random.h"
#include "shell/sound.h"
#include "story/history.h"
#include "world/blocks.h"
#include "world/celltests.h"
#include "world/containers.h"
#include "world/level.h"
#include "world/particles.h"
#include "world/mouseaction.h"
#include "world/weather.h"

namespace vdx {

namespace {

constexpr float pi = std::numbers::pi_v<float>;

// Cells are centred on whole coordinates, so 3.6 and 4.4 both fall in cell 4.
int32_t rnd(float v) { return round_even32(v); }
// Outside the grid this gives 0, which none of the range tests below accept, so callers may probe
// past the edge.
uint8_t cell(float a, float b) {
  const int32_t x = rnd(a), y = rnd(b);
  return in_grid(x, y) ? levelmap[cell_index(x, y)] : 0;
}
uint8_t liquid_at(float a, float b) {
  const int32_t x = rnd(a), y = rnd(b);
  return in_grid(x, y) ? levelliquid[cell_index(x, y)] : 0;
}
bool is_liquid(uint8_t v) { return v >= 150 && v <= 169; }
bool stairs_l(uint8_t v) { return v >= 30 && v <= 34; }
bool stairs_r(uint8_t v) { return v >= 35 && v <= 39; }
bool stairs(uint8_t v) { return v >= 30 && v <= 39; }
bool climbable(uint8_t v) { return v >= 1 && v <= 29; }

// Plays n unless slot `unless` is still busy, which keeps a sound asked for on every update from
// piling up. Callers pass n + 2 as the slot, or -1 to play regardless.
void sound(int32_t n, int32_t unless, const MeshPlayer& p) {
  if (unless < 0 || !slot_playing(unless)) play_sfx(n, p.x, p.y, p.z);
}

bool is_one_of(TStatus s, std::initializer_list<TStatus> l) {
  for (TStatus t : l)
    if (s == t) return true;
  return false;
}

// Carries the player to portal_target, first along x and then along y, one axis per update. With
// dt 0.02 a gap of 20 in x closes in steps of 8, 8 and 4.
void update_portalbeam(MeshPlayer& p, float dt) {
  msg_line1 = screentexts[95];
  msg_line2.clear();
  auto toward = [](float& v, float target, float step) {
    // Landing on the target itself, rather than near it, is what lets the exact comparisons below
    // succeed.
    if (std::fabs(target - v) <= step) v = target;
    else v += target > v ? step : -step;
  };
  if (p.x != static_cast<float>(portal_target[0])) toward(p.x, static_cast<float>(portal_target[0]), 400 * dt);
  else if (p.y != static_cast<float>(portal_target[1])) toward(p.y, static_cast<float>(portal_target[1]), 300 * dt);
  if (p.x == static_cast<float>(portal_target[0]) && p.y == static_cast<float>(portal_target[1])) {
    portal_beam = false;
    msg_line1 = screentexts[96];
    // Arrival hands over to the reinkommen step in Update, which lowers z from 1.5 to 0 before
    // input counts again.
    p.z = 1.5f;
    p.richt = TRicht::unten;
    p.nrotatey = p.nrotateto = -pi / 2;
    p.status = TStatus::reinkommen;
    set_playeranim(true);
  }
}

}  // namespace

// Settles the step factor first, then runs the states that take over the whole update (dying,
// swimming checks, rolling, portal, depth change), then push or walking, and last the vertical
// step. A status change either restarts the animation at once through anim() or sets pending,
// which is served once at the end. An early return skips that and needs_end. An exception is
// logged and leaves the player as far as the update had got.
void MeshPlayer::Update() {
  MSSprite::Update();
  try {
    const float ff = framefactor;
    const float dt = float(frametime);
    const float ow = float(playerdata.overweight);
    auto free_ = [&](float a, float b) { return check_leer(rnd(a), rnd(b), status, richt); };
    auto freeS = [&](float a, float b) {
      return check_leerspeziellboden(rnd(a), rnd(b), status, richt);
    };
    auto anim = [] { set_playeranim(true); };
    auto stand = [&] {
      status = TStatus::Stehen;
      nrotateyhead = 0;
      anim();
    };

    const int32_t zone = needs_zone(*this);
    needs_burning(*this, dt);
    // The step factor.
    float s = ff;
    // The bonus is added to the frame's factor, not multiplied: a timer of 40 adds 0.05, and
    // anything under 16 adds the minimum of 0.02.
    if (buff_timers[3] > 0) s += std::max(buff_timers[3] / 800, 0.02f);
    action_timer -= dt;  // the tool cool-down runs below 0 too
    // Both probes lie well above y, so wading with only the lower body in liquid does not halve
    // the step.
    if (is_liquid(liquid_at(x, y + 1.75f)) || is_liquid(liquid_at(x, y + 2.25f))) s /= 2;
    if (status == TStatus::sterben) return;
    if (needs_before_moving(*this, dt)) return;

    // Swimming.
    if (status == TStatus::schwimmen) {
      // Swimming drains endurance even without a key. The player drops to fallen when it runs out,
      // or when there is neither liquid nor floor beneath him.
      nEndurance -= dt / 4;
      if (nEndurance <= 0) {
        status = TStatus::fallen;
        anim();
      } else if (!is_liquid(liquid_at(x, y - 0.5f)) && !is_liquid(liquid_at(x, y - 1)) &&
                 freeS(x, y - 1) && freeS(x - 0.49f, y - 0.5f - 4 * ff) &&
                 freeS(x + 0.49f, y - 0.5f - 4 * ff)) {
        status = TStatus::fallen;
        anim();
      }
    }
    // Rolling: nothing else runs while rolling.
    if (status == TStatus::rollen) {
      // A roll over a gap sinks without ending; only when the space one unit further down is free
      // as well does it turn into a fall.
      if (freeS(x - 0.49f, y - 0.5f - 4 * ff) && freeS(x + 0.49f, y - 0.5f - 4 * ff)) {
        y -= 6 * dt;
        if (freeS(x - 0.49f, y - 1.5f - 4 * ff) && freeS(x + 0.49f, y - 1.5f - 4 * ff)) {
          status = TStatus::fallen;
          anim();
        }
      }
      if (richt == TRicht::links) {
        // One full turn ends the roll in a crouch. At 12 per unit of frametime that takes about
        // 0.52, and nrotatez goes back to 0 so the figure stands upright.
        nrotatez += 12 * dt;
        if (nrotatez > 2 * pi) {
          nrotatez = 0;
          status = TStatus::ducken;
        }
      } else if (richt == TRicht::rechts) {
        nrotatez -= 12 * dt;
        if (nrotatez < -2 * pi) {
          nrotatez = 0;
          status = TStatus::ducken;
        }
      }
      // While nhittime runs the roll still turns but gains no ground. Overweight shortens the
      // step: at 28 it is 2.2 * s instead of 3.2 * s.
      if (!(nhittime > 0)) {
        if (richt == TRicht::links && free_(x - 0.5f + 2 * ff, y - 0.4f) &&
            free_(x - 0.5f - 2 * ff, y + 0.5f))
          x = x - 3.2f * s + s * ow / 28;
        else if (richt == TRicht::rechts && free_(x + 0.5f + 2 * ff, y - 0.4f) &&
                 free_(x + 0.5f - 2 * ff, y + 0.5f))
          x = x + 3.2f * s - s * ow / 28;
      }
      return;
    }
    if (needs_hazards(*this, dt, ff, s, zone)) return;
    if (screen_state == SCREEN_GAME && portal_beam) {
      update_portalbeam(*this, dt);
      return;
    }
    needs_catch_breath(*this);
    // Smoke behind a fast fall: one more than the frame rate an update (the spawners' floor of
    // 20 frames a second bounds it).
    if (status == TStatus::fallen && nfallspeed > 5) {
      const int32_t puffs = particle_frame_rate() + 1;
      for (int32_t i = 0; i < puffs; ++i) {
        const float dx = float(Random(10)) / 10;
        const float dy = float(Random(10)) / 10;
        spawn_smoke_particle(1, x + dx, y + dy, z, false);
      }
    }
    // Stepping into and out of the background.
    if (z > 0 && status == TStatus::reinkommen) {
      // Returning here keeps keys and gravity away until the depth change is done.
      z -= ff;
      if (z < 0) {
        z = 0;
        stand();
      }
      return;
    }
    if (z < 1 && status == TStatus::rausgehen) {
      z += ff;
      if (z >= 1) {
        z = 1;
        stand();
      }
      return;
    }
    // A fractional z belongs only to the two transitions above. If another status cut one short,
    // at 0.4 for instance, the player is put back at depth 0 and stands.
    if (z != std::floor(z) && status != TStatus::sterben) {
      z = 0;
      stand();
    }

    bool pending = false;
    needs_actions(*this, dt, ff);
    // Both axes are set afresh here; the steps below clear one whenever they pan or tilt the
    // camera.
    camera_catchup[0] = camera_catchup[1] = true;

    bool pushed = false;
    // A push replaces walking input until it has run out. Its sign gives the direction and its
    // size the duration, not the speed: with dt 0.02 a push of 1 goes to 0.6, 0.2 and then 0. It
    // fades even when a wall blocks the movement.
    if (nhitpush != 0) {
      pushed = true;
      if (nhitpush < 0) {
        const float px = x - 0.5f - 16 * ff;
        if (free_(px, y - 0.25f) && free_(px, y + 0.5f) && free_(px, y + 1.5f)) x -= 16 * ff;
      } else {
        const float px = x + 0.5f + 16 * ff;
        if (free_(px, y - 0.25f) && free_(px, y + 0.5f) && free_(px, y + 1.5f)) x += 16 * ff;
      }
      if (std::fabs(nhitpush) <= 20 * dt) nhitpush = 0;
      else nhitpush += nhitpush > 0 ? -20 * dt : 20 * dt;
    }
    if (!pushed) {
      // With both keys held left wins, since only `left` is passed on.
      const bool left = input_left(1), right = input_right(1);
      if (left || right) {
        if (walk_step(s, ff, dt, ow, left, pending)) return;
      } else {
        if (status == TStatus::fallen) check_heightonground(x, y, richt, status, pending, true);
        set_heightonground(x, y, richt, status, pending, true);
      }
    }
    if (vertical_step(s, ff, dt, ow, pending)) return;

    // The end of the update.
    if (pending && !is_one_of(status, {TStatus::sterben, TStatus::schmerz, TStatus::schmerzschild}))
      set_playeranim(pending);
    needs_end();
  } catch (const std::exception& e) {
    write_errorlog("Error updating player: " + exception_text(e));
  }
}

// Walking input; returns true when the update ends here (a roll starts).
bool MeshPlayer::walk_step(float s, float ff, float dt, float ow, bool left, bool& pending) {
  auto free_ = [&](float a, float b) { return check_leer(rnd(a), rnd(b), status, richt); };
  const float sg = left ? -1.0f : 1.0f;  // toward the key's side
  bool walked = false;
  if (status == TStatus::ducken) {
    // A side key while crouched starts a roll for 1 point of endurance; with less the player stays
    // crouched and does not move.
    if (nEndurance >= 1) {
      richt = left ? TRicht::links : TRicht::rechts;
      nrotateto = sg * pi / 2;
      nEndurance -= 1;
      status = TStatus::rollen;
      sound(17, -1, *this);
      set_playeranim(true);
      nrotatez += left ? 12 * dt : -12 * dt;
      return true;
    }
  } else if (nEndurance >= dt || status == TStatus::fallen || status == TStatus::springen) {
    walked = true;
    richt = left ? TRicht::links : TRicht::rechts;
    nrotateto = sg * pi / 2;
    // Seen in the walking direction, st_down is the stair that descends and st_up the one that
    // rises, so one routine serves both sides.
    auto st_down = left ? stairs_l : stairs_r;
    auto st_up = left ? stairs_r : stairs_l;
    const float ex = x + sg * (0.5f + 2 * ff);
    // The way must be free at three heights. A descending stair excuses the lowest probe, which
    // would otherwise hit the stair the player is about to walk down.
    const bool open = (free_(ex, y - 0.4f) || st_down(cell(x + sg * 0.25f, y - 1)) ||
                       st_down(cell(x + sg * 0.25f, y - 0.75f)) ||
                       st_down(cell(x + sg * 0.5f, y - 0.5f))) &&
                      free_(ex, y + 0.5f) && free_(ex, y + 1.5f);
    if (open) {
      switch (status) {
        case TStatus::fliegen:
        case TStatus::fallen: x += sg * (3 * s - s * ow / 30); break;
        case TStatus::springen:
        case TStatus::sprungschlagen:
          // With running 10 and no overweight a jump covers 3.5 * s sideways, against 3 * s in a
          // plain fall.
          x += sg * (s * (float(playerdata.running) / 10 + 2.5f) - s * ow / 50);
          break;
        case TStatus::klettern:
          // Free space on the key's side means there is no wall to hold, so the climber is centred
          // in his cell and lets go.
          x = float(rnd(x));
          status = TStatus::fallen;
          set_playeranim(true);
          break;
        case TStatus::rennen: {
          // With running 10 this is 4 * s, and an overweight of 30 takes 1 * s off. nwalkdist adds
          // up the distance so that footsteps follow the ground covered, not the frame rate.
          const float d = s * (float(playerdata.running) / 5 + 2) - s * ow / 30;
          nwalkdist += d;
          x += sg * d;
          nEndurance -= dt / 3;
          if (nwalkdist > 1.4f) {
            play_step(status, x, y, z);
            nwalkdist = 0;
          }
          break;
        }
        case TStatus::schlagen: case TStatus::losschlagen: case TStatus::entschlagen:
        case TStatus::stechenseite: case TStatus::stechenhoch: case TStatus::feuern:
        case TStatus::stechenunten: case TStatus::verteidigen:
          // Fighting statuses only creep, at a sixteenth of the step, and all but verteidigen pay
          // endurance for it.
          x += sg * s / 16;
          if (status != TStatus::verteidigen) nEndurance -= dt / 2;
          break;
        // No movement yet: Stehen becomes Gehen further down and moves from the next update, while
        // hecheln is kept and so holds the player in place.
        case TStatus::ducken: case TStatus::hecheln: case TStatus::Stehen: break;
        default: {
          const float d = s - s * ow / 200;
          nwalkdist += d;
          x += sg * d;
          if (nwalkdist > 1) {
            play_step(status, x, y, z);
            nwalkdist = 0;
          }
        }
      }
      // Lowers the player along with the descending stair, so that he does not step off into the
      // air.
      if (st_down(cell(x, y - 1))) {
        const bool run = status == TStatus::rennen;
        const float k = left ? (run ? 180.0f : 500.0f) : (run ? 200.0f : 520.0f);
        y -= s + s * ow / k;
      }
    } else {
      // Blocked, but by a rising stair with headroom: x and y grow by the same amount, which
      // carries him up the slope.
      if ((st_up(cell(x + sg, y)) || st_up(cell(x + sg, y + 0.5f)) ||
           st_up(cell(x + sg * 0.25f, y - 0.5f)) || st_up(cell(x + sg * 0.5f, y - 0.5f))) &&
          free_(x + sg * 0.5f, y + 1)) {
        x += sg * (s - s * ow / 400);
        y += s - s * ow / 400;
      } else if (!is_one_of(status, {TStatus::fallen, TStatus::springen, TStatus::klettern})) {
        // A real wall stops a player on the ground. Falling, jumping and climbing are left out
        // because this would reset their height and speed.
        y = float(rnd(y));
        nfallspeed = 0;
      }
      camera_pan = left ? std::max(camera_pan - 4 * dt, -2.0f) : std::min(camera_pan + 4 * dt, 2.0f);
      camera_catchup[0] = false;
    }
    // These statuses survive a side key; any other, such as Stehen, turns into walking.
    if (!is_one_of(status, {TStatus::Gehen, TStatus::rennen, TStatus::feuern, TStatus::springen,
                            TStatus::hecheln, TStatus::fliegen, TStatus::klettern,
                            TStatus::schwimmen, TStatus::losschlagen, TStatus::schlagen,
                            TStatus::sprungschlagen, TStatus::entschlagen, TStatus::stechenhoch,
                            TStatus::stechenseite, TStatus::stechenunten,
                            TStatus::verteidigen})) {
      status = TStatus::Gehen;
      pending = true;
    }
  }
  if (!walked && status == TStatus::fallen)
    check_heightonground(x, y, richt, status, pending, true);
  set_heightonground(x, y, richt, status, pending, true);
  return false;
}

// Vertical input, jumping, swimming, climbing and falling; returns true when the update ends.
bool MeshPlayer::vertical_step(float s, float ff, float dt, float ow, bool& pending) {
  auto free_ = [&](float a, float b) { return check_leer(rnd(a), rnd(b), status, richt); };
  // Tests the cells as if already jumping, since check_leer takes the status into account and the
  // current one may still be another.
  auto freeJ = [&](float a, float b) {
    return check_leer(rnd(a), rnd(b), TStatus::springen, richt);
  };
  auto freeS = [&](float a, float b) {
    return check_leerspeziellboden(rnd(a), rnd(b), status, richt);
  };
  auto anim = [] { set_playeranim(true); };
  const bool kl = input_left(1), kr = input_right(1), ku = input_up(1), kd = input_down(1);
  const float J = float(playerdata.jumping), C = float(playerdata.climbing);

  if (richt == TRicht::unten && std::fabs(y - float(rnd(y))) < 0.15f && !kd) richt = TRicht::keine;
  if (kd && status == TStatus::springen) {
    status = TStatus::fallen;
    pending = true;
  } else if (kd) {
    if (!is_one_of(status, {TStatus::fallen, TStatus::klettern, TStatus::fliegen})) {
      richt = TRicht::unten;
      nrotateto = pi;
      camera_tilt = std::max(camera_tilt - 4 * dt, -2.0f);
      camera_catchup[1] = false;
      if (!is_one_of(status, {TStatus::ducken, TStatus::fallen, TStatus::sterben})) {
        // Above a cell of value 116 the down key drops the player instead of crouching him.
        status = cell(x, y - 1) == 116 ? TStatus::fallen : TStatus::ducken;
        anim();
      }
    }
  } else if (status == TStatus::ducken) {
    status = TStatus::Stehen;
    nrotateyhead = 0;
    anim();
  }
  // Jumping.
  if (status == TStatus::springen) {
    if (free_(x - 0.5f, y + 2.5f + 3 * ff) && free_(x + 0.5f, y + 2.5f + 3 * ff)) {
      // sprung adds up ff since take-off. With jumping 20 and no overweight the rise is 6 * ff
      // while sprung is at most 2, then 5 * ff, and ends past 2.45. Overweight lowers the speed
      // and both limits.
      const float b = sprung <= J / 20 + 1 - ow / 36 ? 3.5f : 2.5f;
      y += ff * (J / 8 + b - ow / 36);
    }
    // Counts even when the ceiling blocks the rise, so a jump under a low roof still ends.
    sprung += ff;
    if (cell(x, y - 0.5f) != 116 && cell(x, y) != 116 && sprung > J / 16 + 1.2f - ow / 36) {
      status = TStatus::fallen;
      pending = true;
    }
  }
  // Up key: jump or swim.
  if (ku) {
    if (camera_tilt > -2) {
      camera_tilt = std::min(camera_tilt + 4 * dt, 2.0f);
      camera_catchup[1] = false;
    }
    if (!is_one_of(status, {TStatus::springen, TStatus::fallen, TStatus::klettern}) &&
        nEndurance >= 1) {
      bool jumped = false;
      // At least one edge must have something under it, or the player could jump again in mid-air.
      const bool nothing_below = freeS(x - 0.5f, y - 1) && freeS(x + 0.5f, y - 1);
      if (!nothing_below && ((freeJ(x - 0.5f, y + 1 + 2 * ff) && freeJ(x + 0.5f, y + 1 + 2 * ff)) ||
                             status == TStatus::schwimmen)) {
        sound(5, 7, *this);
        sprung = 0;
        // Landing looks at this to carry on running after a jump that began as a run.
        laststatus = status;
        status = TStatus::springen;
        // Arcade mode still requires the 1 point above but does not spend it.
        if (!arcademode) {
          nEndurance -= 1;
          hurt_endurance = 1;
        }
        nfallspeed = 0;
        pending = true;
        jumped = true;
      }
      // Where no jump came about, holding up in water swims upward. Together with the dt / 4 taken
      // in Update, a rising swimmer pays a full dt.
      if (!jumped && is_water(liquid_at(x, y + 1)) && status != TStatus::springen &&
          status != TStatus::klettern && nEndurance >= 0.5f &&
          (is_water(liquid_at(x, y + 2)) || free_(x, y + 2))) {
        y += 8 * dt;
        status = TStatus::schwimmen;
        anim();
        nEndurance -= 0.75f * dt;
      }
    }
  }
  // Climbing out of the water.
  if (status == TStatus::schwimmen && ku) {
    // Looks for a block beside the swimmer at three depths below y, so he can leap out onto a
    // bank. This leap costs no endurance.
    auto wall = [&](float cx) {
      for (float dy : {0.25f, 0.75f, 1.25f}) {
        const uint8_t v = cell(cx, y - dy);
        if (v >= 1 && v <= 26) return true;
      }
      return false;
    };
    if ((kl && wall(x - 1)) || (kr && wall(x + 1))) {
      status = TStatus::springen;
      sprung = 0;
      nfallspeed = 0;
      anim();
    }
  }
  // Starting a climb from standing.
  if ((status == TStatus::Stehen || (status == TStatus::fallen && !(nfallspeed > 0))) &&
      freeS(x + 0.4f, y - 0.4f - 4 * ff) && freeS(x - 0.4f, y - 0.4f - 4 * ff)) {
    for (int side = 0; side < 2; ++side) {
      const bool key = side == 0 ? kl : kr;
      const float cx = side == 0 ? x - 0.5f : x + 0.5f;
      // nclimbing below 0 is the pause after a climb that ran out; no wall can be gripped until it
      // is back at 0.
      if (key && status != TStatus::klettern && nEndurance >= dt && nclimbing >= 0 &&
          nfallspeed < 4 && (climbable(cell(cx, y + 0.6f)) || climbable(cell(cx, y + 1.2f)))) {
        status = TStatus::klettern;
        x = float(rnd(x));
        nclimbing = 0;
        pending = true;
      }
    }
  } else if (status == TStatus::klettern && std::fabs(x - float(rnd(x))) < 0.05f) {
    x = float(rnd(x));
  }
  // Grabbing a wall in the air.
  for (int side = 0; side < 2; ++side) {
    const bool key = side == 0 ? kl : kr;
    const float cx = side == 0 ? x - 0.75f : x + 0.75f;
    // The faster the fall, the more endurance the grip needs: at speed 3 it must be above 3, and
    // from speed 4 on no grip is possible.
    if (status != TStatus::klettern && key && nEndurance >= dt && nclimbing >= 0 &&
        nEndurance > nfallspeed && climbable(cell(cx, float(rnd(y)) + 1)) &&
        std::fabs(x - float(rnd(x))) < 0.3f && nfallspeed < 4) {
      nfallspeed = 0;
      status = TStatus::klettern;
      x = float(rnd(x));
      nclimbing = 0;
      pending = true;
      nEndurance -= 2 * dt;
      hurt_endurance = 1;
    }
  }
  // Runs in every status: it measures the climb and also counts the pause from -3 back to 0.
  nclimbing += dt;
  // Climbing.
  if (status == TStatus::klettern) {
    if (richt != TRicht::links && richt != TRicht::rechts) {
      x = float(rnd(x));
      status = TStatus::fallen;
      anim();
      return true;
    }
    nEndurance -= dt;
    hurt_endurance = 1;
    const float rx = float(rnd(x));
    // Climbing up costs a second dt on top of the one just taken, so going up tires twice as fast
    // as hanging or going down.
    if (ku && nEndurance > dt && freeJ(rx, y + 2 + s)) {
      if (int64_t(scene_time) % 2 == 0) sound(43, 45, *this);
      else sound(44, 46, *this);
      y += 2 * s;
      nEndurance -= dt;
      hurt_endurance = 1;
      const float hx = richt == TRicht::links ? x - 0.75f : x + 0.75f;
      // No wall left at the next height means the top is reached, and a jump starting here lifts
      // the player over the edge.
      if (cell(hx, float(rnd(y)) + 1) == 0) {
        sprung = 0;
        laststatus = TStatus::klettern;
        status = TStatus::springen;
        flight_gauge = 0;
        nEndurance -= 0.5f;
        hurt_endurance = 1;
        nfallspeed = 0;
        pending = true;
      }
    } else if (kd) {
      if (freeJ(rx, y - 0.8f + s)) {
        y -= 2 * s;
      } else {
        y = float(rnd(y));
        nfallspeed = 0;
        status = TStatus::Stehen;
        anim();
      }
    }
    // The gauge runs also in the update that left the wall (the top reached, the floor
    // touched); off the wall it runs down by itself.
    flight_gauge = nclimbing / (C + 1);
    action_cell_x = richt == TRicht::rechts ? x + 0.5f : x - 0.5f;
    action_cell_y = y;
    // With climbing 4 the wall can be held until nclimbing passes 5. The check also follows the
    // jump over the edge above, so if that used up the endurance the jump becomes a fall.
    if (nclimbing > C + 1 || nEndurance <= 0) {
      nclimbing = -3;
      status = TStatus::fallen;
      x = float(rnd(x));
      flight_gauge = 0;
      pending = true;
    }
  }
  // Standing snap.
  if (status == TStatus::Stehen && std::fabs(x - float(rnd(x))) < 0.25f && cell(x, y - 0.75f) == 0)
    x = float(rnd(x));
  // Falling past stairs.
  if (status == TStatus::fallen &&
      (stairs(cell(x - 0.3f, y - 1)) || stairs(cell(x - 0.3f, y - 0.75f)) ||
       stairs(cell(x + 0.3f, y - 1)) || stairs(cell(x + 0.3f, y - 0.75f)))) {
    // Past stairs he drops at half the open-air rate without gaining speed, and returning here
    // skips the landing.
    y -= ff * nfallspeed;
    return false;
  }
  if (status == TStatus::fallen && nfallspeed == 0 &&
      (stairs(cell(x - 0.49f, y - 1.5f)) || stairs(cell(x + 0.49f, y - 1.5f)))) {
    nfallspeed = 3;
    y -= 3 * ff;
    return false;
  }
  if (is_one_of(status, {TStatus::springen, TStatus::fliegen, TStatus::sprungschlagen,
                         TStatus::klettern, TStatus::schwimmen}))
    return false;
  const float by = y - 0.5f - 4 * ff;
  // At x 4.03 the right probe, 4.52, already reads cell 5 and could find floor there. For a player
  // this close to the middle, cells 4 and 3 are therefore tested as well, and x is then set to 4
  // so that he does not catch on the edge.
  const bool near_whole = std::fabs(x - float(rnd(x))) < 0.05f;
  const bool unsupported = (freeS(x - 0.49f, by) && freeS(x + 0.49f, by)) ||
                           (near_whole && freeS(x, by) && freeS(x - 1, by));
  if (unsupported) {
    if (near_whole) x = float(rnd(x));
    if (nfallspeed > 3.5f && nfallspeed < 5) sound(55, 57, *this);
    else if (nfallspeed >= 5) sound(56, 58, *this);
    status = TStatus::fallen;
    if (!is_liquid(liquid_at(x, y))) {
      // Speed grows by 2 * ff per update up to about 15, and the distance is twice the speed times
      // ff.
      y -= 2 * ff * nfallspeed;
      if (nfallspeed < 15) nfallspeed += 2 * ff;
    } else {
      y -= ff * nfallspeed;
      // Liquid brakes a fast fall, and the speed then settles near 1, a slow sinking.
      if (nfallspeed > 40 * dt) nfallspeed -= 32 * dt;
      if (nfallspeed > 2) {
        sound(41, -1, *this);
        const int32_t r = rnd(y);
        for (float cx : {x - 1, x, x + 1}) {
          const int32_t c = rnd(cx);
          if (!in_grid(c, r)) continue;
          uint8_t& lq = levelliquid[cell_index(c, r)];
          if (!is_liquid(lq)) continue;
          // Must be chosen before the cell is cleared, because the kind of liquid is read from it.
          // A fast plunge turns up to three liquid cells in this row into items at the player's
          // position.
          const int32_t item = is_water(lq) ? 150 : 160;
          lq = 0;
          add_item(x, y, item, 1, TRicht::oben);
        }
      }
      if (nfallspeed > 1) nfallspeed -= ff;
      else nfallspeed = 1;
    }
  } else if (nfallspeed > 0 && status != TStatus::sterben &&
             !stairs(cell(x - 0.45f, y - 1)) && !stairs(cell(x - 0.45f, y - 0.75f)) &&
             !stairs(cell(x + 0.45f, y - 1)) && !stairs(cell(x + 0.45f, y - 0.75f))) {
    if (nfallspeed > 5) {
      // Without buff_timers[6] a landing at speed 10 passes 6 to Hit, where armour still counts;
      // up to speed 5 a landing does no harm.
      Hit(buff_timers[6] > 0 ? nfallspeed / 2 - 4 : nfallspeed - 4);
      count_day(day_painful_drops);
    }
    // Sets the feet on the whole row, except on a stair, where heights in between are valid.
    if (y != std::floor(y) && !stairs(cell(x, y - 1))) y = float(rnd(y));
    // Cleared so that the next update does not count the same landing again.
    nfallspeed = 0;
    stop_sfx(55);
    stop_sfx(56);
    play_step(status, x, y, z);
    // The landing's hit may have killed him: a dead player stays dead.
    if (status != TStatus::sterben) {
      // This also replaces a flinch that Hit has just set, so a landing the player survives ends
      // standing or running.
      status = laststatus == TStatus::rennen ? TStatus::rennen : TStatus::Stehen;
      anim();
    }
  }
  return false;
}

}  // namespace vdx
