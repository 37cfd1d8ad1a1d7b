#include "actors/freearea.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "actors/sprite.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/random.h"
#include "world/celltests.h"
#include "world/level.h"
#include "world/meshes.h"

namespace vdx {

AxisBox mesh_box(G2MeshInst& m, const g2::Mat4& world) {
  const g2::Box& b = m.bbox();
  const g2::Vec3 c = world.transform_point(b.c);
  const g2::Vec3 ax[3] = {world.transform_dir(b.vx), world.transform_dir(b.vy),
                          world.transform_dir(b.vz)};
  AxisBox out{c, c};
  // The eight corners' extent along each world axis is the sum of the half-axes' reach.
  float ext[3] = {0, 0, 0};
  for (const g2::Vec3& a : ax) {
    ext[0] += std::fabs(a.x);
    ext[1] += std::fabs(a.y);
    ext[2] += std::fabs(a.z);
  }
  out.lo = {c.x - ext[0], c.y - ext[1], c.z - ext[2]};
  out.hi = {c.x + ext[0], c.y + ext[1], c.z + ext[2]};
  return out;
}

bool boxes_touch(const AxisBox& a, const AxisBox& b) {
  return a.lo.x <= b.hi.x && a.hi.x >= b.lo.x && a.lo.y <= b.hi.y && a.hi.y >= b.lo.y &&
         a.lo.z <= b.hi.z && a.hi.z >= b.lo.z;
}

bool sprites_touch(const MSSprite& a, const MSSprite& b) {
  if (!a.Mesh || !b.Mesh) return false;
  if (std::fabs(a.x - b.x) > 2.5f || std::fabs(a.y - b.y) > 2.5f || std::fabs(a.z - b.z) > 2.5f)
    return false;
  // In game a difference in depth never separates two actors.
  const float bz = screen_state == SCREEN_GAME ? a.z : b.z;
  const AxisBox ba = mesh_box(*a.Mesh, g2::Mat4::scaling(a.nscx, a.nscy, a.nscz) *
                                           g2::Mat4::translation(a.x, a.y, a.z));
  const AxisBox bb = mesh_box(*b.Mesh, g2::Mat4::scaling(b.nscx, b.nscy, b.nscz) *
                                           g2::Mat4::translation(b.x, b.y, bz));
  return boxes_touch(ba, bb);
}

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
    const AxisBox mine = mesh_box(*own, g2::Mat4::scaling(0.125f, 0.125f, 0.125f) *
                                            g2::Mat4::translation(x, y, z));
    const int32_t q0 = v == 210 ? 0 : -1, q1 = v == 210 ? 0 : 1;
    for (int32_t q = q0; q <= q1; ++q) {
      for (int32_t r = 0; r <= 2; ++r) {
        const int32_t n = map_at(cx + q, cy + r);
        if (n == 0 || !takes_part(v, n)) continue;
        try {
          G2MeshInst* m = get_mesh(n, cx + q, cy + r);
          if (!m) continue;
          const AxisBox theirs =
              mesh_box(*m, g2::Mat4::scaling(0.125f, 0.125f, 0.125f) *
                               g2::Mat4::translation(x + float(q), y + float(r), z));
          if (boxes_touch(mine, theirs)) {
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
