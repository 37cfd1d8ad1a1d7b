#pragma once
// Loading meshes and textures by name into the two pairs of managers, with the quality
// folders, the extension swaps and the fallback assets.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/mesh.h"
#include "engine/gfx/texture.h"

namespace vdx {

// The asset tables' names for the graphics layer's handles.
using G2Texture = g2::Texture2D;
using G2Mesh = g2::Mesh;
using G2MeshInst = g2::MeshInst;
using G2Material = g2::Material;

// The permanent pair and the second pair (monsters, particles, cut-scenes...).
extern g2::MeshMgr* mesh_mgr;
extern g2::MeshMgr* mesh_mgr_temp;
extern g2::TextureMgr* texture_mgr;
extern g2::TextureMgr* texture_mgr_temp;

// Fallbacks, loaded at start-up before any table.
extern g2::Texture2D* tex_empty;     // "empty.png"
extern g2::Texture2D* tex_specular;  // "specular.jpg"
extern g2::Texture2D* tex_normals;   // "normals.jpg"
extern g2::MeshInst* editor_mesh;    // an instance of "editor.x"
// The other base textures of start-up.
extern G2Texture* tex_specularmetal;
extern G2Texture* tex_specularground;
extern G2Texture* tex_speculardark;

g2::Mesh* load_mesh(const std::string& name);
g2::Mesh* load_meshtemp(const std::string& name);
g2::Texture2D* load_texture(const std::string& name);
g2::Texture2D* load_texturetemp(const std::string& name);

// A texture read straight from a path into the permanent pair, kept under `name` (no search,
// no fallback; nullptr when the file is missing), and a render-target texture.
G2Texture* texture_from_file(std::string_view name, const std::string& path);
G2Texture* create_render_target(std::string_view name, int32_t width, int32_t height);
// A new instance of a mesh (nullptr for nullptr) and its first material.
G2MeshInst* instance_create(G2Mesh* mesh);
G2Material& material(G2MeshInst* inst);
G2Mesh* instance_mesh(const G2MeshInst* inst);
// The name an asset is kept under.
const std::string& asset_name(const G2Texture* t);
const std::string& asset_name(const G2Mesh* m);

// Creates the four managers (when missing) and registers the .x reader.
void create_asset_managers();
// Frees the managers and forgets the fallbacks.
void release_asset_managers();
void reset_gfx_load();

namespace probe {
// The "File not found" lines of the error log since the last fresh start, the number of
// assets the managers hold, and fresh managers with an empty log.
std::vector<std::string> missing_files();
int32_t assets_held();
void fresh_asset_managers();
}  // namespace probe

}  // namespace vdx
