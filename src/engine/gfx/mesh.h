#pragma once
// Meshes read by the registered loaders, their instances with a material each and a pose
// computed on the CPU (so collisions and attachments see what the screen shows), and the
// mesh managers that keep them by name.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/mesh_data.h"

namespace g2 {

class Texture2D;
class MeshInst;
struct MeshGpu;

struct Material {
  Texture2D* diffuse = nullptr;   // "TexDiffuse"
  Texture2D* specular = nullptr;  // "TexSpecular"
  Texture2D* normals = nullptr;   // "TexNormals"
  bool two_sided = false;
  Color colors[4] = {0, 0, 0, 0};
};

class Mesh {
 public:
  std::string name;
  MeshData data;
  std::vector<Material> materials;  // one per material of the data
  Mesh();
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;
  // A new instance with its own copy of the materials; the mesh owns it.
  MeshInst* instance_create();
  int32_t node_index(const std::string& node_name) const;
  int32_t anim_index(const std::string& anim_name) const;
  // Posed vertex count of all geoms (for tests and the box).
  size_t vertex_count() const;
  MeshGpu* gpu = nullptr;  // created when first drawn on the GL backend
  // The box around each geom's rest vertices (its own space), worked out when first drawn.
  struct Bounds {
    Vec3 centre, half;
    bool empty = true;
  };
  const std::vector<Bounds>& geom_bounds();

 private:
  std::vector<std::unique_ptr<MeshInst>> instances_;
  std::vector<Bounds> bounds_;
  bool bounds_done_ = false;
};

struct PosedNode {
  std::string name;
  Vec3 position;
};

class MeshInst {
 public:
  explicit MeshInst(Mesh* m);
  Mesh* mesh;
  std::vector<Material> materials;

  // Poses the mesh at a frame of a named animation (frames wrap at the animation's length);
  // an unknown name poses the rest pose.
  void frame_set(const std::string& anim, float frame);
  // Draws under the applied world, view and projection transforms.
  void render();

  // The box around the posed geometry, in the mesh's space.
  const Box& bbox();
  // The posed transform of node i (node space to mesh space); identity for a bad index.
  Mat4 node_transform(int32_t i) const;
  Mat4 node_transform(const std::string& node_name) const {
    return node_transform(mesh->node_index(node_name));
  }
  std::vector<PosedNode> nodes() const;
  // The skinning matrices of one skin (bone offset times posed node).
  const std::vector<Mat4>& bone_matrices(int32_t skin) const { return bones_[size_t(skin)]; }
  const std::vector<Mat4>& node_matrices() const { return combined_; }
  // Posed position of a vertex of a geom, in mesh space.
  Vec3 posed_vertex(size_t geom, size_t v) const;
  uint64_t pose_version() const { return pose_version_; }

 private:
  void pose(int32_t anim, float frame);
  std::vector<Mat4> combined_;
  std::vector<Mat4> local_;
  std::vector<uint8_t> done_;
  std::vector<size_t> chain_;
  std::vector<std::vector<Mat4>> bones_;
  Box box_;
  bool box_valid_ = false;
  int32_t cur_anim_ = -2;
  float cur_frame_ = -1;
  uint64_t pose_version_ = 0;
};

class MeshMgr {
 public:
  ~MeshMgr() { clear(); }
  Mesh* find_mesh(const std::string& name) const;
  // Reads the file with the registered loaders and keeps the mesh under `name`; nullptr on
  // failure (the loader logs why).
  Mesh* create_mesh_from_file(const std::string& name, const std::string& path);
  // Why the last create_mesh_from_file gave nullptr.
  const std::string& last_error() const { return last_error_; }
  Mesh* create_mesh_from_data(const std::string& name, MeshData data);
  size_t count() const { return meshes_.size(); }
  void clear();

 private:
  // A second mesh under a name keeps the first alive (instances of it may still be in use);
  // find gives the first.
  std::multimap<std::string, std::unique_ptr<Mesh>> meshes_;
  std::string last_error_;
};

}  // namespace g2
