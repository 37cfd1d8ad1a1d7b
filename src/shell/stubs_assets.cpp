#include "shell/stubs_assets.h"

#include <map>
#include <memory>

#include "shell/errorlog.h"
#include "shell/paths.h"

namespace vdx {

struct G2Texture {
  std::string name;
};
struct G2Mesh {
  std::string name;
};
struct G2MeshInst {
  G2Mesh* mesh = nullptr;
  G2Material mat;
};

G2Texture* tex_empty = nullptr;
G2Texture* tex_normals = nullptr;
G2Texture* tex_specular = nullptr;
G2Texture* tex_specularmetal = nullptr;
G2Texture* tex_specularground = nullptr;
G2Texture* tex_speculardark = nullptr;
G2MeshInst* editor_mesh = nullptr;

// One loading step counted; the loading screen draws it once it exists.
void do_loadstep() { ++loadstep_count; }

namespace {

struct Manager {
  std::map<std::string, std::unique_ptr<G2Texture>> textures;
  std::map<std::string, std::unique_ptr<G2Mesh>> meshes;
};
Manager g_main, g_temp;
std::vector<std::unique_ptr<G2MeshInst>> g_instances;
std::vector<std::string> g_missing;
int32_t g_disk_loads = 0;

std::string short_name(const std::string& name) {
  if (name.find("particles") != std::string::npos) return name;
  size_t p = name.find_last_of("\\/");
  return p == std::string::npos ? name : name.substr(p + 1);
}

// The file when it exists, else the same name with ".png" or ".jpg".
bool try_path(const std::string& rel) {
  if (file_exists(find_nocase(app_path(rel)))) return true;
  if (rel.size() < 4) return false;
  const std::string cut = rel.substr(0, rel.size() - 4);
  return file_exists(find_nocase(app_path(cut + ".png"))) ||
         file_exists(find_nocase(app_path(cut + ".jpg")));
}

G2Mesh* mesh_from(Manager& m, std::string_view name_v, const char* routine) {
  const std::string name(name_v);
  if (auto it = m.meshes.find(name); it != m.meshes.end()) return it->second.get();
  const std::string rel = "Data\\" + name;
  if (!file_exists(find_nocase(app_path(rel)))) {
    std::string line = std::string("File not found ") + routine + " " + app_dir + rel;
    g_missing.push_back(line);
    write_errorlog(line);
    return editor_mesh ? editor_mesh->mesh : nullptr;
  }
  ++g_disk_loads;
  auto mesh = std::make_unique<G2Mesh>();
  mesh->name = name;
  return (m.meshes[name] = std::move(mesh)).get();
}

G2Texture* fallback_for(const std::string& name) {
  if (name.find("mask") != std::string::npos) return tex_specular;
  if (name.find("bump") != std::string::npos) return tex_normals;
  return tex_empty;
}

G2Texture* texture_from(Manager& m, std::string_view name_v, const char* routine) {
  const std::string name(name_v);
  if (auto it = m.textures.find(name); it != m.textures.end()) return it->second.get();
  const std::string rel = "Data\\" + name;
  if (!try_path(rel) && !try_path("Data\\" + short_name(name))) {
    std::string line = std::string("File not found ") + routine + " " + app_dir + rel;
    g_missing.push_back(line);
    write_errorlog(line);
    write_errorlog(std::string("Error ") + routine + " " + app_dir + rel);
    return fallback_for(name);
  }
  ++g_disk_loads;
  auto tex = std::make_unique<G2Texture>();
  tex->name = name;
  return (m.textures[name] = std::move(tex)).get();
}

}  // namespace

G2Mesh* load_mesh(std::string_view name) { return mesh_from(g_main, name, "load_mesh"); }
G2Mesh* load_meshtemp(std::string_view name) {
  return mesh_from(g_temp, name, "load_meshtemp");
}
G2Texture* load_texture(std::string_view name) {
  return texture_from(g_main, name, "load_texture");
}
G2Texture* load_texturetemp(std::string_view name) {
  return texture_from(g_temp, name, "load_texturetemp");
}

G2Texture* texture_from_file(std::string_view name_v, const std::string& path) {
  const std::string name(name_v);
  if (!file_exists(find_nocase(path))) return nullptr;
  auto tex = std::make_unique<G2Texture>();
  tex->name = name;
  return (g_main.textures[name] = std::move(tex)).get();
}

G2Texture* create_render_target(std::string_view name_v, int32_t, int32_t) {
  const std::string name(name_v);
  auto tex = std::make_unique<G2Texture>();
  tex->name = name;
  return (g_main.textures[name] = std::move(tex)).get();
}

G2MeshInst* instance_create(G2Mesh* mesh) {
  if (!mesh) return nullptr;
  g_instances.push_back(std::make_unique<G2MeshInst>());
  g_instances.back()->mesh = mesh;
  return g_instances.back().get();
}

G2Material& material(G2MeshInst* inst) { return inst->mat; }
G2Mesh* instance_mesh(const G2MeshInst* inst) { return inst ? inst->mesh : nullptr; }

const std::string& asset_name(const G2Texture* t) {
  static const std::string none;
  return t ? t->name : none;
}
const std::string& asset_name(const G2Mesh* m) {
  static const std::string none;
  return m ? m->name : none;
}

const std::vector<std::string>& stub_missing_files() { return g_missing; }
int32_t stub_disk_loads() { return g_disk_loads; }

void reset_stub_assets() {
  g_main = Manager{};
  g_temp = Manager{};
  g_instances.clear();
  g_missing.clear();
  g_disk_loads = 0;
  tex_empty = tex_normals = tex_specular = nullptr;
  tex_specularmetal = tex_specularground = tex_speculardark = nullptr;
  editor_mesh = nullptr;
}

}  // namespace vdx
