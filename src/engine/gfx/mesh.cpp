/*
 * Loads meshes, keeps them by name and poses their instances on the CPU. A file goes to the first
 * registered loader that accepts it; the data it exports has its indices cleaned and is then owned
 * by a Mesh inside the manager. Each MeshInst copies the materials and turns an animation frame
 * into local node matrices, then mesh-space node matrices, then skinning matrices. posed_vertex
 * and bbox read those results, so they reflect the last pose set. Instances belong to their mesh
 * and end with it.
 */
#include "engine/gfx/mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/image.h"
#include "engine/gfx/internal.h"
#include "engine/gfx/log.h"

namespace g2 {


// ---- Mesh ----
Mesh::Mesh() = default;
// gpu is still null for a mesh that was never drawn, so release_mesh has to accept null.
Mesh::~Mesh() { detail::gl::release_mesh(gpu); }

MeshInst* Mesh::instance_create() {
  // Held by pointer, so the addresses handed out stay valid when the vector grows.
  instances_.push_back(std::make_unique<MeshInst>(this));
  return instances_.back().get();
}

int32_t Mesh::node_index(const std::string& n) const {
  for (size_t i = 0; i < data.nodes.size(); ++i)
    if (data.nodes[i].name == n) return int32_t(i);
  return -1;
}

int32_t Mesh::anim_index(const std::string& n) const {
  for (size_t i = 0; i < data.anims.size(); ++i)
    if (data.anims[i].name == n) return int32_t(i);
  return -1;
}

size_t Mesh::vertex_count() const {
  size_t n = 0;
  for (const auto& g : data.geoms) n += g.vertices.size();
  return n;
}

const std::vector<Mesh::Bounds>& Mesh::geom_bounds() {
  // Worked out again only when the number of geoms changes; moving vertices within a geom keeps
  // the old boxes.
  if (bounds_done_ && bounds_.size() == data.geoms.size()) return bounds_;
  bounds_done_ = true;
  bounds_.assign(data.geoms.size(), Bounds{});
  for (size_t g = 0; g < data.geoms.size(); ++g) {
    const auto& vs = data.geoms[g].vertices;
    if (vs.empty()) continue;
    Vec3 lo = vs[0].position, hi = lo;
    for (const MeshVertex& v : vs) {
      lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
      hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
    }
    Bounds& b = bounds_[g];
    b.centre = (lo + hi) * 0.5f;
    b.half = (hi - lo) * 0.5f;
    b.empty = false;
  }
  return bounds_;
}

// ---- MeshInst ----
MeshInst::MeshInst(Mesh* m) : mesh(m), materials(m->materials) {
  // Guarantees that materials[0] exists even when the mesh has none.
  if (materials.empty()) materials.resize(1);
  // cur_anim_ starts at -2, so this first call is not taken for a repeat and the matrices exist
  // from the start.
  pose(-1, 0);
}

void MeshInst::frame_set(const std::string& anim, float frame) {
  pose(mesh->anim_index(anim), frame);
}

void MeshInst::pose(int32_t anim, float frame) {
  if (!std::isfinite(frame) || anim < 0) frame = 0;  // the rest pose has no frames
  // Asking for the current pose again costs nothing and leaves pose_version_ alone. For the same
  // reason, later edits to the mesh's nodes or keys are not seen until another pose is asked for.
  if (anim == cur_anim_ && frame == cur_frame_) return;
  cur_anim_ = anim;
  cur_frame_ = frame;
  ++pose_version_;
  box_valid_ = false;
  const MeshData& d = mesh->data;
  const size_t n = d.nodes.size();
  local_.resize(n);
  for (size_t i = 0; i < n; ++i) local_[i] = d.nodes[i].transform;
  if (anim >= 0) {
    const MeshAnim& a = d.anims[size_t(anim)];
    if (a.frame_count > 0) {
      // With 10 frames, frame 23.5 wraps to f = 3.5, which blends keys 3 and 4 with t = 0.5. Frame
      // 9.5 has f0 = f1 = 9: the last key is held, not blended towards key 0. Negative frames
      // count as 0.
      float f = std::fmod(std::max(frame, 0.0f), float(a.frame_count));
      uint32_t f0 = std::min(uint32_t(f), a.frame_count - 1);
      uint32_t f1 = f0 + 1 < a.frame_count ? f0 + 1 : f0;
      float t = f - float(f0);
      for (const AnimTrack& tr : a.tracks) {
        // A track needs a key for every frame, since f0 and f1 index it directly. A node whose
        // track is skipped keeps its rest transform.
        if (tr.node < 0 || size_t(tr.node) >= n || tr.keys.size() < a.frame_count) continue;
        const AnimKey& k0 = tr.keys[f0];
        const AnimKey& k1 = tr.keys[f1];
        if (t <= 0 || f0 == f1) {
          // The key replaces the node's rest transform; it is not applied on top of it.
          local_[size_t(tr.node)] = Mat4::compose(k0.scale, k0.rotation, k0.translation);
        } else {
          local_[size_t(tr.node)] =
              Mat4::compose(k0.scale + (k1.scale - k0.scale) * t,
                            quat_slerp(k0.rotation, k1.rotation, t),
                            k0.translation + (k1.translation - k0.translation) * t);
        }
      }
    }
  }
  combined_.resize(n);
  // Loaders list parents before their children; a parent listed later (or a loop) is
  // resolved by walking up, at most n steps.
  done_.assign(n, 0);
  for (size_t i = 0; i < n; ++i) {
    int32_t p = d.nodes[i].parent;
    if (p < 0 || size_t(p) >= n || size_t(p) == i) {
      combined_[i] = local_[i];
      done_[i] = 1;
    } else if (done_[size_t(p)]) {
      // With row vectors the node's own transform acts first and its parent's after it, so the
      // parent's matrix must be final by now.
      combined_[i] = local_[i] * combined_[size_t(p)];
      done_[i] = 1;
    } else {
      chain_.clear();
      size_t c = i;
      // Collects the node and its unfinished ancestors. The size limit ends the walk when the
      // parents form a loop.
      while (!done_[c] && chain_.size() <= n) {
        chain_.push_back(c);
        int32_t q = d.nodes[c].parent;
        if (q < 0 || size_t(q) >= n) break;
        c = size_t(q);
      }
      // Works from the topmost ancestor down: if 0 hangs on 2 and 2 on the root 1, the chain 0, 2,
      // 1 is solved as 1, 2, 0. In a loop the node reached last finds no finished parent and acts
      // as a root; nodes listed twice are skipped the second time.
      for (auto it = chain_.rbegin(); it != chain_.rend(); ++it) {
        if (done_[*it]) continue;
        int32_t q = d.nodes[*it].parent;
        bool has = q >= 0 && size_t(q) < n && size_t(q) != *it && done_[size_t(q)];
        combined_[*it] = has ? local_[*it] * combined_[size_t(q)] : local_[*it];
        done_[*it] = 1;
      }
    }
  }
  bones_.resize(d.skins.size());
  for (size_t s = 0; s < d.skins.size(); ++s) {
    const MeshSkin& sk = d.skins[s];
    bones_[s].resize(sk.bones.size());
    for (size_t b = 0; b < sk.bones.size(); ++b) {
      int32_t nd = sk.bones[b].node;
      // The offset acts first, taking the vertex into the bone's space, and the posed node then
      // carries it into mesh space. A bone without a node uses its offset alone.
      bones_[s][b] = (nd >= 0 && size_t(nd) < n) ? sk.bones[b].offset * combined_[size_t(nd)]
                                                 : sk.bones[b].offset;
    }
  }
}

Mat4 MeshInst::node_transform(int32_t i) const {
  if (i < 0 || size_t(i) >= combined_.size()) return Mat4{};
  return combined_[size_t(i)];
}

std::vector<PosedNode> MeshInst::nodes() const {
  std::vector<PosedNode> r;
  for (size_t i = 0; i < combined_.size(); ++i)
    r.push_back({mesh->data.nodes[i].name, combined_[i].translation_part()});
  return r;
}

// A skinned geom ignores its own node, because the bone matrices already lead to mesh space; its
// vertices without weights stay at rest. Other geoms follow their node. g and v must be in range.
Vec3 MeshInst::posed_vertex(size_t g, size_t v) const {
  const MeshData& d = mesh->data;
  const MeshGeom& geom = d.geoms[g];
  const Vec3& p = geom.vertices[v].position;
  if (geom.skin >= 0 && size_t(geom.skin) < d.skins.size()) {
    const MeshSkin& sk = d.skins[size_t(geom.skin)];
    const auto& bm = bones_[size_t(geom.skin)];
    if (v < sk.weights.size() && !sk.weights[v].empty()) {
      Vec3 r;
      // Weighted sum of the places each bone would put the vertex: weights 0.75 and 0.25 on (0, 0,
      // 0) and (4, 0, 0) give (1, 0, 0).
      for (const SkinWeight& w : sk.weights[v])
        if (w.bone < bm.size()) r = r + bm[w.bone].transform_point(p) * w.weight;
      return r;
    }
    return p;
  }
  if (geom.node >= 0 && size_t(geom.node) < combined_.size())
    return combined_[size_t(geom.node)].transform_point(p);
  return p;
}

const Box& MeshInst::bbox() {
  // pose clears this flag, so the walk over all vertices happens at most once per pose.
  if (box_valid_) return box_;
  Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
  bool any = false;
  const MeshData& d = mesh->data;
  for (size_t g = 0; g < d.geoms.size(); ++g)
    for (size_t v = 0; v < d.geoms[g].vertices.size(); ++v) {
      Vec3 p = posed_vertex(g, v);
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
      any = true;
    }
  // Without vertices the start values would leave half-axes of -1e30; this gives a point at the
  // origin instead.
  if (!any) lo = hi = {};
  box_.c = (lo + hi) * 0.5f;
  Vec3 h = (hi - lo) * 0.5f;
  box_.vx = {h.x, 0, 0};
  box_.vy = {0, h.y, 0};
  box_.vz = {0, 0, h.z};
  box_valid_ = true;
  return box_;
}

// ---- MeshMgr ----
Mesh* MeshMgr::find_mesh(const std::string& name) const {
  auto it = meshes_.find(name);
  return it == meshes_.end() ? nullptr : it->second.get();
}

Mesh* MeshMgr::create_mesh_from_data(const std::string& name, MeshData data) {
  auto m = std::make_unique<Mesh>();
  m->name = name;
  // Tracks and skins that point outside the mesh are dropped here, once, so drawing and
  // posing need not test them again.
  const int32_t nn = int32_t(data.nodes.size());
  for (auto& nd : data.nodes)
    if (nd.parent >= nn) nd.parent = -1;
  for (auto& g : data.geoms) {
    if (g.node >= nn) g.node = -1;
    if (g.skin >= int32_t(data.skins.size())) g.skin = -1;
    for (auto& t : g.triangles)
      for (auto& v : t.v)
        if (v >= g.vertices.size()) v = 0;
  }
  for (auto& s : data.skins) {
    for (auto& b : s.bones)
      if (b.node >= nn) b.node = -1;
    for (auto& wl : s.weights) {
      // Bad bones go before the cut to four, so they do not use up places. The cut keeps the first
      // four as listed, whatever their weight.
      std::erase_if(wl, [&](const SkinWeight& w) { return w.bone >= s.bones.size(); });
      if (wl.size() > 4) wl.resize(4);
    }
  }
  if (data.materials.empty()) data.materials.push_back({"Default", {0, 0, 0, 0}});
  for (const auto& c : data.materials) {
    Material mt;
    for (int i = 0; i < 4; ++i) mt.colors[i] = c.colors[i];
    m->materials.push_back(mt);
  }
  m->data = std::move(data);
  // Taken before the move below, which leaves m empty. The pointer stays valid until clear or the
  // manager's end.
  Mesh* raw = m.get();
  meshes_.emplace(name, std::move(m));
  return raw;
}

Mesh* MeshMgr::create_mesh_from_file(const std::string& name, const std::string& path) {
  std::vector<uint8_t> bytes;
  last_error_.clear();
  if (!read_file_bytes(path, bytes)) {
    last_error_ = "the file cannot be read";
    engine_log("Mesh", "Cannot read " + path);
    return nullptr;
  }
  for (auto& f : mesh_loaders()) {
    std::unique_ptr<MeshLoader> l = f();
    if (!l || !l->can_load(bytes)) continue;
    // A new loader does the real work, so nothing that can_load left behind in the first one
    // reaches load.
    std::unique_ptr<MeshLoader> fresh = f();
    if (!fresh->load(bytes)) {
      last_error_ = fresh->error();
      if (last_error_.empty()) last_error_ = "the loader refused the file";
      engine_log("Mesh", "Loader failed on " + path);
      // The first loader that accepts the bytes decides: when it fails, the others are not tried.
      return nullptr;
    }
    MeshData d;
    fresh->export_mesh(d);
    return create_mesh_from_data(name, std::move(d));
  }
  last_error_ = "no mesh loader reads this file";
  engine_log("Mesh", "No loader for " + path);
  return nullptr;
}

// Destroys the meshes along with their instances, so every Mesh and MeshInst pointer obtained from
// this manager ends here.
void MeshMgr::clear() { meshes_.clear(); }

}  // namespace g2
