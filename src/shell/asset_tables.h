#pragma once
// The asset tables: fixed-size arrays of textures and mesh instances by fixed index, filled
// once (particles, player and base assets at start-up, the rest at the first main menu) and
// read by the renderers. A slot no loader reaches stays nullptr; readers test for it.
#include <array>
#include <cstdint>
#include <string>

#include "engine/gfx/mesh.h"
#include "engine/gfx/texture.h"
#include "shell/asset_names.h"
#include "shell/buttons.h"
#include "shell/capture.h"
#include "shell/frameloop.h"
#include "shell/gfx_load.h"
#include "shell/kit2d.h"
#include "shell/loading.h"
#include "shell/sound.h"
#include "shell/soundload.h"
#include "shell/startup.h"

namespace vdx {

// Menu, particle and player tables.
extern std::array<G2Texture*, kGuiTextures> gui_textures;
extern G2Texture* button_texture;
extern G2Texture* button_texture_lit;
extern G2Texture* upgrade_button_texture;
extern G2Texture* upgrade_button_shadow;
extern std::array<G2Texture*, kParticleTextures> particle_textures;
extern std::array<G2MeshInst*, kPlayerMeshes> player_meshes;
extern std::array<G2Texture*, kPlayerTextures> player_textures;

// Monster models by model slot.
extern std::array<G2MeshInst*, kMonsterSlots> monster_meshes;
extern std::array<G2Texture*, kMonsterSlots> monster_textures;
extern std::array<G2Texture*, kMonsterSlots> monster_bump_textures;
extern std::array<G2Texture*, kMonsterSlots> monster_mask_textures;

// World tables.
extern std::array<G2MeshInst*, kBackMeshes> back_meshes;
extern std::array<G2Texture*, kBackTextures> back_textures;
extern std::array<G2MeshInst*, kBlockMeshes> block_meshes;
extern std::array<G2Texture*, kBlockTextures> block_textures;
extern std::array<G2Texture*, kAnimTextures> anim_textures;
extern std::array<G2MeshInst*, kObjectMeshes> object_meshes;
extern std::array<G2Texture*, kObjectTextures> object_textures;
extern std::array<G2MeshInst*, kWeaponMeshes> weapon_meshes;
extern std::array<G2Texture*, kMonsterSkins> monster_skins;
extern std::array<G2MeshInst*, kItemMeshes> item_meshes;
extern std::array<G2Texture*, kItemTextures> item_textures;
extern std::array<G2MeshInst*, kPlantMeshes> plant_meshes;
extern std::array<G2Texture*, kPlantTextures> plant_textures;
extern std::array<G2MeshInst*, kBulletMeshes> bullet_meshes;
extern std::array<G2Texture*, kRuneTextures> rune_textures;
extern std::array<G2Texture*, kGrassTextures> grass_textures;
extern G2MeshInst* magic_mesh;
extern G2MeshInst* water_mesh;
extern G2Texture* ghost_texture;
extern G2Texture* indicator_texture;
extern G2Texture* dist_normals;
extern G2Texture* energy_rt;

// The base assets of start-up: the six fallback textures, the editor mesh (its three texture
// slots empty.png), the logo into gui_textures 16 and the portal frames into
// object_textures 36..39.
void load_base_assets();

// Menu pictures and the four button textures.
void LoadMenuData();
// Particle pictures; nothing while particles are off.
void load_particle_textures();
// Player models and their pictures.
void load_player_meshes();
// One monster model slot (0..39) from its base name; the eleven models in slot order.
void load_monster(int32_t slot, const std::string& base);
void load_monsters();

// Everything of the game world, then the monster models.
void LoadGameData();
void load_itemmeshes();
void load_plantmeshes();
void load_bulletmeshes();

// Every table back to nullptr (tests).
void reset_asset_tables();

}  // namespace vdx
