#pragma once
// Between the draw collector and the GL backend. Not for game code.
#include <cstdint>
#include <vector>

#include "engine/gfx/render.h"

namespace g2::detail {

struct QuadVertex {
  float x, y, z, u, v;
  uint32_t rgba;    // r in the lowest byte
  float slot = 0;   // the texture unit of a batch of several textures
};

// How many textures one batch of world quads may mix (the units GL 3.3 guarantees).
inline constexpr size_t kQuadTextures = 16;

// One instance of a mesh draw: world rows, ambient, the lights that can reach it (indices into
// the flush's light table: point lights first, then spots, then directional ones; -1 fills
// the rest), its first bone matrix and how many lights of each kind it has.
struct Instance {
  float world[16];
  float ambient[4];
  float lights[8];
  float bone_base;  // -1 unskinned
  float counts[3];  // point, spot, directional
};
static_assert(sizeof(Instance) == 32 * 4);

// One light as the shader reads it: five rows of four.
struct LightRow {
  float color[4];
  float pos_type[4];
  float dir_falloff[4];
  float range_att[4];
  float cones[4];
};
static_assert(sizeof(LightRow) == 20 * 4);

struct DrawState {
  uint8_t blend[4] = {5, 6, 5, 6};
  bool blend_on = true;
  bool depth_test = false;
  bool depth_write = true;
  CullMode cull = CullMode::Back;
  Rect viewport;
  bool scissor_on = false;
  Rect scissor;
  Texture2D* target = nullptr;
  DepthSurface* depth = nullptr;
  Mat4 view, proj;
};

// The GL side; every call is a no-op unless the GL backend is active.
namespace gl {
bool init();
void shutdown();
void upload_texture(Texture2D& t, const Image& img, int32_t mips);
void generate_mipmaps(Texture2D& t);
void create_render_target(Texture2D& t);
void create_depth_surface(DepthSurface& d);
void delete_texture(uint32_t id);
void delete_renderbuffer(uint32_t id);
void release_mesh(MeshGpu* g);
// Before the draws of one flush.
void begin_flush();
void draw_mesh(const DrawState& s, Mesh& m, size_t geom, const Material& mat,
               const std::vector<Instance>& inst, const std::vector<float>& bones,
               const std::vector<LightRow>& lights);
void draw_quads(const DrawState& s, bool world, Texture2D* tex,
                const std::vector<QuadVertex>& v);
// World quads whose vertices pick one of up to kQuadTextures textures by their slot.
void draw_quads_multi(const DrawState& s, const std::vector<Texture2D*>& texs,
                      const std::vector<QuadVertex>& v);
void clear(const DrawState& s, bool color, Color c, bool depth, float z, bool stencil,
           uint8_t st);
Image read_pixels(const DrawState& s);
void copy_target(const DrawState& s, Texture2D* src);
void distort(const DrawState& s, Texture2D* src, Texture2D* dst, Texture2D* m0, Texture2D* m1,
             float amount, Vec2 sh0, Vec2 sh1, Vec2 tiles);
}  // namespace gl

// The current state as the collector holds it.
const DrawState& current_state();
void add_world_quad(const Vec3 p[4], Color c, Texture2D* tex, const Vec2 uv[4]);
// The same into a batch that mixes textures: one draw for a run of any textures.
void add_world_quad_mixed(const Vec3 p[4], Color c, Texture2D* tex, const Vec2 uv[4]);
uint32_t to_rgba(Color c);

}  // namespace g2::detail
