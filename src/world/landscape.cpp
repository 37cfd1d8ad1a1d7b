/*
 * Places landscape zones at random columns, hands them out by type, tells which zone a column lies
 * in and collects level points. An x of 0 marks a free slot in landscapes, and 0 is also the
 * answer when nothing is found.
 */
#include "world/landscape.h"

#include <cstdlib>

#include "shell/errorlog.h"
#include "shell/random.h"
#include "world/level.h"

namespace vdx {

void clear_landscapes() { landscapes = {}; }

int32_t add_landscape(int32_t type) {
  for (int32_t tries = 0; tries < 100000; ++tries) {
    const int32_t x = Random(14600) + 1;
    // A zone reaching the start area around column 7500 is refused.
    if (x >= 7050 - landscape_width && x <= 7650) continue;
    bool near = false;
    for (const auto& l : landscapes)
      if (l.x > 0 && std::abs(x - l.x) < 500) {
        near = true;
        break;
      }
    if (near) continue;
    for (auto& l : landscapes)
      if (l.x == 0) {
        l = {x, type};
        break;
      }
    return x;
  }
  log_error("Error calculating landscape positions");
  return 0;
}

int32_t get_landscape(int32_t x) {
  for (int k = 0; k < 8; ++k) {
    const int32_t s = landscape_starts[k];
    // Both ends are exclusive: a start of 1000 and a width of 300 cover 1001 to 1499. Slot 3
    // ignores the width.
    const int32_t end = k == 3 ? s + 200 : s + landscape_width + 200;
    if (s < x && x < end) return landscape_zone_types[size_t(k)];
  }
  return 0;
}

int32_t take_landscape(int32_t type) {
  for (auto& l : landscapes)
    if (l.type == type) {
      // The negated type marks the zone as taken, so the next call finds another one.
      l.type = -l.type;
      return l.x;
    }
  return 0;
}

void add_level_point(int32_t x, int32_t y) {
  if (level_point_count < 0 || level_point_count >= LEVEL_POINT_MAX) return;
  level_points[level_point_count] = {x, y};
  ++level_point_count;
}

}  // namespace vdx
