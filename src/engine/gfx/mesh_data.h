#pragma once
// The record a mesh loader fills, and the registry of loaders the mesh managers read files
// with.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/gfx/math.h"

namespace g2 {

struct MeshNode {
  int32_t parent = -1;
  std::string name;
  Mat4 transform;
};

struct MeshVertex {
  Vec3 position, tangent, binormal, normal;
  Vec2 uv;
};

struct MeshTriangle {
  uint16_t v[3] = {0, 0, 0};
  uint32_t group = 0;
};

struct MeshGeom {
  int32_t node = -1;
  int32_t skin = -1;
  std::vector<MeshVertex> vertices;
  std::vector<MeshTriangle> triangles;
  std::vector<uint32_t> group_materials{0};
};

struct SkinBone {
  int32_t node = -1;
  Mat4 offset;
};

struct SkinWeight {
  uint32_t bone = 0;
  float weight = 0;
};

struct MeshSkin {
  int32_t geom = -1;
  std::vector<SkinBone> bones;
  std::vector<std::vector<SkinWeight>> weights;  // one list per geom vertex
};

struct AnimKey {
  Vec3 scale{1, 1, 1};
  Quat rotation;
  Vec3 translation;
};

struct AnimTrack {
  int32_t node = -1;
  std::vector<AnimKey> keys;  // one per frame
};

struct MeshAnim {
  std::string name;
  uint32_t frame_rate = 30;
  uint32_t frame_count = 0;
  std::vector<AnimTrack> tracks;
};

struct MeshMaterialChannel {
  std::string name;
  Color colors[4] = {0, 0, 0, 0};
};

struct MeshData {
  std::vector<MeshNode> nodes;
  std::vector<MeshGeom> geoms;
  std::vector<MeshSkin> skins;
  std::vector<MeshAnim> anims;
  std::vector<MeshMaterialChannel> materials;
  void clear() { *this = MeshData{}; }
};

// A reader of one mesh file format. One object reads one file: the manager asks can_load,
// then load and export on a fresh object.
class MeshLoader {
 public:
  virtual ~MeshLoader() = default;
  virtual std::string definition() const = 0;
  virtual bool can_load(std::span<const uint8_t> data) const = 0;
  // Parses the whole file; false (after logging why) when it is not a valid file.
  virtual bool load(std::span<const uint8_t> data) = 0;
  virtual void export_mesh(MeshData& out) = 0;
  // Why the last load failed, for the game's own log; empty when the loader does not say.
  virtual std::string error() const { return {}; }
};

using MeshLoaderFactory = std::function<std::unique_ptr<MeshLoader>()>;
// Loaders tried in registration order.
void register_mesh_loader(MeshLoaderFactory f);
void clear_mesh_loaders();
std::vector<MeshLoaderFactory>& mesh_loaders();

}  // namespace g2
