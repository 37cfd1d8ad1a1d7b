/*
 * Finds meshes and textures by name, loads them once and keeps them in a permanent or a temporary
 * manager. A request first asks the manager, then searches the data folders, and the result is
 * stored under the requested name, so later requests skip the search. Failures are logged and
 * answered with a fallback asset or nullptr instead of an exception. create_asset_managers must
 * come first and the fallbacks should be loaded next, since until then a failed load has nothing
 * to fall back on.
 */
#include "shell/gfx_load.h"

#include <filesystem>
#include <fstream>

#include "shell/errorlog.h"
#include "shell/paths.h"
#include "shell/settings.h"
#include "shell/xmesh_loader.h"

namespace vdx {

g2::MeshMgr* mesh_mgr = nullptr;
g2::MeshMgr* mesh_mgr_temp = nullptr;
g2::TextureMgr* texture_mgr = nullptr;
g2::TextureMgr* texture_mgr_temp = nullptr;
g2::Texture2D* tex_empty = nullptr;
g2::Texture2D* tex_specular = nullptr;
g2::Texture2D* tex_normals = nullptr;
g2::MeshInst* editor_mesh = nullptr;
G2Texture* tex_specularmetal = nullptr;
G2Texture* tex_specularground = nullptr;
G2Texture* tex_speculardark = nullptr;

namespace {

// Paths are kept in the game's form ("Data\name.png") and turned into ours when touched.
bool exists(const std::string& p) { return file_exists(find_nocase(app_path(p))); }

// A missing file gives the editor mesh, but a file that exists and cannot be read gives nullptr,
// so callers need a null test. The editor mesh is not stored under the missing name: the next
// request searches and logs again.
g2::Mesh* load_mesh_in(g2::MeshMgr* mgr, const std::string& name, const char* tag) {
  const std::string t(tag);
  try {
    // The throw is caught below, so a missing manager ends as a log line and nullptr.
    if (!mgr) throw std::runtime_error("no mesh manager");
    if (g2::Mesh* m = mgr->find_mesh(name)) return m;
    std::string path = "Data\\" + name;
    if (!exists(path)) {
      write_errorlog("File not found " + t + " " + app_dir + path);
      return editor_mesh ? editor_mesh->mesh : nullptr;
    }
    g2::Mesh* m = mgr->create_mesh_from_file(name, find_nocase(app_path(path)));
    if (!m) {
      write_errorlog("Error " + t + " " + name, mgr->last_error());
      return nullptr;
    }
    // Colours 1 to 3 of the first material become white and colour 0 stays as read. This happens
    // once per mesh, as a stored one is returned above.
    if (!m->materials.empty())
      for (int i = 1; i < 4; ++i) m->materials[0].colors[i] = 0xFFFFFFFF;
    return m;
  } catch (...) {
    write_errorlog("Exception " + t + " " + name);
    return nullptr;
  }
}

// The match is case-sensitive and "mask" is tested first, so a name holding both words gets the
// specular texture. The result is nullptr while the fallback is not loaded.
g2::Texture2D* fallback_for(const std::string& name) {
  if (name.find("mask") != std::string::npos) return tex_specular;
  if (name.find("bump") != std::string::npos) return tex_normals;
  return tex_empty;
}

// The file itself, else the same name with ".png", else with ".jpg".
bool try_path(const std::string& p, std::string& found) {
  if (exists(p)) {
    found = p;
    return true;
  }
  // Without this test the subtraction below would wrap around for a short name. The last four
  // characters are cut unchecked, on the assumption that they are an extension: "tree.jpg" is
  // tried as "tree.png". On failure `found` keeps its value.
  if (p.size() < 4) return false;
  std::string cut = p.substr(0, p.size() - 4);
  for (const char* ext : {".png", ".jpg"})
    if (exists(cut + ext)) {
      found = cut + ext;
      return true;
    }
  return false;
}

g2::Texture2D* load_texture_in(g2::TextureMgr* mgr, const std::string& name, const char* tag) {
  const std::string t(tag);
  // Declared outside the try so that the catch can name the file; it is still empty if the failure
  // came before the search ended.
  std::string path;
  try {
    if (!mgr) throw std::runtime_error("no texture manager");
    // A stored texture wins over any search, so a change of cfg_textures does not affect textures
    // already loaded.
    if (g2::Texture2D* tx = mgr->find_texture(name)) return tx;
    std::string shortname = name;
    // The short name drops the folders, "sub\tree.jpg" becoming "tree.jpg". Names with "particles"
    // keep their folder, so they are not mistaken for a file of the same name elsewhere.
    if (name.find("particles") == std::string::npos) {
      size_t s = name.find_last_of("\\/");
      if (s != std::string::npos) shortname = name.substr(s + 1);
    }
    const std::string D = "Data\\";
    std::string found;
    bool ok = false;
    // Quality 0 searches the Lores folder first, 2 the Hires folder. For "sub\tree.jpg" at 0 the
    // order is Data\Lores\tree.jpg, the same with .png and .jpg, then Data\sub\tree.jpg,
    // Data\Lores\sub\tree.jpg and Data\tree.jpg, each of these three with the same swaps. The
    // first hit ends the search.
    if (cfg_textures == 0 || cfg_textures == 2) {
      const std::string Q = cfg_textures == 0 ? "Data\\Lores\\" : "Data\\Hires\\";
      if (exists(Q + shortname)) {
        found = Q + shortname;
        ok = true;
      } else {
        std::string cut = Q + shortname;
        if (cut.size() >= 4) cut = cut.substr(0, cut.size() - 4);
        for (const char* ext : {".png", ".jpg"})
          if (!ok && exists(cut + ext)) {
            found = cut + ext;
            ok = true;
          }
        ok = ok || try_path(D + name, found) || try_path(Q + name, found) ||
             try_path(D + shortname, found);
      }
    } else if (cfg_textures == 1) {
      ok = try_path(D + name, found) || try_path(D + shortname, found);
    } else {
      // Any other quality value: the bare short name first, then the data folder.
      ok = try_path(shortname, found) || try_path(D + name, found) ||
           try_path(D + shortname, found);
    }
    path = ok ? found : D + name;
    if (!ok) write_errorlog("File not found " + t + " " + app_dir + path);
    // Stored under the requested name and not the path found, otherwise find_texture above would
    // miss it next time.
    g2::Texture2D* tx = mgr->create_texture2d_from_file(name, find_nocase(app_path(path)), 8, 0);
    if (!tx) {
      write_errorlog("Error " + t + " " + app_dir + path);
      return fallback_for(name);
    }
    return tx;
  } catch (...) {
    write_errorlog("Exception " + t + " " + app_dir + path);
    return fallback_for(name);
  }
}

}  // namespace

g2::Mesh* load_mesh(const std::string& name) { return load_mesh_in(mesh_mgr, name, "load_mesh"); }
g2::Mesh* load_meshtemp(const std::string& name) {
  return load_mesh_in(mesh_mgr_temp, name, "load_meshtemp");
}
g2::Texture2D* load_texture(const std::string& name) {
  return load_texture_in(texture_mgr, name, "load_texture");
}
g2::Texture2D* load_texturetemp(const std::string& name) {
  return load_texture_in(texture_mgr_temp, name, "load_texturetemp");
}

// Can be called again: managers that exist are kept with their contents. The reader is registered
// before any mesh can be requested.
void create_asset_managers() {
  register_xmesh_loader();
  if (!mesh_mgr) mesh_mgr = new g2::MeshMgr;
  if (!mesh_mgr_temp) mesh_mgr_temp = new g2::MeshMgr;
  if (!texture_mgr) texture_mgr = new g2::TextureMgr;
  if (!texture_mgr_temp) texture_mgr_temp = new g2::TextureMgr;
}

// The fallback pointers are cleared before the managers they came from are deleted. Pointers
// handed out earlier by the load functions must be dropped too.
void release_asset_managers() {
  tex_empty = tex_specular = tex_normals = nullptr;
  tex_specularmetal = tex_specularground = tex_speculardark = nullptr;
  editor_mesh = nullptr;
  delete texture_mgr_temp;
  delete texture_mgr;
  delete mesh_mgr_temp;
  delete mesh_mgr;
  texture_mgr_temp = texture_mgr = nullptr;
  mesh_mgr_temp = mesh_mgr = nullptr;
}

void reset_gfx_load() { release_asset_managers(); }

// The file is checked before the manager is asked, so a texture already stored is not returned
// once its file is gone. The path is used as given, without the program folder in front.
G2Texture* texture_from_file(std::string_view name, const std::string& path) {
  const std::string found = find_nocase(path);
  if (!texture_mgr || !file_exists(found)) return nullptr;
  if (G2Texture* t = texture_mgr->find_texture(std::string(name))) return t;
  return texture_mgr->create_texture2d_from_file(std::string(name), found);
}

G2Texture* create_render_target(std::string_view name, int32_t width, int32_t height) {
  if (!texture_mgr) return nullptr;
  return texture_mgr->create_texture2d_rt(std::string(name), width, height);
}

G2MeshInst* instance_create(G2Mesh* mesh) { return mesh ? mesh->instance_create() : nullptr; }

// Without an instance or material the caller gets a shared dummy, so it can write without a null
// test. The dummy is reset on each such call, so values written by one caller do not reach the
// next.
G2Material& material(G2MeshInst* inst) {
  static G2Material none;
  if (!inst || inst->materials.empty()) {
    none = G2Material{};
    return none;
  }
  return inst->materials[0];
}

G2Mesh* instance_mesh(const G2MeshInst* inst) { return inst ? inst->mesh : nullptr; }

const std::string& asset_name(const G2Texture* t) {
  // A static string, because a reference to a temporary would be dangling after the return.
  static const std::string none;
  return t ? t->name : none;
}
const std::string& asset_name(const G2Mesh* m) {
  static const std::string none;
  return m ? m->name : none;
}

namespace probe {

// A log that does not exist cannot be opened, and the list stays empty.
std::vector<std::string> missing_files() {
  std::vector<std::string> out;
  std::ifstream in(app_dir + "Errorlog.txt");
  for (std::string l; std::getline(in, l);)
    if (l.find("File not found") != std::string::npos) out.push_back(l);
  return out;
}

int32_t assets_held() {
  size_t n = 0;
  for (g2::TextureMgr* m : {texture_mgr, texture_mgr_temp})
    if (m) n += m->count();
  for (g2::MeshMgr* m : {mesh_mgr, mesh_mgr_temp})
    if (m) n += m->count();
  return static_cast<int32_t>(n);
}

// The managers are replaced first and the log is emptied after that, so lines written on the way
// do not stay. The error code keeps a log that is not there from throwing. The fallbacks are
// nullptr afterwards until they are loaded again.
void fresh_asset_managers() {
  reset_gfx_load();
  create_asset_managers();
  std::error_code ec;
  std::filesystem::remove(app_dir + "Errorlog.txt", ec);
  reset_errorlog();
}

}  // namespace probe

}  // namespace vdx
