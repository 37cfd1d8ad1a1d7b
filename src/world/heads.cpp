/*
 * Turns a hair or head number into a mesh and a texture, then draws the two together. hair_look
 * and head_look only compute the indices; draw_look checks them against their tables, so a bad
 * number skips the mesh or the texture change instead of reading past the end.
 */
#include "world/heads.h"

#include "engine/gfx/mesh.h"
#include "shell/asset_tables.h"
#include "shell/errorlog.h"

namespace vdx {

HeadLook hair_look(int32_t nHair, int32_t nGender, bool ghost) {
  HeadLook l{};
  if (nGender == 1) {
    // For gender 1, hair 3 gives mesh 60 with texture 42, hair 7 mesh 61 with 41, and hair 12 mesh
    // 62 with 46.
    if (nHair > 10) l = {62, nHair + 34};
    else if (nHair >= 6) l = {61, nHair + 34};
    else l = {60, nHair + 39};
  } else {
    if (nHair > 10) l = {67, nHair + 29};
    else if (nHair >= 6) l = {66, nHair + 39};
    else l = {65, nHair + 39};
  }
  l.ghost = ghost;
  return l;
}

HeadLook head_look(int32_t nHead, int32_t nTexture, bool isPlayer, bool ghost) {
  if (!isPlayer) return {nHead + 20, nTexture, ghost, !ghost};
  // A player's head 3 with texture 2 becomes mesh 23 with texture 152.
  const int32_t add = nHead == 3 ? 150 : nHead == 2 ? 50 : nHead == 1 ? 154 : 54;
  return {nHead + 20, nTexture + add};
}

namespace {

// A look's texture, or nullptr where its index leaves the table (the mesh keeps its own).
G2Texture* look_texture(const HeadLook& l) {
  if (l.ghost) return ghost_texture;
  if (l.monster_skin)
    return l.texture >= 0 && l.texture < kMonsterSkins ? monster_skins[size_t(l.texture)]
                                                       : nullptr;
  return l.texture >= 0 && l.texture < kPlayerTextures ? player_textures[size_t(l.texture)]
                                                       : nullptr;
}

void draw_look(const HeadLook& l) {
  if (l.mesh < 0 || l.mesh >= kPlayerMeshes) return;
  G2MeshInst* m = player_meshes[size_t(l.mesh)];
  if (!m) return;
  // The texture stays on the mesh after the draw, until a later look replaces it.
  if (G2Texture* t = look_texture(l); t && !m->materials.empty()) m->materials[0].diffuse = t;
  m->render();
}

}  // namespace

void render_Hair(int32_t nHair, int32_t nGender, bool ghost) {
  draw_look(hair_look(nHair, nGender, ghost));
}

void render_Head(int32_t nHead, int32_t nTexture, bool isPlayer, bool ghost) {
  try {
    draw_look(head_look(nHead, nTexture, isPlayer, ghost));
  } catch (...) {
    log_error("Error in render_Head");
  }
}

}  // namespace vdx
