#pragma once
// Box-shaped meshes for contact tests: the headless game loads no models, and a box shows
// plainly where an actor begins and ends.
#include <memory>
#include <string>

#include "engine/gfx/mesh.h"

namespace vdx {

// A mesh whose box runs from lo to hi in its own space; kept for the whole test program.
inline g2::MeshInst* box_mesh(g2::Vec3 lo, g2::Vec3 hi) {
  static g2::MeshMgr mgr;
  static int n = 0;
  g2::MeshData d;
  d.nodes.push_back({-1, "B", g2::Mat4{}});
  g2::MeshGeom g;
  g.node = 0;
  for (int i = 0; i < 8; ++i) {
    g2::MeshVertex v;
    v.position = {i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
    g.vertices.push_back(v);
  }
  g.triangles = {{{0, 1, 2}, 0}, {{1, 3, 2}, 0}, {{4, 5, 6}, 0}, {{5, 7, 6}, 0}};
  d.geoms.push_back(g);
  g2::Mesh* m = mgr.create_mesh_from_data("box" + std::to_string(n++), std::move(d));
  return m->instance_create();
}

// The player's figure at scale 0.125: one cell wide, two high, feet at his y.
inline g2::MeshInst* figure_mesh() {
  static g2::MeshInst* m = box_mesh({-4, 0, -4}, {4, 16, 4});
  return m;
}
// A small ball: 0.4 across at scale 0.1, 0.2 at scale 0.05.
inline g2::MeshInst* ball_mesh() {
  static g2::MeshInst* m = box_mesh({-2, -2, -2}, {2, 2, 2});
  return m;
}

}  // namespace vdx
