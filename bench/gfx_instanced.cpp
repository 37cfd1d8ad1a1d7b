// 5000 cube draws a frame, collected into instanced calls, against one call per cube; on the
// software renderer when run under a virtual display (LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

#include "engine/backend.h"
#include "engine/gfx/log.h"
#include "engine/gfx/render.h"
#include "engine/window.h"

using namespace g2;

namespace {

// A cube of six quads, each face with its own four vertices.
MeshData cube_data() {
  MeshData d;
  d.nodes.push_back({-1, "Cube", Mat4{}});
  MeshGeom g;
  g.node = 0;
  const Vec3 n[6] = {{0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
  for (int f = 0; f < 6; ++f) {
    // The up vector must not be parallel to the normal, or the cross product would be zero and the
    // face would collapse; the two y faces therefore use x. For normal (0, 0, -1), u is (0, 1, 0)
    // and r is (-1, 0, 0).
    Vec3 a = n[f], u = std::fabs(a.y) > 0.5f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
    Vec3 r = cross(u, a);
    const float cs[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    // Indices count over the whole mesh: face 2 starts at 8 and gets the triangles 8, 9, 10 and 8,
    // 10, 11.
    uint16_t base = uint16_t(g.vertices.size());
    for (auto& c : cs) {
      MeshVertex v;
      v.position = a + r * c[0] + u * c[1];
      v.normal = a;
      v.uv = {c[0] * 0.5f + 0.5f, 0.5f - c[1] * 0.5f};
      g.vertices.push_back(v);
    }
    g.triangles.push_back({{base, uint16_t(base + 1), uint16_t(base + 2)}, 0});
    g.triangles.push_back({{base, uint16_t(base + 2), uint16_t(base + 3)}, 0});
  }
  d.geoms.push_back(g);
  d.materials.push_back({"Default", {0, 0, 0, 0}});
  return d;
}

struct Scene {
  bool gl = false;
  MeshMgr mm;
  TextureMgr tm;
  MeshInst* cube = nullptr;
  Scene() {
    set_engine_log_quiet(true);
    // The engine's own hidden window where there is a display, else headless.
    set_backend(Backend::SdlGl);
    // Without DISPLAY no window is tried. The backend has to be switched before gfx::init, which
    // then gets the same size as the window.
    if (!std::getenv("DISPLAY") || !window::create("bench", 640, 480)) {
      window::destroy();
      set_backend(Backend::Headless);
      gfx::init(640, 480);
    }
    gl = gfx::gl_active();
    Mesh* m = mm.create_mesh_from_data("cube", cube_data());
    cube = m->instance_create();
    Image img;
    img.width = img.height = 2;
    // 2 * 2 pixels of four bytes each make the 16 values.
    img.rgba.assign(16, 200);
    cube->materials[0].diffuse = tm.create_texture2d_from_image("t", img, 8);
  }
  void frame(bool one_call_each) {
    gfx::clear(true, 0xFF000000, true, 1.0f);
    set_depth_test(true);
    Camera cam;
    cam.set_perspective(1.0f, 4.0f / 3, 1, 500);
    cam.set_view({50, 25, -60}, {50, 25, 0});
    set_ambient(0xFF808080);
    // A grid of 100 by 50 with three depths, centred on the camera's target: cube 4321 stands at
    // (21, 43, 1).
    for (int i = 0; i < 5000; ++i) {
      transforms.W[0] = Mat4::world({0.4f, 0.4f, 0.4f}, {0, 0, 0},
                                    {float(i % 100), float(i / 100), float(i % 3)});
      transforms.apply_w(0);
      cube->render();
      // Flushing after each cube keeps it from being collected with the next, which is the only
      // difference between the two benchmarks.
      if (one_call_each) gfx::flush();
    }
    gfx::flush();
    // Waits for the drawing, so its cost falls in the frame that caused it.
    gfx::finish();
  }
};

Scene& scene() {
  // Built on first use and shared, so both benchmarks draw the same cube on the same backend and
  // setup stays outside their loops.
  static Scene s;
  return s;
}

void BM_Cubes5000_Instanced(benchmark::State& st) {
  Scene& s = scene();
  for (auto _ : st) s.frame(false);
  st.SetLabel(s.gl ? "GL" : "headless");
}
BENCHMARK(BM_Cubes5000_Instanced)->Unit(benchmark::kMillisecond);

void BM_Cubes5000_OneCallEach(benchmark::State& st) {
  Scene& s = scene();
  for (auto _ : st) s.frame(true);
  st.SetLabel(s.gl ? "GL" : "headless");
}
BENCHMARK(BM_Cubes5000_OneCallEach)->Unit(benchmark::kMillisecond);

}  // namespace
