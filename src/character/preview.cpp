/*
 * Draws the player's figure as the character record describes it, with body, head, hair and the
 * worn helmet, armour, trousers and boots. render_CustomPlayer first poses the body mesh to find
 * where the head belongs, then preview_plan turns the record, the clock and the pointer position
 * into an ordered list of meshes, textures and matrices, which render_CustomPlayer draws. The look
 * functions map base item ids to mesh and texture numbers, with texture -1 meaning that the mesh
 * keeps its own. preview_timer makes the helmet blink while it is above 0.
 */
#include "character/preview.h"

#include <cmath>
#include <numbers>

#include "character/player.h"
#include "character/unique.h"
#include "engine/backend.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/render.h"
#include "engine/input.h"
#include "shell/asset_tables.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/random.h"
#include "world/gameview.h"
#include "world/heads.h"
#include "shell/helpers.h"

namespace vdx {

float preview_timer = 0;

void reset_preview() { preview_timer = 0; }

namespace {
constexpr float pi = std::numbers::pi_v<float>;
const std::string kPose = "NoName";
}  // namespace

// Turns an index outside the texture table into -1, which the draw loop takes as no texture
// change, so an odd item id can't index past the table.
int32_t player_texture_index(int32_t i) { return i >= 0 && i < kPlayerTextures ? i : -1; }

// Expects a base item id. For example, 2607 gives mesh 32 with texture 117, and 2610 gives mesh 33
// with texture 131. Ids without a case of their own use mesh 30.
PieceLook helmet_look(int32_t b) {
  if (b == 2605) return {31, -1};
  if (in_range(b, 2606, 2608)) return {32, player_texture_index(b - 2490)};
  if (in_range(b, 2609, 2612)) return {33, player_texture_index(b - 2479)};
  if (b == 2613) return {42, 134};
  return {30, player_texture_index(b - 2490)};
}

// Base id 2503 gives mesh 40 with texture 73, and 2551 gives mesh 43 with texture 76. The range
// 2550..2599 is also tested in preview_plan to add the plate's extra parts, so both must change
// together.
PieceLook armour_look(int32_t b) {
  if (in_range(b, 2550, 2599)) return {43, player_texture_index(75 + (b - 2550))};
  if (b < 2550) return {40, player_texture_index(70 + (b - 2500))};
  return {40, player_texture_index(75 + (b - 2550))};
}

int32_t trousers_texture(int32_t b) { return player_texture_index(90 + (b - 2800)); }
int32_t boots_texture(int32_t b) { return player_texture_index(13 + (b - 2700)); }

// Only builds the list; it draws nothing and leaves preview_timer alone, reporting through
// helmet_shown whether the helmet is in it.
PreviewPlan preview_plan(float x, float y, float z, float s, float nroty,
                         const g2::Vec3& head_place, int32_t px, int32_t py) {
  using g2::Mat4;
  const TPlayerData& pd = playerdata;
  PreviewPlan plan;
  // Loops over 40 frames, stored times ten: at scene_time 2, 60 % 40 is 20, which gives 1200.
  plan.frame = float(10 * (100 + round_even32(scene_time * 30) % 40));
  auto add = [&](PreviewDraw::Kind k, int32_t mesh, int32_t tex, const Mat4& w) {
    plan.draws.push_back({k, mesh, tex, w});
  };
  auto worn = [&](EquipSlot e) { return pd.equipment[size_t(e)].id; };
  const int32_t skin = pd.skin;
  const Mat4 B = Mat4::scaling(s, s, s) * Mat4::rotation_y(nroty + pi / 6) *
                 Mat4::translation(x, y, z);
  // Skins 0..3 use textures 60..63 for gender 0 and 64..67 otherwise, so gender 1 with skin 2
  // gives 66.
  const int32_t T = player_texture_index((pd.gender == 0 ? 60 : 64) + skin);
  // The posed body and its base parts.
  add(PreviewDraw::Pose, 0, T, B);
  add(PreviewDraw::Part, 50, T, B);
  add(PreviewDraw::Part, 51, T, B);
  // Arms and chest: bare skin without armour or under plate, else the sleeves.
  const int32_t armour = worn(eq_armor), ab = base_item_id(armour);
  const bool plate = armour > 0 && in_range(ab, 2550, 2599);
  if (armour <= 0 || plate) {
    add(PreviewDraw::Part, 52, T, B);
    add(PreviewDraw::Part, 53, T, B);
    if (armour <= 0) add(PreviewDraw::Part, 56, T, B);
  } else {
    add(PreviewDraw::Part, 57, T, B);
  }
  // The head sits on the posed neck and turns towards the pointer.
  g2::Vec3 p = head_place;
  p.y -= 0.04f * ui_scale_y;
  const float fy = float(py);
  // The tilt is zero at pointer height 260 and changes more slowly below it: 110 gives 0.1, 560
  // gives -0.15.
  const float t = fy > 260 ? (260 - fy) / 2000 : (260 - fy) / 1500;
  // The screen x at which the head gets no extra turn. At scale 1 with 640, a pointer at 440 turns
  // it by 200 / 900, about 0.22 radians.
  const float K = screen_state == SCREEN_EQUIPMENT ? 140.0f : 640.0f;
  const float u = (K * ui_scale_x - float(px)) / (900 * ui_scale_x);
  // The tilt comes first so that the head nods about its own origin; only then is it moved to the
  // neck, scaled and turned with the figure.
  const Mat4 H = Mat4::rotation_x(t) * Mat4::translation(p.x, p.y, p.z) *
                 Mat4::scaling(s, s, s) * Mat4::rotation_y(nroty + pi / 2 + u) *
                 Mat4::translation(x, y - s / 1.25f, z - 0.5f);
  // The head and its hair.
  const HeadLook head = head_look(pd.head, skin, true, false);
  add(PreviewDraw::Head, head.mesh, player_texture_index(head.texture), H);
  if (pd.hair > 0) {
    const HeadLook hair = hair_look(pd.hair, pd.gender, false);
    add(PreviewDraw::Hair, hair.mesh, player_texture_index(hair.texture), H);
  }
  // The helmet, which blinks while a new piece is being shown.
  const bool blink_off = preview_timer > 0 && round_even32(scene_time * 10) % 10 <= 5;
  if (!blink_off && worn(eq_helmet) > 0) {
    const PieceLook h = helmet_look(base_item_id(worn(eq_helmet)));
    add(PreviewDraw::Helmet, h.mesh, h.texture, H);
    plan.helmet_shown = true;
  }
  // The armour.
  if (armour > 0) {
    const PieceLook a = armour_look(ab);
    add(PreviewDraw::Part, a.mesh, a.texture, B);
    if (plate) {
      const TUniqueItem* un = unique_of(armour);
      // Holy takes precedence over cursed; plate that is neither, or not unique, uses the armour's
      // own texture on both parts.
      const int32_t guard = un && un->holy ? 170 : un && un->cursed ? 171 : a.texture;
      add(PreviewDraw::Part, 44, guard, B);
      add(PreviewDraw::Part, 45, guard, B);
    }
    // Needs its own matrix because it is scaled slightly larger than the body, with the same turn
    // and place.
    if (pd.gender == 1)
      add(PreviewDraw::Part, 41, a.texture,
          Mat4::scaling(1.1f * s, 1.05f * s, 1.1f * s) * Mat4::rotation_y(nroty + pi / 6) *
              Mat4::translation(x, y, z));
  } else if (pd.gender == 1) {
    // Without armour the female body shows its skin there.
    add(PreviewDraw::Part, 41, player_texture_index(160 + skin),
        Mat4::scaling(1.05f * s, 1.025f * s, 1.025f * s) * Mat4::rotation_y(nroty + pi / 6) *
            Mat4::translation(x, y, z));
  }
  // Trousers and boots, or the bare legs and feet.
  const int32_t trousers = worn(eq_trousers), boots = worn(eq_boots);
  if (trousers > 0) add(PreviewDraw::Part, 6, trousers_texture(base_item_id(trousers)), B);
  if (boots > 0) add(PreviewDraw::Part, 13, boots_texture(base_item_id(boots)), B);
  else add(PreviewDraw::Part, 54, T, B);
  if (trousers <= 0) add(PreviewDraw::Part, 55, T, B);
  return plan;
}

// Exceptions are caught and logged, so a failed preview does not stop its caller. The zoom limit
// is written to the shared zoom and remains after the call.
void render_CustomPlayer(float x, float y, float z, float nScale, float nroty) {
  try {
    // The preview is never drawn nearer than zoom 2.
    if (zoom >= 2.0f) zoom = 2.0f;
    // The same frame as plan.frame divided by ten, worked out here because the body must be posed
    // before the plan can be made. Both formulas must stay in step.
    const float frame = float(10 * (100 + round_even32(scene_time * 30) % 40)) / 10;
    // The head's place is read from the posed body.
    g2::Vec3 head_place{};
    if (G2MeshInst* body = player_meshes[0]) {
      body->frame_set(kPose, frame);
      // Read after frame_set so that it belongs to this frame's pose. Without a body mesh the head
      // place stays at zero.
      head_place = body->node_transform(std::string("A17-23")).translation_part();
    }
    const PreviewPlan plan = preview_plan(x, y, z, nScale, nroty, head_place, g2::pointer_x(),
                                          g2::pointer_y());
    // The helmet's blinking runs down only in frames that show it.
    if (plan.helmet_shown && preview_timer > 0) preview_timer -= float(frametime);
    // Placed after the countdown, so the timer also runs without graphics.
    if (g2::headless()) return;
    g2::set_depth_test(true);
    g2::set_ambient(0xFF888888u);
    g2::set_point_light(0, g2::argb(0xFF, 0xE1, 0xE1, 0xD7), 10, {x, y + 1, z - 2});
    g2::enable_light(0, true);
    const TPlayerData& pd = playerdata;
    for (const PreviewDraw& d : plan.draws) {
      // Set before the head and hair branches, since those calls are given no matrix of their own.
      g2::transforms.W[0] = d.world;
      g2::transforms.apply_w(0);
      // The head and hair are drawn from the record, not from the planned mesh and texture, so
      // these arguments must match those in preview_plan.
      if (d.kind == PreviewDraw::Head) {
        render_Head(pd.head, pd.skin, true, false);
        continue;
      }
      if (d.kind == PreviewDraw::Hair) {
        render_Hair(pd.hair, pd.gender, false);
        continue;
      }
      if (d.mesh < 0 || d.mesh >= kPlayerMeshes) continue;
      G2MeshInst* m = player_meshes[size_t(d.mesh)];
      if (!m) continue;
      // The texture stays on the mesh instance after this draw, so an entry with -1 shows whatever
      // was set last.
      if (d.texture >= 0 && !m->materials.empty())
        if (G2Texture* tex = player_textures[size_t(d.texture)]) m->materials[0].diffuse = tex;
      // The helmet gets no frame and follows the head matrix alone. The Pose entry is posed but
      // not drawn.
      if (d.kind != PreviewDraw::Helmet) m->frame_set(kPose, frame);
      if (d.kind != PreviewDraw::Pose) m->render();
    }
  } catch (...) {
    log_error("Error rendering custom player");
  }
}

}  // namespace vdx
