#pragma once
// Every file name the asset tables load, by table and fixed index, and what the animated
// models must carry (bones, nodes, frame ranges). The game's loaders and the content
// generator both read these tables, so a name added here is loaded and also gets its file.
//
// Plain data, no engine: the content generator links this file alone.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vdx {

// Which pair of resource managers keeps an asset: the permanent one, or the second one
// (monsters, particles, most objects and items, cut-scenes).
enum class AssetPair : uint8_t { main = 0, temp = 1 };

enum class AssetKind : uint8_t { texture = 0, mesh = 1 };

// One slot's file. An empty name is a slot no loader fills.
struct AssetName {
  std::string name;
  AssetPair pair = AssetPair::main;
  bool shaders = false;  // loaded only while shader materials are on ("-bump"/"-mask" maps)
  bool empty() const { return name.empty(); }
};

using NameList = std::vector<AssetName>;  // indexed by slot; size() is the table's size

// Table sizes.
constexpr int32_t kGuiTextures = 180, kParticleTextures = 30, kPlayerMeshes = 70,
                  kPlayerTextures = 180, kMonsterSlots = 40, kBackMeshes = 10,
                  kBackTextures = 50, kBlockMeshes = 30, kBlockTextures = 90, kAnimTextures = 34,
                  kObjectMeshes = 100, kObjectTextures = 150, kWeaponMeshes = 40,
                  kMonsterSkins = 50, kItemMeshes = 50, kItemTextures = 80, kPlantMeshes = 20,
                  kPlantTextures = 60, kBulletMeshes = 20, kRuneTextures = 20, kGrassTextures = 6;
constexpr int32_t kMonsterModels = 11;  // slots load_monsters fills
constexpr int32_t kPlants = 12;

struct AssetNames {
  // Menu, particle and player tables.
  NameList gui_textures;  // entry 16 is the logo of the base assets
  AssetName button_texture, button_texture_lit, upgrade_button_texture, upgrade_button_shadow;
  NameList particle_textures;
  NameList player_meshes, player_textures;
  std::array<std::string, kMonsterModels> monster_models;  // base names by model slot

  // World tables.
  NameList back_meshes, back_textures;
  NameList block_meshes, block_textures, anim_textures;
  NameList object_meshes;
  NameList object_textures;  // 36..39 are the portal frames of the base assets
  NameList object_maps;      // shader maps written over object_textures 61..96 later
  NameList cannon_textures;  // 120, 121: given to meshes 80, 81 before the gallery pictures
  NameList weapon_meshes, monster_skins;
  NameList item_meshes, item_textures;
  NameList plant_meshes, plant_textures;  // plant n-1: diffuse n-1, bump 12+n-1, mask 24+n-1
  NameList bullet_meshes, rune_textures, grass_textures;
  AssetName magic_mesh, water_mesh, ghost_texture, indicator_texture;
  AssetName dist_normals;  // read straight from "Data\", no quality folder and no fallback
  AssetName grassstein_fallback;  // block mesh 10 when its own instance cannot be made

  // Base assets loaded at start-up (fallbacks and the two single pictures).
  AssetName tex_empty, tex_normals, tex_specular, tex_specularmetal, tex_specularground,
      tex_speculardark, editor_mesh, logo;
  std::array<AssetName, 4> portal_frames;  // object_textures 36..39
  std::string splash;  // beside the program, not below "Data\"
};

// The one set of names (built on first use).
const AssetNames& asset_names();

// The files of one monster model: the mesh, one picture (four for the elementals), the two
// shader maps, and whether it is drawn two-sided.
struct MonsterFiles {
  std::string mesh;
  std::vector<std::string> textures;
  std::string bump, mask;
  bool two_sided = false;
};
MonsterFiles monster_files(const std::string& base);

// Every distinct file below "Data\" that some table, the base assets or a monster model may
// load, with its kind (shader maps included), in first-use order. The generator makes one
// file for each.
struct AssetFile {
  std::string name;  // as the tables write it, e.g. "particles\feuer.jpg"
  AssetKind kind;
  std::string table;  // the first table that names it
};
std::vector<AssetFile> all_asset_files();

// Names of files whose slot is a mesh (".x") rather than a texture.
bool is_mesh_name(const std::string& name);

// ---- Animated models -------------------------------------------------------------------

// A node of the humanoid skeleton: name, parent (empty for the root) and its bind position
// relative to the parent, in model units. The figure faces +z, its right side is +x, the
// soles are at y = -4 and the top of the head at about y = 12 (two cells at scale 0.125).
struct BoneDef {
  std::string name, parent;
  float x, y, z;
};
const std::vector<BoneDef>& humanoid_bones();

// Extra nodes some gear carries at its tip (the torch flame, the staff, the blade).
struct TipBone {
  std::string mesh;       // file name
  std::string name;       // node name
  std::string parent;     // skeleton bone it hangs from
  float x, y, z;          // position relative to the parent
};
const std::vector<TipBone>& gear_tip_bones();

// The player's and the humanoids' meshes that move with the skeleton (skinned, same nodes
// and the same "NoName" animation as "held.x").
const std::vector<std::string>& humanoid_skinned_meshes();

// A frame range an animation table asks for, with the motion that fills it.
enum class Motion : uint8_t {
  rest, idle, walk, run, jump, fall, fight_idle, windup, strike, stab_high, stab_side,
  stab_down, defend, fire, duck, roll, unduck, climb, pain, pain_shield, swim, chop, dig,
  drink, die, fly, hover, bite, hop
};
struct AnimRange {
  Motion motion;
  int32_t start, end;  // frames, inclusive
};

// The timeline of the humanoid "NoName" animation: consecutive ranges that cover every range
// the player, humanoid and preview tables use (frames 0 to 420).
const std::vector<AnimRange>& humanoid_timeline();
// The ranges the tables actually select (for checking a model covers them).
const std::vector<AnimRange>& humanoid_required_ranges();

// The first animation of each monster model slot (0..10), by the ranges its kinds use.
const std::vector<AnimRange>& monster_timeline(int32_t slot);

// Animation name every generated model uses.
inline constexpr const char* kAnimName = "NoName";

// Key times in the files are frame numbers: the files declare no tick rate, so a loader
// reads them at its default of 30 ticks a second and gets the frame numbers above.
inline constexpr uint32_t kAnimTicksPerSecond = 30;
inline constexpr int32_t kTicksPerFrame = 1;

}  // namespace vdx
