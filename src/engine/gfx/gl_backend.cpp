// The OpenGL 3.3 core side of drawing. Works on whatever context is current at init.
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/gfx/internal.h"
#include "engine/gfx/log.h"

namespace g2 {

// Device copy of a mesh, one entry per geometry in the order of MeshData. draw_mesh makes it at
// the first draw and release_mesh frees it.
struct MeshGpu {
  struct Geom {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei index_count = 0;
  };
  std::vector<Geom> geoms;
};

namespace detail::gl {
namespace {

// True from a successful init until shutdown. While it is false the upload, draw and delete calls
// return before touching GL.
bool active = false;
// Mesh programs by variant and light counts (see mesh_program); made when first needed.
std::map<uint32_t, GLuint> mesh_progs;
GLuint quad_prog = 0, post_prog = 0, mixed_prog = 0;
// The textures of mixed quad batches, each copied once into a layer of one array texture
// (scaled to its side), so a batch samples once per pixel; layer 0 is white.
constexpr int kMixedLayers = 64, kMixedSide = 128;
// The array texture, and the two framebuffers used only to copy pictures into its layers.
GLuint mixed_array = 0, blit_read = 0, blit_draw = 0;
// Texture id to layer. An entry goes when the texture is uploaded again or deleted; its layer
// stays unused until the whole table starts over.
std::unordered_map<GLuint, int> mixed_layer;
// Next unused layer, from 1 because layer 0 stays white.
int mixed_next = 1;
// The bone pair holds one identity matrix for unskinned draws; the light pair is refilled by
// draw_mesh.
GLuint bone_tbo = 0, bone_tex = 0, light_tbo = 0, light_tex = 0;
GLuint quad_vao = 0, post_vao = 0;
GLuint white_tex = 0;
// Framebuffers by colour texture id and depth renderbuffer id, 0 for no depth. Entries must go
// with their texture or renderbuffer, since GL may give the same id out again.
std::map<std::pair<GLuint, GLuint>, GLuint> fbos;
// The light table changes only between flushes: sent once per flush, and only when it differs
// from what the device holds (re-filling a buffer the last draw read makes the software
// renderer wait for that draw).
bool lights_sent = false;
// Copy of the rows last sent to light_tbo; empty means nothing has been sent yet.
std::vector<LightRow> device_lights;
// Textures whose smaller levels are still to be built by the device (sizes that do not halve
// evenly). The software renderer builds them by drawing, and waits for that drawing, so a
// texture gets them only when first drawn with: many are not drawn for a long while.
std::unordered_set<GLuint> mips_pending;

// Buffers a draw fills just before it draws are taken in turn from a ring: re-filling the one
// buffer the previous draw still reads makes the software renderer finish all queued drawing
// first, once per draw. A buffer comes round again only frames later, when it is long free.
struct BufferRing {
  std::vector<GLuint> bufs;
  size_t next = 0;
  // Makes all 256 buffer names at first use, then hands them out in a circle: the 257th call
  // returns the first buffer again. The caller binds and fills the buffer.
  GLuint take() {
    if (bufs.empty()) {
      bufs.resize(256);
      glGenBuffers(GLsizei(bufs.size()), bufs.data());
    }
    const GLuint b = bufs[next];
    next = (next + 1) % bufs.size();
    return b;
  }
  // Resets the position as well, so the ring can be used again after a new init.
  void release() {
    if (!bufs.empty()) glDeleteBuffers(GLsizei(bufs.size()), bufs.data());
    bufs.clear();
    next = 0;
  }
};
// draw_quads and draw_quads_multi share the first ring; the second feeds the instance data of
// draw_mesh.
BufferRing quad_ring, inst_ring;

// The same for the bone tables of skinned draws, each buffer with its buffer texture.
struct TexBufferRing {
  BufferRing ring;
  std::map<GLuint, GLuint> tex;  // buffer -> its texture
  // Fills the next buffer and binds its texture to the active unit.
  void fill_and_bind(const void* data, size_t bytes) {
    const GLuint b = ring.take();
    // Zero for a buffer seen for the first time. The texture is then tied to the buffer once;
    // refilling the buffer later keeps that tie, so only the contents change.
    GLuint& t = tex[b];
    glBindBuffer(GL_TEXTURE_BUFFER, b);
    glBufferData(GL_TEXTURE_BUFFER, GLsizeiptr(bytes), data, GL_STREAM_DRAW);
    if (!t) {
      glGenTextures(1, &t);
      glBindTexture(GL_TEXTURE_BUFFER, t);
      glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, b);
    }
    glBindTexture(GL_TEXTURE_BUFFER, t);
  }
  void release() {
    for (auto& [b, t] : tex) glDeleteTextures(1, &t);
    tex.clear();
    ring.release();
  }
};
TexBufferRing bone_ring;

// Describes QuadVertex for the array buffer bound now: position at byte 0, texture coordinates at
// 12, colour at 20, slot at 24. The pointers remember that buffer, so this must run after each new
// ring buffer is bound.
void point_quad_attribs() {
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                        reinterpret_cast<void*>(size_t(12)));
  glEnableVertexAttribArray(2);
  // Normalised, so colour bytes 0 to 255 reach the shader as 0 to 1.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(QuadVertex),
                        reinterpret_cast<void*>(size_t(20)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                        reinterpret_cast<void*>(size_t(24)));
}

// The per-instance attributes of a mesh's vertex array read the buffer bound now.
void point_instance_attribs() {
  // An Instance is read as eight rows of four floats, at locations 6 to 13 and byte offsets 0, 16,
  // up to 112. The order must match i_w0 to i_misc in kMeshVs.
  for (int a = 0; a < 8; ++a) {
    glEnableVertexAttribArray(GLuint(6 + a));
    glVertexAttribPointer(GLuint(6 + a), 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(size_t(a) * 16));
    // Steps once per instance instead of once per vertex.
    glVertexAttribDivisor(GLuint(6 + a), 1);
  }
}

// The mesh programs come in variants (skinned or not; with or without a shine mask and a
// normal map): the software renderer runs both sides of every branch, so work a draw cannot
// need is left out of its program rather than skipped at run time.
const char* kMeshVs = R"(
layout(location=0) in vec3 a_pos;
layout(location=1) in vec3 a_nrm;
layout(location=2) in vec3 a_tan;
layout(location=3) in vec2 a_uv;
layout(location=4) in vec4 a_bidx;
layout(location=5) in vec4 a_bw;
layout(location=6) in vec4 i_w0;
layout(location=7) in vec4 i_w1;
layout(location=8) in vec4 i_w2;
layout(location=9) in vec4 i_w3;
layout(location=10) in vec4 i_amb;
layout(location=11) in vec4 i_l0;
layout(location=12) in vec4 i_l1;
layout(location=13) in vec4 i_misc;
uniform mat4 u_view;
uniform mat4 u_proj;
uniform float u_flip;
uniform samplerBuffer u_bones;
out vec3 v_wpos;
out vec3 v_nrm;
out vec3 v_tan;
out vec2 v_uv;
flat out vec4 v_amb;  // one per instance
flat out vec4 v_l0;
flat out vec4 v_l1;
vec4 rowmul(vec4 v, vec4 r0, vec4 r1, vec4 r2, vec4 r3) {
  return v.x * r0 + v.y * r1 + v.z * r2 + v.w * r3;
}
void main() {
  vec4 p = vec4(a_pos, 1.0);
  vec4 n = vec4(a_nrm, 0.0);
  vec4 tg = vec4(a_tan, 0.0);
#ifdef SKINNED
  if (i_misc.x >= 0.0) {
    vec4 sp = vec4(0.0), sn = vec4(0.0), st = vec4(0.0);
    float tw = 0.0;
    for (int k = 0; k < 4; ++k) {
      float w = a_bw[k];
      if (w <= 0.0) continue;
      int b = (int(i_misc.x) + int(a_bidx[k])) * 4;
      vec4 r0 = texelFetch(u_bones, b), r1 = texelFetch(u_bones, b + 1);
      vec4 r2 = texelFetch(u_bones, b + 2), r3 = texelFetch(u_bones, b + 3);
      sp += w * rowmul(p, r0, r1, r2, r3);
      sn += w * rowmul(n, r0, r1, r2, r3);
      st += w * rowmul(tg, r0, r1, r2, r3);
      tw += w;
    }
    if (tw > 0.0) { p = sp; n = sn; tg = st; }
  }
#endif
  vec4 wp = rowmul(vec4(p.xyz, 1.0), i_w0, i_w1, i_w2, i_w3);
  v_wpos = wp.xyz;
  v_nrm = rowmul(vec4(n.xyz, 0.0), i_w0, i_w1, i_w2, i_w3).xyz;
  v_tan = rowmul(vec4(tg.xyz, 0.0), i_w0, i_w1, i_w2, i_w3).xyz;
  v_uv = a_uv;
  v_amb = i_amb;
  v_l0 = i_l0;
  v_l1 = i_l1;
  vec4 c = u_proj * (u_view * wp);
  c.y *= u_flip;
  c.z = c.z * 2.0 - c.w;
  gl_Position = c;
}
)";

// Each instance brings the lights that can reach its mesh, sorted by kind; a batch holds
// instances with the same number of each kind, and its program is written out for just those
// lights (the software renderer pays for loops and every branch side even when unused).
const char* kMeshFsHead = R"(
in vec3 v_wpos;
in vec3 v_nrm;
in vec3 v_tan;
in vec2 v_uv;
flat in vec4 v_amb;
flat in vec4 v_l0;
flat in vec4 v_l1;
uniform sampler2D u_tex;
uniform sampler2D u_shine;
uniform sampler2D u_nmap;
uniform vec3 u_eye;
uniform samplerBuffer u_lights;  // five rows a light
out vec4 o_col;
vec3 n;
vec3 light;
vec3 shine;
#ifdef SHINE
float mask;
vec3 to_eye;
#endif
int row(float idx) { return int(idx + 0.5) * 5; }
void add(vec3 col, vec3 l, float att) {
  float nl = max(dot(n, l), 0.0);
  light += col * nl * att;
#ifdef SHINE
  if (mask > 0.0 && nl > 0.0) {
    vec3 h = normalize(l + to_eye);
    shine += col * pow(max(dot(n, h), 0.0), 16.0) * att * mask;
  }
#endif
}
void point_light(int r) {
  // Place and range first: most lights are out of reach of most pixels.
  vec4 pt = texelFetch(u_lights, r + 1);
  vec3 d = pt.xyz - v_wpos;
  float dist = length(d);
  vec4 ra = texelFetch(u_lights, r + 3);
  if (dist <= ra.x) {
    vec3 l = d / max(dist, 1e-6);
    float att = 1.0 / max(ra.y + ra.z * dist + ra.w * dist * dist, 1e-6);
    add(texelFetch(u_lights, r).rgb, l, att);
  }
}
void spot_light(int r) {
  vec4 pt = texelFetch(u_lights, r + 1);
  vec3 d = pt.xyz - v_wpos;
  float dist = length(d);
  vec4 ra = texelFetch(u_lights, r + 3);
  if (dist <= ra.x) {
    vec4 df = texelFetch(u_lights, r + 2);
    vec3 l = d / max(dist, 1e-6);
    float att = 1.0 / max(ra.y + ra.z * dist + ra.w * dist * dist, 1e-6);
    vec4 cn = texelFetch(u_lights, r + 4);
    float rho = dot(-l, normalize(df.xyz));
    if (rho > cn.y) {
      if (rho < cn.x) att *= pow((rho - cn.y) / max(cn.x - cn.y, 1e-6), df.w);
      add(texelFetch(u_lights, r).rgb, l, att);
    }
  }
}
void directional_light(int r) {
  add(texelFetch(u_lights, r).rgb, -normalize(texelFetch(u_lights, r + 2).xyz), 1.0);
}
void main() {
  vec4 t = texture(u_tex, v_uv);
  if (t.a < 0.004) discard;
  n = normalize(v_nrm);
#ifdef NORMALS
  if (dot(v_tan, v_tan) > 1e-8) {
    vec3 t = normalize(v_tan - n * dot(n, v_tan));
    vec3 b = cross(n, t);
    vec3 m = texture(u_nmap, v_uv).xyz * 2.0 - 1.0;
    n = normalize(t * m.x + b * m.y + n * m.z);
  }
#endif
  if (!gl_FrontFacing) n = -n;
  light = v_amb.rgb;
  shine = vec3(0.0);
#ifdef SHINE
  mask = texture(u_shine, v_uv).r;
  to_eye = normalize(u_eye - v_wpos);
#endif
)";
// Closes the shader that mesh_program assembles; the light calls it generates stand just before
// this text. The summed light is capped at 1, while the shine is added on top uncapped.
const char* kMeshFsTail = R"(
  o_col = vec4(t.rgb * min(light, vec3(1.0)) + shine, t.a);
}
)";

const char* kQuadVs = R"(#version 330 core
layout(location=0) in vec3 a_pos;
layout(location=1) in vec2 a_uv;
layout(location=2) in vec4 a_col;
uniform int u_world;
uniform vec4 u_vp;
uniform mat4 u_view;
uniform mat4 u_proj;
uniform float u_flip;
out vec2 v_uv;
out vec4 v_col;
void main() {
  vec4 c;
  if (u_world != 0) {
    c = u_proj * (u_view * vec4(a_pos, 1.0));
    c.z = c.z * 2.0 - c.w;
  } else {
    c = vec4((a_pos.x - u_vp.x) / u_vp.z * 2.0 - 1.0, 1.0 - (a_pos.y - u_vp.y) / u_vp.w * 2.0,
             0.0, 1.0);
  }
  c.y *= u_flip;
  gl_Position = c;
  v_uv = a_uv;
  v_col = a_col;
}
)";

// The vertex colour multiplies the texture, so with the white texture bound a quad shows its plain
// colour.
const char* kQuadFs = R"(#version 330 core
in vec2 v_uv;
in vec4 v_col;
uniform sampler2D u_tex;
out vec4 o_col;
void main() { o_col = texture(u_tex, v_uv) * v_col; }
)";

// World quads of mixed textures: a sampler array read with constant indices only (GLSL 3.30
// allows no other), chosen by the vertex's unit.
const char* kMixedVs = R"(#version 330 core
layout(location=0) in vec3 a_pos;
layout(location=1) in vec2 a_uv;
layout(location=2) in vec4 a_col;
layout(location=3) in float a_slot;
uniform mat4 u_view;
uniform mat4 u_proj;
uniform float u_flip;
uniform float u_layer[16];
out vec3 v_uvl;
out vec4 v_col;
void main() {
  vec4 c = u_proj * (u_view * vec4(a_pos, 1.0));
  c.z = c.z * 2.0 - c.w;
  c.y *= u_flip;
  gl_Position = c;
  v_uvl = vec3(a_uv, u_layer[int(a_slot + 0.5)]);
  v_col = a_col;
}
)";

// The layer arrives in the third texture coordinate, so one sampler serves a whole batch.
const char* kMixedFs = R"(#version 330 core
in vec3 v_uvl;
in vec4 v_col;
uniform sampler2DArray u_arr;
out vec4 o_col;
void main() { o_col = texture(u_arr, v_uvl) * v_col; }
)";

// One triangle that covers the target, made from the vertex number alone: 0, 1 and 2 give p =
// (-1,-1), (3,-1) and (-1,3). Texture row 0 lands on target row 0, so the picture keeps its row
// order.
const char* kPostVs = R"(#version 330 core
out vec2 v_uv;
void main() {
  vec2 p = vec2((gl_VertexID & 1) * 4.0 - 1.0, (gl_VertexID & 2) * 2.0 - 1.0);
  v_uv = vec2(p.x * 0.5 + 0.5, 0.5 - p.y * 0.5);
  gl_Position = vec4(p.x, -p.y, 0.0, 1.0);
}
)";

// Each map's red and green channels are stretched from 0..1 to -1..1 and added, so the offset
// before u_amount lies between -2 and 2 on each axis.
const char* kPostFs = R"(#version 330 core
in vec2 v_uv;
uniform sampler2D u_src;
uniform sampler2D u_m0;
uniform sampler2D u_m1;
uniform vec2 u_sh0;
uniform vec2 u_sh1;
uniform vec2 u_amount;
uniform vec2 u_tiles;
out vec4 o_col;
void main() {
  vec2 d = texture(u_m0, v_uv * u_tiles + u_sh0).rg * 2.0 - 1.0;
  d += texture(u_m1, v_uv * u_tiles + u_sh1).rg * 2.0 - 1.0;
  o_col = texture(u_src, v_uv + d * u_amount);
}
)";

// Returns 0 after logging the driver's message; program() treats 0 as failure.
GLuint compile(GLenum type, const char* src) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    engine_log("Gfx", std::string("Shader error: ") + log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

GLuint program(const char* vs, const char* fs) {
  GLuint v = compile(GL_VERTEX_SHADER, vs), f = compile(GL_FRAGMENT_SHADER, fs);
  if (!v || !f) return 0;
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // Attached shaders are only marked here and go away together with the program.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    engine_log("Gfx", std::string("Link error: ") + log);
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

// Uniform places, looked up once: the names are literals, so their addresses are keys.
std::map<std::pair<GLuint, const char*>, GLint> uniform_locs;
// A name the linker dropped is stored as -1, which the glUniform calls ignore, so variants without
// some uniform need no special case. Callers must pass string literals: the key is the pointer,
// not the text.
GLint loc(GLuint p, const char* n) {
  auto [it, fresh] = uniform_locs.try_emplace({p, n}, -1);
  if (fresh) it->second = glGetUniformLocation(p, n);
  return it->second;
}

// Maps the state's factor numbers to GL. The pair 5, 6 is ordinary transparency: source alpha over
// one minus source alpha. Numbers outside 2 to 11 mean zero.
GLenum blend_factor(uint8_t n) {
  switch (n) {
    case 2: return GL_ONE;
    case 3: return GL_SRC_COLOR;
    case 4: return GL_ONE_MINUS_SRC_COLOR;
    case 5: return GL_SRC_ALPHA;
    case 6: return GL_ONE_MINUS_SRC_ALPHA;
    case 7: return GL_DST_ALPHA;
    case 8: return GL_ONE_MINUS_DST_ALPHA;
    case 9: return GL_DST_COLOR;
    case 10: return GL_ONE_MINUS_DST_COLOR;
    case 11: return GL_SRC_ALPHA_SATURATE;
    default: return GL_ZERO;
  }
}

// Finds or makes the framebuffer for a target; no target means 0, the window. A newly made one is
// left bound.
GLuint fbo_for(Texture2D* t, DepthSurface* d) {
  if (!t) return 0;
  auto key = std::make_pair(GLuint(t->gl_id), d ? GLuint(d->gl_id) : 0u);
  auto it = fbos.find(key);
  if (it != fbos.end()) return it->second;
  GLuint f = 0;
  glGenFramebuffers(1, &f);
  glBindFramebuffer(GL_FRAMEBUFFER, f);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->gl_id, 0);
  // A depth surface smaller than the picture is left off. Without a depth buffer GL lets every
  // depth test pass.
  if (d && d->width >= t->width && d->height >= t->height)
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              d->gl_id);
  // Logged once per pair, because the framebuffer is cached even when incomplete.
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    engine_log("Gfx", "Render target " + t->name + " incomplete");
  fbos[key] = f;
  return f;
}

// Needed to turn top-based rectangles into GL's bottom-based ones for the window.
int target_height(const DrawState& s) {
  return s.target ? s.target->height : gfx::client_height();
}

// Targets, viewport, scissor and the fixed states of one flush.
void apply(const DrawState& s) {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_for(s.target, s.depth));
  int th = target_height(s);
  const Rect& v = s.viewport;
  // Our pictures are kept top row first: the window is drawn upside down into render
  // targets so that both read the same way.
  int vy = s.target ? v.y : th - (v.y + v.h);
  // GL counts the window's rows from the bottom: with a height of 600, a viewport at y 0 and 100
  // high starts at 500. In a render target y is passed on unchanged.
  glViewport(v.x, vy, v.w, v.h);
  if (s.scissor_on) {
    glEnable(GL_SCISSOR_TEST);
    const Rect& r = s.scissor;
    // A negative size would be a GL error and leave the old scissor in force, so it becomes an
    // empty rectangle.
    glScissor(r.x, s.target ? r.y : th - (r.y + r.h), std::max(0, r.w), std::max(0, r.h));
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  if (s.blend_on) {
    glEnable(GL_BLEND);
    // The first two factors apply to colour, the last two to alpha.
    glBlendFuncSeparate(blend_factor(s.blend[0]), blend_factor(s.blend[1]),
                        blend_factor(s.blend[2]), blend_factor(s.blend[3]));
  } else {
    glDisable(GL_BLEND);
  }
  if (s.depth_test)
    glEnable(GL_DEPTH_TEST);
  else
    glDisable(GL_DEPTH_TEST);
  // Equal depth passes, so drawing the same surface again on top of itself shows.
  glDepthFunc(GL_LEQUAL);
  // This mask also governs glClear, which is why clear() sets it again after calling apply.
  glDepthMask(s.depth_write ? GL_TRUE : GL_FALSE);
  // Front faces wind clockwise on screen; flipped into a render target they turn round.
  glFrontFace(s.target ? GL_CCW : GL_CW);
}

// Binds the texture to the active unit, building its smaller levels first if still due.
void bind_2d(GLuint id) {
  glBindTexture(GL_TEXTURE_2D, id);
  // erase returns 1 only while the texture is still waiting, so the levels are built once, at the
  // first binding after an upload that could not supply them.
  if (!mips_pending.empty() && mips_pending.erase(id)) glGenerateMipmap(GL_TEXTURE_2D);
}

// Leaves the given unit active. A missing or not yet uploaded texture becomes white, which changes
// nothing when multiplied.
void bind_tex(int unit, Texture2D* t) {
  glActiveTexture(GLenum(GL_TEXTURE0 + unit));
  bind_2d(t && t->gl_id ? t->gl_id : white_tex);
}

// Packs each geometry into one vertex buffer and one index buffer, recorded in a vertex array. The
// caller owns the result.
MeshGpu* build_gpu(Mesh& m) {
  auto* g = new MeshGpu;
  const MeshData& d = m.data;
  for (const MeshGeom& geom : d.geoms) {
    MeshGpu::Geom gg;
    std::vector<float> v;
    v.reserve(geom.vertices.size() * 19);
    // A skin index out of range means no skin: the weights stay zero and the shader keeps the
    // unskinned position.
    const MeshSkin* sk = (geom.skin >= 0 && size_t(geom.skin) < d.skins.size())
                             ? &d.skins[size_t(geom.skin)]
                             : nullptr;
    for (size_t i = 0; i < geom.vertices.size(); ++i) {
      const MeshVertex& x = geom.vertices[i];
      float idx[4] = {0, 0, 0, 0}, w[4] = {0, 0, 0, 0};
      // At most four bones per vertex, since the shader takes four; further ones are ignored.
      if (sk && i < sk->weights.size())
        for (size_t k = 0; k < sk->weights[i].size() && k < 4; ++k) {
          idx[k] = float(sk->weights[i][k].bone);
          w[k] = sk->weights[i][k].weight;
        }
      // 19 floats, 76 bytes: position 3, normal 3, tangent 3, texture coordinates 2, bone numbers
      // 4, weights 4. The sizes in sz below and the locations in kMeshVs depend on this order.
      float rec[19] = {x.position.x, x.position.y, x.position.z, x.normal.x, x.normal.y,
                       x.normal.z,   x.tangent.x,  x.tangent.y,  x.tangent.z, x.uv.x,
                       x.uv.y,       idx[0],       idx[1],       idx[2],      idx[3],
                       w[0],         w[1],         w[2],         w[3]};
      v.insert(v.end(), rec, rec + 19);
    }
    std::vector<uint16_t> ix;
    // Indices are 16 bits wide, matching GL_UNSIGNED_SHORT in draw_mesh.
    for (const MeshTriangle& t : geom.triangles) ix.insert(ix.end(), t.v, t.v + 3);
    glGenVertexArrays(1, &gg.vao);
    glBindVertexArray(gg.vao);
    glGenBuffers(1, &gg.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, gg.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * 4), v.data(), GL_STATIC_DRAW);
    // Components for locations 0 to 5; their running sum gives the float offsets 0, 3, 6, 9, 11
    // and 15.
    const int sz[6] = {3, 3, 3, 2, 4, 4};
    size_t off = 0;
    for (int a = 0; a < 6; ++a) {
      glEnableVertexAttribArray(GLuint(a));
      glVertexAttribPointer(GLuint(a), sz[a], GL_FLOAT, GL_FALSE, 19 * 4,
                            reinterpret_cast<void*>(off * 4));
      off += size_t(sz[a]);
    }
    glGenBuffers(1, &gg.ibo);
    // The vertex array records this binding, so it must be made while gg.vao is bound; draw_mesh
    // then binds only the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gg.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(ix.size() * 2), ix.data(), GL_STATIC_DRAW);
    gg.index_count = GLsizei(ix.size());
    glBindVertexArray(0);
    g->geoms.push_back(gg);
  }
  return g;
}

// variant: 4 skinned, 2 shine mask, 1 normal map. Zero when the driver cannot build it.
GLuint mesh_program(int variant, int points, int spots, int directional) {
  // Four bits per field, so each count must stay below 16. Variant 5 with 2 point lights and 1
  // spot light gives 5 + 32 + 256 = 293.
  const uint32_t key = uint32_t(variant) | uint32_t(points) << 4 | uint32_t(spots) << 8 |
                       uint32_t(directional) << 12;
  // The entry starts at 0 and a failed build leaves it so: the error is logged once, and draws
  // wanting this program are skipped.
  auto [it, fresh] = mesh_progs.try_emplace(key, 0);
  if (!fresh) return it->second;
  std::string head = "#version 330 core\n";
  if (variant & 4) head += "#define SKINNED\n";
  if (variant & 2) head += "#define SHINE\n";
  if (variant & 1) head += "#define NORMALS\n";
  std::string fs = head + kMeshFsHead;
  int slot = 0;
  // Writes one shader call per light. The slot runs on across the kinds: 2 point lights and 1 spot
  // light give point_light for v_l0[0] and v_l0[1], then spot_light for v_l0[2]. The fifth light
  // reads v_l1[0].
  auto call = [&](const char* fn, int count) {
    for (int i = 0; i < count && slot < kMaxLights; ++i, ++slot)
      fs += std::string("  ") + fn + "(row(" + (slot < 4 ? "v_l0[" : "v_l1[") +
            std::to_string(slot % 4) + "]));\n";
  };
  // This order must match the order of light numbers within an Instance: points, spots, then
  // directional.
  call("point_light", points);
  call("spot_light", spots);
  call("directional_light", directional);
  fs += kMeshFsTail;
  const std::string vs = head + kMeshVs;
  it->second = program(vs.c_str(), fs.c_str());
  return it->second;
}

void set_mat(GLuint p, const char* n, const Mat4& m) {
  // Sent without transposing, so the rows in memory become GLSL columns. Matrices made for row
  // vectors thus work as u_proj * (u_view * p).
  glUniformMatrix4fv(loc(p, n), 1, GL_FALSE, &m.m[0][0]);
}

}  // namespace

// Needs a current GL context; a second call does nothing. The active flag is set last, so after a
// failure the other calls remain switched off.
bool init() {
  if (active) return true;
  // epoxy reports version 3.3 as 33.
  if (epoxy_gl_version() < 33) {
    engine_log("Gfx", "OpenGL 3.3 is needed");
    return false;
  }
  quad_prog = program(kQuadVs, kQuadFs);
  mixed_prog = program(kMixedVs, kMixedFs);
  post_prog = program(kPostVs, kPostFs);
  // The plainest mesh program now, so a driver that cannot build it fails here.
  if (!quad_prog || !mixed_prog || !post_prog || !mesh_program(0, 0, 0, 0)) return false;
  glGenBuffers(1, &bone_tbo);
  glGenTextures(1, &bone_tex);
  glGenBuffers(1, &light_tbo);
  glGenTextures(1, &light_tex);
  // Each buffer texture keeps its buffer; only the buffer's contents change later.
  for (auto [buf, tex] : {std::pair{bone_tbo, bone_tex}, std::pair{light_tbo, light_tex}}) {
    glBindBuffer(GL_TEXTURE_BUFFER, buf);
    // 80 bytes are five RGBA32F texels, the five rows the shader reads per light.
    glBufferData(GL_TEXTURE_BUFFER, 80, nullptr, GL_STREAM_DRAW);
    glBindTexture(GL_TEXTURE_BUFFER, tex);
    glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, buf);
  }
  // One bone matrix that changes nothing, bound by draw_mesh whenever a batch brings no bones.
  static const float ident[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  glBindBuffer(GL_TEXTURE_BUFFER, bone_tbo);
  glBufferData(GL_TEXTURE_BUFFER, sizeof ident, ident, GL_STATIC_DRAW);
  glGenVertexArrays(1, &quad_vao);  // its attributes point into the ring at each draw
  // Has no attributes, but the core profile refuses to draw without a bound vertex array.
  glGenVertexArrays(1, &post_vao);
  glBindVertexArray(0);
  glGenTextures(1, &white_tex);
  glBindTexture(GL_TEXTURE_2D, white_tex);
  const uint32_t white = 0xFFFFFFFF;
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // Picture rows are packed without padding, both when sent and when read back.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  active = true;
  return true;
}

// The context must still be current. All caches are emptied along with their GL objects, so that a
// later init begins afresh.
void shutdown() {
  if (!active) return;
  for (auto& [k, f] : fbos) glDeleteFramebuffers(1, &f);
  fbos.clear();
  // New programs may get old ids, and stale places would then be used for them.
  uniform_locs.clear();
  // Otherwise draw_mesh could take a new, empty light buffer for one that already holds these
  // rows.
  device_lights.clear();
  for (auto& [k, p] : mesh_progs)
    if (p) glDeleteProgram(p);
  mesh_progs.clear();
  glDeleteProgram(quad_prog);
  glDeleteProgram(mixed_prog);
  if (mixed_array) glDeleteTextures(1, &mixed_array);
  if (blit_read) glDeleteFramebuffers(1, &blit_read);
  if (blit_draw) glDeleteFramebuffers(1, &blit_draw);
  mixed_array = blit_read = blit_draw = 0;
  mixed_layer.clear();
  mixed_next = 1;
  glDeleteProgram(post_prog);
  glDeleteBuffers(1, &bone_tbo);
  glDeleteTextures(1, &bone_tex);
  bone_ring.release();
  glDeleteBuffers(1, &light_tbo);
  glDeleteTextures(1, &light_tex);
  quad_ring.release();
  inst_ring.release();
  glDeleteVertexArrays(1, &quad_vao);
  glDeleteVertexArrays(1, &post_vao);
  glDeleteTextures(1, &white_tex);
  mips_pending.clear();
  active = false;
}

// The smaller levels as the device's own chain builds them, for sizes that halve evenly down
// to one pixel: each pixel the rounded mean of two rounded means (the two texels of a row,
// then the two rows). Sent with the picture, they spare the software renderer a drawing pass
// and a wait per level. False, and nothing sent, for other sizes.
bool upload_smaller_levels(const Image& img) {
  // A side of 1 may stay while the other still halves: 64 by 16 passes. 12 goes to 6, then 3, and
  // is refused. The check comes before the first upload, so a refusal leaves no partial chain.
  for (int w = img.width, h = img.height; w > 1 || h > 1; w = std::max(1, w / 2), h = std::max(1, h / 2))
    if ((w > 1 && w % 2) || (h > 1 && h % 2)) return false;
  std::vector<uint8_t> cur = img.rgba, next;
  int w = img.width, h = img.height;
  for (GLint level = 1; w > 1 || h > 1; ++level) {
    const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
    // With a width of 1 the offset is 0 and the texel is averaged with itself; dy does the same
    // for a height of 1.
    const int dx = w > 1 ? 4 : 0;                   // the second texel of a row
    const size_t dy = h > 1 ? size_t(w) * 4 : 0;  // the second row
    next.resize(size_t(nw) * nh * 4);
    for (int y = 0; y < nh; ++y) {
      const uint8_t* r0 = cur.data() + size_t(2 * y) * w * 4;
      uint8_t* out = next.data() + size_t(y) * nw * 4;
      for (int x = 0; x < nw; ++x, r0 += 2 * 4, out += 4)
        for (int c = 0; c < 4; ++c) {
          // Each halving rounds up: 10 and 11 give 11, 20 and 20 give 20, and those two give 16.
          const int top = (r0[c] + r0[c + dx] + 1) >> 1;
          const int bottom = (r0[c + dy] + r0[c + dy + dx] + 1) >> 1;
          out[c] = uint8_t((top + bottom + 1) >> 1);
        }
    }
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, nw, nh, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 next.data());
    // The level just made is the source of the next; swapping reuses both buffers.
    cur.swap(next);
    w = nw;
    h = nh;
  }
  return true;
}

void upload_texture(Texture2D& t, const Image& img, int32_t mips) {
  if (!active) return;
  // An existing id is kept, so framebuffers cached under it stay valid.
  if (!t.gl_id) glGenTextures(1, &t.gl_id);
  mixed_layer.erase(t.gl_id);  // new pixels: copied again when next used
  glBindTexture(GL_TEXTURE_2D, t.gl_id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               img.rgba.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  // 1 asks for the picture alone; other values ask for the full chain of smaller levels.
  if (mips != 1) {
    // If the sizes do not halve evenly, bind_2d has the device build the levels later. That must
    // happen before sampling, because the filter set below needs a complete chain.
    if (upload_smaller_levels(img)) mips_pending.erase(t.gl_id);
    else mips_pending.insert(t.gl_id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  } else {
    // Drops a build still due from an earlier upload with smaller levels.
    mips_pending.erase(t.gl_id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  }
}

// Builds the smaller levels at once from the current picture, so a build still waiting for this
// texture is cancelled.
void generate_mipmaps(Texture2D& t) {
  if (!active || !t.gl_id) return;
  glBindTexture(GL_TEXTURE_2D, t.gl_id);
  mips_pending.erase(t.gl_id);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
}

// Allocates storage without contents, and a new id on each call. It has a single level, hence the
// plain linear filter; clamping keeps samples past an edge from wrapping to the opposite side.
void create_render_target(Texture2D& t) {
  if (!active) return;
  glGenTextures(1, &t.gl_id);
  glBindTexture(GL_TEXTURE_2D, t.gl_id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void create_depth_surface(DepthSurface& d) {
  if (!active) return;
  glGenRenderbuffers(1, &d.gl_id);
  glBindRenderbuffer(GL_RENDERBUFFER, d.gl_id);
  // Depth and stencil share one surface, as fbo_for attaches it to the combined depth and stencil
  // point.
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, d.width, d.height);
}

// Forgets the id everywhere before deleting it. GL may reuse the number, and a stale framebuffer,
// layer or pending build would then be applied to another texture.
void delete_texture(uint32_t id) {
  if (!active || !id) return;
  for (auto it = fbos.begin(); it != fbos.end();)
    if (it->first.first == id) {
      glDeleteFramebuffers(1, &it->second);
      it = fbos.erase(it);
    } else {
      ++it;
    }
  mips_pending.erase(id);
  mixed_layer.erase(id);
  glDeleteTextures(1, &id);
}

void delete_renderbuffer(uint32_t id) {
  if (!active || !id) return;
  // Same clean-up as for textures, matched on the depth half of the key.
  for (auto it = fbos.begin(); it != fbos.end();)
    if (it->first.second == id) {
      glDeleteFramebuffers(1, &it->second);
      it = fbos.erase(it);
    } else {
      ++it;
    }
  glDeleteRenderbuffers(1, &id);
}

// Makes the next draw_mesh compare the light rows again; later draws of the same flush skip that
// check.
void begin_flush() { lights_sent = false; }

// The GL objects are deleted only while the device is up, but the memory is freed in both cases.
void release_mesh(MeshGpu* g) {
  if (!g) return;
  if (active)
    for (auto& gg : g->geoms) {
      glDeleteVertexArrays(1, &gg.vao);
      glDeleteBuffers(1, &gg.vbo);
      glDeleteBuffers(1, &gg.ibo);
    }
  delete g;
}

// Draws one geometry for a batch of instances in a single call. The batch must agree on light
// counts and on being skinned or not, because the first instance alone chooses the program.
void draw_mesh(const DrawState& s, Mesh& m, size_t geom, const Material& mat,
               const std::vector<Instance>& inst, const std::vector<float>& bones,
               const std::vector<LightRow>& lrows) {
  if (!active || inst.empty()) return;
  if (!m.gpu) m.gpu = build_gpu(m);
  // Covers meshes with fewer geometries than the caller expects; one without triangles is skipped
  // just below.
  if (geom >= m.gpu->geoms.size()) return;
  const MeshGpu::Geom& gg = m.gpu->geoms[geom];
  if (!gg.index_count) return;
  apply(s);
  if (mat.two_sided || s.cull == CullMode::None)
    glDisable(GL_CULL_FACE);
  else
    glEnable(GL_CULL_FACE);
  // A map that was never uploaded counts as absent and selects the cheaper variant.
  const bool shine = mat.specular && mat.specular->gl_id, normals = mat.normals && mat.normals->gl_id;
  // Every instance of a batch has the same light counts.
  const Instance& first = inst[0];
  const GLuint mesh_prog =
      mesh_program((first.bone_base >= 0 ? 4 : 0) | (shine ? 2 : 0) | (normals ? 1 : 0),
                   int(first.counts[0]), int(first.counts[1]), int(first.counts[2]));
  if (!mesh_prog) return;
  glUseProgram(mesh_prog);
  set_mat(mesh_prog, "u_view", s.view);
  set_mat(mesh_prog, "u_proj", s.proj);
  // Pictures in render targets are drawn upside down; apply reverses the front-face winding to
  // match.
  glUniform1f(loc(mesh_prog, "u_flip"), s.target ? -1.0f : 1.0f);
  // The camera's place in the world is the translation of the inverted view matrix.
  Vec3 eye = s.view.inverse().translation_part();
  glUniform3f(loc(mesh_prog, "u_eye"), eye.x, eye.y, eye.z);
  glUniform1i(loc(mesh_prog, "u_tex"), 0);
  glUniform1i(loc(mesh_prog, "u_shine"), 1);
  glUniform1i(loc(mesh_prog, "u_bones"), 2);
  glUniform1i(loc(mesh_prog, "u_nmap"), 4);
  // bind_tex changes the active unit, so units 2 and 3 are selected explicitly afterwards for the
  // buffer textures.
  bind_tex(0, mat.diffuse);
  bind_tex(1, mat.specular);
  bind_tex(4, mat.normals);
  glActiveTexture(GL_TEXTURE2);
  // Unskinned draws read the identity table filled once at start; each skinned draw its own.
  if (bones.empty())
    glBindTexture(GL_TEXTURE_BUFFER, bone_tex);
  else
    bone_ring.fill_and_bind(bones.data(), bones.size() * 4);
  glUniform1i(loc(mesh_prog, "u_lights"), 3);
  glActiveTexture(GL_TEXTURE3);
  // Matching the leading rows is enough: if the device holds 8 and this flush has the same first
  // 5, nothing is sent. The rows beyond them are simply not referred to.
  if (!lights_sent && !device_lights.empty() && lrows.size() <= device_lights.size() &&
      (lrows.empty() ||
       std::memcmp(lrows.data(), device_lights.data(), lrows.size() * sizeof(LightRow)) == 0))
    lights_sent = true;  // the device already holds these rows
  if (!lights_sent) {
    // With no lights one zeroed row stands in, so the copy is not empty and the buffer has
    // storage.
    device_lights = lrows.empty() ? std::vector<LightRow>(1) : lrows;
    glBindBuffer(GL_TEXTURE_BUFFER, light_tbo);
    if (lrows.empty()) {
      const LightRow none{};
      glBufferData(GL_TEXTURE_BUFFER, sizeof none, &none, GL_STREAM_DRAW);
    } else {
      glBufferData(GL_TEXTURE_BUFFER, GLsizeiptr(lrows.size() * sizeof(LightRow)),
                   lrows.data(), GL_STREAM_DRAW);
    }
    lights_sent = true;
  }
  glBindTexture(GL_TEXTURE_BUFFER, light_tex);
  glBindVertexArray(gg.vao);
  // The buffer must be bound and filled before the attributes are pointed at it. The vertex array
  // remembers the ring buffer of its last draw, so the pointers are set again each time.
  glBindBuffer(GL_ARRAY_BUFFER, inst_ring.take());
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(inst.size() * sizeof(Instance)), inst.data(),
               GL_STREAM_DRAW);
  point_instance_attribs();
  // The null pointer means offset 0 in the index buffer recorded by gg.vao.
  glDrawElementsInstanced(GL_TRIANGLES, gg.index_count, GL_UNSIGNED_SHORT, nullptr,
                          GLsizei(inst.size()));
  glBindVertexArray(0);
  glActiveTexture(GL_TEXTURE0);
}

// Draws one batch sharing one texture. The vertices are a plain triangle list, three per triangle,
// in world space or in viewport pixels.
void draw_quads(const DrawState& s, bool world, Texture2D* tex, const std::vector<QuadVertex>& v) {
  if (!active || v.empty()) return;
  apply(s);
  // Quads show from both sides, whichever way they wind.
  glDisable(GL_CULL_FACE);
  glUseProgram(quad_prog);
  glUniform1i(loc(quad_prog, "u_world"), world ? 1 : 0);
  // The shader divides by the viewport size, so an empty viewport counts as 1 pixel.
  glUniform4f(loc(quad_prog, "u_vp"), float(s.viewport.x), float(s.viewport.y),
              float(std::max(1, s.viewport.w)), float(std::max(1, s.viewport.h)));
  set_mat(quad_prog, "u_view", s.view);
  set_mat(quad_prog, "u_proj", s.proj);
  glUniform1f(loc(quad_prog, "u_flip"), s.target ? -1.0f : 1.0f);
  glUniform1i(loc(quad_prog, "u_tex"), 0);
  bind_tex(0, tex);
  glBindVertexArray(quad_vao);
  glBindBuffer(GL_ARRAY_BUFFER, quad_ring.take());
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(QuadVertex)), v.data(),
               GL_STREAM_DRAW);
  point_quad_attribs();
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(v.size()));
  glBindVertexArray(0);
}

namespace {

// Made at the first mixed batch rather than in init, so a run without such batches does not pay
// for it.
void make_mixed_array() {
  glGenTextures(1, &mixed_array);
  glBindTexture(GL_TEXTURE_2D_ARRAY, mixed_array);
  int levels = 1;
  // A side of 128 needs 8 levels: 128, 64, 32, 16, 8, 4, 2 and 1.
  for (int side = kMixedSide; side > 1; side /= 2) ++levels;
  for (int l = 0, side = kMixedSide; l < levels; ++l, side = std::max(1, side / 2))
    glTexImage3D(GL_TEXTURE_2D_ARRAY, l, GL_RGBA8, side, side, kMixedLayers, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
  // Only layer 0 gets contents here; the others are undefined until a picture is copied in.
  std::vector<uint32_t> white(size_t(kMixedSide) * kMixedSide, 0xFFFFFFFFu);
  glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, 0, kMixedSide, kMixedSide, 1, GL_RGBA,
                  GL_UNSIGNED_BYTE, white.data());
  glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &blit_read);
  glGenFramebuffers(1, &blit_draw);
}

// The layers of a batch's textures, copying in those not yet there.
bool mixed_layers(const std::vector<Texture2D*>& texs, float* layers) {
  if (!mixed_array) make_mixed_array();
  size_t fresh = 0;
  for (Texture2D* t : texs)
    if (t && t->gl_id && !mixed_layer.count(t->gl_id)) ++fresh;
  // Decided before the first copy, since starting over halfway would give two textures of one
  // batch the same layer. With 60 as the next layer and 5 new textures, 65 exceeds 64, so the
  // table is emptied and the whole batch is copied again from layer 1.
  if (mixed_next + int(fresh) > kMixedLayers) {  // full: start over
    mixed_layer.clear();
    mixed_next = 1;
  }
  GLint read_before = 0, draw_before = 0;
  bool copied = false;
  for (size_t i = 0; i < texs.size(); ++i) {
    Texture2D* t = texs[i];
    if (!t || !t->gl_id || t->width <= 0 || t->height <= 0) {
      layers[i] = 0;
      continue;
    }
    auto it = mixed_layer.find(t->gl_id);
    if (it == mixed_layer.end()) {
      if (!copied) {
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read_before);
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw_before);
        // A blit is clipped by the scissor, which could cut the copy short; the caller's apply
        // sets it again.
        glDisable(GL_SCISSOR_TEST);
        copied = true;
      }
      const int layer = mixed_next++;
      glBindFramebuffer(GL_READ_FRAMEBUFFER, blit_read);
      glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->gl_id, 0);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, blit_draw);
      glFramebufferTextureLayer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, mixed_array, 0, layer);
      // Stretched to the square layer whatever its shape, so coordinates 0 to 1 still span the
      // whole picture.
      glBlitFramebuffer(0, 0, t->width, t->height, 0, 0, kMixedSide, kMixedSide,
                        GL_COLOR_BUFFER_BIT, GL_LINEAR);
      // Detached again, because a texture still attached to an unbound framebuffer would keep its
      // storage after being deleted.
      glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
      it = mixed_layer.emplace(t->gl_id, layer).first;
    }
    layers[i] = float(it->second);
  }
  // Smaller levels are rebuilt once after all the copies, not once per copy; this covers every
  // layer of the array.
  if (copied) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(read_before));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(draw_before));
    glBindTexture(GL_TEXTURE_2D_ARRAY, mixed_array);
    glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
  }
  return true;
}

}  // namespace

// World quads with up to kQuadTextures different textures in one draw; texs must not be longer,
// since layers has just that many places.
void draw_quads_multi(const DrawState& s, const std::vector<Texture2D*>& texs,
                      const std::vector<QuadVertex>& v) {
  if (!active || v.empty()) return;
  float layers[kQuadTextures] = {};
  // Must come before apply: the copying switches framebuffers and turns the scissor off.
  if (!mixed_layers(texs, layers)) return;
  apply(s);
  glDisable(GL_CULL_FACE);
  glUseProgram(mixed_prog);
  set_mat(mixed_prog, "u_view", s.view);
  set_mat(mixed_prog, "u_proj", s.proj);
  glUniform1f(loc(mixed_prog, "u_flip"), s.target ? -1.0f : 1.0f);
  glUniform1fv(loc(mixed_prog, "u_layer"), GLsizei(kQuadTextures), layers);
  glUniform1i(loc(mixed_prog, "u_arr"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D_ARRAY, mixed_array);
  glBindVertexArray(quad_vao);
  glBindBuffer(GL_ARRAY_BUFFER, quad_ring.take());
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(QuadVertex)), v.data(),
               GL_STREAM_DRAW);
  point_quad_attribs();
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(v.size()));
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
}

void clear(const DrawState& s, bool color, Color c, bool depth, float z, bool stencil,
           uint8_t st) {
  if (!active) return;
  DrawState cs = s;
  // A clear covers the viewport, as on the platform the game was made for.
  Rect r = s.viewport;
  // Keeps the overlap of viewport and scissor. Viewport 0,0,800,600 with scissor 700,500,200,200
  // leaves 700,500,100,100; without overlap the size becomes 0 and nothing is cleared.
  if (s.scissor_on) {
    int x0 = std::max(r.x, s.scissor.x), y0 = std::max(r.y, s.scissor.y);
    int x1 = std::min(r.x + r.w, s.scissor.x + s.scissor.w);
    int y1 = std::min(r.y + r.h, s.scissor.y + s.scissor.h);
    r = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  }
  // glClear takes no notice of the viewport but obeys the scissor, so the rectangle is passed as
  // one.
  cs.scissor_on = true;
  cs.scissor = r;
  apply(cs);
  GLbitfield bits = 0;
  if (color) {
    // The write masks limit glClear too, so each one is opened before its buffer is cleared.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(color_r(c), color_g(c), color_b(c), color_a(c));
    bits |= GL_COLOR_BUFFER_BIT;
  }
  if (depth) {
    glDepthMask(GL_TRUE);
    glClearDepth(z);
    bits |= GL_DEPTH_BUFFER_BIT;
  }
  if (stencil) {
    glStencilMask(0xFF);
    glClearStencil(st);
    bits |= GL_STENCIL_BUFFER_BIT;
  }
  if (bits) glClear(bits);
  glDisable(GL_SCISSOR_TEST);
}

// Reads the whole target or window, not just the viewport, as RGBA with the top row first. The
// image is empty while the device is off.
Image read_pixels(const DrawState& s) {
  Image img;
  if (!active) return img;
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_for(s.target, s.depth));
  int w = s.target ? s.target->width : gfx::client_width();
  int h = target_height(s);
  img.width = w;
  img.height = h;
  img.rgba.resize(size_t(w) * h * 4);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
  if (!s.target) {  // the window's rows come bottom first
    std::vector<uint8_t> row(size_t(w) * 4);
    // Swaps rows from the outside in; with an odd height the middle row stays where it is.
    for (int y = 0; y < h / 2; ++y) {
      uint8_t* a = img.rgba.data() + size_t(y) * w * 4;
      uint8_t* b = img.rgba.data() + size_t(h - 1 - y) * w * 4;
      std::memcpy(row.data(), a, row.size());
      std::memcpy(a, b, row.size());
      std::memcpy(b, row.data(), row.size());
    }
  }
  return img;
}

void distort(const DrawState& s, Texture2D* src, Texture2D* dst, Texture2D* m0, Texture2D* m1,
             float amount, Vec2 sh0, Vec2 sh1, Vec2 tiles) {
  // Reading a texture while drawing into it is undefined in GL, hence the refusal when both are
  // the same. src and dst must not be null.
  if (!active || !src->gl_id || !dst->gl_id || src == dst) return;
  DrawState ds = s;
  ds.target = dst;
  ds.depth = nullptr;
  ds.viewport = {0, 0, dst->width, dst->height};
  // A scissor in force keeps the pass to its pixels (the caller knows where the picture is).
  ds.blend_on = false;
  ds.depth_test = false;
  apply(ds);
  glDisable(GL_CULL_FACE);
  glUseProgram(post_prog);
  glUniform1i(loc(post_prog, "u_src"), 0);
  glUniform1i(loc(post_prog, "u_m0"), 1);
  glUniform1i(loc(post_prog, "u_m1"), 2);
  glUniform2f(loc(post_prog, "u_sh0"), sh0.x, sh0.y);
  glUniform2f(loc(post_prog, "u_sh1"), sh1.x, sh1.y);
  glUniform2f(loc(post_prog, "u_tiles"), tiles.x, tiles.y);
  // Turns an amount in pixels into texture coordinates: 4 on a width of 800 is 0.005. With both
  // maps at full strength the shift reaches twice the amount.
  glUniform2f(loc(post_prog, "u_amount"), amount / float(std::max(1, dst->width)),
              amount / float(std::max(1, dst->height)));
  // Without maps the picture is copied as it is: a flat normal (0.5, 0.5) moves nothing.
  static GLuint flat = 0;
  if (!flat) {
    glGenTextures(1, &flat);
    glBindTexture(GL_TEXTURE_2D, flat);
    const uint32_t px = 0xFFFF8080;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  }
  bind_tex(0, src);
  glActiveTexture(GL_TEXTURE1);
  bind_2d(m0 && m0->gl_id ? m0->gl_id : flat);
  glActiveTexture(GL_TEXTURE2);
  bind_2d(m1 && m1->gl_id ? m1->gl_id : flat);
  glBindVertexArray(post_vao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  // Other code here binds textures on the assumption that unit 0 is active.
  glActiveTexture(GL_TEXTURE0);
}

}  // namespace detail::gl
}  // namespace g2

namespace g2::gfx {

// Empty when GL is off or the driver gives no name.
std::string renderer_name() {
  if (!gl_active()) return "";
  const auto* s = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return s ? s : "";
}

// Queued drawing has to be handed to GL first, or glFinish would wait only for what was already
// sent.
void finish() {
  flush();
  if (gl_active()) glFinish();
}

}  // namespace g2::gfx
