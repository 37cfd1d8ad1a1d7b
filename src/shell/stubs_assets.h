#pragma once
// The asset tables' names for the graphics layer's handles, and the loading services they use
// beyond the four loaders.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/mesh.h"
#include "engine/gfx/texture.h"
#include "shell/frameloop.h"
#include "shell/gfx_load.h"
#include "shell/soundload.h"
#include "shell/startup.h"
#include "shell/stubs_foundation.h"

namespace vdx {

using G2Texture = g2::Texture2D;
using G2Mesh = g2::Mesh;
using G2MeshInst = g2::MeshInst;
using G2Material = g2::Material;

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

// The other base textures of start-up.
extern G2Texture* tex_specularmetal;
extern G2Texture* tex_specularground;
extern G2Texture* tex_speculardark;

// For tests: the "File not found" lines of the error log since the last reset, the number of
// assets the managers hold, and fresh managers with an empty log.
std::vector<std::string> stub_missing_files();
int32_t stub_disk_loads();
void reset_stub_assets();

}  // namespace vdx
