#pragma once
// The ".bui" image of a blueprint: the front grid then the back grid, 2500 int32 each,
// column-major. Header-only so the content generator writes the same layout the game reads.
#include <cstddef>
#include <cstdint>

#include "shell/records.h"
#include "world/level.h"

namespace vdx {

constexpr size_t blueprint_image_size = 2 * BLUEPRINT_SIZE * BLUEPRINT_SIZE * 4;
static_assert(blueprint_image_size == 20'000);

inline void write_blueprint(uint8_t* p, const TBlueprint& b) {
  const size_t n = b.front.size();
  for (size_t i = 0; i < n; ++i) {
    put_i32(p + 4 * i, b.front[i]);
    put_i32(p + 4 * (n + i), b.back[i]);
  }
}

inline void read_blueprint(const uint8_t* p, TBlueprint& b) {
  const size_t n = b.front.size();
  for (size_t i = 0; i < n; ++i) {
    b.front[i] = get_i32(p + 4 * i);
    b.back[i] = get_i32(p + 4 * (n + i));
  }
}

}  // namespace vdx
