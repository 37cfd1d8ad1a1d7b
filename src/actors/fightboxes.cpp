// The fight's boxes drawn: each mesh's posed box under the placement the contact tests give it.
#include "actors/fightboxes.h"

#include <cmath>
#include <exception>

#include "actors/combat.h"
#include "actors/player.h"
#include "character/inventory.h"
#include "character/itemdata.h"
#include "character/looks.h"
#include "character/player.h"
#include "character/unique.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/render.h"
#include "shell/overlays.h"
#include "shell/asset_tables.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/helpers.h"
#include "world/gameview.h"
#include "world/meshes.h"

namespace vdx {

// Holds the scene_time of the last drawing by render_fightboxes. All creatures share this one
// clock, so the first creature that draws restarts the wait for the others as well.
double fightbox_check_time = 0;

namespace {

using enum TStatus;

// The range is tested first because kind indexes npclooks. A head_texture of -1 marks a kind that
// gets no separate head box.
bool humanoid(int32_t kind) {
  return kind >= 0 && kind < NPCLOOK_COUNT && npclooks[size_t(kind)].head_texture != -1;
}

// The box of a posed mesh in its own space, drawn under the world matrix.
void own_box(g2::MeshInst* m, const g2::Mat4& w, g2::Color c) {
  if (!m) return;
  g2::transforms.W[0] = w;
  g2::transforms.apply_w(0);
  // Measured under the identity, the box keeps the mesh's own axes, and the world matrix set above
  // then turns it on drawing. It leans with the actor, while the box of DrawBBFight stays aligned
  // to the world axes.
  const BoxAabb b = posed_box(*m, g2::Mat4::identity());
  g2::primitives3d::draw_box(c, b.lo.x, b.lo.y, b.lo.z, b.hi.x - b.lo.x, b.hi.y - b.lo.y,
                             b.hi.z - b.lo.z);
}

// player_meshes and weapon_meshes are shared between actors and hold one pose each, so callers
// pose a mesh right before they measure it. A null mesh is skipped.
void pose(g2::MeshInst* m, const MSSprite& s) {
  if (m) m->frame_set(s.sanim, s.nanimpos / 10);
}

// A slot outside 0 to 9, such as a use_slot of -1, gives 0, which the callers treat as holding
// nothing.
int32_t slot_item(int32_t slot) { return slot >= 0 && slot < 10 ? itemslots[size_t(slot)].id : 0; }

bool weapon_id(int32_t i) {
  // Ids from unique_first_id upwards are mapped to their base item first, so a unique item counts
  // as a weapon exactly when its base lies in 2031 to 2099.
  const int32_t b = i >= unique_first_id ? base_item_id(i) : i;
  return b >= 2031 && b <= 2099;
}

}  // namespace

void DrawBBFight(g2::MeshInst* M, float x, float y, float z, float sx, float sy, float sz,
                 float rx, float ry, float rz) {
  (void)rz;
  try {
    if (!M) return;
    // Scaling comes first so that it follows the mesh's own axes, and translation last so that the
    // turns happen about the actor and not the world origin. The aligned box grows with a turn:
    // one 2 wide and 1 deep, turned 45 degrees about y, becomes about 2.12 wide.
    const g2::Mat4 w = g2::Mat4::scaling(sx, sy, sz) * g2::Mat4::rotation_x(rx) *
                       g2::Mat4::rotation_y(ry) * g2::Mat4::translation(x, y, z);
    // The box is already in world space, so it is drawn without a further world transform.
    g2::transforms.W[0] = g2::Mat4::identity();
    g2::transforms.apply_w(0);
    const BoxAabb b = posed_box(*M, w);
    g2::primitives3d::draw_box(0xAAFFFF00u, b.lo.x, b.lo.y, b.lo.z, b.hi.x - b.lo.x,
                               b.hi.y - b.lo.y, b.hi.z - b.lo.z);
  } catch (const std::exception& e) {
    log_error("Error DrawBBFight: " + exception_text(e));
  }
}

// Branches on nart. Both branches pose each mesh with its owner's animation and draw it at the
// owner's own position; x, y and z serve only the item the player holds outside a fight. The
// player branch reads the global player, not A.
void DrawBBSprite(MSSprite* A, float x, float y, float z) {
  try {
    if (!A) return;
    if (A->nart == nart_monster) {
      auto* m = dynamic_cast<MeshMonster*>(A);
      if (!m) return;
      const g2::Mat4 B = g2::Mat4::world({m->nscx, m->nscy, m->nscz}, {m->nrotatex, m->nrotatey, 0},
                                         {m->x, m->y, m->z});
      pose(m->Mesh, *m);
      own_box(m->Mesh, B, 0x88FF0000u);
      if (humanoid(m->ntyp)) {
        pose(player_meshes[20], *m);
        own_box(player_meshes[20], B, 0x8800FF00u);
      }
      if (m->nWeapon >= 0) {
        // nWeapon has two meanings: for kinds from 30 up it is an id for get_mesh, below that an
        // index into weapon_meshes. An index past the table gives null, which pose and own_box
        // skip.
        g2::MeshInst* w = m->ntyp >= 30 ? get_mesh(m->nWeapon, 6, 6)
                          : m->nWeapon < kWeaponMeshes ? weapon_meshes[size_t(m->nWeapon)]
                                                       : nullptr;
        pose(w, *m);
        own_box(w, B, 0x880000FFu);
      }
      return;
    }
    if (A->nart != nart_player || !player) return;
    MeshPlayer& P = *player;
    pose(P.Mesh, P);
    own_box(P.Mesh, g2::Mat4::world({P.nscx, P.nscy, P.nscz}, {P.nrotatex, P.nrotatey, 0}, {P.x, P.y, P.z}),
            0x88FF0000u);
    // Head and weapon follow only the y rotation; nrotatex applies to the body box alone.
    const g2::Mat4 turned =
        g2::Mat4::world({P.nscx, P.nscy, P.nscz}, {0, P.nrotatey, 0}, {P.x, P.y, P.z});
    const int32_t head = 20 + playerdata.head;
    if (head >= 0 && head < kPlayerMeshes) {
      pose(player_meshes[size_t(head)], P);
      own_box(player_meshes[size_t(head)], turned, 0x8800FF00u);
    }
    int32_t i = 0;
    g2::MeshInst* mesh = nullptr;
    // With use_slot at -1 in a fight the equipped weapon counts. Otherwise a held button decides,
    // left before F, and with neither held i stays 0 and nothing more is drawn.
    if (fightmode && use_slot == -1) {
      i = playerdata.equipment[eq_weapon].id;
      if (i > 0) mesh = get_mesh(i, 6, 6);
    } else {
      i = P.isLeftClicked > 0 ? slot_item(selected_slot) : P.isFClicked > 0 ? slot_item(use_slot) : 0;
      if (i > 0) mesh = get_mesh(i, 0, 0);
    }
    if (i <= 0 || !mesh) return;
    const float spin = float(scene_time) * 10;
    if (fightmode) {
      if (weapon_id(i)) {
        pose(mesh, P);
        own_box(mesh, turned, 0x8800FF00u);
      } else {
        own_box(mesh,
                g2::Mat4::world({3.7f * P.nscx, 3.7f * P.nscy, 3.7f * P.nscz}, {0, 0, spin},
                                {P.x, P.y + 1.25f, P.z}),
                0x8800FF00u);
      }
      return;
    }
    // Outside a fight, ids from 3000 up draw nothing, and ids below 1000 draw only while
    // input_released is set.
    if (i >= 3000 || (i < 1000 && !input_released)) return;
    // Id 2050 is enlarged 3.7 times and spins; id 1200 keeps its size and stands at a fixed
    // quarter turn.
    const float k = i >= 2000 ? 3.7f : 1;
    const float rz = i == 1200 ? 1.5707964f : spin;
    own_box(mesh, g2::Mat4::world({k * P.nscx, k * P.nscy, k * P.nscz}, {0, 0, rz}, {x, y + 1.25f, z}),
            0x8800FF00u);
  } catch (const std::exception& e) {
    log_error("Error DrawBBFight: " + exception_text(e));
  }
}

void render_boxes() {
  if (!engine || !player) return;
  g2::texture_clear(0);
  const int32_t n = engine->group_count();
  // The count is read again at each step because group_item throws once the index is past the end.
  for (int32_t i = 0; i < n && i < engine->group_count(); ++i) {
    auto* a = dynamic_cast<MSSprite*>(engine->group_item(i));
    if (a && dist2d(player->x, player->y, a->x, a->y) < 100) DrawBBSprite(a, a->x, a->y, a->z);
  }
}

void render_fightboxes(TG2GroupItem* spriteself) {
  MeshPlayer* P = player;
  auto* S = dynamic_cast<MeshMonster*>(spriteself);
  if (!P || !S) return;
  try {
    const bool striking = strike_state(P->status) || strike_state(S->status);
    // The player's box has 0.6 of its width and 0.9 of its height at rest, and grows to 1 and 1.4
    // as soon as either side strikes.
    const float k1 = striking ? 1 : 0.6f, k2 = striking ? 1.4f : 0.9f;
    if (S->nart != nart_monster || S->m_Dead || S->ndist >= (S->ntyp >= 100 ? 4 : 3) ||
        S->status == sterben)
      return;
    if (!S->Mesh) {
      log_error("MonsterMesh is nil");
      log_error("Error Render_FightBoxes");
      return;
    }
    pose(S->Mesh, *S);
    g2::MeshInst* W = player_meshes[0];
    float f = 1.1f;
    const int32_t weapon = playerdata.equipment[eq_weapon].id;
    const bool pressed = P->isLeftClicked > 0 || P->isRightClicked > 0 || P->isFClicked > 0;
    // Both comparisons are strict, so a creature at exactly the player's x is not in front.
    const bool front = (P->richt == TRicht::rechts && S->x > P->x) ||
                       (P->richt == TRicht::links && S->x < P->x);
    // W stays the player's own mesh unless a strike or an unarmed press faces the creature. Late
    // enough in a strike the equipped weapon replaces it and f widens the creature's box; before
    // that, the item of the pressed slot does. A right click alone selects no item.
    if ((strike_state(P->status) || (pressed && weapon == 0)) && front) {
      if (strike_state(P->status) && P->nanimpos > float(P->nanimstart + 5)) {
        if (weapon > 0) {
          if (S->ntyp == 6) f = 1.5f;
          else if (S->ntyp >= 30) f = 1.25f;
          W = get_mesh(weapon, 6, 6);
        }
      } else {
        const int32_t item = P->isFClicked > 0      ? slot_item(use_slot)
                             : P->isLeftClicked > 0 ? slot_item(selected_slot)
                                                    : 0;
        if (item > 0) W = get_mesh(item, 0, 0);
      }
    }
    pose(W, *P);
    // Kinds from 100 up pass the earlier check as far as 4, so one at 3.5 is posed but draws
    // nothing.
    if (S->ndist >= 3) return;
    if (!blow_throttle_open(fightbox_check_time, current_fps())) return;
    fightbox_check_time = scene_time;
    // Height gets a further 1.4: for kind 6 against a weapon that makes 1.5 * 1.4 = 2.1, by
    // default 1.1 * 1.4 = 1.54.
    DrawBBFight(S->Mesh, S->x, S->y, S->z, S->nscx * f, S->nscy * f * 1.4f, S->nscz * f, S->nrotatex,
                S->nrotatey, S->nrotatez);
    DrawBBFight(W, P->x, P->y, P->z, P->nscx * k1, P->nscy * k2, P->nscz * k1, P->nrotatex,
                P->nrotatey, P->nrotatez);
    const bool armed = S->nWeapon >= 0;
    // The strike boxes appear only past this point of the animation. With nanimstart 20, an
    // unarmed creature must be beyond 20 * 10 + 59 = 259.
    const int32_t point = !armed ? 59 : S->ntyp >= 30 ? 11 : 158;
    if ((S->status == schlagen || S->status == sprungschlagen) &&
        S->nanimpos > float(S->nanimstart * 10 + point)) {
      g2::MeshInst* T = S->Mesh;
      if (armed)
        T = S->ntyp >= 30 ? get_mesh(S->nWeapon, 6, 6)
            : S->nWeapon < kWeaponMeshes ? weapon_meshes[size_t(S->nWeapon)]
                                         : nullptr;
      g2::MeshInst* body = player_meshes[0];
      pose(T, *S);
      pose(body, *P);
      DrawBBFight(T, S->x, S->y, S->z, S->nscx * 1.2f, S->nscy * 1.2f, S->nscz * 1.2f, S->nrotatex,
                  S->nrotatey, S->nrotatez);
      DrawBBFight(body, P->x, P->y, P->z, P->nscx * 1.2f, P->nscy * 1.2f, P->nscz * 12.2f,
                  P->nrotatex, P->nrotatey, P->nrotatez);
      // The same pair once more without enlargement, so both sizes can be compared.
      DrawBBFight(T, S->x, S->y, S->z, S->nscx, S->nscy, S->nscz, S->nrotatex, S->nrotatey,
                  S->nrotatez);
      DrawBBFight(body, P->x, P->y, P->z, P->nscx, P->nscy, P->nscz, P->nrotatex, P->nrotatey,
                  P->nrotatez);
    }
  } catch (const std::exception&) {
    log_error("Error Render_FightBoxes");
  }
}

}  // namespace vdx
