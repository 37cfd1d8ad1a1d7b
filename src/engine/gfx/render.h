#pragma once
// Drawing: render states, transforms, cameras, lights, targets, 2D and 3D primitives, text,
// particles, post-process and screenshots. Every call works on both backends; headless, draws
// are accepted and counted. Draws of one mesh and material are collected into instanced calls
// and flushed in submission order when a state that changes the picture changes.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/math.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/texture.h"

namespace g2 {

// ---- set-up and counters ----
namespace gfx {

// After the GL 3.3 core context exists (and is current); headless it only sets the size.
bool init(int32_t client_width, int32_t client_height);
void shutdown();
bool gl_active();
// The GL renderer's name ("" without GL).
std::string renderer_name();
// The drawing size. window::set_client_size and set_fullscreen keep it the window's; headless
// tests may set it alone.
void set_client_size(int32_t width, int32_t height);
int32_t client_width();
int32_t client_height();
// Sends every collected draw to the device. The window's present (and any raw GL call made
// outside this layer) must come after it; every state change and clear flushes by itself.
void flush();
// Flushes and waits until the GL has drawn it all (timing).
void finish();

struct Stats {
  uint64_t draw_calls = 0;  // device calls after batching
  uint64_t mesh_draws = 0;  // MeshInst::render calls
  uint64_t instances = 0;   // instances drawn by instanced calls
  uint64_t instance_lights = 0;  // lights in reach, summed over the drawn instances
  uint64_t quads = 0;       // 2D and 3D quads
  uint64_t boxes = 0;
  uint64_t texts = 0;
  uint64_t glyphs = 0;      // glyphs of those texts drawn
  uint64_t particles = 0;
  uint64_t clears = 0;
  uint64_t post_effects = 0;
  uint64_t screenshots = 0;
  // The frame (engine/render.h) and the window.
  uint64_t starts = 0;
  uint64_t stops = 0;
  uint64_t presents = 0;
  uint64_t pumps = 0;  // window::process_messages calls
  uint64_t splashes = 0;
};
Stats& stats();
void reset_stats();
// Puts every state back to its default (tests).
void reset_state();

// Clears the current target (window or render target) inside the viewport.
void clear(bool color, Color c, bool depth = true, float z = 1.0f, bool stencil = false,
           uint8_t s = 0);
// Reads back the current target (RGBA, top row first); empty headless.
Image read_pixels();
// The back buffer as a JPEG (or PNG when the name ends with ".png"). Headless writes a black
// picture of the client size.
bool save_screenshot(const std::string& path);
// The back buffer as a picture (black of the client size headless).
Image back_buffer();

}  // namespace gfx

// ---- render states ----
enum class BlendMode { Disabled, Normal, Additive };
enum class CullMode { None, Back };

void set_depth_test(bool on);
bool depth_test();
void set_depth_write(bool on);
bool depth_write();
void set_blend_mode(BlendMode m);
BlendMode blend_mode();
// By the four Direct3D 9 blend numbers: colour source, colour destination, alpha source, alpha
// destination (1 zero, 2 one, 3 source colour, 4 inverse, 5 source alpha, 6 inverse, 7 destination
// alpha, 8 inverse, 9 destination colour, 10 inverse, 11 source alpha saturated). A record with
// any other number is drawn with the alpha blend (5, 6, 5, 6), and logged once.
void set_blend_factors(uint8_t src, uint8_t dst, uint8_t src_a, uint8_t dst_a);
void set_cull_mode(CullMode m);
// Unbinds the texture of a stage (drawing then uses the material's own or none).
void texture_clear(int32_t stage);

// ---- transforms and cameras ----
struct Transforms {
  Mat4 W[8];
  Mat4 V;
  Mat4 P;
  // Makes world slot i, the view or the projection the device's.
  void apply_w(int32_t slot = 0);
  void apply_v();
  void apply_p();
  const Mat4& applied_world() const { return aw_; }
  const Mat4& applied_view() const { return av_; }
  const Mat4& applied_proj() const { return ap_; }
  void reset();
  Mat4 aw_, av_, ap_;
};
extern Transforms transforms;

class Camera;
// The engine's one world camera.
Camera& main_camera();

class Camera {
 public:
  Vec3 pos{0, 0, -10}, target{0, 0, 0}, up{0, 1, 0};
  float fov = 1.0f, aspect = 4.0f / 3.0f, znear = 1.0f, zfar = 500.0f;
  void set_perspective(float fov_, float aspect_, float near_, float far_);
  // Places the camera and makes its view and projection the device's.
  void set_view(const Vec3& p, const Vec3& t, const Vec3& u = {0, 1, 0});
  Mat4 view() const { return Mat4::look_at(pos, target, up); }
  Mat4 proj() const { return Mat4::perspective(fov, aspect, znear, zfar); }
  // Stores both in the transforms and applies them.
  void apply() const;
};

// ---- lights ----
enum class LightType { Point = 1, Spot = 2, Directional = 3 };
struct Light {
  LightType type = LightType::Point;
  Color color = 0xFFFFFFFF;
  Vec3 pos, dir{0, 0, 1};
  float range = 10;
  float att0 = 1, att1 = 0, att2 = 0;  // 1 / (a0 + a1 d + a2 d^2)
  float falloff = 1, theta = 0.5f, phi = 1.0f;  // spot cone (inner, outer angle)
  bool enabled = false;
  bool operator==(const Light&) const = default;
};
inline constexpr int kMaxLights = 8;
extern Light lights[kMaxLights];
void set_ambient(Color c);
Color ambient();
// A point light of colour, range and position, as the start-up and portraits set it.
void set_point_light(int32_t i, Color c, float range, const Vec3& pos);
void enable_light(int32_t i, bool on);
// Lights may also be changed directly in `lights`: each draw takes the lights as they are at
// its call, so a draw collected earlier keeps the lights of its own time.

// ---- targets, viewport, scissor ----
// nullptr restores the window (and its depth buffer).
void set_render_target(Texture2D* rt, DepthSurface* depth = nullptr);
void restore_render_target();
Texture2D* render_target();
struct Rect {
  int32_t x = 0, y = 0, w = 0, h = 0;
};
void set_viewport(int32_t x, int32_t y, int32_t w, int32_t h);
// The whole current target.
void reset_viewport();
Rect viewport();
void set_scissor(const Rect* r);  // nullptr switches it off
// The scissor rectangle in force, nullptr while it is off.
const Rect* scissor();

// ---- 2D, in window pixels (top-left origin) ----
namespace render2d {
// A texture stretched over the rectangle and tinted; nullptr draws the colour alone.
void draw_rect(float x, float y, float w, float h, Color c, Texture2D* tex);
// With cropped texture coordinates (u0, v0)-(u1, v1), a turn in radians about the rectangle's
// centre, a scale about the centre, and mirroring.
struct Opts {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  float rotation = 0;
  float scale_x = 1, scale_y = 1;
  bool mirror_x = false, mirror_y = false;
};
void draw_rect(float x, float y, float w, float h, Color c, Texture2D* tex, const Opts& o);
// Four corners (clockwise from top-left) with a colour each.
void draw_quad(const Vec2 p[4], const Color c[4], Texture2D* tex, const Vec2 uv[4]);
}  // namespace render2d

namespace primitives2d {
void draw_rect(float x, float y, float w, float h, Color c);
}

// ---- 3D under the applied transforms ----
namespace primitives3d {
// A filled box from the corner (x, y, z) with the given extent.
void draw_box(Color c, float x, float y, float z, float sx, float sy, float sz);
}
namespace render3d {
// A textured quad with corners in world-matrix space (clockwise seen from the camera).
void draw_quad(const Vec3 p[4], Color c, Texture2D* tex);
}

// ---- fonts ----
class Font {
 public:
  ~Font();
  std::string name;
  int32_t size = 40;
  // A TrueType/OpenType file (the game's .g2f font is one) at a pixel size.
  bool load(const std::string& path, int32_t pixel_size);
  // Texts are 8-bit code-page (Windows-1252) strings.
  void print(float x, float y, float scale_x, float scale_y, Color c, std::string_view text);
  float text_width(float scale, std::string_view text);
  float text_height(float scale) const;
  struct Impl;
  std::unique_ptr<Impl> impl;
};
class FontMgr {
 public:
  Font* create_font(const std::string& name, const std::string& path, int32_t pixel_size);
  // The shared system font (a font package of the system) under a name such as "Latin".
  Font* shared_font(const std::string& name, int32_t pixel_size);
  Font* find_font(const std::string& name) const;
  void clear() { fonts_.clear(); }

 private:
  std::vector<std::unique_ptr<Font>> fonts_;
};
// The system font file the shared fonts use; empty when none is installed.
std::string system_font_path();

// ---- 3D billboard particles ----
class Particle3D {
 public:
  virtual ~Particle3D() = default;
  virtual void update() {}
  virtual void die() { dead_ = true; }
  bool dead() const { return dead_; }
  float m_X = 0, m_Y = 0, m_Z = 0;
  bool m_Sorted = false;

 private:
  bool dead_ = false;
};
class Particle3DBillboard : public Particle3D {
 public:
  Texture2D* texture = nullptr;
  uint8_t blend[4] = {3, 2, 3, 2};  // colour src, dst, alpha src, dst (Direct3D numbers)
  float m_Scale = 1;
  float m_Rotation = 0;
  Color m_Color = 0xFFFFFFFF;
};
class Particles3D {
 public:
  void add(std::unique_ptr<Particle3D> p);
  // Runs every particle's update and drops the dead.
  void update();
  // Camera-facing quads under the applied view and projection; sorted ones back to front.
  void render();
  // Drops the dead particles without updating the others.
  void check();
  size_t count() const { return items_.size(); }
  const std::vector<std::unique_ptr<Particle3D>>& items() const { return items_; }
  void clear() { items_.clear(); }

 private:
  std::vector<std::unique_ptr<Particle3D>> items_;
  std::vector<Particle3DBillboard*> scratch_;  // the draw order, kept between frames
};

// ---- post-process ----
namespace postprocess {
// Writes every pixel of dst from src, displaced by two normal maps. Each map is tiled over the
// target `tiles` times across and down and scrolled by its shift (in tiles; both wrap), and a
// pixel at target position u (0..1) reads
//   src(u + amount / target size * (m0.rg(u * tiles + shift0) + m1.rg(u * tiles + shift1)) * 2 - 2)
// so a flat map (0.5, 0.5) moves nothing and amount is the largest shift per map in pixels. A
// missing map counts as flat. src and dst must differ; dst must be a render target. A scissor
// in force (in dst's pixels) limits the pixels written; dst keeps the rest.
void effect_distort_map2(Texture2D* src, Texture2D* dst, Texture2D* map0, Texture2D* map1,
                         float amount, Vec2 shift0, Vec2 shift1, Vec2 tiles = {1, 1});
}

}  // namespace g2
