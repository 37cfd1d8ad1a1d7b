// The .x reader: any input either loads or fails cleanly, and what loads becomes an engine
// mesh that poses (rest pose and every animation) as the game poses it, without a GPU.
#include <cstddef>
#include <cstdint>

#include "engine/gfx/log.h"
#include "engine/gfx/mesh.h"
#include "shell/xmesh_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (g2::set_engine_log_quiet(true), true);
  (void)quiet;
  g2::reset_engine_log();
  vdx::MeshLoaderX x;
  if (!x.can_load({data, size}) || !x.load({data, size})) return 0;
  g2::MeshData d;
  x.export_mesh(d);
  g2::MeshMgr mgr;
  g2::Mesh* m = mgr.create_mesh_from_data("fuzz.x", std::move(d));
  m->geom_bounds();
  g2::MeshInst* inst = m->instance_create();
  inst->frame_set("", 0);
  inst->bbox();
  for (const g2::MeshAnim& a : m->data.anims) {
    inst->frame_set(a.name, 0);
    inst->frame_set(a.name, float(a.frame_count) * 0.5f + 0.25f);
    inst->bbox();
  }
  return 0;
}
