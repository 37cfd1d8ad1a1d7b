/*
 * Provides a bare frame and brings the engine modules up and down. Managers are created before the
 * font and the portrait camera; on release the tables go first, while the managers they point into
 * still exist.
 */
#include "shell/stubs_foundation.h"

#include "engine/render.h"
#include "shell/asset_tables.h"
#include "shell/gfx_load.h"
#include "shell/portraits.h"
#include "engine/gfx/render.h"

namespace vdx {

void clear_and_present() {
  g2::render::clear(true, true, 0xFF000000u);
  // stop runs only after a successful start, but present runs either way.
  if (g2::render::start()) g2::render::stop();
  g2::render::present();
}

void request_engine_modules() {
  create_asset_managers();
  create_gamefont();
  setup_portrait_camera(g2::gfx::client_width(), g2::gfx::client_height());
}
// The tables point into the managers: they go together.
void release_engine_modules() {
  reset_asset_tables();
  release_asset_managers();
  release_gamefont();
}
void set_point_lights(int32_t) {}
void particles3d_update() {}
void particles3d_clear() {}

void reset_shell_stubs() {
  reset_loading();
  reset_kit2d();
  reset_capture();
}

}  // namespace vdx
