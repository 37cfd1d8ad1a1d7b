// The player's frame: the animation, turning and dying motion decided first (so a headless game
// animates as a drawn one does), then the drawing from what was decided.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "actors/player.h"
#include "character/inventory.h"
#include "character/player.h"
#include "character/preview.h"
#include "character/unique.h"
#include "engine/backend.h"
#include "engine/gfx/math.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/render.h"
#include "shell/asset_tables.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/random.h"
#include "world/celltests.h"
#include "world/containers.h"
#include "world/level.h"
#include "world/lights.h"
#include "world/meshes.h"
#include "world/mouseaction.h"
#include "screens/ui_state.h"
#include "world/weather.h"

namespace vdx {

namespace {
constexpr float pi = std::numbers::pi_v<float>;

bool is_torch(int32_t id) { return id == 200 || id == 205; }

// The item of the selected action-bar slot, and the one at the cursor.
int32_t selected_item() {
  const int32_t sel = selected_slot >= 0 && selected_slot < 10 ? selected_slot : 0;
  return itemslots[size_t(sel)].id;
}

bool holds_torch() { return is_torch(selected_item()) || is_torch(cursor_item.id); }

bool works_with_tool(TStatus s) {
  return s == TStatus::graben || s == TStatus::faellen || s == TStatus::abbauen;
}

// A bone's posed transform in the skeleton, identity without one.
g2::Mat4 bone(const g2::MeshInst* skeleton, const char* name) {
  return skeleton ? skeleton->node_transform(name) : g2::Mat4::identity();
}

}  // namespace

g2::Mat4 MeshPlayer::world_transform() const {
  float lift = 0, roll = 0;
  if (status == TStatus::rollen) {
    lift = 0.5f;
    roll = nrotatez;
  }
  if (status == TStatus::schwimmen) {
    const uint8_t lq = levelliquid[in_grid(round_even32(x), round_even32(y))
                                      ? cell_index(round_even32(x), round_even32(y))
                                      : 0];
    const float bob = std::sin(float(scene_time)) / 4;
    lift = (lq >= 150 && lq <= 159) ? (159.0f - float(lq)) / 10 - 1.3f + bob : bob - 1.3f;
  }
  return g2::Mat4::world({nscx, nscy, nscz}, {nrotatex, nrotatey, roll}, {x, y + lift, z});
}

void MeshPlayer::hold_items() {
  if (portal_beam) return;
  // Work ends fight mode, except in an arcade game.
  if (works_with_tool(status)) fightmode = arcademode;
  if (!holds_torch()) return;
  // The flame's world position: the torch's flame bone, on the hand bone, on the body.
  if (Mesh) Mesh->frame_set(sanim, nanimpos / 10);
  const g2::Mat4 hand = bone(Mesh, fightmode ? "AL10-48" : "AR10-28");
  const g2::MeshInst* torch = player_meshes[36];
  const g2::Vec3 flame =
      (bone(torch, "Fackel_1-0") * hand * world_transform()).transform_point({0, 0, 0});
  player_screen_x = flame.x;
  player_screen_y = flame.y;
}

void MeshPlayer::light() {
  if (portal_beam) return;
  get_lightlevel(1, x, y, z);
  set_player_light(0, 1);
}

void MeshPlayer::animate(float dt) {
  if (portal_beam) return;
  const float div = bolimWasser ? 2.0f : 1.0f;
  const float ow = float(playerdata.overweight);
  if (nhittime > 0) nhittime -= dt;
  // Dying: toward the camera, then down, tumbling.
  if ((screen_state == SCREEN_GAME || screen_state == SCREEN_GAME_OVER) &&
      status == TStatus::sterben) {
    nrotateto = 0;
    if (z > -3.1f) z -= 4 * dt;
    else y -= (nfallspeed + 3) * dt;
    ndietime += dt;
    nfallspeed += 10 * dt;
    nrotatex += 10 * dt;
    nrotatey += 3 * dt;
  } else {
    nrotatex = 0;
  }
  // Turning the short way between facing the camera and facing left.
  if (std::fabs(nrotateto - nrotatey) < 16 * dt) {
    nrotatey = nrotateto;
  } else if (nrotatey > 3.0416f && nrotateto < -1.4708f) {
    nrotatey += 16 * dt;
    if (nrotatey >= 3 * pi / 2) nrotatey = -pi / 2;
  } else if (nrotatey > -pi && nrotatey < -1.4708f && nrotateto > 3.0416f) {
    nrotatey -= 16 * dt;
    if (nrotatey <= -pi) {
      nrotatey = pi;
      nrotateto = pi;
    }
  } else {
    nrotatey += nrotateto > nrotatey ? 16 * dt : -16 * dt;
  }
  // Animation.
  if (status == TStatus::Stehen) nrotateyhead += dt;
  if (status == TStatus::entschlagen) {
    nanimpos -= 1000 * dt / div;
    x += nrotateto < 0 ? dt / 2 : -dt / 2;
    if (nanimpos <= 1400) {
      status = TStatus::Stehen;
      nrotateyhead = 0;
      set_playeranim(true);
    }
  } else if (status == TStatus::sterben || status == TStatus::verteidigen) {
    // The last frame is held: a step that would pass the end stops on it, so the end of the
    // animation is still seen.
    const float next = nanimpos + playeranim_speed(*this, ow) * dt / div;
    const float end = 10.0f * float(nanimend);
    nanimpos = next <= end ? next : std::max(nanimpos, end);
  } else {
    nanimpos += playeranim_speed(*this, ow) * dt / div;
  }
  if (nanimpos >= 10.0f * float(nanimend)) {
    if (status == TStatus::graben ||
        (status == TStatus::faellen && map_at_pos(x + nmousex, y + nmousey) == 0)) {
      status = TStatus::Stehen;
      set_playeranim(true);
    }
    check_playeranim();
  }
}

void MeshPlayer::draw() {
  if (portal_beam) return;
  const TPlayerData& pd = playerdata;
  const int32_t skin = std::clamp(pd.skin, 0, 3);
  auto eq = [&](EquipSlot e) { return pd.equipment[size_t(e)].id; };
  const g2::Mat4 world = world_transform();
  // The rolling turn and the raise of rolling or swimming, for the parts placed on their own.
  const float roll = status == TStatus::rollen ? nrotatez : 0;
  const float lift = world.translation_part().y - y;
  const float frame = nanimpos / 10;
  // The red flash of a hit tints only the player.
  const g2::Color ambient_before = g2::ambient();
  if (nhittime > 0) g2::set_ambient(0xFFFF8888u);
  auto tex = [](int32_t i) -> G2Texture* {
    return i >= 0 && i < kPlayerTextures ? player_textures[size_t(i)] : nullptr;
  };
  auto part = [&](int32_t idx, G2Texture* t, const g2::Mat4& w) {
    if (idx < 0 || idx >= kPlayerMeshes) return;
    g2::MeshInst* m = player_meshes[size_t(idx)];
    if (!m) return;
    m->frame_set(sanim, frame);
    if (t)
      for (auto& mat : m->materials) mat.diffuse = t;
    g2::transforms.W[0] = w;
    g2::transforms.apply_w(0);
    m->render();
  };
  if (Mesh) Mesh->frame_set(sanim, frame);
  G2Texture* body = tex((pd.gender == 0 ? 60 : 64) + skin);
  const int32_t armor = eq(eq_armor), helmet = eq(eq_helmet), trousers = eq(eq_trousers),
                boots = eq(eq_boots);
  const bool breastplate = armor >= 2550 && armor <= 2599;
  part(50, body, world);
  part(51, body, world);
  if (armor <= 0 || breastplate) {
    part(52, body, world);
    part(53, body, world);
    if (armor <= 0) part(56, body, world);
  } else {
    part(57, body, world);
  }
  if (boots <= 0) part(54, body, world);
  if (trousers <= 0) part(55, body, world);
  if (status == TStatus::fliegen)
    part(5, nullptr, g2::Mat4::world({3 * nscx, 3 * nscy, 3 * nscz},
                                     {nrotatex + pi / 2, nrotatey, roll}, {x, y + lift, z}));
  // The pieces and textures by worn id, as the character preview chooses them.
  if (helmet > 0) {
    const PieceLook h = helmet_look(helmet);
    part(h.mesh, tex(h.texture), world);
  }
  const PieceLook top = armour_look(armor);
  if (armor > 0) {
    if (armor < 2550) {
      part(top.mesh, tex(top.texture), world);
    } else if (breastplate) {
      part(top.mesh, tex(top.texture), world);
      part(44, tex(top.texture), world);
      part(45, tex(top.texture), world);
    }
    if (pd.gender == 1)
      part(41, tex(top.texture),
           g2::Mat4::world({1.1f * nscx, 1.05f * nscy, 1.1f * nscz}, {nrotatex, nrotatey, roll},
                           {x, y + lift, z}));
  } else if (pd.gender == 1) {
    part(41, tex(160 + skin),
         g2::Mat4::world({1.1f * nscx, 1.025f * nscy, 1.1f * nscz}, {nrotatex, nrotatey, roll},
                         {x, y + lift, z}));
  }
  if (trousers > 0) part(6, tex(trousers_texture(trousers)), world);
  if (boots > 0) part(13, tex(boots_texture(boots)), world);
  draw_held(world);
  g2::set_ambient(ambient_before);
}

void MeshPlayer::draw_held(const g2::Mat4& world) {
  auto put = [](g2::MeshInst* m, const g2::Mat4& w) {
    if (!m) return;
    g2::transforms.W[0] = w;
    g2::transforms.apply_w(0);
    m->render();
  };
  const TPlayerData& pd = playerdata;
  if (!fightmode || works_with_tool(status) || status == TStatus::trinken) {
    if (works_with_tool(status)) {
      const EquipSlot tool =
          status == TStatus::graben ? eq_pickaxe : status == TStatus::faellen ? eq_axe : eq_hammer;
      const int32_t id = pd.equipment[size_t(tool)].id;
      if (id > 0) put(get_mesh(id, 0, 0), world);
    } else if (status == TStatus::trinken && hand_item > 0) {
      const int32_t held = base_item_id(selected_item()), at_cursor = base_item_id(cursor_item.id);
      if ((held > 0 && held < 2000) || (at_cursor > 0 && at_cursor < 2000)) {
        const bool right = richt == TRicht::rechts;
        const int32_t id = base_item_id(hand_item);
        const float s = id > 1014 ? 1.1f : 0.9f;
        float turn = (nanimpos - 10.0f * float(nanimstart)) / 120;
        if (right) turn += 3 * pi / 2;
        g2::Vec3 shift{};
        if (id <= 1014) shift = {right ? 0.3f : -0.3f, right ? 0.2f : 0.0f, 0};
        const g2::Mat4 local = g2::Mat4::world({s, s, s}, {0, turn, 0}, shift);
        put(get_mesh(hand_item, 0, 0), local * bone(Mesh, "AL10-48") * world);
      }
    }
  }
  if (holds_torch()) {
    g2::MeshInst* torch = player_meshes[36];
    if (torch) {
      for (auto& mat : torch->materials) mat.diffuse = object_textures[0];
      put(torch, bone(Mesh, fightmode ? "AL10-48" : "AR10-28") * world);
    }
  }
}

void MeshPlayer::Render(int32_t Pass) {
  MSSprite::Render(Pass);
  try {
    animate(float(frametime));
    hold_items();
    light();
    if (!g2::headless()) draw();
  } catch (const std::exception&) {
    write_errorlog("Error rendering player");
  }
}

}  // namespace vdx
