// The player's frame: the animation, turning and dying motion decided first (so a headless game
// animates as a drawn one does), then the drawing from what was decided.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "actors/player.h"
#include "actors/player_needs.h"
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
#include "actors/spells.h"
#include "character/stats.h"
#include "world/billboards.h"
#include "world/celltests.h"
#include "world/gameview.h"
#include "world/heads.h"
#include "world/particles.h"
#include "world/containers.h"
#include "world/level.h"
#include "world/lights.h"
#include "world/meshes.h"
#include "world/mouseaction.h"
#include "shell/overlays.h"
#include "actors/combat.h"
#include "world/weather.h"

namespace vdx {

namespace {
constexpr float pi = std::numbers::pi_v<float>;

bool is_torch(int32_t id) { return id == 200 || id == 205; }

// The item of the selected action-bar slot, and the one at the cursor.
int32_t selected_item() {
  // Without a valid selection slot 0 is read, which keeps the index inside itemslots.
  const int32_t sel = selected_slot >= 0 && selected_slot < 10 ? selected_slot : 0;
  return itemslots[size_t(sel)].id;
}

bool holds_torch() { return is_torch(selected_item()) || is_torch(cursor_item.id); }

// These states end fight mode in hold_items and put a tool in the hand in draw_held.
bool works_with_tool(TStatus s) {
  return s == TStatus::graben || s == TStatus::faellen || s == TStatus::abbauen;
}

// A bone's posed transform in the skeleton, identity without one.
g2::Mat4 bone(const g2::MeshInst* skeleton, const char* name) {
  // The identity lets callers multiply on without a null test; the item then sits at the body's
  // origin.
  return skeleton ? skeleton->node_transform(name) : g2::Mat4::identity();
}

// A random bone of the posed skeleton in the world, the player's place without one.
g2::Vec3 random_bone(const MeshPlayer& p, const g2::Mat4& world) {
  if (!p.Mesh) return {p.x, p.y, p.z};
  const std::vector<g2::PosedNode> nodes = p.Mesh->nodes();
  // An empty list has no valid index to draw. Node positions are in body space, so the one chosen
  // still has to go through world.
  if (nodes.empty()) return {p.x, p.y, p.z};
  return world.transform_point(nodes[size_t(Random(int32_t(nodes.size())))].position);
}

bool weapon_shown(const MeshPlayer& p) {
  const TStatus s = p.status;
  return fightmode && p.isFClicked <= 0 &&
         playerdata.equipment[size_t(eq_weapon)].id > 0 && s != TStatus::graben &&
         s != TStatus::bauen && s != TStatus::schwimmen;
}

// A torch shuts out the shield, because in fight mode draw_held moves the torch to the other hand
// bone, AL10-48.
bool shield_shown(const MeshPlayer& p) {
  const TStatus s = p.status;
  return fightmode && playerdata.equipment[size_t(eq_shield)].id > 0 && !holds_torch() &&
         s != TStatus::graben && s != TStatus::bauen && s != TStatus::rollen &&
         s != TStatus::schwimmen && s != TStatus::klettern;
}

// The effects of fire, regeneration and power, thrown at random bones.
void body_effects(MeshPlayer& p, const g2::Mat4& world, float dt) {
  if (p.nfire > 0 && particle_frame_rate() > 30 && frame_chance(40, dt)) {
    const g2::Vec3 b = random_bone(p, world);
    spawn_flame_particle(0, b.x, b.y, b.z, 0.01f, false);
    spawn_smoke_particle(1, b.x, b.y + 0.1f, b.z, false);
  }
  const int32_t er = get_EnergyRestore(), mr = get_ManaRestore(), dr = get_EnduranceRestore();
  const bool energy = buff_timers[0] > 0 || er >= 1, mana = buff_timers[1] > 0 || mr >= 1,
             endurance = buff_timers[2] > 0 || dr >= 1;
  // One bone serves all the auras of a throw, so effects that run together show at the same spot.
  // The last argument grows with strength and time left: rate 2 with 10 seconds gives 200 + 50 =
  // 250.
  if ((energy || mana || endurance) && frame_chance(50, dt)) {
    const g2::Vec3 b = random_bone(p, world);
    auto aura = [&](bool on, uint32_t colour, int32_t rate, float timer) {
      if (on)
        spawn_aura_particle(colour, b.x, b.y, b.z, 16, false,
                            round_even32(100.0f * float(rate) + 5 * timer));
    };
    aura(energy, 0xAAFF0022u, er, buff_timers[0]);
    aura(mana, 0xAA2200FFu, mr, buff_timers[1]);
    aura(endurance, 0xAA00FF00u, dr, buff_timers[2]);
  }
  const bool power = buff_timers[4] > 0, speed = buff_timers[3] > 0;
  if ((power || speed) && frame_chance(50, dt)) {
    const g2::Vec3 b = random_bone(p, world);
    float vx = 0, vy = 0;
    if (power || p.status == TStatus::Stehen) vx = 0.005f;
    else vy = p.richt == TRicht::links ? 0.01f : -0.01f;
    spawn_trail_particle(true, b.x, b.y, b.z, vx, vy, 9, false);
  }
}

// The particle at a unique weapon's tip that shows its damage bonus.
void weapon_glow(const MeshPlayer& p, const g2::Mat4& world) {
  const int32_t id = playerdata.equipment[size_t(eq_weapon)].id;
  const TUniqueItem* u = unique_of(id);
  if (!u) return;
  const int32_t base = u->base_id;
  if (base < 2031 || base > 2099) return;
  // The first match wins, so a weapon with both magic and fire damage shows texture 25.
  const int32_t tex = u->magic_damage > 0 ? 25 : u->fire_damage > 0 ? 24 : u->add_damage > 0 ? 23 : -1;
  if (tex < 0) return;
  g2::MeshInst* w = get_mesh(id, 0, 0);
  if (!w) return;
  // The weapon must take the player's frame before its bone is read, or the glow would hang where
  // an earlier pose had the tip.
  w->frame_set(p.sanim, p.nanimpos / 10);
  const g2::Vec3 tip = (w->node_transform(base == 2050 ? "Stab1-0" : "Schwert_1-28") * world)
                           .transform_point({0, 0, 0});
  spawn_glow_particle(true, tip.x, tip.y, tip.z, 0.1f, tex, 0xAAFFFFFFu);
}

}  // namespace

// Drawing and effects share this matrix, so flames and auras stay on the body that draw() shows.
// Only rolling and swimming raise or lower it.
g2::Mat4 MeshPlayer::world_transform() const {
  float lift = 0, roll = 0;
  if (status == TStatus::rollen) {
    lift = 0.5f;
    roll = nrotatez;
  }
  if (status == TStatus::schwimmen) {
    // Outside the grid cell 0 is read, which keeps the index inside levelliquid.
    const uint8_t lq = levelliquid[in_grid(round_even32(x), round_even32(y))
                                      ? cell_index(round_even32(x), round_even32(y))
                                      : 0];
    const float bob = std::sin(float(scene_time)) / 4;
    // A lower liquid value floats him higher: 150 gives 0.9 - 1.3 = -0.4 and 159 gives -1.3, each
    // with a bob of up to 0.25 either way. Any other value counts like 159.
    lift = (lq >= 150 && lq <= 159) ? (159.0f - float(lq)) / 10 - 1.3f + bob : bob - 1.3f;
  }
  return g2::Mat4::world({nscx, nscy, nscz}, {nrotatex, nrotatey, roll}, {x, y + lift, z});
}

void MeshPlayer::hold_items() {
  if (portal_beam) return;
  const float dt = float(frametime);
  // The skeleton is posed first, because body_effects and the torch read its bones.
  if (Mesh) Mesh->frame_set(sanim, nanimpos / 10);
  const g2::Mat4 world = world_transform();
  body_effects(*this, world, dt);
  // Work ends fight mode, except in an arcade game.
  if (works_with_tool(status)) fightmode = arcademode;
  if (holds_torch()) {
    // The flame's world position: the torch's flame bone, on the hand bone, on the body.
    const g2::Mat4 hand = bone(Mesh, fightmode ? "AL10-48" : "AR10-28");
    const g2::MeshInst* torch = player_meshes[36];
    const g2::Vec3 flame = (bone(torch, "Fackel_1-0") * hand * world).transform_point({0, 0, 0});
    if (frame_chance(120, dt)) spawn_flame_particle(0, flame.x, flame.y, flame.z, 1, false);
    if (frame_chance(200, dt)) spawn_smoke_particle(1, flame.x, flame.y, flame.z, false);
    // Despite their names, these two receive the flame's world position, and this method sets them
    // only while a torch is held.
    player_screen_x = flame.x;
    player_screen_y = flame.y;
  }
  if (weapon_shown(*this)) weapon_glow(*this, world);
}

void MeshPlayer::light() {
  if (portal_beam) return;
  get_lightlevel(1, x, y, z);
  set_player_light(0, 1);
}

void MeshPlayer::animate(float dt) {
  if (portal_beam) return;
  // Drowning sets bolimWasser in air(), which halves the animation speed until he breathes again.
  const float div = bolimWasser ? 2.0f : 1.0f;
  const float ow = float(playerdata.overweight);
  // This countdown decides when lava() and air() may hurt again and how long draw() tints him red.
  if (nhittime > 0) nhittime -= dt;
  // Dying: toward the camera, then down, tumbling.
  if ((screen_state == SCREEN_GAME || screen_state == SCREEN_GAME_OVER) &&
      status == TStatus::sterben) {
    nrotateto = 0;
    // From z 0 the approach takes about 0.78 seconds. nfallspeed grows during it, so from 0 it has
    // reached nearly 8 when the drop begins.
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
    // From pi up to 3 pi / 2 is a quarter turn, while going down to -pi / 2 would be three
    // quarters. Both ends are the same direction, so the wrap does not show. The limits in the
    // tests are pi and -pi / 2 with 0.1 of slack.
    nrotatey += 16 * dt;
    if (nrotatey >= 3 * pi / 2) nrotatey = -pi / 2;
  } else if (nrotatey > -pi && nrotatey < -1.4708f && nrotateto > 3.0416f) {
    nrotatey -= 16 * dt;
    if (nrotatey <= -pi) {
      // -pi and pi are the same direction. Setting the target too makes the difference zero, so
      // the next update snaps instead of turning again.
      nrotatey = pi;
      nrotateto = pi;
    }
  } else {
    nrotatey += nrotateto > nrotatey ? 16 * dt : -16 * dt;
  }
  // Animation.
  if (status == TStatus::Stehen) nrotateyhead += dt;
  if (status == TStatus::entschlagen) {
    // nanimpos counts tenths of a frame, so the blow runs backwards at 100 frames a second down to
    // frame 140. Meanwhile x slides half a unit a second, to the side given by the sign of
    // nrotateto.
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
    // With nanimend 50 the end is 500, so a step of 12 from 495 stops at 500. The max keeps a
    // position already past the end from jumping back.
    nanimpos = next <= end ? next : std::max(nanimpos, end);
  } else {
    nanimpos += playeranim_speed(*this, ow) * dt / div;
  }
  // A held last frame meets this test on each update, so check_playeranim is then called each
  // time.
  if (nanimpos >= 10.0f * float(nanimend)) {
    // Digging ends after one run of the animation. Felling ends after a run only once the aimed
    // cell is empty.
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
  // Each texture block has four skins, 60 to 63 or 64 to 67 for the body and 160 to 163 for part
  // 41, so a larger value would reach into another block.
  const int32_t skin = std::clamp(pd.skin, 0, 3);
  auto eq = [&](EquipSlot e) { return pd.equipment[size_t(e)].id; };
  const g2::Mat4 world = world_transform();
  // The rolling turn and the raise of rolling or swimming, for the parts placed on their own.
  const float roll = status == TStatus::rollen ? nrotatez : 0;
  // Taking the lift back from the matrix keeps the separately placed parts exactly in step with
  // the body's bob.
  const float lift = world.translation_part().y - y;
  const float frame = nanimpos / 10;
  // The red flash of a hit tints only the player.
  const g2::Color ambient_before = g2::ambient();
  if (nhittime > 0) g2::set_ambient(0xFFFF8888u);
  auto tex = [](int32_t i) -> G2Texture* {
    return i >= 0 && i < kPlayerTextures ? player_textures[size_t(i)] : nullptr;
  };
  // An index out of range or an absent mesh draws nothing, so a look without a mesh can be passed
  // as it is. A null texture leaves the materials as they were last set.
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
  // The head and the held items take their places from the bones of this skeleton.
  if (Mesh) Mesh->frame_set(sanim, frame);
  G2Texture* body = tex((pd.gender == 0 ? 60 : 64) + skin);
  const int32_t armor = eq(eq_armor), helmet = eq(eq_helmet), trousers = eq(eq_trousers),
                boots = eq(eq_boots);
  // These ids leave body parts 52 and 53 visible under the armour; other armour swaps them for
  // part 57.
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
  // The head on its bone, nodding towards the aim and swaying while he stands.
  float tilt = std::clamp((nmousey - 1) / 8 + nrotatex, -0.6f, 0.6f);
  if (status == TStatus::rennen) tilt /= 2;
  const float sway = status == TStatus::Stehen ? std::sin(nrotateyhead) / 2 : 0;
  // Only the bone's position is used, so the head follows the aim and not the turn of the animated
  // neck.
  const g2::Vec3 neck = bone(Mesh, "A17-23").translation_part();
  // Nod and sway come before the move to the neck, so they turn the head about its own origin.
  const g2::Mat4 head = g2::Mat4::rotation_x(tilt) * g2::Mat4::rotation_y(sway) *
                        g2::Mat4::translation(neck.x, neck.y, neck.z) *
                        g2::Mat4::world({nscx, nscy, nscz}, {0, nrotatey, roll},
                                        {x, y + lift, z});
  // Hair and helmet are drawn with this matrix still in W[0], so a call of part() must not come
  // between them.
  g2::transforms.W[0] = head;
  g2::transforms.apply_w(0);
  render_Head(pd.head, pd.skin, true, false);
  if (pd.hair > 0) render_Hair(pd.hair, pd.gender, false);
  if (helmet > 0) {
    const PieceLook h = helmet_look(helmet);
    if (h.mesh >= 0 && h.mesh < kPlayerMeshes && player_meshes[size_t(h.mesh)]) {
      g2::MeshInst* m = player_meshes[size_t(h.mesh)];
      if (G2Texture* t = tex(h.texture); t && !m->materials.empty()) m->materials[0].diffuse = t;
      m->render();
    }
  }
  if (shield_shown(*this)) {
    const int32_t b = base_item_id(eq(eq_shield));
    // Shield 2100 takes texture 120 and 2108 takes 128, both on mesh 18; other shields use mesh 17
    // with texture 120.
    const bool metal = b >= 2100 && b <= 2108;
    part(metal ? 18 : 17, tex(metal ? b - 1980 : 120), world);
  }
  if (weapon_shown(*this)) {
    const int32_t id = eq(eq_weapon), b = base_item_id(id);
    // weapon_glow tests the same id range, so no glow appears for a weapon that is not drawn.
    if (b >= 2031 && b <= 2099)
      if (g2::MeshInst* w = get_mesh(id, 0, 0)) {
        w->frame_set(sanim, frame);
        g2::transforms.W[0] = world;
        g2::transforms.apply_w(0);
        w->render();
      }
  }
  const PieceLook top = armour_look(armor);
  if (armor > 0) {
    if (armor < 2550) {
      part(top.mesh, tex(top.texture), world);
    } else if (breastplate) {
      // A breastplate consists of three meshes that share one texture, while lower ids need just
      // one.
      part(top.mesh, tex(top.texture), world);
      part(44, tex(top.texture), world);
      part(45, tex(top.texture), world);
    }
    // Part 41 is scaled up slightly so that it lies over the body mesh. It wears the armour's
    // texture, or that of the skin when there is no armour.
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
  // The gauges of flight and of the work on the cell under the cursor.
  if (flight_gauge > 0)
    render_indicator(action_cell_x, action_cell_y + 0.5f, -1, 16 * flight_gauge, 16, false,
                     g2::argb(255, 225, 25, 5), "");
  // needs_actions zeroes action_progress when nothing is held, which also removes this gauge.
  if (action_progress > 0 && !portal_naming)
    render_indicator(x + nmousex, y + nmousey - 0.5f, z - 1, 16 * action_progress, 16, false,
                     g2::argb(255, 5, 245, 5), "");
  // Without this the red of a hit would spread to whatever is drawn next.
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
      // The remaining tool state, abbauen, takes the hammer.
      const EquipSlot tool =
          status == TStatus::graben ? eq_pickaxe : status == TStatus::faellen ? eq_axe : eq_hammer;
      const int32_t id = pd.equipment[size_t(tool)].id;
      if (id > 0) put(get_mesh(id, 0, 0), world);
    } else if (status == TStatus::trinken && hand_item > 0) {
      // The selected item or the one at the cursor must have a base id from 1 to 1999, yet the
      // mesh drawn is that of hand_item.
      const int32_t held = base_item_id(selected_item()), at_cursor = base_item_id(cursor_item.id);
      if ((held > 0 && held < 2000) || (at_cursor > 0 && at_cursor < 2000)) {
        const bool right = richt == TRicht::rechts;
        const int32_t id = base_item_id(hand_item);
        const float s = id > 1014 ? 1.1f : 0.9f;
        // The item turns as the animation runs, one radian for each 12 frames. Facing right adds
        // three quarters of a turn.
        float turn = (nanimpos - 10.0f * float(nanimstart)) / 120;
        if (right) turn += 3 * pi / 2;
        g2::Vec3 shift{};
        // Ids up to 1014 are drawn smaller and set a little off the hand bone; higher ones sit
        // right on it.
        if (id <= 1014) shift = {right ? 0.3f : -0.3f, right ? 0.2f : 0.0f, 0};
        const g2::Mat4 local = g2::Mat4::world({s, s, s}, {0, turn, 0}, shift);
        // The product reads from left to right: the item in the hand, the hand on the body, the
        // body in the world.
        put(get_mesh(hand_item, 0, 0), local * bone(Mesh, "AL10-48") * world);
      }
    }
  }
  // The bones are those used in hold_items, so the flame burns on the drawn torch in and out of
  // fight mode.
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
    // animate comes first so that effects, light and drawing see the same pose. A standard
    // exception in one step skips the rest of the frame and is logged, and the game goes on.
    animate(float(frametime));
    hold_items();
    light();
    if (!g2::headless()) draw();
  } catch (const std::exception&) {
    write_errorlog("Error rendering player");
  }
}

}  // namespace vdx
