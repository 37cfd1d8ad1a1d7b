#pragma once
// The head and hair meshes of a character with the texture each look takes. The caller has set
// the world matrix; each routine puts the texture on the mesh's first material and draws it.
#include <cstdint>

namespace vdx {

// A player_meshes entry and the texture for it: a player_textures entry, or the monster skin
// or ghost texture where the flags say.
struct HeadLook {
  int32_t mesh;
  int32_t texture;       // player_textures (or monster_skins when monster_skin)
  bool ghost = false;    // the ghost texture instead
  bool monster_skin = false;
};
HeadLook hair_look(int32_t nHair, int32_t nGender, bool bolghostTexture);
HeadLook head_look(int32_t nHead, int32_t nTexture, bool isPlayer, bool bolghostTexture);

void render_Hair(int32_t nHair, int32_t nGender, bool bolghostTexture);
void render_Head(int32_t nHead, int32_t nTexture, bool isPlayer, bool bolghostTexture);

}  // namespace vdx
