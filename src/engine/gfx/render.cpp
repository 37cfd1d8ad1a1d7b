#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "engine/backend.h"
#include "engine/gfx/internal.h"
#include "engine/gfx/log.h"

namespace g2 {

using detail::DrawState;
using detail::Instance;
using detail::QuadVertex;

Transforms transforms;
Light lights[kMaxLights];

namespace {

constexpr size_t kMaxBatchInstances = 4096;
constexpr size_t kMaxLightRows = 2048;

struct MeshBatch {
  Mesh* mesh;
  size_t geom;
  Material mat;
  uint32_t lights;  // light counts of its instances
  size_t group;     // the first batch of its mesh, geom and material in the open run
  std::vector<Instance> inst;
  std::vector<float> bones;
};
struct QuadBox {
  float x0, y0, x1, y1;
  // Strictly: quads that only share an edge cover no pixel twice.
  bool overlaps(const QuadBox& o) const {
    return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
  }
  void add(const QuadBox& o) {
    x0 = std::min(x0, o.x0), y0 = std::min(y0, o.y0);
    x1 = std::max(x1, o.x1), y1 = std::max(y1, o.y1);
  }
};
struct QuadBatch {
  bool world;
  Texture2D* tex;
  std::vector<QuadVertex> v;
  std::vector<Texture2D*> texs;  // a batch of mixed textures when not empty
  QuadBox box;  // 2D: around all its quads
};
struct Batch {
  bool is_mesh;
  MeshBatch m;
  QuadBatch q;
};

struct State {
  bool gl = false;
  int32_t cw = 1024, ch = 768;
  DrawState ds;
  BlendMode blend = BlendMode::Normal;
  Color ambient = 0xFF000000;
  gfx::Stats stats;
  std::vector<Batch> pending;
  // Mesh batches open for more instances: only the run of mesh batches at the end of the
  // queue, so nothing is drawn before a quad that was submitted ahead of it.
  std::unordered_map<uint64_t, size_t> open;
  size_t open_from = 0;
  // The first batch of each mesh, geom and material in the open run: batches split by light
  // counts are drawn together at its place, so draws of other meshes keep their order to it.
  std::unordered_map<uint64_t, size_t> groups;
  // The lights the collected draws use: each distinct light once per flush.
  std::vector<detail::LightRow> light_rows;
  Light sent[kMaxLights];
  int32_t sent_row[kMaxLights] = {-1, -1, -1, -1, -1, -1, -1, -1};
};
State st;

uint64_t batch_key(const Mesh* m, size_t geom, const Material& mat, uint32_t lights) {
  uint64_t h = reinterpret_cast<uintptr_t>(m);
  auto mix = [&](uint64_t v) { h = (h ^ v) * 0x100000001B3ull + (h >> 29); };
  mix(geom);
  mix(lights);
  mix(reinterpret_cast<uintptr_t>(mat.diffuse));
  mix(reinterpret_cast<uintptr_t>(mat.specular));
  mix(reinterpret_cast<uintptr_t>(mat.normals));
  mix(mat.two_sided);
  return h;
}

detail::LightRow light_row(const Light& l) {
  detail::LightRow r{};
  r.color[0] = color_r(l.color);
  r.color[1] = color_g(l.color);
  r.color[2] = color_b(l.color);
  r.color[3] = color_a(l.color);
  r.pos_type[0] = l.pos.x;
  r.pos_type[1] = l.pos.y;
  r.pos_type[2] = l.pos.z;
  r.pos_type[3] = float(int(l.type));
  r.dir_falloff[0] = l.dir.x;
  r.dir_falloff[1] = l.dir.y;
  r.dir_falloff[2] = l.dir.z;
  r.dir_falloff[3] = l.falloff;
  r.range_att[0] = l.range;
  r.range_att[1] = l.att0;
  r.range_att[2] = l.att1;
  r.range_att[3] = l.att2;
  r.cones[0] = std::cos(l.theta / 2);
  r.cones[1] = std::cos(l.phi / 2);
  return r;
}

bool same_material(const Material& a, const Material& b) {
  return a.diffuse == b.diffuse && a.specular == b.specular && a.normals == b.normals &&
         a.two_sided == b.two_sided;
}

Rect full_target() {
  if (st.ds.target) return {0, 0, st.ds.target->width, st.ds.target->height};
  return {0, 0, st.cw, st.ch};
}

void set_blend_record(uint8_t a, uint8_t b, uint8_t c, uint8_t d, bool on) {
  DrawState& s = st.ds;
  if (s.blend_on == on && s.blend[0] == a && s.blend[1] == b && s.blend[2] == c &&
      s.blend[3] == d)
    return;
  gfx::flush();
  s.blend_on = on;
  s.blend[0] = a;
  s.blend[1] = b;
  s.blend[2] = c;
  s.blend[3] = d;
}

// How far back a 2D quad looks for a batch of its texture.
constexpr size_t kQuadLookBack = 64;

// The batch a quad joins: the last one when it draws the same, else, for a 2D quad, an
// earlier 2D batch of its texture when no quad drawn after that batch overlaps it (the HUD
// and texts switch textures all the time, but rarely draw over each other). Drawing it
// earlier then changes no pixel. Meshes and world quads are never passed.
QuadBatch& quad_batch(bool world, Texture2D* tex, const QuadBox* box, bool fresh = false) {
  auto fits = [&](const Batch& b) {
    return !b.is_mesh && b.q.texs.empty() && b.q.world == world && b.q.tex == tex &&
           b.q.v.size() < 60000;
  };
  if (!fresh && !st.pending.empty() && fits(st.pending.back())) {
    QuadBatch& q = st.pending.back().q;
    if (box) q.box.add(*box);
    return q;
  }
  if (box) {
    for (size_t k = st.pending.size(), seen = 0; k-- > 0 && seen < kQuadLookBack; ++seen) {
      Batch& b = st.pending[k];
      if (b.is_mesh || b.q.world) break;
      if (fits(b)) {
        b.q.box.add(*box);
        return b.q;
      }
      if (b.q.box.overlaps(*box)) break;
    }
  }
  st.pending.push_back({});
  Batch& b = st.pending.back();
  b.is_mesh = false;
  b.q.world = world;
  b.q.tex = tex;
  if (box) b.q.box = *box;
  st.open.clear();
  st.groups.clear();
  st.open_from = st.pending.size();
  return b.q;
}

// A world batch of mixed textures with a unit for tex, and that unit.
QuadBatch& mixed_batch(Texture2D* tex, float& slot) {
  if (!st.pending.empty()) {
    Batch& b = st.pending.back();
    if (!b.is_mesh && !b.q.texs.empty() && b.q.v.size() < 60000) {
      auto& t = b.q.texs;
      auto it = std::find(t.begin(), t.end(), tex);
      if (it != t.end() || t.size() < detail::kQuadTextures) {
        if (it == t.end()) it = t.insert(t.end(), tex);
        slot = float(it - t.begin());
        return b.q;
      }
    }
  }
  // Always a new batch: a plain untextured one before it must not start sampling unit 0.
  QuadBatch& q = quad_batch(true, nullptr, nullptr, true);
  q.texs.assign(1, tex);
  slot = 0;
  return q;
}

QuadBox box_of(const QuadVertex v[4]) {
  QuadBox b{v[0].x, v[0].y, v[0].x, v[0].y};
  for (int i = 1; i < 4; ++i) b.add({v[i].x, v[i].y, v[i].x, v[i].y});
  return b;
}

void push_quad(QuadBatch& q, const QuadVertex v[4]) {
  // Two triangles: 0 1 2, 0 2 3.
  for (int i : {0, 1, 2, 0, 2, 3}) q.v.push_back(v[i]);
  ++st.stats.quads;
}

}  // namespace

namespace detail {
const DrawState& current_state() { return st.ds; }
uint32_t to_rgba(Color c) {
  return (c >> 16 & 255) | (c >> 8 & 255) << 8 | (c & 255) << 16 | (c >> 24 & 255) << 24;
}
void add_world_quad(const Vec3 p[4], Color c, Texture2D* tex, const Vec2 uv[4]) {
  QuadBatch& q = quad_batch(true, tex, nullptr);
  QuadVertex v[4];
  uint32_t col = to_rgba(c);
  for (int i = 0; i < 4; ++i) v[i] = {p[i].x, p[i].y, p[i].z, uv[i].x, uv[i].y, col};
  push_quad(q, v);
}
void add_world_quad_mixed(const Vec3 p[4], Color c, Texture2D* tex, const Vec2 uv[4]) {
  float slot = 0;
  QuadBatch& q = mixed_batch(tex, slot);
  QuadVertex v[4];
  uint32_t col = to_rgba(c);
  for (int i = 0; i < 4; ++i) v[i] = {p[i].x, p[i].y, p[i].z, uv[i].x, uv[i].y, col, slot};
  push_quad(q, v);
}
}  // namespace detail

// ---- set-up ----
namespace gfx {

bool init(int32_t w, int32_t h) {
  set_client_size(w, h);
  reset_state();
  if (headless()) return true;
  st.gl = detail::gl::init();
  if (!st.gl) engine_log("Gfx", "OpenGL 3.3 set-up failed; drawing is off");
  return st.gl;
}

void shutdown() {
  st.pending.clear();
  st.open.clear();
  st.groups.clear();
  if (st.gl) detail::gl::shutdown();
  st.gl = false;
}

bool gl_active() { return st.gl; }

void set_client_size(int32_t w, int32_t h) {
  flush();
  st.cw = std::max(1, w);
  st.ch = std::max(1, h);
  if (!st.ds.target) st.ds.viewport = full_target();
}
int32_t client_width() { return st.cw; }
int32_t client_height() { return st.ch; }

void flush() {
  if (st.pending.empty()) return;
  if (st.gl) detail::gl::begin_flush();
  // Within each run of mesh batches, the batches of one group follow its first one.
  std::vector<size_t> order(st.pending.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  auto group = [](const Batch& b) { return b.m.group; };
  for (size_t i = 0; i < order.size();) {
    if (!st.pending[i].is_mesh) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < order.size() && st.pending[j].is_mesh) ++j;
    std::stable_sort(order.begin() + std::ptrdiff_t(i), order.begin() + std::ptrdiff_t(j),
                     [&](size_t a, size_t b) { return group(st.pending[a]) < group(st.pending[b]); });
    i = j;
  }
  for (size_t i : order) {
    Batch& b = st.pending[i];
    ++st.stats.draw_calls;
    if (b.is_mesh) {
      st.stats.instances += b.m.inst.size();
      for (const Instance& in : b.m.inst)
        st.stats.instance_lights += uint64_t(in.counts[0] + in.counts[1] + in.counts[2]);
      if (st.gl)
        detail::gl::draw_mesh(st.ds, *b.m.mesh, b.m.geom, b.m.mat, b.m.inst, b.m.bones,
                              st.light_rows);
    } else if (st.gl) {
      if (b.q.texs.empty())
        detail::gl::draw_quads(st.ds, b.q.world, b.q.tex, b.q.v);
      else
        detail::gl::draw_quads_multi(st.ds, b.q.texs, b.q.v);
    }
  }
  st.pending.clear();
  st.open.clear();
  st.groups.clear();
  st.open_from = 0;
  st.light_rows.clear();
  for (int32_t& r : st.sent_row) r = -1;
}

Stats& stats() { return st.stats; }
void reset_stats() { st.stats = {}; }

void reset_state() {
  st.pending.clear();
  st.open.clear();
  st.groups.clear();
  st.open_from = 0;
  st.ds = DrawState{};
  st.ds.viewport = full_target();
  st.blend = BlendMode::Normal;
  st.ambient = 0xFF000000;
  transforms.reset();
  for (Light& l : lights) l = Light{};
  st.light_rows.clear();
  for (int32_t& r : st.sent_row) r = -1;
}

void clear(bool color, Color c, bool depth, float z, bool stencil, uint8_t s) {
  flush();
  ++st.stats.clears;
  if (st.gl) detail::gl::clear(st.ds, color, c, depth, z, stencil, s);
}

Image read_pixels() {
  flush();
  if (!st.gl) return {};
  return detail::gl::read_pixels(st.ds);
}

Image back_buffer() {
  flush();
  Image img;
  if (st.gl) {
    DrawState s = st.ds;
    s.target = nullptr;
    s.viewport = {0, 0, st.cw, st.ch};
    img = detail::gl::read_pixels(s);
  }
  if (img.width == 0) {
    img.width = st.cw;
    img.height = st.ch;
    img.rgba.assign(size_t(st.cw) * st.ch * 4, 0);
    for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
  }
  return img;
}

bool save_screenshot(const std::string& path) {
  Image img = back_buffer();
  ++st.stats.screenshots;
  std::string lower = path;
  for (char& ch : lower) ch = char(std::tolower(uint8_t(ch)));
  bool png = lower.size() > 4 && lower.ends_with(".png");
  return png ? save_png(path, img) : save_jpeg(path, img, 90);
}

}  // namespace gfx

// ---- render states ----
void set_depth_test(bool on) {
  if (st.ds.depth_test == on) return;
  gfx::flush();
  st.ds.depth_test = on;
}
bool depth_test() { return st.ds.depth_test; }
bool depth_write() { return st.ds.depth_write; }
void set_depth_write(bool on) {
  if (st.ds.depth_write == on) return;
  gfx::flush();
  st.ds.depth_write = on;
}

void set_blend_mode(BlendMode m) {
  st.blend = m;
  switch (m) {
    case BlendMode::Disabled: set_blend_record(2, 1, 2, 1, false); break;
    case BlendMode::Normal: set_blend_record(5, 6, 5, 6, true); break;
    case BlendMode::Additive: set_blend_record(5, 2, 5, 2, true); break;
  }
}
BlendMode blend_mode() { return st.blend; }
void set_blend_factors(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
  const uint8_t in[4] = {a, b, c, d};
  for (uint8_t n : in) {
    if (n < 1 || n > 11) {
      // A number outside the Direct3D list names no factor: the alpha blend stands in.
      static bool said = false;
      if (!said) engine_log("Render", "blend number " + std::to_string(n) + " unknown: alpha blend");
      said = true;
      set_blend_record(5, 6, 5, 6, true);
      return;
    }
  }
  set_blend_record(a, b, c, d, true);
}
void set_cull_mode(CullMode m) {
  if (st.ds.cull == m) return;
  gfx::flush();
  st.ds.cull = m;
}
void texture_clear(int32_t) {}

// ---- transforms and cameras ----
void Transforms::apply_w(int32_t slot) { aw_ = W[std::clamp(slot, 0, 7)]; }
void Transforms::apply_v() {
  if (av_ == V) return;
  gfx::flush();
  av_ = V;
  st.ds.view = V;
}
void Transforms::apply_p() {
  if (ap_ == P) return;
  gfx::flush();
  ap_ = P;
  st.ds.proj = P;
}
void Transforms::reset() {
  for (Mat4& m : W) m = Mat4{};
  V = P = aw_ = av_ = ap_ = Mat4{};
  st.ds.view = st.ds.proj = Mat4{};
}

Camera& main_camera() {
  static Camera c;
  return c;
}

void Camera::set_perspective(float f, float a, float n, float fa) {
  fov = f;
  aspect = a;
  znear = n;
  zfar = fa;
}
void Camera::set_view(const Vec3& p, const Vec3& t, const Vec3& u) {
  pos = p;
  target = t;
  up = u;
  apply();
}
void Camera::apply() const {
  transforms.V = view();
  transforms.P = proj();
  transforms.apply_v();
  transforms.apply_p();
}

// ---- lights ----
void set_ambient(Color c) { st.ambient = c; }
Color ambient() { return st.ambient; }
void set_point_light(int32_t i, Color c, float range, const Vec3& pos) {
  if (i < 0 || i >= kMaxLights) return;
  Light& l = lights[i];
  l.type = LightType::Point;
  l.color = c;
  l.range = range;
  l.pos = pos;
}
void enable_light(int32_t i, bool on) {
  if (i >= 0 && i < kMaxLights) lights[i].enabled = on;
}

// ---- targets ----
void set_render_target(Texture2D* rt, DepthSurface* depth) {
  if (rt && !rt->render_target) rt = nullptr;
  gfx::flush();
  st.ds.target = rt;
  st.ds.depth = rt ? depth : nullptr;
  st.ds.viewport = full_target();
  st.ds.scissor_on = false;
}
void restore_render_target() { set_render_target(nullptr, nullptr); }
Texture2D* render_target() { return st.ds.target; }
void copy_render_target(Texture2D* src) {
  gfx::flush();
  if (!src || !src->render_target || src == st.ds.target) return;
  ++st.stats.draw_calls;
  if (st.gl) detail::gl::copy_target(st.ds, src);
}
void set_viewport(int32_t x, int32_t y, int32_t w, int32_t h) {
  Rect r{x, y, std::max(0, w), std::max(0, h)};
  const Rect& v = st.ds.viewport;
  if (v.x == r.x && v.y == r.y && v.w == r.w && v.h == r.h) return;
  gfx::flush();
  st.ds.viewport = r;
}
void reset_viewport() {
  Rect f = full_target();
  set_viewport(f.x, f.y, f.w, f.h);
}
Rect viewport() { return st.ds.viewport; }
void set_scissor(const Rect* r) {
  gfx::flush();
  st.ds.scissor_on = r != nullptr;
  if (r) st.ds.scissor = *r;
}
const Rect* scissor() { return st.ds.scissor_on ? &st.ds.scissor : nullptr; }

// ---- meshes ----
namespace {

// The enabled lights of a draw with their rows in the flush's table.
struct DrawLight {
  float row;
  LightType type;
  Vec3 pos;
  float range;
};

// Lights that can light some point of a box (centre c, half sizes h; none: every light),
// points first, then spots, then directional ones. A light whose range ends short of the box
// adds nothing anywhere on it, so the shader is spared its work.
void choose_lights(const DrawLight* ls, int n, const Vec3* c, const Vec3& h, Instance& in) {
  int k = 0;
  for (LightType t : {LightType::Point, LightType::Spot, LightType::Directional}) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
      const DrawLight& l = ls[i];
      if (l.type != t) continue;
      if (c && t != LightType::Directional) {
        auto gap = [](float d, float half) { return std::max(std::fabs(d) - half, 0.0f); };
        const Vec3 g{gap(l.pos.x - c->x, h.x), gap(l.pos.y - c->y, h.y), gap(l.pos.z - c->z, h.z)};
        // A little slack so rounding never drops a light that touches the edge.
        if (length(g) > l.range * 1.0001f + 1e-4f) continue;
      }
      in.lights[k++] = l.row;
      ++m;
    }
    in.counts[int(t) - 1] = float(m);
  }
  for (; k < kMaxLights; ++k) in.lights[k] = -1;
}

}  // namespace

void MeshInst::render() {
  ++st.stats.mesh_draws;
  const MeshData& d = mesh->data;
  const Mat4& world = transforms.applied_world();
  if (st.light_rows.size() + kMaxLights > kMaxLightRows) gfx::flush();
  DrawLight used[kMaxLights];
  int nused = 0;
  for (int i = 0; i < kMaxLights; ++i) {
    if (!lights[i].enabled) continue;
    if (st.sent_row[i] < 0 || !(st.sent[i] == lights[i])) {
      st.sent[i] = lights[i];
      st.sent_row[i] = int32_t(st.light_rows.size());
      st.light_rows.push_back(light_row(lights[i]));
    }
    used[nused++] = {float(st.sent_row[i]), lights[i].type, lights[i].pos, lights[i].range};
  }
  const std::vector<Mesh::Bounds>& bounds = mesh->geom_bounds();
  Color amb = st.ambient;
  for (size_t g = 0; g < d.geoms.size(); ++g) {
    const MeshGeom& geom = d.geoms[g];
    if (geom.triangles.empty()) continue;
    const Material& mat = materials.empty() ? Material{} : materials[0];
    Instance in{};
    bool skinned = geom.skin >= 0 && size_t(geom.skin) < d.skins.size();
    Mat4 w = skinned ? world
                     : (geom.node >= 0 ? node_transform(geom.node) * world : world);
    std::memcpy(in.world, &w.m[0][0], sizeof in.world);
    in.ambient[0] = color_r(amb);
    in.ambient[1] = color_g(amb);
    in.ambient[2] = color_b(amb);
    in.ambient[3] = color_a(amb);
    // Bones move skinned vertices anywhere: those keep every light.
    const Mesh::Bounds& bd = bounds[g];
    if (!skinned && !bd.empty) {
      // The world box around the turned and scaled box of the geom.
      const Vec3 c = w.transform_point(bd.centre);
      Vec3 h;
      float* hw[3] = {&h.x, &h.y, &h.z};
      for (int j = 0; j < 3; ++j)
        *hw[j] = std::fabs(bd.half.x * w.m[0][j]) + std::fabs(bd.half.y * w.m[1][j]) +
                 std::fabs(bd.half.z * w.m[2][j]);
      choose_lights(used, nused, &c, h, in);
    } else {
      choose_lights(used, nused, nullptr, {}, in);
    }
    // A batch's instances share their light counts: its program is made for them.
    const uint32_t counts = uint32_t(in.counts[0]) | uint32_t(in.counts[1]) << 4 |
                            uint32_t(in.counts[2]) << 8;
    uint64_t key = batch_key(mesh, g, mat, counts);
    MeshBatch* b = nullptr;
    bool full = false;
    auto it = st.open.find(key);
    if (it != st.open.end() && it->second >= st.open_from && it->second < st.pending.size()) {
      Batch& cand = st.pending[it->second];
      if (cand.is_mesh && cand.m.mesh == mesh && cand.m.geom == g && cand.m.lights == counts &&
          same_material(cand.m.mat, mat)) {
        if (cand.m.inst.size() < kMaxBatchInstances) b = &cand.m;
        else full = true;
      }
    }
    if (!b) {
      st.pending.push_back({});
      Batch& nb = st.pending.back();
      nb.is_mesh = true;
      nb.m.mesh = mesh;
      nb.m.geom = g;
      nb.m.mat = mat;
      nb.m.lights = counts;
      st.open[key] = st.pending.size() - 1;
      const uint64_t gkey = batch_key(mesh, g, mat, ~0u);
      auto [gi, fresh] = st.groups.try_emplace(gkey, st.pending.size() - 1);
      // A full batch's successor starts a group of its own, where it was called.
      if (full) gi->second = st.pending.size() - 1;
      nb.m.group = gi->second;
      b = &nb.m;
    }
    in.bone_base = -1;
    if (skinned) {
      // In whole matrices: the shader multiplies by the four rows of one.
      in.bone_base = float(b->bones.size() / 16);
      for (const Mat4& m : bone_matrices(geom.skin))
        b->bones.insert(b->bones.end(), &m.m[0][0], &m.m[0][0] + 16);
    }
    b->inst.push_back(in);
  }
}

// ---- 2D ----
namespace render2d {

void draw_rect(float x, float y, float w, float h, Color c, Texture2D* tex) {
  draw_rect(x, y, w, h, c, tex, Opts{});
}

void draw_rect(float x, float y, float w, float h, Color c, Texture2D* tex, const Opts& o) {
  float cx = x + w / 2, cy = y + h / 2;
  float hw = w / 2 * o.scale_x, hh = h / 2 * o.scale_y;
  float u0 = o.u0, u1 = o.u1, v0 = o.v0, v1 = o.v1;
  if (o.mirror_x) std::swap(u0, u1);
  if (o.mirror_y) std::swap(v0, v1);
  const float px[4] = {-hw, hw, hw, -hw}, py[4] = {-hh, -hh, hh, hh};
  const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
  float cs = std::cos(o.rotation), sn = std::sin(o.rotation);
  QuadVertex v[4];
  uint32_t col = detail::to_rgba(c);
  for (int i = 0; i < 4; ++i)
    v[i] = {cx + px[i] * cs - py[i] * sn, cy + px[i] * sn + py[i] * cs, 0, us[i], vs[i], col};
  const QuadBox b = box_of(v);
  push_quad(quad_batch(false, tex, &b), v);
}

void draw_quad(const Vec2 p[4], const Color c[4], Texture2D* tex, const Vec2 uv[4]) {
  QuadVertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = {p[i].x, p[i].y, 0, uv[i].x, uv[i].y, detail::to_rgba(c[i])};
  const QuadBox b = box_of(v);
  push_quad(quad_batch(false, tex, &b), v);
}

}  // namespace render2d

namespace primitives2d {
void draw_rect(float x, float y, float w, float h, Color c) {
  render2d::draw_rect(x, y, w, h, c, nullptr);
}
}  // namespace primitives2d

namespace render3d {
void draw_quad(const Vec3 p[4], Color c, Texture2D* tex) {
  const Mat4& w = transforms.applied_world();
  Vec3 q[4];
  for (int i = 0; i < 4; ++i) q[i] = w.transform_point(p[i]);
  const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  detail::add_world_quad(q, c, tex, uv);
}
}  // namespace render3d

namespace primitives3d {
void draw_box(Color c, float x, float y, float z, float sx, float sy, float sz) {
  ++st.stats.boxes;
  const Mat4& w = transforms.applied_world();
  Vec3 k[8];
  for (int i = 0; i < 8; ++i)
    k[i] = w.transform_point({x + (i & 1 ? sx : 0), y + (i & 2 ? sy : 0), z + (i & 4 ? sz : 0)});
  static const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                  {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (const auto& f : faces) {
    Vec3 q[4] = {k[f[0]], k[f[1]], k[f[2]], k[f[3]]};
    detail::add_world_quad(q, c, nullptr, uv);
  }
}
}  // namespace primitives3d

// ---- post-process ----
namespace postprocess {
void effect_distort_map2(Texture2D* src, Texture2D* dst, Texture2D* map0, Texture2D* map1,
                         float amount, Vec2 shift0, Vec2 shift1, Vec2 tiles) {
  gfx::flush();
  if (!src || !dst || !dst->render_target) return;
  ++st.stats.post_effects;
  ++st.stats.draw_calls;
  if (st.gl) detail::gl::distort(st.ds, src, dst, map0, map1, amount, shift0, shift1, tiles);
}
}  // namespace postprocess

}  // namespace g2
