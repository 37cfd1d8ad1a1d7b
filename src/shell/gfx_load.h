#pragma once
// Loading meshes and textures by name into the two pairs of managers, with the quality
// folders, the extension swaps and the fallback assets.
#include <string>

#include "engine/gfx/mesh.h"
#include "engine/gfx/texture.h"

namespace vdx {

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

g2::Mesh* load_mesh(const std::string& name);
g2::Mesh* load_meshtemp(const std::string& name);
g2::Texture2D* load_texture(const std::string& name);
g2::Texture2D* load_texturetemp(const std::string& name);

// Creates the four managers (when missing) and registers the .x reader.
void create_asset_managers();
// Frees the managers and forgets the fallbacks.
void release_asset_managers();
void reset_gfx_load();

}  // namespace vdx
