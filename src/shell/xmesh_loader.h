#pragma once
// The reader of DirectX .x mesh files (text and binary, 32- and 64-bit floats): frames,
// meshes with normals and texture coordinates, skins and animation sets. Files come from
// outside, players' own models among them, so every read is bounded by the file and a
// malformed file fails with one log line.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/gfx/mesh_data.h"

namespace vdx {

struct TXFrame {
  std::string Name;
  int32_t Index = 0;
  g2::Mat4 Transform;
  int32_t ParentID = -1;
  int32_t MeshID = -1;
};

struct TXVertex {
  g2::Vec3 position, normal;
  g2::Vec2 uv;
};

struct TXMesh {
  std::string Name;
  int32_t Index = 0;
  int32_t XFrameID = -1;
  int32_t XSkinID = -1;
  uint32_t VCount = 0;
  uint32_t FCount = 0;
  std::vector<TXVertex> Vertices;
  std::vector<uint32_t> Indices;
};

struct TXSkinBone {
  std::string Name;
  int32_t FrameID = -1;
  g2::Mat4 Offset;
};

struct TXSkinWeight {
  uint32_t Bone = 0;
  float Weight = 0;
};

struct TXSkin {
  int32_t MeshID = -1;
  uint32_t FrameCount = 0;  // bones
  std::vector<TXSkinBone> Frames;
  uint32_t VertexCount = 0;
  std::vector<std::vector<TXSkinWeight>> Vertices;
};

struct TXAnimKey {
  uint32_t Time = 0;  // ticks while reading, frame number afterwards
  g2::Mat4 KeyMatrix;
  g2::Vec3 KeyScale;
  g2::Quat KeyRotation;
  g2::Vec3 KeyTranslation;
  bool LoadMatrix = false, LoadScale = false, LoadRotation = false, LoadTranslation = false;
};

struct TXAnim {
  int32_t FrameID = -1;
  uint32_t KeyCount = 0;
  uint32_t FrameCount = 0;
  std::vector<TXAnimKey> Keys;
};

struct TXAnimSet {
  std::string Name;
  int32_t Index = 0;
  uint32_t KeyCount = 0;
  uint32_t FrameCount = 0;
  std::vector<TXAnim> XAnims;
};

// One parsed node of a .x file, text and binary alike.
struct XValue {
  bool is_str = false;
  double num = 0;
  std::string str;
};
struct XObject {
  std::string type;  // template name; empty for a reference
  std::string name;  // object name, or the name a reference points to
  bool is_ref = false;
  std::vector<XValue> values;
  std::vector<XObject> children;
};

// Parses a whole .x file into its top-level objects; false with `error` set on malformed
// input.
bool parse_xfile(std::span<const uint8_t> data, std::vector<XObject>& out, std::string& error);

class MeshLoaderX : public g2::MeshLoader {
 public:
  std::string definition() const override { return "DirectX Mesh Loader"; }
  bool can_load(std::span<const uint8_t> data) const override;
  bool load(std::span<const uint8_t> data) override;
  void export_mesh(g2::MeshData& out) override;
  std::string error() const override { return m_Error; }

  // Key sampling of one animation at frame f.
  static g2::Mat4 sample(const TXAnim& a, uint32_t f);

  std::vector<TXFrame> m_XFrames;
  std::vector<TXMesh> m_XMeshes;
  std::vector<TXAnimSet> m_XAnimSets;
  std::vector<TXSkin> m_XSkins;
  uint32_t m_TicksPerSecond = 30;
  std::string m_Error;  // why the last load failed

 private:
  void read_frame(const XObject& o, int32_t parent);
  void read_mesh(const XObject& o, int32_t frame);
  void read_animset(const XObject& o);
  void read_anim(const XObject& o, TXAnimSet& set);
  void limit_weights();
};

// Registers the .x reader with the engine's mesh managers.
void register_xmesh_loader();

}  // namespace vdx
