/*
 * Creates the player, places him in the world and drives his animation from his status.
 * init_Player calls add_player, then chooses the position, sets the start portal and keeps the
 * respawn point. set_playeranim turns the status into a range of frames, playeranim_speed gives
 * the rate for it, and check_playeranim picks what follows, usually by changing the status and
 * calling set_playeranim again. They share the global player, which reset_actors clears along with
 * the engine. The animation position counts tenths of a frame, so frame 230 is position 2300.
 */
#include "actors/player.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "actors/group.h"
#include "actors/items.h"
#include "actors/pathfinder.h"
#include "actors/projectiles.h"
#include "actors/player_needs.h"
#include "actors/spells.h"
#include "actors/sprite.h"
#include "character/inventory.h"
#include "character/player.h"
#include "character/stats.h"
#include "screens/death.h"
#include "screens/hud.h"
#include "screens/selection.h"
#include "shell/messages.h"
#include "actors/combat.h"
#include "shell/asset_tables.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/random.h"
#include "shell/records.h"
#include "shell/settings.h"
#include "world/billboards.h"
#include "world/browsers.h"
#include "world/buildings.h"
#include "world/containers.h"
#include "world/gameview.h"
#include "world/level.h"
#include "world/levelrender.h"
#include "world/lights.h"
#include "world/mouseaction.h"
#include "world/particles.h"
#include "world/weather.h"
#include "world/worldfiles.h"

namespace vdx {

MeshPlayer* player = nullptr;
// While set, add_player and add_monster return without creating anything.
bool no_spawn = false;
float freeze_timer = 0;
bool monsternear = false;
double last_check_time = 0;
float fightmode_timer = 0;
float player_screen_x = 0, player_screen_y = 0;

namespace {
constexpr float pi = std::numbers::pi_v<float>;
}

void add_player() {
  if (no_spawn) return;
  ensure_engine();
  MeshPlayer* p = nullptr;
  try {
    p = engine->create<MeshPlayer>();
    // Set this early because set_playeranim below works on the global, not on p.
    player = p;
    p->sanim = "NoName";
    p->nart = nart_player;
    p->noxygen = 4;
    p->nleuchten = p->nhittime = p->nhitpush = 0;
    p->isLeftClicked = p->isRightClicked = p->isFClicked = 0;
    p->nwalkdist = p->nrotateyhead = p->nfire = p->nmousex = p->nmousey = 0;
    p->nreadmap = p->nfallspeed = 0;
    selected_slot = -1;
    buff_timers.fill(0);
    action_timer = 0;
    fightmode_timer = 0;
    freeze_timer = hurt_energy = hurt_endurance = hurt_food = spell_cooldown = 0;
    camera_pan = camera_tilt = 0;
    // Arcade mode starts ready to fight; otherwise the player starts with fight mode off.
    fightmode = arcademode;
    p->nenergy = float(playerdata.energy);
    p->nEndurance = float(playerdata.endurance);
    p->nMana = float(playerdata.mana);
    p->nFood = float(playerdata.max_food);
    p->Mesh = player_meshes[0];
    if (!p->Mesh) write_errorlog("Mesh NIL in add_player");
    p->status = TStatus::ducken;
    p->richt = TRicht::unten;
    p->nrotatey = p->nrotateto = pi / 2;
    p->z = 0.5f;
    p->nscx = p->nscy = p->nscz = 0.125f;
    // Must follow the status, which selects the frames: ducken gives 230 to 235.
    set_playeranim(true);
    p->nanimpos = float(p->nanimstart);
  } catch (const std::exception&) {
    log_error("Error adding player");
    if (p) p->Die();
  }
}

namespace {
// A position read from the grid or a file is brought back onto the grid's columns and rows.
float clamp_col(float v) {
  // Clamping would let a value that is no number through, so it is caught first and replaced by
  // the normal start column.
  if (!std::isfinite(v)) return 7500;
  return std::clamp(v, 1.0f, float(LEVEL_COLS - 2));
}
float clamp_row(float v) {
  // An unusable row becomes the highest one allowed.
  if (!std::isfinite(v)) return float(LEVEL_ROWS - 2);
  return std::clamp(v, 1.0f, float(LEVEL_ROWS - 2));
}
}  // namespace

void init_Player() {
  if (world_loaded) return;
  try {
    // For the menu no player is made, but the stats and the scene clock at the end are still set.
    if (next_screen != SCREEN_MENU) {
      add_player();
      if (player) {
        MeshPlayer& p = *player;
        if (arcademode) {
          p.x = 1100;
          p.y = 1471;
          p.z = 0;
        } else {
          p.x = 7500;
          p.y = clamp_row(float(levelheight[7500]) + 2);
        }
        // The portal is placed before a saved respawn point can move the player, so it stands by
        // the fixed start even when he returns elsewhere.
        const int32_t pc = round_even32(p.x - 4), hc = round_even32(p.x - 5);
        add_portal(pc, int32_t(clamp_row(float(levelheight[hc]) + 2)), "Start", true, true);
        // The saved point is used only when both character and world already exist; a respawn_x of
        // 0 or less means there is none.
        if (!new_character && !new_world && respawn_x > 0 && !arcademode) {
          p.x = clamp_col(respawn_x);
          p.y = clamp_row(respawn_y);
          p.z = std::isfinite(respawn_z) ? respawn_z : 0;
        } else {
          const int32_t c = round_even32(p.x);
          // Lowers the player through empty cells to just above the first solid one: from row 1002
          // with row 1000 solid he ends at 1001. If the first cell is solid he stays where he is.
          for (int32_t r = round_even32(p.y); r >= 0; --r) {
            if (levelmap[cell_index(c, r)] != 0) break;
            p.y = float(r);
          }
          // Arcade mode leaves the stored respawn point alone, since its fixed start belongs to
          // another kind of game.
          if (!arcademode) {
            respawn_x = p.x;
            respawn_y = p.y;
            respawn_z = p.z;
          }
        }
      }
      if (!timer_enabled()) timer_on();
    }
  } catch (const std::exception&) {
    log_error("error init_level");
  }
  set_playerstati();
  reset_scene_clock();
}

void set_playeranim(bool boolneu) {
  if (!player) return;
  MeshPlayer& p = *player;
  // Starts from the current range, so a status without a case, such as zurueckgehen, keeps the
  // frames it had.
  int32_t a = p.nanimstart, e = p.nanimend;
  switch (p.status) {
    case TStatus::Stehen:
    case TStatus::hecheln:
      if (fightmode) a = 100, e = 140;
      else a = 10, e = 30;
      break;
    case TStatus::Gehen: case TStatus::reinkommen: case TStatus::rausgehen: a = 40, e = 60; break;
    case TStatus::springen: a = 60, e = 90; break;
    case TStatus::rennen: case TStatus::fallen: case TStatus::sterben: a = 70, e = 90; break;
    case TStatus::losschlagen: a = 140, e = 152; break;
    case TStatus::schlagen: case TStatus::sprungschlagen: case TStatus::entschlagen:
      a = 152, e = 160;
      break;
    case TStatus::stechenhoch: a = 160, e = 180; break;
    case TStatus::feuern: case TStatus::stechenseite: a = 180, e = 200; break;
    case TStatus::verteidigen: a = 180, e = 185; break;
    case TStatus::stechenunten: a = 200, e = 225; break;
    case TStatus::ducken: a = 230, e = 235; break;
    case TStatus::rollen: a = 235, e = 235; break;
    case TStatus::entducken: a = 235, e = 240; break;
    case TStatus::klettern: a = 250, e = 270; break;
    case TStatus::schmerz: a = 280, e = 290; break;
    case TStatus::schmerzschild: a = 290, e = 300; break;
    case TStatus::schwimmen: a = 310, e = 330; break;
    case TStatus::faellen: case TStatus::abbauen: a = 340, e = 360; break;
    case TStatus::graben: a = 360, e = 390; break;
    case TStatus::trinken: a = 400, e = 420; break;
    default: break;  // the range stays
  }
  p.nanimstart = a;
  p.nanimend = e;
  if (boolneu) {
    // These two begin at the end of the range. For entschlagen that is position 1600, from which
    // its negative speed runs back towards 1520.
    if (p.status == TStatus::entschlagen || p.status == TStatus::zurueckgehen)
      p.nanimpos = 10.0f * float(p.nanimend);
    else
      p.nanimpos = 10.0f * float(p.nanimstart);
  }
}

// A larger ow slows the forward animations. Running also gains from its skill: running 2 and ow 5
// give 320 + 50 - 40 = 330.
float playeranim_speed(const MeshPlayer& p, float ow) {
  const float pos = p.nanimpos;
  switch (p.status) {
    case TStatus::Stehen: return 200 - 5 * ow;
    case TStatus::Gehen: return 200 - 4 * ow;
    case TStatus::rennen: return 320 + 25 * float(playerdata.running) - 8 * ow;
    case TStatus::ducken: return 800 - 25 * ow;
    case TStatus::entducken: return 900 - 30 * ow;
    case TStatus::hecheln: return 450 - 8 * ow;
    case TStatus::losschlagen: case TStatus::schlagen: case TStatus::sprungschlagen:
      return 320 - 6 * ow;
    case TStatus::feuern: case TStatus::stechenseite: case TStatus::stechenhoch:
    case TStatus::stechenunten:
      return 220 - 5 * ow;
    case TStatus::springen:
      if (pos < 1750) return 600 - 15 * ow;
      if (pos >= 2800) return 700 - 15 * ow;
      return screen_state == SCREEN_GAME ? 52 - ow : 140 - 3 * ow;
    case TStatus::faellen: return 400 - 6 * ow;
    case TStatus::graben: case TStatus::abbauen: return 550 - 7 * ow;
    case TStatus::schmerz: case TStatus::schmerzschild: case TStatus::reinkommen:
    case TStatus::rausgehen:
      // Close to frame 292, inside the range of schmerzschild, the animation drops to a third of
      // its speed and so lingers there.
      return std::fabs(pos - 2920) <= 1 ? 210 - 5 * ow : 630 - 15 * ow;
    case TStatus::sterben: case TStatus::verteidigen: return 128 - 3 * ow;
    case TStatus::entschlagen: return -1000;
    default: return 256 - 5 * ow;
  }
}

void check_playeranim() {
  if (!player) return;
  MeshPlayer& p = *player;
  try {
    auto stand = [&] {
      p.status = TStatus::Stehen;
      p.nrotateyhead = 0;
      set_playeranim(true);
    };
    // Goes back to the first frame and keeps both status and range.
    auto restart = [&] { p.nanimpos = 10.0f * float(p.nanimstart); };
    switch (p.status) {
      // Crouching holds its last frame, position 2350, until something else changes the status.
      case TStatus::ducken: p.nanimpos = 10.0f * float(p.nanimend); return;
      // The wind-up ends at frame 152, where the strike begins, so the two join without a jump.
      case TStatus::losschlagen:
        p.status = TStatus::schlagen;
        set_playeranim(true);
        return;
      case TStatus::entducken: case TStatus::springen: case TStatus::schmerz:
      case TStatus::schmerzschild: case TStatus::trinken:
        stand();
        return;
      case TStatus::Gehen:
        p.status = TStatus::rennen;
        set_playeranim(true);
        return;
      case TStatus::feuern:
        // Without enough mana, or with more than half a second of cooldown left, casting ends or
        // repeats like a strike.
        if (p.nMana >= 1 && spell_cooldown <= 0.5f) {
          add_FireBall();
          return;
        }
        [[fallthrough]];
      case TStatus::schlagen: case TStatus::sprungschlagen: case TStatus::stechenhoch:
      case TStatus::stechenseite: case TStatus::stechenunten:
        // A strike repeats while the left button is held in fight mode; otherwise the player
        // returns to standing.
        if (p.isLeftClicked <= 0 || !fightmode) stand();
        else restart();
        return;
      case TStatus::sterben:
        // On the game over and menu screens the action has already ended, so end_action is not
        // called again.
        if (screen_state != SCREEN_GAME_OVER && screen_state != SCREEN_MENU) end_action();
        return;
      // Blocking changes neither status nor position here.
      case TStatus::verteidigen: return;
      default: restart(); return;
    }
  } catch (const std::exception&) {
    log_error("Error playeranim");
  }
}

void reset_actors() {
  // The player was created by the engine, so his pointer is cleared with it. The finder is made
  // anew by the next monster_can_reach_player call that needs it.
  delete engine;
  engine = nullptr;
  delete pathfinder;
  pathfinder = nullptr;
  player = nullptr;
  no_spawn = false;
  freeze_timer = 0;
  monsternear = false;
  last_check_time = 0;
  fightmode_timer = 0;
  player_screen_x = player_screen_y = 0;
}

}  // namespace vdx
