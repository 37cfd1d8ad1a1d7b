// Contact between the player and the other actors: the box tests on posed meshes, the blows both
// ways, body contact, and the point queries of the cursor.
#include "actors/combat.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "actors/monsters.h"
#include "actors/player.h"
#include "actors/player_needs.h"
#include "actors/spells.h"
#include "character/inventory.h"
#include "character/itemdata.h"
#include "character/looks.h"
#include "character/player.h"
#include "character/stats.h"
#include "character/unique.h"
#include "engine/gfx/mesh.h"
#include "shell/asset_tables.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/helpers.h"
#include "shell/random.h"
#include "shell/sound.h"
#include "story/history.h"
#include "story/talk.h"
#include "world/containers.h"
#include "world/gameview.h"
#include "world/meshes.h"

namespace vdx {

// Decides what happens when the player meets another sprite. check_player takes one sprite at a
// time and sorts it by nart: items and shots end early, while a monster goes through the player's
// blow, its own strike and then body contact. These tests pose the shared mesh instances first and
// compare axis-aligned boxes around them. Results are written straight into both sprites as
// status, push, fire and hits. The player's blow also depends on last_check_time, which spans
// calls. The cursor queries at the end only search the actor group by distance.
bool fightmode = false, arenafight = false;
float spell_cooldown = 0;

namespace {

using enum TStatus;


// Whether a hit on the player gets past his guard (immunity, flinching, the portal beam).
bool player_hurts(const MeshPlayer& p) {
  // Once the energy is used up, a hit counts even during nhittime or under the portal beam; only
  // sterben still rules it out.
  if (p.nenergy <= 0 && p.status != sterben) return true;
  return !(p.nhittime > 0 || p.status == sterben || p.status == schmerz ||
           p.status == schmerzschild || portal_beam);
}
bool monster_hurts(const MeshMonster& m) { return m.status != sterben && m.nhittime <= 0; }

// The hits that count in the day's record are those that took effect.
void hit_player(MeshPlayer& p, float amount) {
  // Asked before Hit runs, so the record rests on the player's state from before this blow.
  if (player_hurts(p)) count_day(day_hit_by_monsters);
  p.Hit(amount);
}
void hit_monster(MeshMonster& m, float amount, bool counts) {
  // Callers pass counts as false for a blow the creature has parried, which still hurts it but
  // stays out of the record.
  if (counts && monster_hurts(m)) count_day(day_monsters_hit);
  m.Hit(amount);
}

bool in_front(const MSSprite& p, const MSSprite& s) {
  return (p.richt == TRicht::rechts && s.x > p.x) || (p.richt == TRicht::links && s.x < p.x);
}
// Pushed away from the other one by the amount.
void push_away(MSSprite& a, const MSSprite& from, float amount) {
  // Sets the push and does not add to it, so the last call wins. With equal x the push is
  // negative.
  a.nhitpush = a.x > from.x ? amount : -amount;
}

int32_t held_item(int32_t slot) {
  // A slot outside 0 to 9 reads as empty hands, id 0.
  return slot >= 0 && slot < 10 ? itemslots[size_t(slot)].id : 0;
}
int32_t damage_of(int32_t id) { return item_def(base_item_id(id)).damage; }

}  // namespace

// Gives the axis-aligned box that encloses the mesh's turned box. The three half axes are
// transformed and their absolute parts summed per world axis: half axes (1,0,0) and (0,2,0) turned
// a quarter about z become (0,1,0) and (-2,0,0), which gives half sizes 2 in x and 1 in y.
BoxAabb posed_box(g2::MeshInst& m, const g2::Mat4& world) {
  const g2::Box& b = m.bbox();
  const g2::Vec3 c = world.transform_point(b.c);
  const g2::Vec3 ax = world.transform_dir(b.vx), ay = world.transform_dir(b.vy),
                 az = world.transform_dir(b.vz);
  const g2::Vec3 h{std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x),
                   std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
                   std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
  return {{c.x - h.x, c.y - h.y, c.z - h.z}, {c.x + h.x, c.y + h.y, c.z + h.z}};
}

bool boxes_overlap(const BoxAabb& a, const BoxAabb& b) {
  // Boxes that merely touch count as overlapping.
  return a.lo.x <= b.hi.x && a.hi.x >= b.lo.x && a.lo.y <= b.hi.y && a.hi.y >= b.lo.y &&
         a.lo.z <= b.hi.z && a.hi.z >= b.lo.z;
}

bool MeshCollision(MSSprite* A, MSSprite* B) {
  if (!A || !B) {
    log_error("Nil in MeshCollision");
    return false;
  }
  try {
    // The cheap distance test comes first, so far pairs never pay for the box transforms.
    if (std::fabs(A->x - B->x) > 2.5f || std::fabs(A->y - B->y) > 2.5f ||
        std::fabs(A->z - B->z) > 2.5f)
      return false;
    if (!A->Mesh || !B->Mesh) return false;
    // On the game screen B is tested at A's depth, so a z difference within the 2.5 above cannot
    // prevent a hit.
    const float bz = screen_state == SCREEN_GAME ? A->z : B->z;
    const g2::Mat4 wa =
        g2::Mat4::scaling(A->nscx, A->nscy, A->nscz) * g2::Mat4::translation(A->x, A->y, A->z);
    const g2::Mat4 wb =
        g2::Mat4::scaling(B->nscx, B->nscy, B->nscz) * g2::Mat4::translation(B->x, B->y, bz);
    return boxes_overlap(posed_box(*A->Mesh, wa), posed_box(*B->Mesh, wb));
  } catch (const std::exception&) {
    log_error("Error in MeshCollision");
    return false;
  }
}

// Unlike MeshCollision it takes its placements from the caller, so a mesh can be tested larger or
// smaller than it is drawn. Only the turn about y is applied; rot.x and rot.z are ignored.
bool CustomMeshCollision(g2::MeshInst* M1, g2::MeshInst* M2, const Placement& p1,
                         const Placement& p2) {
  if (!M1 || !M2) return false;
  try {
    if (std::fabs(p1.pos.x - p2.pos.x) > 3 || std::fabs(p1.pos.y - p2.pos.y) > 2 ||
        std::fabs(p1.pos.z - p2.pos.z) > 2)
      return false;
    auto world = [](const Placement& p) {
      return g2::Mat4::scaling(p.scale.x, p.scale.y, p.scale.z) * g2::Mat4::rotation_y(p.rot.y) *
             g2::Mat4::translation(p.pos.x, p.pos.y, p.pos.z);
    };
    return boxes_overlap(posed_box(*M1, world(p1)), posed_box(*M2, world(p2)));
  } catch (const std::exception&) {
    log_error("Error in CustomMeshCollision");
    return false;
  }
}

Placement placement_of(const MSSprite& s, float kx, float ky, float kz) {
  return {{s.x, s.y, s.z}, {s.nscx * kx, s.nscy * ky, s.nscz * kz}, {s.nrotatex, s.nrotatey, s.nrotatez}};
}

bool strike_state(TStatus s) {
  return s == schlagen || s == sprungschlagen || s == stechenhoch || s == stechenseite ||
         s == stechenunten;
}

bool blow_throttle_open(double last, int32_t fps) {
  // The wait shrinks as the frame rate grows: 0.05 s at 40 fps, 0.025 s at 60. Above 80 fps it is
  // negative and the gate is open on every call. A scene_time behind the last blow means the clock
  // was set back, and opens it too.
  const double wait = 0.1 - double(fps) / 800;
  return scene_time - last > wait || scene_time < last;
}

// Returns true when a shot, a strike or body contact reached the player. A pick-up returns false,
// and so does a blow of the player's that lands without any of these.
bool check_player(MSSprite* S) {
  MeshPlayer* P = player;
  if (!S || !P) return false;
  bool result = false;
  try {
    // Pick-ups and creatures' shots.
    if (S->nart == nart_item) {
      auto* it = static_cast<MeshItem*>(S);
      if (!it->m_Dead && it->richt != TRicht::oben && it->ndist < 2 && MeshCollision(it, P))
        it->Hit();
      return false;
    }
    if (S->nart == nart_bullet) {
      auto* b = static_cast<MeshBullet*>(S);
      // A shot flying through the player touches him once.
      if (b->ntyp < 1 || b->ndist >= 2 || b->bolhit || !MeshCollision(b, P)) return false;
      b->bolhit = 1;
      hit_player(*P, 1);
      b->Hit(0);
      return true;
    }
    if (S->nart != nart_monster) return false;
    auto* m = dynamic_cast<MeshMonster*>(S);
    // Types from 100 up are looked at out to distance 4, but the blow and the strike below both
    // need less than 3, so beyond that only body contact remains.
    if (!m || m->m_Dead || m->ndist >= (m->ntyp >= 100 ? 4 : 3) || m->status == sterben)
      return false;
    MeshMonster& s = *m;
    if (!s.Mesh) {
      log_error("MonsterMesh is nil");
      log_error("Error check_player");
      return false;
    }
    const bool boss = in_range(s.ntyp, 100, 109);
    float Z = boss ? 0.68f : 1.1f;
    const bool striking = strike_state(P->status) || strike_state(s.status);
    const float k1 = striking ? 1 : 0.6f, k2 = striking ? 1.3f : 0.9f;

    // What the player's blow is made with and how hard it is.
    g2::MeshInst* M = s.Mesh;
    // nanimpos counts in tenths of a frame, hence the division wherever a mesh is posed.
    M->frame_set(s.sanim, s.nanimpos / 10);
    g2::MeshInst* body = P->Mesh ? P->Mesh : player_meshes[0];
    g2::MeshInst* W = body;
    // These defaults stand when the player is not attacking: the blow test further down still runs
    // then, with his body as the weapon and a strength of 1.
    int32_t b = 1;
    const int32_t weapon = playerdata.equipment[eq_weapon].id;
    const bool pressed = P->isLeftClicked > 0 || P->isRightClicked > 0 || P->isFClicked > 0;
    if ((strike_state(P->status) || (pressed && weapon == 0)) && in_front(*P, s)) {
      if (strike_state(P->status) && P->nanimpos > float(P->nanimstart + 5)) {
        if (weapon > 0) {
          if (s.ntyp == 6) Z = 1.5f;
          else if (s.ntyp >= 30) Z = 1.25f;
          W = get_mesh(weapon, 6, 6);
        }
        b = get_DamageBonus() + playerdata.fighting + std::max<int32_t>(damage_of(weapon), 1);
      } else {
        // Neither the use key nor the left button: the body and no item.
        const int32_t item = P->isFClicked > 0      ? held_item(use_slot)
                             : P->isLeftClicked > 0 ? held_item(selected_slot)
                                                    : 0;
        if (item > 0) W = get_mesh(item, 0, 0);
        b = get_DamageBonus() + playerdata.fighting + std::max<int32_t>(damage_of(item), 1);
      }
      // The bonus is a tenth of the timer but at least 5: a timer of 30 adds 5, one of 120 adds
      // 12.
      if (buff_timers[4] > 0) b += std::max(round_even32(buff_timers[4] / 10), 5);
    }
    if (W) W->frame_set(P->sanim, P->nanimpos / 10);
    g2::MeshInst* H = nullptr;
    if (s.ntyp >= 0 && s.ntyp < NPCLOOK_COUNT && npclooks[size_t(s.ntyp)].head_texture != -1) {
      // One head mesh serves all these creatures, so it has to be posed for this one before it is
      // tested.
      H = player_meshes[20];
      if (H) H->frame_set(s.sanim, s.nanimpos / 10);
    }
    const float fb = float(b);

    // The player's blow, tested for one creature per throttle interval.
    if (s.ndist < 3 && blow_throttle_open(last_check_time, current_fps())) {
      Z *= 0.75f;
      // Set before the test, so a miss uses up the interval as well, and creatures checked later
      // within it get no blow.
      last_check_time = scene_time;
      bool hit = CustomMeshCollision(M, W, placement_of(s, Z, Z * 1.4f, Z),
                                     placement_of(*P, k1, k2, k1));
      if (!hit && H)
        hit = CustomMeshCollision(H, W, placement_of(s, 1, 1, 1), placement_of(*P, 1, 1, 1));
      if (hit) {
        if (s.nfire > 0 || s.ntyp == 50 || s.ntyp == 100) P->nfire = 2;
        if (s.status == verteidigen) {
          P->status = P->status == schlagen || P->status == sprungschlagen ? entschlagen : Stehen;
          set_playeranim(true);
          // A parried blow does a quarter of its strength but at least 1: 10 becomes 2.5 and 2
          // becomes 1.
          hit_monster(s, std::max(fb / 4, 1.f), false);
          push_away(s, *P, std::min(fb, 0.5f));
          push_away(*P, s, std::min(fb, 0.25f));
        } else {
          const TUniqueItem* u = weapon >= unique_first_id ? unique_of(weapon) : nullptr;
          // Must follow the line that sets the player's fire from the creature: a hit on type 50
          // or 100 has just lit him, and so lights the creature in turn.
          if (P->nfire > 0 || (u && u->fire_damage > 0)) s.nfire = 2;
          push_away(s, *P, std::min(fb, 1.f));
          // A creature in the middle of its own schlagen is pushed but takes no damage.
          if (P->status != verteidigen && s.status != schlagen) hit_monster(s, fb, true);
          switch (P->status) {
            case schlagen: case stechenhoch: case stechenseite: case stechenunten: break;
            case verteidigen: {
              // Replaces the stronger push set before the switch.
              push_away(s, *P, std::min(fb, 0.1f));
              push_away(*P, s, std::min(fb, 0.1f));
              const int32_t shield = playerdata.equipment[eq_shield].id;
              if (shield > 0) {
                play_sfx(98, P->x, P->y, P->z);
                const int32_t a = item_def(base_item_id(shield)).armour;
                // The blow is capped at 1 before the shield takes off a tenth of its armour:
                // armour 4 leaves 0.6.
                hit_player(*P, std::min(fb, 1.f) - float(a) / 10);
                // The guard breaks when the armour is below the blow's strength, and otherwise
                // when Random(4) gives 0. The schmerzschild status then keeps further hits off him
                // while he has energy.
                if (Random(4) == 0 || a < b) {
                  P->status = schmerzschild;
                  set_playeranim(true);
                }
              } else {
                hit_player(*P, std::min(fb, 1.f));
                P->status = schmerzschild;
                set_playeranim(true);
              }
              break;
            }
            // Any other status means he ran into the creature without striking or guarding, so he
            // is hurt and pushed back too.
            default:
              push_away(*P, s, std::min(fb, 0.25f));
              hit_player(*P, std::min(fb, 2.f));
              if (s.ntyp == 7) play_sfx(147, s.x, s.y, s.z);
          }
        }
      }
    }

    // The creature's strike, past its strike point.
    const int32_t start = s.nanimstart * 10;
    const bool armed = s.nWeapon >= 0;
    // Tenths of a frame after the start: bare strikes land after 9 frames, armed ones after 1.1
    // for types from 30 up and after 25 for the rest. An unarmed creature with nanimstart 20
    // starts at 200 and hits past 290.
    const int32_t point = !armed ? 90 : s.ntyp >= 30 ? 11 : 250;
    if (s.ndist < 3 && (s.status == schlagen || s.status == sprungschlagen) &&
        s.nanimpos > float(start + point)) {
      if (s.nfire > 0 || s.ntyp == 50 || s.ntyp == 100) P->nfire = 2;
      g2::MeshInst* T = s.Mesh;
      float k = s.nscx * 0.5f;
      if (armed) {
        // An index past the weapon table gives null, which CustomMeshCollision answers with no
        // hit.
        T = s.ntyp >= 30 ? get_mesh(s.nWeapon, 6, 6)
                         : (s.nWeapon < kWeaponMeshes ? weapon_meshes[size_t(s.nWeapon)] : nullptr);
        k = 1.1f;
      }
      if (s.ntyp == 6) k = 1.2f;
      if (T) T->frame_set(s.sanim, s.nanimpos / 10);
      if (body) body->frame_set(P->sanim, P->nanimpos / 10);
      if (CustomMeshCollision(T, body, placement_of(s, k, k, k),
                              placement_of(*P, 1.2f, 1.2f, 12.2f))) {
        result = true;
        P->nhitpush = P->x > s.x ? 1.f : -1.f;
        float damage = 0;
        if (P->status == verteidigen) {
          s.status = s.status == schlagen ? entschlagen : zurueckgehen;
          set_monsteranim(&s, true);
          P->nEndurance = std::max(P->nEndurance - 1, 0.f);
          P->nhitpush /= 10;
          if (playerdata.equipment[eq_shield].id > 0) play_sfx(98, P->x, P->y, P->z);
          else damage = s.nWeapon == 2050 ? 2.f : s.nWeapon >= 2032 ? float(s.nWeapon - 2032) / 2 + 1 : 1.f;
        } else {
          damage = s.nWeapon == 2050 ? 3.f : s.nWeapon >= 2032 ? float(s.nWeapon - 2032) / 2 + 2 : 2.f;
        }
        if (damage > 0) {
          if (s.ntyp == 50 || s.ntyp == 100) P->nfire = 2;
          hit_player(*P, damage);
        }
        // Leaving here keeps the same call from hurting him again through body contact.
        return true;
      }
    }

    // Body contact.
    if (std::fabs(P->x - s.x) > 1.2f) return result;
    M->frame_set(s.sanim, s.nanimpos / 10);
    if (body) body->frame_set(P->sanim, P->nanimpos / 10);
    if (!CustomMeshCollision(M, body, placement_of(s, 1, 1, 1), placement_of(*P, 1, 1, 1)) ||
        s.bolPrey)
      return result;
    result = true;
    // The comparison uses the order of the TStatus values, so reordering that enum changes which
    // creatures can be hit here.
    if (P->status == schlagen && s.status > schlagen && in_front(*P, s)) {
      if (s.status == verteidigen) {
        P->status = entschlagen;
        set_playeranim(true);
        hit_monster(s, std::max(fb / 4, 1.f), false);
        push_away(s, *P, std::min(fb, 0.5f));
        push_away(*P, s, std::min(fb, 0.25f));
      } else {
        push_away(s, *P, std::min(fb, 1.f));
        hit_monster(s, fb, true);
      }
    }
    // Overrides any push the player was given above: contact moves him away from the creature at
    // full strength.
    P->nhitpush = P->x > s.x ? 1.f : -1.f;
    hit_player(*P, P->status == verteidigen ? 0.5f : 1.f);
    return true;
  } catch (const std::exception&) {
    log_error("Error check_player");
    // Keeps a contact that was already established before the exception.
    return result;
  }
}

namespace {
// Returns the first match in group order within distance 2, which need not be the nearest.
MeshMonster* find_creature(int32_t kind, float nx, float ny) {
  if (!engine) return nullptr;
  for (int32_t i = 0; i < engine->group_count(); ++i) {
    auto* m = dynamic_cast<MeshMonster*>(engine->group_item(i));
    if (!m || m->nart != kind || m->m_Dead || m->status == sterben) continue;
    if (dist2d(nx, ny, m->x, m->y) < 2) return m;
  }
  return nullptr;
}
}  // namespace

bool CheckMonster(MSSprite*, MeshMonster*& monster, float nx, float ny) {
  try {
    MeshMonster* m = find_creature(nart_monster, nx, ny);
    if (!m) return false;
    // The caller's pointer is written only on success and keeps its old value otherwise.
    monster = m;
    return true;
  } catch (const std::exception&) {
    log_error("Error in CheckMonster");
    return false;
  }
}

bool CheckNPC(MSSprite*, MeshMonster*& npc, float nx, float ny) {
  try {
    MeshMonster* m = find_creature(nart_npc, nx, ny);
    if (!m) return false;
    // Finding an NPC also makes its type the current talk partner, so this query is not free of
    // side effects.
    talk_npc = m->ntyp;
    npc = m;
    return true;
  } catch (const std::exception&) {
    log_error("Error in CheckNPC");
    return false;
  }
}

// last_check_time is left alone: blow_throttle_open opens by itself when scene_time is behind it.
void reset_combat() {
  fightmode = arenafight = false;
  spell_cooldown = 0;
  probe::monster_hits = 0;
  probe::last_monster_hit = 0;
}

}  // namespace vdx
