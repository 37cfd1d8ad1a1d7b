#pragma once
// Stand-ins for the mesh and texture loading layer, the base assets and the loading screen,
// until the real ones land. Only what the asset tables call; swap at merge.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shell/frameloop.h"
#include "shell/startup.h"
#include "shell/soundload.h"
#include "shell/stubs_foundation.h"

namespace vdx {

// Opaque engine handles.
struct G2Texture;
struct G2Mesh;
struct G2MeshInst;

// The first material of a mesh instance: the slots the asset loaders set.
struct G2Material {
  G2Texture* diffuse = nullptr;
  G2Texture* specular = nullptr;
  G2Texture* normals = nullptr;
  bool two_sided = false;
};

// Load by name through the permanent pair (load_mesh, load_texture) or the second pair
// (load_meshtemp, load_texturetemp). A missing file logs "File not found load_... " + path
// and gives the fallback (the editor mesh, or the empty / normals / specular texture).
G2Mesh* load_mesh(std::string_view name);
G2Mesh* load_meshtemp(std::string_view name);
G2Texture* load_texture(std::string_view name);
G2Texture* load_texturetemp(std::string_view name);

// A texture read straight from a path, kept under `name` (no search, no fallback; nullptr
// when the file is missing), and a render-target texture.
G2Texture* texture_from_file(std::string_view name, const std::string& path);
G2Texture* create_render_target(std::string_view name, int32_t width, int32_t height);

// A new instance of a mesh (nullptr for nullptr) and its first material.
G2MeshInst* instance_create(G2Mesh* mesh);
G2Material& material(G2MeshInst* inst);
G2Mesh* instance_mesh(const G2MeshInst* inst);

// The name an asset is kept under.
const std::string& asset_name(const G2Texture* t);
const std::string& asset_name(const G2Mesh* m);

// Base assets of start-up (the loaders' fallbacks).
extern G2Texture* tex_empty;
extern G2Texture* tex_normals;
extern G2Texture* tex_specular;
extern G2Texture* tex_specularmetal;
extern G2Texture* tex_specularground;
extern G2Texture* tex_speculardark;
extern G2MeshInst* editor_mesh;

// Loading screen and the services the loaders report to.
void do_loadstep();

// Test hooks of the stand-in: every "File not found" line since the last reset, and the
// number of loads that went to disk; reset_stub_assets frees every asset.
const std::vector<std::string>& stub_missing_files();
int32_t stub_disk_loads();
void reset_stub_assets();

}  // namespace vdx
