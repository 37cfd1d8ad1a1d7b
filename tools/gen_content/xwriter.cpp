/*
 * Builds a tree of named frames with meshes, rigid skin weights and matrix animation keys, and
 * turns it into DirectX .x text. Frames refer to each other by index into XModel::frames, and
 * meshes point at their frame the same way, while skins and animations are written with frame
 * names. A caller adds frames, fills the meshes, runs build_skin on those that need bones, then
 * calls write_x. That walks the tree from its roots and appends everything to one string.
 */
#include "xwriter.h"

#include <cmath>
#include <cstdio>
#include <map>

namespace gen {

// Points are row vectors, so the product applies a before b; swapping the arguments changes the
// result once rotation or scale is involved.
M4 mul(const M4& a, const M4& b) {
  M4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += a.m[i * 4 + k] * b.m[k * 4 + j];
      r.m[i * 4 + j] = s;
    }
  return r;
}

M4 translation(V3 t) {
  M4 r;
  r.m[12] = t.x;
  r.m[13] = t.y;
  r.m[14] = t.z;
  return r;
}

M4 rot_x(float a) {
  M4 r;
  const float c = std::cos(a), s = std::sin(a);
  r.m[5] = c;
  r.m[6] = s;
  r.m[9] = -s;
  r.m[10] = c;
  return r;
}

// The sine signs follow the row-vector layout: a quarter turn takes +x to -z here, while rot_x
// takes +y to +z and rot_z takes +x to +y.
M4 rot_y(float a) {
  M4 r;
  const float c = std::cos(a), s = std::sin(a);
  r.m[0] = c;
  r.m[2] = -s;
  r.m[8] = s;
  r.m[10] = c;
  return r;
}

M4 rot_z(float a) {
  M4 r;
  const float c = std::cos(a), s = std::sin(a);
  r.m[0] = c;
  r.m[1] = s;
  r.m[4] = -s;
  r.m[5] = c;
  return r;
}

M4 scaling(V3 s) {
  M4 r;
  r.m[0] = s.x;
  r.m[5] = s.y;
  r.m[10] = s.z;
  return r;
}

// Treats p as having w = 1 and ignores the fourth column, so it suits affine matrices only; there
// is no perspective divide.
V3 transform(const M4& m, V3 p) {
  return {p.x * m.m[0] + p.y * m.m[4] + p.z * m.m[8] + m.m[12],
          p.x * m.m[1] + p.y * m.m[5] + p.z * m.m[9] + m.m[13],
          p.x * m.m[2] + p.y * m.m[6] + p.z * m.m[10] + m.m[14]};
}

// The returned index serves as the parent of later frames and as XMesh::frame, so reordering
// frames afterwards breaks those links.
int32_t XModel::add_frame(const std::string& name, int32_t parent, const M4& local) {
  frames.push_back({name, parent, local});
  return static_cast<int32_t>(frames.size()) - 1;
}

// With duplicate names the first frame wins.
int32_t XModel::find_frame(const std::string& name) const {
  for (size_t i = 0; i < frames.size(); ++i)
    if (frames[i].name == name) return static_cast<int32_t>(i);
  return -1;
}

// Climbs from the frame to its root, applying each parent after the child. With x offsets 1, 2 and
// 3 from leaf to root, the result's m[12] goes 1, 3, 6. The parent chain must end in a negative
// index, or the loop does not stop.
M4 XModel::bind_world(int32_t f) const {
  M4 w = frames[f].local;
  for (int32_t p = frames[f].parent; p >= 0; p = frames[p].parent) w = mul(w, frames[p].local);
  return w;
}

// Each vertex follows at most one bone with full weight; negative bones are skipped. The map keys
// on frame index, so the entries come out in frame order. Old skin entries are dropped, so it can
// be run again after vertex_bone changes.
void XModel::build_skin(XMesh& mesh) const {
  std::map<int32_t, XWeights> by_bone;
  for (size_t v = 0; v < mesh.vertex_bone.size(); ++v) {
    const int32_t b = mesh.vertex_bone[v];
    if (b < 0) continue;
    XWeights& w = by_bone[b];
    w.vertices.push_back(static_cast<uint32_t>(v));
    w.weights.push_back(1.0f);
  }
  mesh.skin.clear();
  for (auto& [b, w] : by_bone) {
    w.bone = frames[b].name;
    // Bind poses here are translations only, so the inverse is the negated offset.
    const M4 world = bind_world(b);
    w.offset = translation({-world.m[12], -world.m[13], -world.m[14]});
    mesh.skin.push_back(std::move(w));
  }
}

namespace {

struct Out {
  std::string s;
  void line(int indent, const std::string& text) {
    s.append(static_cast<size_t>(indent) * 1, ' ');
    s += text;
    s += '\n';
  }
};

std::string f(float v) {
  char buf[32];
  if (std::fabs(v) < 5e-7f) v = 0.0f;
  std::snprintf(buf, sizeof buf, "%.6f", static_cast<double>(v));
  return buf;
}

std::string matrix(const M4& m) {
  std::string r;
  for (int i = 0; i < 16; ++i) {
    r += f(m.m[i]);
    r += i == 15 ? ";;" : ",";
  }
  return r;
}

void write_mesh(Out& o, const XMesh& me, int ind) {
  o.line(ind, "Mesh " + me.name + " {");
  const size_t nv = me.pos.size();
  o.line(ind + 1, std::to_string(nv) + ";");
  // Each component ends in a semicolon, then a comma separates vertices and an extra semicolon
  // closes the array: "1.000000;2.000000;3.000000;," or, for the last, ";;". Normals and UVs are
  // indexed by the same count, so both need an entry per position.
  for (size_t i = 0; i < nv; ++i)
    o.line(ind + 1, f(me.pos[i].x) + ";" + f(me.pos[i].y) + ";" + f(me.pos[i].z) + ";" +
                        (i + 1 == nv ? ";" : ","));
  auto faces = [&](int in) {
    o.line(in, std::to_string(me.faces.size()) + ";");
    for (size_t i = 0; i < me.faces.size(); ++i) {
      std::string l = std::to_string(me.faces[i].size()) + ";";
      for (size_t k = 0; k < me.faces[i].size(); ++k)
        l += std::to_string(me.faces[i][k]) + (k + 1 == me.faces[i].size() ? ";" : ",");
      l += i + 1 == me.faces.size() ? ";" : ",";
      o.line(in, l);
    }
  };
  faces(ind + 1);
  o.line(ind + 1, "MeshNormals {");
  o.line(ind + 2, std::to_string(nv) + ";");
  for (size_t i = 0; i < nv; ++i)
    o.line(ind + 2, f(me.nrm[i].x) + ";" + f(me.nrm[i].y) + ";" + f(me.nrm[i].z) + ";" +
                        (i + 1 == nv ? ";" : ","));
  // Normals run parallel to positions, so the same face indices serve for both lists.
  faces(ind + 2);
  o.line(ind + 1, "}");
  o.line(ind + 1, "MeshTextureCoords {");
  o.line(ind + 2, std::to_string(nv) + ";");
  for (size_t i = 0; i < nv; ++i)
    o.line(ind + 2, f(me.uv[i][0]) + ";" + f(me.uv[i][1]) + ";" + (i + 1 == nv ? ";" : ","));
  o.line(ind + 1, "}");
  // No material list: the game's loader gives every mesh one default material and the
  // game picks the textures itself.
  if (!me.skin.empty()) {
    o.line(ind + 1, "XSkinMeshHeader {");
    o.line(ind + 2, "1;");
    o.line(ind + 2, "1;");
    o.line(ind + 2, std::to_string(me.skin.size()) + ";");
    o.line(ind + 1, "}");
    for (const XWeights& w : me.skin) {
      o.line(ind + 1, "SkinWeights {");
      o.line(ind + 2, "\"" + w.bone + "\";");
      o.line(ind + 2, std::to_string(w.vertices.size()) + ";");
      std::string vs, ws;
      for (size_t i = 0; i < w.vertices.size(); ++i) {
        const char* sep = i + 1 == w.vertices.size() ? ";" : ",";
        vs += std::to_string(w.vertices[i]) + sep;
        ws += f(w.weights[i]) + sep;
      }
      o.line(ind + 2, vs);
      o.line(ind + 2, ws);
      o.line(ind + 2, matrix(w.offset));
      o.line(ind + 1, "}");
    }
  }
  o.line(ind, "}");
}

// Children are nested inside their parent's block, which is how the format expresses the
// hierarchy; their matrices therefore stay local.
void write_frame(Out& o, const XModel& m, int32_t fi, int ind) {
  const XFrame& fr = m.frames[fi];
  o.line(ind, "Frame " + fr.name + " {");
  o.line(ind + 1, "FrameTransformMatrix {");
  o.line(ind + 2, matrix(fr.local));
  o.line(ind + 1, "}");
  for (const XMesh& me : m.meshes)
    if (me.frame == fi) write_mesh(o, me, ind + 1);
  for (size_t c = 0; c < m.frames.size(); ++c)
    if (m.frames[c].parent == fi) write_frame(o, m, static_cast<int32_t>(c), ind + 1);
  o.line(ind, "}");
}

}  // namespace

std::string write_x(const XModel& m) {
  Out o;
  o.line(0, "xof 0303txt 0032");
  o.line(0, "");
  if (m.ticks_per_second > 0)
    o.line(0, "AnimTicksPerSecond {\n " + std::to_string(m.ticks_per_second) + ";\n}");
  for (size_t i = 0; i < m.frames.size(); ++i)
    if (m.frames[i].parent < 0) write_frame(o, m, static_cast<int32_t>(i), 0);
  if (!m.anims.empty()) {
    o.line(0, "AnimationSet " + m.anim_set + " {");
    for (const XAnim& a : m.anims) {
      o.line(1, "Animation {");
      o.line(2, "{" + a.frame + "}");
      o.line(2, "AnimationKey {");
      o.line(3, "4;");
      o.line(3, std::to_string(a.keys.size()) + ";");
      // The 16 is the number of floats in the matrix that follows. That matrix already ends in
      // ";;", so a key closes with ";;," and the last one with ";;;".
      for (size_t k = 0; k < a.keys.size(); ++k)
        o.line(3, std::to_string(a.keys[k].first) + ";16;" + matrix(a.keys[k].second) +
                      (k + 1 == a.keys.size() ? ";" : ","));
      o.line(2, "}");
      o.line(1, "}");
    }
    o.line(0, "}");
  }
  return o.s;
}

}  // namespace gen
