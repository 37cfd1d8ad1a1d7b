// Stand-in: the mesh boxes of the free-area test. The ground test of standing objects is the
// real one; in place of the boxes a magma neighbour in the cell's columns (the door only its
// own) and the two rows above makes the area taken.
#include "actors/freearea.h"

#include "shell/random.h"
#include "world/celltests.h"
#include "world/level.h"

namespace vdx {

bool check_areafree(int32_t value, float x, float y, float) {
  const int32_t v = value == 104 ? 210 : value;
  const int32_t cx = round_even32(x), cy = round_even32(y);
  if (((v >= 70 && v <= 134 && v != 116) || v == 210) && !check_leermitboden(cx, cy))
    return false;
  const int32_t q0 = v == 210 ? 0 : -1, q1 = v == 210 ? 0 : 1;
  for (int32_t q = q0; q <= q1; ++q)
    for (int32_t r = 0; r <= 2; ++r)
      if (map_at(cx + q, cy + r) == 65) return false;
  return true;
}

}  // namespace vdx
