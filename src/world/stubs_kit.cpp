#include "world/stubs_kit.h"

namespace vdx {

void draw_indicatorbar(int32_t, int32_t, uint32_t) {}

}  // namespace vdx

#include "engine/gfx/render.h"

namespace vdx {

void clear_lights(bool) {
  for (int i = 0; i < g2::kMaxLights; ++i) g2::enable_light(i, false);
}

}  // namespace vdx

namespace vdx {

g2::MeshInst* get_mesh(int32_t) { return nullptr; }

}  // namespace vdx
