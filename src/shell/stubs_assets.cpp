/*
 * Ties asset names and paths to the engine's managers: textures are loaded or created through the
 * permanent texture manager, and null handles give null or empty results. The helpers at the end
 * read the log under app_dir, add up what the managers hold and build fresh ones.
 */
#include "shell/stubs_assets.h"

#include <filesystem>
#include <fstream>

#include "shell/errorlog.h"
#include "shell/paths.h"

namespace vdx {

G2Texture* tex_specularmetal = nullptr;
G2Texture* tex_specularground = nullptr;
G2Texture* tex_speculardark = nullptr;

G2Texture* texture_from_file(std::string_view name, const std::string& path) {
  const std::string found = find_nocase(path);
  // The file is checked before the name is looked up, so a texture already held under this name
  // still gives nullptr once its file is gone.
  if (!texture_mgr || !file_exists(found)) return nullptr;
  if (G2Texture* t = texture_mgr->find_texture(std::string(name))) return t;
  return texture_mgr->create_texture2d_from_file(std::string(name), found);
}

G2Texture* create_render_target(std::string_view name, int32_t width, int32_t height) {
  if (!texture_mgr) return nullptr;
  return texture_mgr->create_texture2d_rt(std::string(name), width, height);
}

G2MeshInst* instance_create(G2Mesh* mesh) { return mesh ? mesh->instance_create() : nullptr; }

G2Material& material(G2MeshInst* inst) {
  static G2Material none;
  if (!inst || inst->materials.empty()) {
    // The shared fallback is reset at each use, so what a caller wrote into it does not reach the
    // next one.
    none = G2Material{};
    return none;
  }
  return inst->materials[0];
}

G2Mesh* instance_mesh(const G2MeshInst* inst) { return inst ? inst->mesh : nullptr; }

const std::string& asset_name(const G2Texture* t) {
  static const std::string none;
  return t ? t->name : none;
}
const std::string& asset_name(const G2Mesh* m) {
  static const std::string none;
  return m ? m->name : none;
}

std::vector<std::string> stub_missing_files() {
  std::vector<std::string> out;
  std::ifstream in(app_dir + "Errorlog.txt");
  for (std::string l; std::getline(in, l);)
    if (l.find("File not found") != std::string::npos) out.push_back(l);
  return out;
}

int32_t stub_disk_loads() {
  size_t n = 0;
  for (g2::TextureMgr* m : {texture_mgr, texture_mgr_temp})
    if (m) n += m->count();
  for (g2::MeshMgr* m : {mesh_mgr, mesh_mgr_temp})
    if (m) n += m->count();
  return static_cast<int32_t>(n);
}

void reset_stub_assets() {
  release_asset_managers();
  reset_gfx_load();
  create_asset_managers();
  // These pointed into the managers released above.
  tex_specularmetal = tex_specularground = tex_speculardark = nullptr;
  std::error_code ec;
  // The error_code form does not throw when the log cannot be removed.
  std::filesystem::remove(app_dir + "Errorlog.txt", ec);
  reset_errorlog();
}

}  // namespace vdx
