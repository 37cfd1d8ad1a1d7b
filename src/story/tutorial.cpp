/*
 * Runs a numbered tutorial one frame at a time. The step picks a target point, the player's
 * distance to it decides whether the tutorial goes on, and a test of inventory totals, map cells
 * or position moves the counter forward. Each update rebuilds the list of marks that the render
 * function later just reads, so the update has to come before the draw. Reaching step 20 or
 * straying too far calls end_tutorial.
 */
#include "story/tutorial.h"

#include <cmath>
#include <exception>
#include <numbers>

#include "actors/items.h"
#include "actors/monsters.h"
#include "actors/player.h"
#include "character/inventory.h"
#include "screens/death.h"
#include "shell/asset_tables.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/helpers.h"
#include "shell/random.h"
#include "world/level.h"

namespace vdx {

int32_t tutorial_step = 0;
bool tutorial_far = false;
float tutorial_hint_timer = 0;
int32_t target_cell_x = 0, target_cell_y = 0;

namespace {

constexpr float half_pi = std::numbers::pi_v<float> / 2;

std::vector<TutorialMark> marks;

// Steps whose target gets the blinking arrow; for 0, 1 and 3 the arrow branch in step_frame is
// also what finishes the step.
bool arrow_step(int32_t s) {
  return s == 0 || s == 1 || s == 3 || s == 7 || s == 11 || s == 15 || s == 17 || s == 19;
}

void arrow(float x, float y, g2::Vec3 rot) { marks.push_back({12, {x, y, 0}, {0.25f, 0.25f, 0.25f}, rot}); }
void cell_marker(int32_t x, int32_t y) {
  marks.push_back({10, {float(x), float(y), 0}, {0.125f, 0.125f, 0.25f}, {}});
}

bool brick(int32_t x, int32_t y) { return map_at(x, y) == 20; }

void advance() {
  ++tutorial_step;
  tutorial_hint_timer = 5;
}

// The table's test of one step; true when the step is done.
bool step_done(int32_t s) {
  // Steps 0, 1, 3 and 13 fall to the default because step_frame tests them itself.
  switch (s) {
    case 2: return item_total(5) > 15;
    case 4: return item_total(1004) > 21;
    case 5: return item_total(102) > 0;
    case 6: {
      const int32_t k = find_item_slot(102);
      // Slots 0 to 9 count, so item 102 lying in slot 10 or beyond leaves the step open.
      return k >= 0 && k <= 9;
    }
    case 7: return target_cell_x > 0 && target_cell_y > 0;
    case 8: return item_total(104) > 0;
    case 9: return item_total(116) > 1;
    case 10: return item_total(20) > 7;
    // Step 8 asked for at least one 104, so a total of zero here means they have gone again; 12
    // and 14 mirror 9 and 10 the same way.
    case 11: return item_total(104) == 0;
    case 12: return item_total(116) == 0;
    case 14: return item_total(20) == 0;
    case 18: return true;
    default: return false;
  }
}

// s is the step just finished, not the one now in force.
void on_advanced_from(int32_t s) {
  const float row = float(tutorial_row);
  if (s == 14) add_monster(7535, row + 3, 0, true, false);
  if (s == 18) add_item(7535, row + 3, 200, 10, TRicht::keine);
}

void step_frame() {
  marks.clear();
  if (!player) return;
  const float px = player->x, py = player->y;
  // Taken once, before any advance, so a step gained in this frame changes the target from the
  // next frame on.
  const TutorialTarget t = tutorial_target(tutorial_step);
  const double d = dist2d(px, py, t.x, t.y);
  tutorial_far = d > 35;
  // Two limits: a distance of 40 just raises tutorial_far, while 60 also ends the tutorial and
  // skips the rest of the frame.
  if (d > 55) {
    end_tutorial();
    return;
  }
  // The cell marker's cell; step 13 is tested here, on the cells it names.
  const int32_t tx = target_cell_x, ty = target_cell_y;
  int32_t cx = 0, cy = 0;
  switch (tutorial_step) {
    case 11: cx = tx - 2, cy = ty; break;
    case 12: cx = tx, cy = ty + 3; break;
    case 13:
      cx = tx - 2, cy = ty + 3;
      if (brick(tx - 2, ty + 3) && brick(tx - 1, ty + 3)) advance();
      break;
    case 14: cx = tx + 2, cy = ty + 3; break;
    default: break;
  }
  // The target arrow blinks; walking steps count only while it shows.
  if (arrow_step(tutorial_step) && round_even32(scene_time * 10) % 5 < 3) {
    arrow(t.x, t.y, {-half_pi, 0, 0});
    const int32_t s = tutorial_step;
    if ((s == 0 || s == 1 || s == 3) && std::fabs(px - t.x) < 3 && std::fabs(py - t.y) < 8)
      ++tutorial_step;
    tutorial_hint_timer = 5;
  }
  // With the target cell at (100, 50), step 14 marks (102, 53) and (103, 53), then the column x =
  // 104 from row 53 down to 50.
  if (tutorial_step >= 11 && tutorial_step <= 14) {
    cell_marker(cx, cy);
    if (tutorial_step >= 12) cell_marker(cx + 1, cy);
    if (tutorial_step == 14)
      for (int32_t i = 0; i < 4; ++i) cell_marker(cx + 2, cy - i);
  }
  // Arrows beside the player towards a far target.
  if (std::fabs(py - t.y) > 10)
    arrow(t.x > px ? px + 2 : px - 2, py, {py > t.y ? -half_pi : half_pi, 0, 0});
  // Our turn about y runs opposite to the one these turns were meant for: negated, the arrow
  // points at the target as the step asks.
  const float dx = std::fabs(px - t.x);
  if ((dx > 6 && tutorial_step != 4) || dx > 9) arrow(px, py + 3, {0, px > t.x ? -half_pi : half_pi, 0});
  // The list ascends and tutorial_step is read again each time, so steps already satisfied fall in
  // one frame: holding one 104, two 116 and eight 20 at step 8 passes 8, 9 and 10, then stops at
  // 11.
  for (const int32_t s : {2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 18}) {
    if (tutorial_step != s || !step_done(s)) continue;
    advance();
    on_advanced_from(s);
  }
  if (tutorial_step >= 20) end_tutorial();
}

}  // namespace

TutorialTarget tutorial_target(int32_t step) {
  const float row = float(tutorial_row);
  switch (step) {
    case 0:
    case 1: return {7512, row + 3};
    case 2: return {7512, row};
    case 11: return {float(target_cell_x - 2), float(target_cell_y + 3)};
    case 15:
    case 18: return {7536, row + 2};
    case 16: return {7540, row + 2};
    case 17: return {7548, row + 3};
    case 19: return {7535, row + 1};
    default: return {7525, row + 1.5f};
  }
}

const std::vector<TutorialMark>& tutorial_marks() { return marks; }

void update_tutorial() {
  try {
    step_frame();
  } catch (const std::exception&) {
    // Drops a half-built list, so render_tutorial draws nothing for the failed frame.
    marks.clear();
    log_error("Error rendering Tutorial");
  }
}

void render_tutorial() {
  try {
    if (!player) return;
    for (const TutorialMark& m : marks) {
      G2MeshInst* mesh = player_meshes[size_t(m.mesh)];
      if (!mesh) continue;
      // The texture stays on the mesh after the draw; other users of mesh 10 see it until they set
      // their own.
      if (m.mesh == 10 && !mesh->materials.empty()) mesh->materials[0].diffuse = player_textures[20];
      g2::transforms.W[0] = g2::Mat4::world(m.scale, m.rot, m.pos);
      g2::transforms.apply_w(0);
      mesh->render();
    }
  } catch (const std::exception&) {
    log_error("Error rendering Tutorial");
  }
}

void reset_tutorial() {
  tutorial_step = 0;
  tutorial_far = false;
  tutorial_hint_timer = 0;
  target_cell_x = target_cell_y = 0;
  marks.clear();
}

}  // namespace vdx
