// The .x reader: any input either loads and exports or fails cleanly.
#include <cstddef>
#include <cstdint>

#include "engine/gfx/log.h"
#include "shell/xmesh_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (g2::set_engine_log_quiet(true), true);
  (void)quiet;
  g2::reset_engine_log();
  vdx::MeshLoaderX x;
  if (x.can_load({data, size}) && x.load({data, size})) {
    g2::MeshData d;
    x.export_mesh(d);
  }
  return 0;
}
