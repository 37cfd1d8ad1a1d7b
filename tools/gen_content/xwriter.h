#pragma once
// A small model (frames, meshes, skins, one animation set) and its writer in the DirectX
// text format.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace gen {

struct V3 {
  float x = 0, y = 0, z = 0;
};
inline V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline V3 operator*(V3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }

// Row-vector 4x4 matrix (translation in the last row), as the files store it.
struct M4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};
M4 mul(const M4& a, const M4& b);  // a first, then b
M4 translation(V3 t);
M4 rot_x(float a);
M4 rot_y(float a);
M4 rot_z(float a);
M4 scaling(V3 s);
V3 transform(const M4& m, V3 p);

struct XFrame {
  std::string name;
  int32_t parent = -1;
  M4 local;
};

struct XWeights {
  std::string bone;
  std::vector<uint32_t> vertices;
  std::vector<float> weights;
  M4 offset;  // model space to the bone's bind space
};

struct XMesh {
  std::string name;
  int32_t frame = 0;
  std::vector<V3> pos, nrm;
  std::vector<std::array<float, 2>> uv;
  std::vector<std::vector<uint32_t>> faces;
  std::vector<int32_t> vertex_bone;  // per vertex: index into XModel::frames, -1 none
  std::vector<XWeights> skin;        // filled by XModel::build_skin
};

struct XAnim {
  std::string frame;
  std::vector<std::pair<uint32_t, M4>> keys;  // tick time, local matrix
};

struct XModel {
  std::vector<XFrame> frames;
  std::vector<XMesh> meshes;
  std::string anim_set;
  uint32_t ticks_per_second = 0;  // 0: none written
  std::vector<XAnim> anims;

  int32_t add_frame(const std::string& name, int32_t parent, const M4& local);
  int32_t find_frame(const std::string& name) const;
  M4 bind_world(int32_t frame) const;
  // Weights from vertex_bone: each bone that owns vertices gets one SkinWeights entry.
  void build_skin(XMesh& mesh) const;
};

std::string write_x(const XModel& model);

}  // namespace gen
