// The busts of the player and the creatures: body, armour, head turned towards the pointer,
// hair and headgear, in a square of the window.
#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>
#include <stdexcept>
#include <string>

#include "character/looks.h"
#include "character/player.h"
#include "character/unique.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/render.h"
#include "shell/asset_tables.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/kit2d.h"
#include "shell/portraits.h"
#include "shell/random.h"
#include "shell/settings.h"
#include "world/gameview.h"
#include "world/heads.h"
#include "world/lights.h"

namespace vdx {

namespace {

constexpr float pi = std::numbers::pi_v<float>;

// A table entry by an index read from a record: outside the table the portrait stops.
template <typename T, size_t N>
T& entry(std::array<T, N>& table, int32_t i, const char* what) {
  // The sign is tested first, since a negative index converted to size_t would turn into a huge
  // one.
  if (i < 0 || size_t(i) >= N)
    throw std::out_of_range(std::string(what) + " " + std::to_string(i) + " outside its table");
  return table[size_t(i)];
}

// Run just before a head or hair is drawn, so that a bad index throws here and ends in the
// portrait's log line. A ghost look has no texture index checked.
void check_look(const HeadLook& l) {
  entry(player_meshes, l.mesh, "head or hair mesh");
  if (l.monster_skin) entry(monster_skins, l.texture, "skin");
  else if (!l.ghost) entry(player_textures, l.texture, "head or hair texture");
}

// This changes the shared mesh itself: the texture stays on it after the portrait, so whoever
// draws the mesh next with another look has to set its own.
void set_diffuse(g2::MeshInst* m, g2::Texture2D* t) {
  if (m && !m->materials.empty()) m->materials[0].diffuse = t;
}

void draw_at(g2::MeshInst* m, float frame) {
  if (!m) return;
  m->frame_set("NoName", frame);
  m->render();
}

void apply_world(const g2::Mat4& w) {
  g2::transforms.W[0] = w;
  g2::transforms.apply_w(0);
}

// The largest y of the posed mesh's box.
float box_top(g2::MeshInst* m) {
  if (!m) return 0;
  const g2::Box& b = m->bbox();
  // Each half axis adds the size of its y part to the centre: a centre at 1 with parts 0.5, -2 and
  // 0 gives 3.5.
  return b.c.y + std::fabs(b.vx.y) + std::fabs(b.vy.y) + std::fabs(b.vz.y);
}

}  // namespace

// A turn of +pi/2 about y carries a model's front (+z) to -x, away from the camera at +x: a
// figure is turned by the mirror of each angle (-pi/2, as a beast), so that it faces the
// camera and its head follows the pointer to the side the pointer is on.
float portrait_body_turn(int32_t ntyp, bool, int32_t screen, float t) {
  // In the encyclopedia the body spins by half a radian per second, and kinds below 30 start half
  // a turn further round.
  if (screen == SCREEN_CODEX) return ntyp >= 30 ? t / 2 : t / 2 + pi;
  return -pi / 2;
}

// At scale 1, a talking player's bust at x = 100 with the pointer at 500 gives pi/2 - 0.2,
// returned as about -1.37. The other speaker measures the pointer from twice its x at that scale:
// x = 400 and pointer 1000 give pi/2 - 0.1. Without talk the pointer has no effect: the map gives
// -pi/2, other screens 0.
float portrait_head_turn(bool isPlayer, bool boltalk, int32_t screen, float x, float px) {
  float turn = 0;
  if (boltalk && isPlayer)
    turn = pi / 2 + (x / ui_scale_x - px) / (2000 * ui_scale_x);
  else if (boltalk)
    turn = pi / 2 - (px - x - x / ui_scale_x) / (2000 * ui_scale_x);
  else if (screen == SCREEN_MAP)
    turn = pi / 2;
  return -turn;
}

float portrait_head_tilt(float py) {
  // Both slopes meet at 0 for y = 260, so the head doesn't jump there; y = 660 gives 0.2 and y =
  // 110 gives -0.1.
  return py > 260 ? (py - 260) / 2000 : (py - 260) / 1500;
}

PortraitPlan plan_portrait(int32_t ntyp, bool isPlayer, bool boltalk) {
  PortraitPlan p;
  if (isPlayer) {
    p.head = playerdata.head;
    p.skin = playerdata.skin;
    p.hair = playerdata.hair;
    p.gender = playerdata.gender;
  } else {
    // This check also covers render_2dPortrait, which later indexes npclooks by the same kind
    // without a test of its own.
    const TNpcLook& l = entry(npclooks, ntyp, "kind");
    p.head = l.head;
    p.skin = l.head_texture;
    p.hair = l.hair;
    p.gender = l.gender;
    // Headgear is left off while talking, and the player gets none from this plan.
    if (!boltalk && l.helmet > 0) {
      const int32_t id = l.helmet;
      // The id picks the mesh and an offset picks the texture: 2607 gives mesh 32 with texture
      // 117, 2610 gives mesh 33 with texture 131, and 2600 falls to the last case, mesh 30 with
      // texture 110.
      auto wear = [&](int32_t mesh, int32_t tex) {
        p.helmet_mesh = mesh;
        p.helmet_texture = tex;
      };
      if (id == 2605) wear(31, -1);  // the straw hat keeps its own texture
      else if (id >= 2606 && id <= 2608) wear(32, id - 2490);
      else if (id >= 2609 && id <= 2612) wear(33, id - 2479);
      else if (id == 2613) wear(42, 134);
      else wear(30, id - 2490);
      // The drawing code indexes player_textures with this value unchecked, so it has to be tested
      // here. Mesh 31 is exempt because its -1 means no replacement.
      if (p.helmet_mesh != 31) entry(player_textures, p.helmet_texture, "helmet texture");
    }
  }
  p.beast = !isPlayer && ntyp < 30;
  const bool close = ntyp == 0 || ntyp == 3 || ntyp == 6 || ntyp == 8;
  // The close kinds are tested before the beasts, so kind 3 gets 4.5 and not 2.5.
  p.distance = close ? 4.5f : p.beast ? 2.5f : 6.0f;
  return p;
}

// Plans the look, picks and poses the body, aims the camera from the body's height, then draws
// body, armour, head, hair and headgear in that order. The outer try catches a failed plan or
// setup, the inner one a failed draw; either way the error is logged and the whole window is
// restored for the interface drawn next.
void render_2dPortrait(float x, float y, float nScale, int32_t ntyp, bool isPlayer, bool boltalk) {
  g2::texture_clear(0);
  g2::gfx::clear(false, 0, true, 1.0f, true, 0);
  g2::set_depth_test(true);
  try {
    const PortraitPlan p = plan_portrait(ntyp, isPlayer, boltalk);
    const bool figure = !p.beast;
    // The body mesh and its texture.
    g2::MeshInst* body = nullptr;
    // Kinds from 100 up have an object for a body, and only those from 102 have its texture set
    // here.
    if (ntyp == 100) {
      body = item_meshes[23];
    } else if (ntyp == 101) {
      body = item_meshes[4];
    } else if (ntyp >= 102) {
      body = block_meshes[8];
      set_diffuse(body, block_textures[11]);
    } else if (isPlayer || ntyp >= 30) {
      body = player_meshes[0];
    } else {
      body = entry(monster_meshes, ntyp, "kind");
    }
    if (ntyp < 100) {
      if (isPlayer) {
        // Gender 0 counts its skins from 60, any other from 64: gender 1 with skin 2 uses texture
        // 66.
        set_diffuse(body, entry(player_textures, (p.gender == 0 ? 60 : 64) + p.skin, "skin"));
      } else {
        const TNpcLook& l = npclooks[size_t(ntyp)];
        if (ntyp >= 50) set_diffuse(body, entry(monster_skins, l.body_texture, "body texture"));
        else if (ntyp >= 30) set_diffuse(body, entry(player_textures, l.body_texture, "body texture"));
        else if (ntyp >= 10 && ntyp <= 13) set_diffuse(body, monster_textures[size_t(ntyp)]);
      }
    }
    // The pose has to be set before box_top, which measures the posed mesh; camera height and aim
    // both hang on that value.
    if (body) body->frame_set("NoName", 40);
    const float top = box_top(body);
    const float t = float(scene_time);
    const bool codex = screen_state == SCREEN_CODEX;
    // The smaller scale keeps the picture square: nScale 1.5 with scales 2 and 1.5 gives 225
    // pixels a side.
    const float m = std::min(ui_scale_x, ui_scale_y);
    const int32_t s = round_even32(100 * nScale * m);
    frame_portrait_camera(s, s);
    // The camera drifts in and out with the clock, for a beast at 2.5 between 2 and 3. The
    // sideways sway is dropped in the encyclopedia, where the body itself turns.
    if (p.beast) {
      const float z = codex ? 0 : std::cos(t / 3) / 3;
      portrait_camera.set_view({p.distance + std::sin(t) / 2, top, z}, {0, top - 1, 0}, {0, 1, 0});
    } else {
      const float z = codex ? -2 : std::cos(t / 2) / 2 - 2;
      portrait_camera.set_view({p.distance + std::sin(t) / 1.5f, top + 1.5f, z},
                               {0, top + 0.5f, 0}, {0, 1, 0});
    }
    const float body_turn = portrait_body_turn(ntyp, p.beast, screen_state, t);
    const g2::Mat4 body_world = g2::Mat4::scaling(1, 1, 1) * g2::Mat4::rotation_y(body_turn) *
                                g2::Mat4::translation(0, 0, 0);
    apply_world(body_world);
    clear_lights(true);
    g2::set_ambient(0xFF666666u);
    if (cfg_lights >= 1) g2::enable_light(cfg_lights - 1, true);
    set_icon_rect(round_even32(x), round_even32(y), s, s);
    try {
      // A body without mesh or texture is logged, but the parts after it are still tried.
      if (body && !body->materials.empty() && body->materials[0].diffuse)
        draw_at(body, 40);
      else
        log_error("Error Rendering 2d portrait: mesh or texture is null: ");
      // Body armour.
      if (isPlayer) {
        const int32_t id = playerdata.equipment[size_t(eq_armor)].id;
        if (id > 0) {
          const int32_t b = base_item_id(id);
          // Ids 2550 to 2599 use mesh 43 with textures from 75, the rest mesh 40 with textures
          // from 70: 2552 gives 77 and 2503 gives 73.
          const bool plate = b >= 2550 && b <= 2599;
          g2::MeshInst* piece = player_meshes[plate ? 43 : 40];
          set_diffuse(piece, entry(player_textures, plate ? 75 + (b - 2550) : 70 + (b - 2500),
                                   "armour texture"));
          draw_at(piece, 40);
        }
      } else if (const int32_t a = npclooks[size_t(ntyp)].armor; a > 0) {
        // Creatures have no plate case: their armour always goes on mesh 40, counted from 2500.
        set_diffuse(player_meshes[40], entry(player_textures, 70 + (a - 2500), "armour texture"));
        draw_at(player_meshes[40], 40);
      }
      if (figure) {
        const float px = float(pointer_x), py = float(pointer_y);
        // The head is placed at this node of the posed body, so the pose set above decides where
        // it sits; without a body it starts from the origin.
        g2::Vec3 h = body ? body->node_transform("A17-23").translation_part() : g2::Vec3{};
        h.y -= 0.5f * ui_scale_y;
        // In the encyclopedia the head takes the body's angle, so that both spin together instead
        // of following the pointer.
        const float turn = codex ? body_turn
                                 : portrait_head_turn(isPlayer, boltalk, screen_state, x, px);
        const float lift = ntyp < 100 ? -1.0f / 3 : ntyp == 100 ? 5.0f : ntyp == 101 ? 7.0f : 8.0f;
        apply_world(g2::Mat4::rotation_x(portrait_head_tilt(py)) *
                    g2::Mat4::translation(h.x, h.y, h.z) * g2::Mat4::scaling(1, 1, 1) *
                    g2::Mat4::rotation_y(turn) * g2::Mat4::translation(0, lift, 0));
        check_look(head_look(p.head, p.skin, isPlayer, false));
        render_Head(p.head, p.skin, isPlayer, false);
      }
      // No world matrix is set for hair or headgear: they rely on the one in force after the steps
      // above.
      if (p.hair > 0) {
        check_look(hair_look(p.hair, p.gender, false));
        render_Hair(p.hair, p.gender, false);
      }
      if (p.helmet_mesh >= 0) {
        g2::MeshInst* hat = player_meshes[size_t(p.helmet_mesh)];
        // A texture of -1 leaves the mesh's own in place.
        if (p.helmet_texture >= 0) set_diffuse(hat, player_textures[size_t(p.helmet_texture)]);
        if (hat) hat->render();
      }
    } catch (const std::exception& e) {
      log_error("Exception Rendering 2d portrait: " + std::to_string(ntyp) + " " +
                exception_text(e));
    }
    whole_window();
  } catch (const std::exception& e) {
    log_error(std::string("Error in render_2DPortrait: ") + exception_text(e));
    whole_window();
  }
}

}  // namespace vdx
