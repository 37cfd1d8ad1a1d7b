#include "support/mesh_cache.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/gfx/log.h"
#include "engine/gfx/mesh_data.h"
#include "shell/xmesh_loader.h"

namespace vdx::test {
namespace {

struct Parsed {
  std::string bytes;
  g2::MeshData data;
  std::vector<std::string> log;  // the reader's own lines, as the engine log holds them
};

// By the file's bytes: a test that writes a file of its own under a known name still gets
// what its bytes say. Keyed by their hash, each entry holding the bytes to compare.
std::unordered_multimap<size_t, Parsed>& cache() {
  static std::unordered_multimap<size_t, Parsed> c;
  return c;
}

const Parsed* find(size_t hash, std::string_view bytes) {
  auto [from, to] = cache().equal_range(hash);
  for (auto it = from; it != to; ++it)
    if (it->second.bytes == bytes) return &it->second;
  return nullptr;
}

// Splits "[Category] text" back into the two arguments of engine_log.
void replay(const std::string& line) {
  const size_t close = line.find("] ");
  if (line.empty() || line[0] != '[' || close == std::string::npos) return g2::engine_log("", line);
  g2::engine_log(std::string_view(line).substr(1, close - 1), std::string_view(line).substr(close + 2));
}

class CachedLoaderX : public g2::MeshLoader {
 public:
  std::string definition() const override { return real_.definition(); }
  bool can_load(std::span<const uint8_t> data) const override { return real_.can_load(data); }
  bool load(std::span<const uint8_t> data) override {
    const std::string_view bytes(reinterpret_cast<const char*>(data.data()), data.size());
    const size_t hash = std::hash<std::string_view>{}(bytes);
    if (const Parsed* hit = find(hash, bytes)) {
      for (const std::string& l : hit->log) replay(l);
      got_ = hit;
      return true;
    }
    const auto& lines = g2::engine_log_lines();
    const size_t before = lines.size();
    if (!real_.load(data)) return false;
    Parsed p;
    real_.export_mesh(p.data);
    // A full engine log drops lines, so what the reader said is not known: not kept.
    constexpr size_t kLogLimit = 10000;
    if (lines.size() >= kLogLimit) {
      own_ = std::move(p);
      got_ = &own_;
      return true;
    }
    p.log.assign(lines.begin() + long(before), lines.end());
    p.bytes = bytes;
    got_ = &cache().emplace(hash, std::move(p))->second;
    return true;
  }
  void export_mesh(g2::MeshData& out) override { out = got_ ? got_->data : g2::MeshData{}; }
  std::string error() const override { return real_.error(); }

 private:
  MeshLoaderX real_;
  Parsed own_;
  const Parsed* got_ = nullptr;
};

}  // namespace

void use_mesh_cache() {
  auto cached = [] { return std::unique_ptr<g2::MeshLoader>(std::make_unique<CachedLoaderX>()); };
  const std::string name = MeshLoaderX().definition();
  for (auto& f : g2::mesh_loaders()) {
    if (f && f()->definition() == name) {
      f = cached;
      return;
    }
  }
  g2::register_mesh_loader(cached);
}

}  // namespace vdx::test
