#include "actors/freearea.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "actors/combat.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/random.h"
#include "world/celltests.h"
#include "world/level.h"
#include "world/meshes.h"

namespace vdx {

namespace {

// Things that stand on the floor; the chest-like range less the ladder.
bool needs_ground(int32_t v) { return (v >= 70 && v <= 134 && v != 116) || v == 210; }

// What never overlaps anything, so it never takes part as a neighbour either.
bool passable(int32_t v) { return v < 40 || v == 116 || (v >= 140 && v <= 149) || (v >= 201 && v <= 205); }

// Only magma's mesh reaches into the cells around it.
bool takes_part(int32_t placed, int32_t n) {
  if (n != 65) return false;
  if (passable(placed)) return !passable(n);
  return true;
}

std::string failure(const std::exception& e) {
  return "Error in Check area free " + exception_text(e);
}

}  // namespace

bool check_areafree(int32_t value, float x, float y, float z) {
  if (value <= 0) return true;
  const int32_t v = value == 104 ? 210 : value;
  const int32_t cx = round_even32(x), cy = round_even32(y);
  if (needs_ground(v) && !check_leermitboden(cx, cy)) return false;
  bool result = true;
  try {
    const int32_t held = map_at(cx, cy);
    G2MeshInst* own = get_mesh(held, cx, cy);
    if (!own) {
      log_error("Mesh is null for value: " + std::to_string(held));
      return true;
    }
    // The cell's box is kept before the next get_mesh reuses a shared instance.
    const BoxAabb mine = posed_box(*own, g2::Mat4::scaling(0.125f, 0.125f, 0.125f) *
                                             g2::Mat4::translation(x, y, z));
    const int32_t q0 = v == 210 ? 0 : -1, q1 = v == 210 ? 0 : 1;
    for (int32_t q = q0; q <= q1; ++q) {
      for (int32_t r = 0; r <= 2; ++r) {
        const int32_t n = map_at(cx + q, cy + r);
        if (n == 0 || !takes_part(v, n)) continue;
        try {
          G2MeshInst* m = get_mesh(n, cx + q, cy + r);
          if (!m) continue;
          const BoxAabb theirs =
              posed_box(*m, g2::Mat4::scaling(0.125f, 0.125f, 0.125f) *
                                g2::Mat4::translation(x + float(q), y + float(r), z));
          if (boxes_overlap(mine, theirs)) {
            result = false;
            break;
          }
        } catch (const std::exception& e) {
          log_error(failure(e) + " with checking mesh:" + std::to_string(n));
        }
      }
    }
  } catch (const std::exception& e) {
    log_error(failure(e));
  }
  return result;
}

}  // namespace vdx
