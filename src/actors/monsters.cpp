// Creature creation from a kind, the leave routine, facing and the crowd queries.
#include "actors/monsters.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>

#include "actors/group.h"
#include "actors/pathfinder.h"
#include "actors/player.h"
#include "actors/freearea.h"
#include "character/looks.h"
#include "character/player.h"
#include "actors/combat.h"
#include "shell/asset_tables.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/random.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "world/landscape.h"
#include "world/level.h"
#include "shell/helpers.h"

namespace vdx {

float spawn_timer = 0, wander_timer = 0;
int32_t monster_density = 1;

std::array<TNpcSpawn, 200> npcs = {};
int32_t monster_count = 0;
float arena_timer = 0;

namespace {

constexpr float pi = std::numbers::pi_v<float>;

int32_t rnd(float v) { return round_even32(v); }
bool boss(int32_t k) { return in_range(k, 100, 109); }

// Cells at a rounded position.
uint8_t map_of(float a, float b) { return map_at(rnd(a), rnd(b)); }
// Blocks come from map_at and liquids from liquid_at, so one cell can pass both lava and empty.
// place relies on that to tell open lava from a filled cell.
bool water(float a, float b) { return in_range(liquid_at(rnd(a), rnd(b)), 150, 159); }
bool lava(float a, float b) { return in_range(liquid_at(rnd(a), rnd(b)), 160, 169); }
bool earth(float a, float b) { return in_range(map_of(a, b), 1, 14); }
bool empty(float a, float b) { return map_of(a, b) == 0; }

// A helmet roll where the three ids 2606 to 2608 stand for none of their own.
int32_t roll_helmet() {
  const int32_t h = 2600 + Random(13);
  return in_range(h, 2606, 2608) ? 2600 : h;
}

float base_scale(int32_t k) {
  // The first match wins, so the single kinds must stay above the ranges that contain them: 52
  // gets 0.1 here, not the 0.125 of 50 to 55.
  if (k == 1 || in_range(k, 10, 13)) return 0.5f;
  if (k == 2) return 0.4f;
  if (k == 6) return 0.10f + float(Random(5)) / 100;
  if (k == 20 || k == 21) return 0.43f;
  if (k == 30) return 0.13f;
  if (in_range(k, 31, 49)) return 0.125f;
  if (k == 52) return 0.1f;
  if (in_range(k, 50, 55)) return 0.125f;
  if (in_range(k, 56, 99)) return 0.12f;
  if (boss(k)) return 0.27f;
  return 0.35f;
}

// Energy, skill and gear of a fighter (kinds 50 and above, bosses too); L the character's level.
void fighter_gear(MeshMonster& m, int32_t k, int32_t L, float& energy, float& skill) {
  // Kinds without a value of their own gain 4 per step: 51 gets 26, 53 gets 34 and 57 gets 50.
  if (k == 50) energy = 30;
  else if (boss(k)) energy = 150;
  else if (k == 55) energy = 50;
  else if (k == 56) energy = 60;
  else energy = float(4 * (k - 50) + 22);
  const bool dressed = k == 50 || k == 51 || k == 56;
  // Kind 55 is dressed at every level; 50, 51 and 56 need a level above 5 for armor and above 10
  // for trousers, plus a lucky roll. Armor 2517 adds 20 energy and 2518 adds 30; trousers follow
  // the same steps from 2811.
  if (k == 55 || (dressed && L > 5 && Random(2) == 0)) {
    m.nArmor = 2517 + Random(2);
    energy += float(10 + 10 * (m.nArmor - 2516));
  }
  if (k == 55 || (dressed && L > 10 && Random(2) == 0)) {
    m.nTrousers = 2811 + Random(2);
    energy += float(10 + 10 * (m.nTrousers - 2810));
  }
  if (k == 55) m.nHelmet = roll_helmet();
  skill = float(25 * (k - 50) + 50);
  // One weapon step per three levels, by whole division and capped at eight: level 10 gives 2035,
  // level 24 and above give 2040.
  m.nWeapon = 2032 + std::min(L / 3, 8);
  if (L > 2 && Random(3) == 0) m.nShield = 2100 + Random(3);
  // This roll can replace the helmet kind 55 was just given, so the bonuses below must be worked
  // out after it.
  if (L > 3 && Random(3) == 0) m.nHelmet = 2600 + Random(3);
  // Setup starts each gear slot at -1, so an empty slot adds nothing here. The lowest id adds
  // nothing either; shield 2102 adds 2 energy and 50 skill.
  if (m.nShield >= 2100) {
    energy += float(m.nShield - 2100);
    skill += float(25 * (m.nShield - 2100));
  }
  if (m.nHelmet >= 2600) {
    energy += float(m.nHelmet - 2600);
    skill += float(25 * (m.nHelmet - 2600));
  }
  m.bolAttack = 1;
  m.bolDefend = m.nShield > 0;
  m.bolrollen = Random(2) == 0;
  // Kind 52 comes last because it overwrites the sums above: the shield is taken away and its
  // bonus goes with it, while the weapon and a rolled helmet stay.
  if (k == 52) {
    energy = 10;
    skill = 30;
    m.nShield = -1;
    m.bolDefend = 0;
  }
}

// Energy, skill and gear by kind, before the scale.
void kind_values(MeshMonster& m, int32_t k, int32_t L, float& energy, float& skill) {
  // The look is applied first so that kind 34 can replace the helmet below and still keep the
  // armor and trousers of its look.
  if (in_range(k, 30, 49)) {
    const TNpcLook& look = npclooks[size_t(k)];
    m.nHelmet = look.helmet;
    m.nArmor = look.armor;
    m.nTrousers = look.trousers;
  }
  switch (k) {
    case 0: energy = 15, skill = 30; break;
    case 1: energy = 12, skill = 25; break;
    case 2: energy = 20, skill = 30; break;
    case 6: skill = 15; break;  // energy from the scale
    case 8:
      energy = 20, skill = 50;
      m.bolAttack = 1;
      if (Random(2) == 0) m.nWeapon = Random(2);
      break;
    case 9: energy = 3, skill = 5; break;
    case 10: case 11: case 12: case 13: energy = 30, skill = 100; break;
    default:
      // This branch also serves the lower kinds with no case of their own, such as 3, 4, 5, 7, 20
      // and 21.
      if (k < 30) {
        energy = float(12 + Random(4)), skill = 15;
      } else if (k < 50) {
        energy = 80, skill = 250;
      } else {
        fighter_gear(m, k, L, energy, skill);
      }
  }
  // Kind 34 draws its strength from its gear, replacing the 80 and 250 set by the switch. Shield
  // 2102, weapon 2034 and helmet 2603 give s = 2, w = 4 and h = 3, so energy is 60 + 40 + 40 + 45
  // = 185 and skill is 250 + 30 * 9 = 520.
  if (k == 34) {
    m.nShield = 2100 + Random(5);
    m.nWeapon = 2032 + Random(8);
    m.nHelmet = roll_helmet();
    const int32_t s = m.nShield - 2100, w = m.nWeapon - 2030, h = m.nHelmet - 2600;
    energy = float(60 + 20 * s + 10 * w + 15 * h);
    skill = float(250 + 30 * (s + w + h));
  } else if (k == 41) {
    // Skill follows the energy roll: 100 energy gives 550 skill.
    m.nWeapon = 2050;
    energy = float(80 + Random(70));
    skill = 3 * energy + 250;
  }
}

// Where the creature ends up and what it turns into there; returns the kind.
int32_t place(float& x, float& y, int32_t typ, int32_t zone, bool bolReload) {
  // The tests run in order and each may change what the next one sees: zone, settling, water,
  // lava, depth, time of day. Rows grow upwards, so y - 1 is the cell below.
  int32_t k = typ;
  if (zone == 4) {
    if (Random(2) != 0) {
      k = 4;
    } else if (water(x, y - 3) && water(x, y - 2) && (water(x + 1, y - 3) || water(x - 1, y - 3))) {
      k = 3;
      y -= 3;
      if (water(x, y - 1)) y -= 1;
    } else {
      k = 4;
    }
  }
  // Settling goes by the kind asked for, not by k. The search starts two rows above y, capped at
  // the top row, and sinks through empty cells: from y = 100 with row 96 solid and the rows above
  // it empty, y ends at 97. It stops before row 0, so the cell below y still exists.
  if (!in_range(typ, 20, 49) && !tutorial && !bolReload) {
    int32_t r = std::min(rnd(y + 2), LEVEL_ROWS - 1);
    while (r > 0 && empty(x, float(r))) {
      y = float(r);
      --r;
    }
    // Walled in by earth on four sides, the creature may become kind 6, and its cell is cleared to
    // give it room. Otherwise it looks for free space.
    if (earth(x - 1, y) && earth(x + 1, y) && earth(x, y - 1) && earth(x, y + 1) &&
        Random(3) == 0) {
      put_map(rnd(x), rnd(y), 0);
      k = 6;
    } else {
      // Steps one column at a time away from the player, or from the view when there is no player.
      // In the same column or near the edge of the world it climbs instead. x moves in one
      // direction only and y only rises, so the search ends, at worst at a place that is still not
      // free.
      const float refx = player ? player->x : view_x;
      while (!check_areafree(106, x, y, 0)) {
        if (refx > x && x > 2) x -= 1;
        else if (refx < x && x < 14998) x += 1;
        else if (!(y < 2999)) break;  // also ends the search for a position that is no number
        else y += 1;
      }
    }
  }
  // Water counts only when it is two cells high with water at one side, so a single wet cell
  // changes nothing. One more row down, if that is water too, puts the creature deeper in.
  if (water(x, y) && water(x, y + 1) && (water(x + 1, y) || water(x - 1, y))) {
    if (k == 10) k = 13;
    else k = Random(50) == 0 ? 13 : 3;
    if (water(x, y - 1)) y -= 1;
  }
  // Kind 10 has its own lava form, 11. Others become 7 in open lava; in a filled cell the block is
  // removed and they become 6.
  if (lava(x, y) && lava(x, y + 1) && (lava(x + 1, y) || lava(x - 1, y))) {
    if (k == 10) {
      k = 11;
    } else if (empty(x, y)) {
      k = 7;
    } else {
      put_map(rnd(x), rnd(y), 0);
      k = 6;
    }
  }
  const int32_t surface = height_at(rnd(x));
  if (y < float(surface - 2) && k == 10) k = 12;
  const float h = playerdata.clock;
  // The order of these three matters. At clock 12 and 20 rows below the surface, kind 1 first
  // turns into 4 and the depth test then turns it back into 1; at night 4 becomes 1 at any height.
  if (k == 1 && h >= 6 && h <= 22) k = 4;
  if (k == 4 && (h < 6 || h > 22)) k = 1;
  if (k == 4 && y < float(surface - 6)) k = 1;
  return k;
}

// Only reports what is missing and lets creation go on. A missing mesh ends the checks, since the
// materials are read through it.
void check_mesh(const MeshMonster& m, int32_t k) {
  if (!m.Mesh) {
    write_errorlog("Mesh NIL in add_monster");
    return;
  }
  const G2Material* mat = m.Mesh->materials.empty() ? nullptr : &m.Mesh->materials[0];
  if (!boss(k) && (!mat || !mat->diffuse)) write_errorlog("Mesh Diffuse NIL in add_monster");
  if (cfg_shader) {
    if (!mat || !mat->normals) write_errorlog("Mesh Normals NIL in add_monster");
    if (!mat || !mat->specular) write_errorlog("Mesh Specular NIL in add_monster");
  }
}

// The top of the model's box as an upright box, in the mesh's units.
float model_top(G2MeshInst* mesh) {
  // Each axis of the box adds the size of its y part, whatever its sign: a centre at 2 with parts
  // 3, 0 and -1 gives a top of 6.
  if (!mesh) return 0;
  const g2::Box& b = mesh->bbox();
  return b.c.y + std::fabs(b.vx.y) + std::fabs(b.vy.y) + std::fabs(b.vz.y);
}

// Works in dependent steps: place settles the final kind k, which picks mesh, gear, scale and
// speed; the multipliers follow, and maximum energy and skill are rounded after the last of them.
// nx and ny stay the position asked for, while m.x and m.y may have moved.
void setup(MeshMonster& m, float nx, float ny, uint8_t typ, bool bolAddNPC, bool bolReload) {
  m.ntyp = typ;
  m.x = m.nstartx = nx;
  m.y = m.nstarty = ny;
  m.z = 0;
  m.status = TStatus::Stehen;
  m.bolaufBoden = 1;
  m.nWeapon = m.nShield = m.nHelmet = m.nArmor = m.nTrousers = -1;
  const int32_t L = playerdata.level;

  // The zone is read before place moves the creature, so it belongs to the column asked for.
  const int32_t zone = get_landscape(rnd(m.x));
  m.bolPrey = typ == 9;
  m.bolghostTexture = zone == 3;

  const int32_t k = place(m.x, m.y, typ, zone, bolReload);
  m.ntyp = k;

  m.nart = in_range(k, 20, 49) ? nart_npc : nart_monster;
  if (m.nart == nart_npc) {
    if (bolAddNPC) {
      // Takes the first free record among the first 100. With none free, the NPC is created all
      // the same but not recorded.
      for (size_t i = 0; i < 100; ++i) {
        if (npcs[i].kind != 0) continue;
        npcs[i].x = nx;
        npcs[i].y = ny;
        npcs[i].kind = k;
        break;
      }
    }
  } else if (screen_state == SCREEN_GAME && (empty(nx - 1, ny) || empty(nx + 1, ny) || empty(nx, ny + 1))) {
    // In arcade mode the first test fails for every kind, so all but the bosses use sound 27.
    if (!arcademode && (k <= 8 || k == 52)) play_sfx(65, nx, ny, 0);
    else if (!boss(k)) play_sfx(27, nx, ny, 0);
  }

  m.bolSchmerz = k == 0 || k == 8 || k == 20 || k == 21 || k >= 30;

  if (k >= 30) {
    m.Mesh = player_meshes[0];
    if (k >= 50 && Random(5) == 0 && L > 2) m.bolBlobHead = 1;
  } else {
    // Kinds 10 to 13 share the mesh in slot 10.
    m.Mesh = monster_meshes[size_t(in_range(k, 10, 13) ? 10 : k)];
  }
  check_mesh(m, k);

  float energy = 0, skill = 0;
  kind_values(m, k, L, energy, skill);

  float scale = base_scale(k);
  // Kind 6 has its energy worked out here because the scale is rolled in base_scale: 0.12 gives
  // 6.72, rounded to 7.
  if (k == 6) energy = float(round_even32(6 * scale + 6));
  m.nenergy = energy;

  // Stronger specimens, monsters only. The fourfold roll is tried only when the double one fails,
  // so they never combine: a kind 0 with 15 energy, 30 skill and scale 0.35 becomes 60, 120 and
  // 0.4725.
  if (m.nart == nart_monster && !tutorial) {
    if (Random(8) == 0 && L > 0) {
      energy *= 2, skill *= 2, scale *= 1.2f;
    } else if (Random(20) == 0 && (in_range(k, 0, 4) || k == 9)) {
      energy *= 4, skill *= 4, scale *= 1.35f;
    }
  }
  // Must follow the enlargement above. A boss at 0.27 loses the roll flag from fighter_gear, while
  // a doubled kind 50 at 0.15 keeps it.
  if (scale > 0.165f) m.bolrollen = 0;
  m.nenergy = energy;

  m.nscx = m.nscy = m.nscz = scale;
  if (k == 50) {
    m.nscx = m.nscz = 1.2f * scale;
  } else if (k == 55) {
    m.nscx = m.nscz = 1.1f * scale;
  } else if (k == 56) {
    // Height and depth derive from the widened x: a scale of 0.12 gives 0.132 wide and 0.1254
    // high.
    m.nscx = 1.1f * scale;
    m.nscy = m.nscz = 0.95f * m.nscx;
  } else if (k == 6) {
    m.nscy = 2 * scale;
  }
  if (k == 33) m.nscy = 0.122f;
  if (k == 38) m.nscy = 0.127f;
  if (k == 39) m.nscy = 0.128f;

  m.nrotatey = m.nrotateto = m.nanimpos = 0;

  // The speed tables are read for kinds up to 10 only; higher kinds start at 0 and are lifted to
  // the minimum below.
  m.nwalkspeed = k <= 10 ? monster_walk[size_t(k)] : 0;
  m.nAnimSpeed = k <= 10 ? monster_anim[size_t(k)] : 0;
  const float least = k < 30 ? 1.05f : 1.1f;
  m.nwalkspeed = std::max(m.nwalkspeed, least);
  m.nAnimSpeed = std::max(m.nAnimSpeed, least);

  if (k == 6) {
    // Depth and zone are those of the position asked for. Both stronger forms double energy and
    // skill on top of an earlier multiplier, and depth wins over zone 7.
    if (ny < float(height_at(rnd(nx)) - 12)) {
      m.nTexture = 31;
      energy *= 2, m.nwalkspeed *= 1.25f, skill *= 2;
    } else if (zone == 7) {
      m.nTexture = 32;
      energy *= 2, m.nwalkspeed *= 1.5f, skill *= 2;
    } else {
      m.nTexture = 6;
    }
    m.nenergy = energy;
  }
  // The helmet is removed, but the energy and skill it added stay in the doubled values.
  if (m.bolBlobHead) {
    m.nwalkspeed *= 1.25f;
    energy *= 2, skill *= 2;
    m.nenergy = energy;
    m.nHelmet = -1;
  }
  m.nmaxenergy = round_even32(energy);
  m.nSkill = round_even32(skill);

  // Needs ntyp and bolaufBoden set, since face reads both.
  if (player) face(m, player->x < m.x ? TRicht::links : TRicht::rechts);

  m.bolfliegt = k == 1 || k == 4 || in_range(k, 10, 12);
  m.bolschwimmt = k == 3 || k == 13;
  m.bolbackonly = 0;
  m.bolCanfire = in_range(k, 10, 13) || k == 41;
  // The chance rises with the level: one in 20 at level 0, one in 15 at level 20.
  if (in_range(k, 52, 54) && Random(20 - L / 4) == 0) m.bolCanfire = 1;
  m.ncanfire = 0;
  m.ncanfiremax = float(2 + Random(3));
  if (m.bolCanfire && k >= 50) m.nWeapon = 2050;

  // Uses the final height scale. Without a mesh the model top is 0 and the minimum of 2.5 applies.
  m.nytop = std::max(model_top(m.Mesh) * m.nscy + (k >= 50 ? 0.5f : 0.25f), 2.5f);

  int32_t sfx = -1;
  if (k == 10) sfx = 132;
  else if (in_range(k, 11, 13)) sfx = 116;
  else if (k == 9) sfx = 143;
  else if (k == 51 || k == 52) sfx = 124;
  else if (in_range(k, 53, 55)) sfx = 128;
  else if (k == 56) sfx = 120;
  if (sfx >= 0) play_sfx(sfx, m.x, m.y, m.z);

  if (m.Mesh && !m.Mesh->mesh->data.anims.empty()) m.sanim = m.Mesh->mesh->data.anims[0].name;

  // Counting is the last step, so a setup that throws earlier has not raised monster_count.
  if (m.nart == nart_monster) {
    ++monster_count;
    m.bolcounted = 1;
  }
}

}  // namespace

void add_monster(float nx, float ny, uint8_t typ, bool bolAddNPC, bool bolReload) {
  if (no_spawn) return;
  // The timer restarts before the background test, so a refused request also waits for the next
  // spawn.
  spawn_timer = float(3 + Random(10));
  // Background 50 admits only kind 43 and bosses, unless an arena fight is on.
  if (back_at(rnd(nx), rnd(ny)) == 50 && typ != 43 && !boss(typ) && !arenafight) return;
  ensure_engine();
  MeshMonster* m = nullptr;
  try {
    m = engine->create<MeshMonster>();
    setup(*m, nx, ny, typ, bolAddNPC, bolReload);
  } catch (const std::exception&) {
    log_error("Error creating monster");
    // Half set up: it never joins the count and goes with the next update.
    if (m) {
      m->bolcounted = 0;
      m->Die();
    }
  }
}

void monster_leave(MeshMonster& m) {
  // The two flags guard the count: a second call returns here, and an NPC, which was not counted,
  // lowers nothing.
  if (m.m_Dead) return;
  m.Die();
  if (m.bolcounted) {
    --monster_count;
    m.bolcounted = 0;
  }
}

void face(MeshMonster& m, TRicht r) {
  // These kinds turn the opposite way for left and right; up and down are the same for all. With
  // keine only the direction changes and the target yaw stays.
  const bool human = m.ntyp >= 30 || (m.ntyp == 5 && m.bolaufBoden);
  m.richt = r;
  switch (r) {
    case TRicht::links: m.nrotateto = human ? -pi / 2 : pi / 2; break;
    case TRicht::rechts: m.nrotateto = human ? pi / 2 : -pi / 2; break;
    case TRicht::unten: m.nrotateto = -pi; break;
    case TRicht::oben: m.nrotateto = pi; break;
    case TRicht::keine: break;
  }
}

void face_player(MeshMonster* m, bool toplayer) {
  if (!player || !m) return;
  face(*m, toplayer && player->x > m->x ? TRicht::rechts : TRicht::links);
}

bool monster_can_reach_player(int32_t mx, int32_t my, int32_t) {
  if (!player) return false;
  const int32_t px = rnd(player->x), py = rnd(player->y);
  if (std::fabs(float(mx) - player->x) > 15 || std::fabs(float(my) - player->y) > 7) return false;
  // Created on first use and kept for later calls; reset_actors deletes it.
  if (!pathfinder) pathfinder = new TG2PathFinder();
  // Every node starts passable at cost 20, so only the distances decide.
  PG2PathMap map = pathfinder->CreateMap(16, 16, 20, 10, 10, 14);
  // The nodes keep their cost of 20, so a straight step costs 20 and a diagonal one 40. Zero CostH
  // and CostV also make the finder's default estimate 0.
  map->BaseCost = 0;
  map->CostH = 0;
  map->CostV = 0;
  map->CostD = 20;
  TG2PathWayPoints points;
  // Two rows of height difference are forgiven. Below that fy is negative, no search runs and the
  // empty list passes the test at the end.
  const int32_t fx = std::abs(mx - px), fy = std::abs(my - py) - 2;
  if (fx >= 0 && fx < 16 && fy >= 0 && fy < 16) pathfinder->FindPath(map, 0, 2, fx, fy, &points);
  pathfinder->FreeMap(map);
  // The points include the start: 5 columns and 4 rows apart gives 6 points and true, 12 columns
  // and 4 rows gives 13 and false.
  return points.size() <= 11;
}

bool check_addmonster(float nx, float ny) {
  try {
    if (tutorial) return false;
    if (in_range(back_at(rnd(nx), rnd(ny)), 40, 49)) return false;
    // A monster within 3 cells weighs 3, one within 6 weighs 1, and 5 refuses the spot. One close
    // and one farther monster still pass with 4; two close ones do not. NPCs do not count.
    int32_t s = 0;
    if (engine) {
      for (int32_t i = 0; i < engine->group_count(); ++i) {
        auto* m = dynamic_cast<MeshMonster*>(engine->group_item(i));
        if (!m || m->nart != nart_monster) continue;
        const float dx = std::fabs(m->x - nx), dy = std::fabs(m->y - ny);
        if (dx < 3 && dy < 3) s += 3;
        else if (dx < 6 && dy < 6) s += 1;
      }
    }
    return s < 5;
  } catch (const std::exception&) {
    log_error("Error in check_addmonster");
    return false;
  }
}

bool check_Monster_Overlap(MeshMonster* c) {
  try {
    if (!engine || !c) return false;
    for (int32_t i = 0; i < engine->group_count(); ++i) {
      auto* m = dynamic_cast<MeshMonster*>(engine->group_item(i));
      if (!m || m == c || (m->nart != nart_monster && m->nart != nart_npc)) continue;
      // Together with the equal status below, this means c must be walking or standing too.
      if (m->status != TStatus::Gehen && m->status != TStatus::Stehen) continue;
      if (m->status == c->status && m->richt == c->richt && std::fabs(m->x - c->x) < 1 &&
          std::fabs(m->y - c->y) < 1)
        return true;
    }
    return false;
  } catch (const std::exception&) {
    log_error("Error in check_Monster_Overlap");
    return false;
  }
}

MeshMonster* find_nearestmonster(TRicht side, float x, float) {
  MeshMonster* best = nullptr;
  // Monsters at a distance of 100 or more are not found. x only selects the side; nearness comes
  // from the stored ndist. One closer than 1.5 ends the search at once, so the first such in the
  // group wins.
  float d = 100;
  if (!engine) return nullptr;
  for (int32_t i = 0; i < engine->group_count(); ++i) {
    auto* m = dynamic_cast<MeshMonster*>(engine->group_item(i));
    if (!m || m->nart != nart_monster) continue;
    if ((side == TRicht::links && !(m->x < x)) || (side == TRicht::rechts && !(m->x > x))) continue;
    if (m->ndist < d) {
      best = m;
      d = m->ndist;
      if (d < 1.5f) break;
    }
  }
  return best;
}

// Resets counters, timers and records only; creatures still in the group are not touched.
void reset_monsters() {
  spawn_timer = wander_timer = 0;
  monster_density = 1;
  npcs = {};
  monster_count = 0;
  arena_timer = 0;
}

}  // namespace vdx
