/*
 * Fills the global tables of meshes and textures from the names in asset_names() and ties pictures
 * and shader maps to the mesh instances. Materials take the texture pointer a slot holds at that
 * moment, so a slot must be filled before it is given to a mesh, and may be reused afterwards.
 * load_base_assets has to run first because later loaders copy its default maps, and
 * load_player_meshes has to run before LoadGameData, which gives three player meshes their
 * pictures. Loading is split into groups that log an exception and keep what they had already
 * stored. A null pointer stands for a slot without an asset, and the material helpers skip null
 * meshes.
 */
#include "shell/asset_tables.h"

#include <algorithm>

#include <exception>
#include <initializer_list>

#include "shell/errorlog.h"
#include "shell/paths.h"
#include "shell/settings.h"

namespace vdx {

std::array<G2Texture*, kGuiTextures> gui_textures{};
G2Texture* button_texture = nullptr;
G2Texture* button_texture_lit = nullptr;
G2Texture* upgrade_button_texture = nullptr;
G2Texture* upgrade_button_shadow = nullptr;
std::array<G2Texture*, kParticleTextures> particle_textures{};
std::array<G2MeshInst*, kPlayerMeshes> player_meshes{};
std::array<G2Texture*, kPlayerTextures> player_textures{};
// The four monster tables share one index, the model slot. A model with several pictures also uses
// the following entries of monster_textures, so an entry there need not have a mesh at the same
// index.
std::array<G2MeshInst*, kMonsterSlots> monster_meshes{};
std::array<G2Texture*, kMonsterSlots> monster_textures{};
std::array<G2Texture*, kMonsterSlots> monster_bump_textures{};
std::array<G2Texture*, kMonsterSlots> monster_mask_textures{};
std::array<G2MeshInst*, kBackMeshes> back_meshes{};
std::array<G2Texture*, kBackTextures> back_textures{};
std::array<G2MeshInst*, kBlockMeshes> block_meshes{};
std::array<G2Texture*, kBlockTextures> block_textures{};
std::array<G2Texture*, kAnimTextures> anim_textures{};
std::array<G2MeshInst*, kObjectMeshes> object_meshes{};
// Some slots change their content during LoadGameData: 61 to 96 receive shader maps and 120, 121
// the gallery pictures, after the meshes that needed the earlier pictures have taken them.
std::array<G2Texture*, kObjectTextures> object_textures{};
std::array<G2MeshInst*, kWeaponMeshes> weapon_meshes{};
std::array<G2Texture*, kMonsterSkins> monster_skins{};
std::array<G2MeshInst*, kItemMeshes> item_meshes{};
std::array<G2Texture*, kItemTextures> item_textures{};
std::array<G2MeshInst*, kPlantMeshes> plant_meshes{};
std::array<G2Texture*, kPlantTextures> plant_textures{};
std::array<G2MeshInst*, kBulletMeshes> bullet_meshes{};
std::array<G2Texture*, kRuneTextures> rune_textures{};
std::array<G2Texture*, kGrassTextures> grass_textures{};
G2MeshInst* magic_mesh = nullptr;
G2MeshInst* water_mesh = nullptr;
G2Texture* ghost_texture = nullptr;
G2Texture* indicator_texture = nullptr;
G2Texture* dist_normals = nullptr;
// Created as a 128 by 128 render target in LoadGameData, not read from a file, so it has no entry
// in the name tables.
G2Texture* energy_rt = nullptr;

namespace {

const AssetNames& N() { return asset_names(); }

// The asset of one name through the pair its slot uses. Shader maps are skipped (nullptr)
// while shader materials are off.
G2Texture* tex(const AssetName& n) {
  // Callers can pass a shader map's name without testing cfg_shader themselves, but storing the
  // result then puts nullptr in the slot. load_range makes the same test first, so that it leaves
  // the slot alone instead.
  if (n.empty() || (n.shaders && !cfg_shader)) return nullptr;
  return n.pair == AssetPair::temp ? load_texturetemp(n.name) : load_texture(n.name);
}
// Makes a new instance on each call, and pictures, maps and the two-sided flag are set per
// instance through material().
G2MeshInst* inst(const AssetName& n) {
  if (n.empty()) return nullptr;
  G2Mesh* m = n.pair == AssetPair::temp ? load_meshtemp(n.name) : load_mesh(n.name);
  return instance_create(m);
}

// Slots first..last of a texture table from its names (unfilled names stay as they are).
template <size_t S>
void load_range(std::array<G2Texture*, S>& t, const NameList& names, int32_t first,
                int32_t last) {
  // A range past the table's end is cut there.
  last = std::min<int32_t>(last, static_cast<int32_t>(S) - 1);
  // The cut uses the table's size S, not names.size(), so the name list must be at least as long
  // as the table. With 34 slots, a request for 30 to 40 ends at 33. A skipped slot keeps its old
  // pointer.
  for (int32_t i = std::max(first, 0); i <= last; ++i)
    if (!names[i].empty() && (!names[i].shaders || cfg_shader)) t[i] = tex(names[i]);
}
template <size_t S>
void load_meshes(std::array<G2MeshInst*, S>& t, const NameList& names, int32_t first,
                 int32_t last) {
  // Same cut as in load_range: the last index becomes S - 1 at most, and the name list must reach
  // that far.
  last = std::min<int32_t>(last, static_cast<int32_t>(S) - 1);
  for (int32_t i = std::max(first, 0); i <= last; ++i)
    if (!names[i].empty()) t[i] = inst(names[i]);
}

// A null picture is stored too and leaves the mesh without a diffuse texture. Changing the table
// slot later does not change the material.
void set_diffuse(G2MeshInst* m, G2Texture* t) {
  if (m) material(m).diffuse = t;
}
void set_two_sided(G2MeshInst* m) {
  if (m) material(m).two_sided = true;
}
// Normal map and specular mask; only with shaders.
void set_maps(G2MeshInst* m, G2Texture* normals, G2Texture* specular) {
  // Both maps are overwritten, even with nullptr. Passing nullptr therefore clears them, and a
  // later default_maps fills the gap. Callers need no cfg_shader test of their own, since nothing
  // is touched while shaders are off.
  if (!m || !cfg_shader) return;
  material(m).normals = normals;
  material(m).specular = specular;
}
// The default maps where an instance has none.
void default_maps(G2MeshInst* m) {
  // Fills only missing maps, so it must follow the set_maps calls of the same meshes. It copies
  // tex_normals and tex_specular as they are now, which is why load_base_assets has to come
  // earlier. It does not test cfg_shader.
  if (!m) return;
  G2Material& mat = material(m);
  if (!mat.normals) mat.normals = tex_normals;
  if (!mat.specular) mat.specular = tex_specular;
}

void log_line(const char* msg) { write_errorlog(msg); }

// Only sets the caption and the screen state and draws nothing itself; load_player_meshes calls
// do_loadingscene separately for that.
void loading_frame(const char* caption) {
  loading_text = translate(caption);
  screen_state = SCREEN_LOADING;
}

}  // namespace

// There is no try block here, so an exception from a loader reaches the caller.
void load_base_assets() {
  const AssetNames& a = N();
  tex_empty = tex(a.tex_empty);
  tex_normals = tex(a.tex_normals);
  tex_specular = tex(a.tex_specular);
  tex_specularmetal = tex(a.tex_specularmetal);
  tex_specularground = tex(a.tex_specularground);
  tex_speculardark = tex(a.tex_speculardark);
  editor_mesh = inst(a.editor_mesh);
  if (editor_mesh) {
    G2Material& m = material(editor_mesh);
    m.diffuse = m.specular = m.normals = tex_empty;
  }
  // The ranges and the slot list in LoadMenuData leave out 16, so the logo survives the menu load.
  gui_textures[16] = tex(a.logo);
  // LoadGameData loads 20 to 35 and 40 to 54 around these four slots, so the portal frames stay in
  // place. Widening those ranges would touch them.
  for (int32_t k = 0; k < 4; ++k) object_textures[36 + k] = tex(a.portal_frames[k]);
}

void LoadMenuData() {
  const AssetNames& a = N();
  try {
    if (cfg_errorlog) write_errorlog("Start LoadMenuData");
    load_player_sfx();
    loading_frame("Loading Menu");
    // The inner try limits the damage: a failing picture ends the remaining ranges, but the
    // buttons and the single slots below are still loaded.
    try {
      load_range(gui_textures, a.gui_textures, 0, 15);
      load_range(gui_textures, a.gui_textures, 19, 113);
      load_range(gui_textures, a.gui_textures, 114, 129);
      load_range(gui_textures, a.gui_textures, 131, 146);
    } catch (const std::exception&) {
      write_errorlog("Error loading menu textures");
    }
    button_texture = tex(a.button_texture);
    button_texture_lit = tex(a.button_texture_lit);
    upgrade_button_texture = tex(a.upgrade_button_texture);
    upgrade_button_shadow = tex(a.upgrade_button_shadow);
    // These slots are written directly, so an empty name would store nullptr here, where
    // load_range would keep the old value.
    for (int32_t i : {17, 18, 147, 148, 149, 150, 151}) gui_textures[i] = tex(a.gui_textures[i]);
    if (cfg_errorlog) write_errorlog("End LoadMenuData");
  } catch (const std::exception&) {
    write_errorlog("Error load Menu");
  }
}

void load_particle_textures() {
  // With particles off the table is left as it is, so its slots stay null after start-up or a
  // reset, and users of the table must expect that.
  if (!cfg_particles) return;
  try {
    load_range(particle_textures, N().particle_textures, 0, 26);
  } catch (const std::exception&) {
    log_error("Error loading particles");
  }
}

// Works in batches with a step() between them, so that the loading scene gets a turn while files
// are read. One try covers the whole sequence: an exception skips all the batches after it, while
// slots already filled stay filled.
void load_player_meshes() {
  const AssetNames& a = N();
  const NameList& mn = a.player_meshes;
  const NameList& tn = a.player_textures;
  auto& pm = player_meshes;
  auto& pt = player_textures;
  auto step = [] {
    do_loadstep();
    do_loadingscene();
  };
  try {
    do_loadstep();
    loading_frame("Loading Player");
    do_loadingscene();

    load_meshes(pm, mn, 0, 0);
    for (int32_t i : {13, 14, 15, 17, 18}) pm[i] = inst(mn[i]);
    step();
    load_meshes(pm, mn, 20, 29);
    step();
    load_meshes(pm, mn, 30, 36);
    load_meshes(pm, mn, 40, 45);
    if (cfg_shader) {
      load_range(pt, tn, 1, 2);
      // Slot 1 is the normal map and slot 2 the specular mask. The diffuse picture of this mesh
      // follows much later, once slot 60 has been loaded.
      set_maps(pm[0], pt[1], pt[2]);
    }
    step();
    load_meshes(pm, mn, 1, 7);
    load_range(pt, tn, 3, 17);
    set_diffuse(pm[1], pt[3]);
    set_diffuse(pm[2], pt[8]);
    set_diffuse(pm[3], pt[11]);
    set_diffuse(pm[4], pt[9]);
    set_diffuse(pm[5], pt[10]);
    // Mesh 14 was made in the first batch but had to wait for picture 9, which it shares with mesh
    // 4.
    set_diffuse(pm[14], pt[9]);
    step();
    load_meshes(pm, mn, 10, 12);
    load_range(pt, tn, 20, 25);
    set_diffuse(pm[10], pt[20]);
    set_diffuse(pm[11], pt[21]);
    set_diffuse(pm[12], pt[22]);
    load_range(pt, tn, 29, 37);
    load_range(pt, tn, 39, 39);
    // Mesh 7 was loaded with 1 to 7 above, but its picture sits in slot 39, which has only just
    // been filled.
    set_diffuse(pm[7], pt[39]);
    step();
    load_range(pt, tn, 40, 57);
    step();
    if (cfg_shader) {
      load_range(pt, tn, 58, 59);
      // Meshes 21 and 23 share one pair of maps.
      set_maps(pm[21], pt[58], pt[59]);
      set_maps(pm[23], pt[58], pt[59]);
    }
    set_diffuse(pm[13], pt[50]);
    set_two_sided(pm[13]);
    load_range(pt, tn, 60, 67);
    load_range(pt, tn, 70, 78);
    step();
    load_range(pt, tn, 80, 88);
    load_range(pt, tn, 90, 102);
    load_range(pt, tn, 110, 118);
    set_diffuse(pm[31], pt[115]);
    set_two_sided(pm[31]);
    set_two_sided(pm[32]);
    step();
    load_range(pt, tn, 120, 124);
    load_range(pt, tn, 130, 134);
    if (cfg_shader) {
      load_range(pt, tn, 140, 143);
      set_maps(pm[22], pt[140], pt[141]);
      set_maps(pm[20], pt[142], pt[143]);
    }
    load_range(pt, tn, 150, 157);
    set_diffuse(pm[0], pt[60]);
    // Must come after the set_maps calls above, whose maps it keeps. It reaches the instances made
    // so far and passes over null slots; meshes 50 to 67 are created after it.
    if (cfg_shader)
      for (G2MeshInst* m : pm) default_maps(m);
    step();
    load_meshes(pm, mn, 50, 58);
    load_meshes(pm, mn, 60, 62);
    load_meshes(pm, mn, 65, 67);
    for (int32_t i : {60, 61, 65, 66}) set_two_sided(pm[i]);
    load_range(pt, tn, 160, 163);
    load_range(pt, tn, 170, 171);
  } catch (const std::exception&) {
    log_error("Error loading gamedata player meshes");
  }
}

// Loads one model into the given slot of the monster tables. Slots outside 0 to 39 are logged and
// refused before any table is touched. Loader exceptions are caught here, so a caller's loop can
// go on with the next model.
void load_monster(int32_t slot, const std::string& base) {
  if (slot < 0 || slot >= kMonsterSlots) {
    write_errorlog("index Error loading monster");
    return;
  }
  try {
    // The list of pictures, the maps and the two-sided flag all follow from the base name;
    // load_monster only places the results. At slot 38, four pictures would fill 38 and 39, and
    // the last two would be dropped.
    const MonsterFiles f = monster_files(base);
    G2MeshInst* m = instance_create(load_meshtemp(f.mesh));
    monster_meshes[slot] = m;
    if (f.two_sided) set_two_sided(m);
    // The four elemental pictures take the slots from `slot` on; none past the table's end.
    for (size_t k = 0; k < f.textures.size(); ++k)
      if (slot + static_cast<int32_t>(k) < kMonsterSlots)
        monster_textures[slot + k] = load_texturetemp(f.textures[k]);
    // The mesh wears the picture in its own slot, the first of the list; further pictures are only
    // stored in the table.
    set_diffuse(m, monster_textures[slot]);
    if (cfg_shader) {
      // The loader is called directly here, without tex(), so the cfg_shader test around it is
      // what keeps the maps from being read while shaders are off.
      monster_bump_textures[slot] = load_texturetemp(f.bump);
      monster_mask_textures[slot] = load_texturetemp(f.mask);
      set_maps(m, monster_bump_textures[slot], monster_mask_textures[slot]);
    }
  } catch (const std::exception&) {
    write_errorlog("Error loading monster");
  }
}

void load_monsters() {
  try {
    const auto& models = N().monster_models;
    // Slots are filled in rising order, and that matters for models with several pictures. Four
    // pictures from slot 3 would take 3 to 6, and the model of slot 4 would then write its own
    // picture over entry 4.
    for (int32_t s = 0; s < kMonsterModels; ++s) load_monster(s, models[s]);
  } catch (const std::exception&) {
    write_errorlog("Error loading monsters");
  }
}

void load_itemmeshes() {
  const AssetNames& a = N();
  auto& im = item_meshes;
  auto& it = item_textures;
  try {
    load_range(it, a.item_textures, 0, 29);
    load_meshes(im, a.item_meshes, 0, 23);
    load_meshes(im, a.item_meshes, 27, 32);
    // Pairs mesh and picture of equal index first; the lines below then correct the exceptions.
    // Mesh 21 ends with picture 27, and picture 21 goes to mesh 23 as well.
    for (int32_t i = 0; i <= 22; ++i) set_diffuse(im[i], it[i]);
    set_diffuse(im[21], it[27]);
    set_diffuse(im[23], it[21]);
    set_diffuse(im[27], it[26]);
    set_diffuse(im[28], it[28]);
    set_diffuse(im[29], it[29]);
    if (cfg_shader) {
      load_range(it, a.item_textures, 30, 41);
      for (int32_t i = 5; i <= 9; ++i) set_maps(im[i], it[38], it[39]);
      for (int32_t i = 10; i <= 21; ++i) set_maps(im[i], it[40], it[41]);
      // The heart borrows the bars' maps, the wood the skull's; the skull, coin and fur
      // name slots that are never loaded and so end with the default maps.
      set_maps(im[0], it[40], it[41]);
      // Clears the maps of meshes 1 to 3 on purpose, so that default_maps at the end of the
      // function gives them the default pair.
      for (int32_t i = 1; i <= 3; ++i) set_maps(im[i], nullptr, nullptr);
      set_maps(im[4], it[32], it[33]);
    }
    for (int32_t i : {24, 25, 40}) im[i] = inst(a.item_meshes[i]);
    load_range(it, a.item_textures, 50, 56);
    load_range(it, a.item_textures, 70, 78);
    set_diffuse(im[25], it[53]);
    // Meshes 30 to 32 take pictures 76 to 78, which the range just above has loaded; the
    // assignments cannot move before it.
    set_diffuse(im[30], it[76]);
    set_diffuse(im[31], it[77]);
    set_diffuse(im[32], it[78]);
    // Runs last so that maps set above are kept. The range 0 to 40 covers the highest item mesh
    // loaded here, and the unused slots between are null and skipped.
    for (int32_t i = 0; i <= 40; ++i) default_maps(im[i]);
  } catch (const std::exception&) {
    write_errorlog("Error loading gamedata items");
  }
}

void load_plantmeshes() {
  const AssetNames& a = N();
  try {
    // n counts plants from 1 and i is the slot. Plant 9 has i = 8, so its mesh and diffuse picture
    // use slot 8, its normal map slot 20 and its mask slot 32.
    for (int32_t n = 1; n <= kPlants; ++n) {
      const int32_t i = n - 1;
      plant_meshes[i] = inst(a.plant_meshes[i]);
      plant_textures[i] = tex(a.plant_textures[i]);
      set_diffuse(plant_meshes[i], plant_textures[i]);
      if (cfg_shader) {
        plant_textures[kPlants + i] = tex(a.plant_textures[kPlants + i]);
        plant_textures[2 * kPlants + i] = tex(a.plant_textures[2 * kPlants + i]);
        set_maps(plant_meshes[i], plant_textures[kPlants + i], plant_textures[2 * kPlants + i]);
        if (n >= 9) set_two_sided(plant_meshes[i]);
      }
    }
  } catch (const std::exception&) {
    write_errorlog("Error loading plant meshes");
  }
}

void load_bulletmeshes() {
  const AssetNames& a = N();
  try {
    load_meshes(bullet_meshes, a.bullet_meshes, 0, 1);
    // Rune picture 0 must be in the table before the loop, because bullet meshes 2 to 9 all take
    // it as their diffuse texture.
    rune_textures[0] = tex(a.rune_textures[0]);
    for (int32_t i = 2; i <= 9; ++i) {
      bullet_meshes[i] = inst(a.bullet_meshes[i]);
      set_diffuse(bullet_meshes[i], rune_textures[0]);
    }
  } catch (const std::exception&) {
    write_errorlog("Error loading gamedata bullet meshes");
  }
}

// Loads the world in groups. The background, block and lighting groups have their own try, so a
// failure there costs only the rest of that group. From the trees on, an exception goes to the
// outer catch and skips the remaining objects, but default maps, plants, bullets and monsters
// still follow.
void LoadGameData() {
  const AssetNames& a = N();
  if (cfg_errorlog) write_errorlog("Start LoadGameData");
  try {
    loading_frame("Loading Game GFX");
    dist_normals = texture_from_file("TexNM", app_path("data\\" + a.dist_normals.name));
    load_itemmeshes();
    indicator_texture = tex(a.indicator_texture);
    energy_rt = create_render_target("EnergyRT", 128, 128);
    magic_mesh = inst(a.magic_mesh);
    // Uses the default specular map from load_base_assets and needs no shader setting.
    if (magic_mesh) material(magic_mesh).specular = tex_specular;

    try {
      ghost_texture = tex(a.ghost_texture);
      load_range(grass_textures, a.grass_textures, 0, 5);
      load_meshes(back_meshes, a.back_meshes, 0, 2);
      load_range(back_textures, a.back_textures, 0, 33);
    } catch (const std::exception&) {
      log_line("Error load background data");
    }

    try {
      auto& bm = block_meshes;
      auto& bt = block_textures;
      bm[0] = inst(a.block_meshes[0]);
      water_mesh = inst(a.water_mesh);
      set_maps(water_mesh, tex_normals, tex_specular);
      for (int32_t i = 1; i <= 19; ++i) {
        if (i == 10) {
          // A grass block whose mesh cannot be read becomes a plain block.
          G2Mesh* m = load_mesh(a.block_meshes[10].name);
          // The mesh is loaded without inst() so that a null result can be seen before an instance
          // is made from it.
          bm[10] = m ? instance_create(m) : inst(a.grassstein_fallback);
          continue;
        }
        bm[i] = inst(a.block_meshes[i]);
      }
      load_range(bt, a.block_textures, 0, 26);
      if (cfg_shader) load_range(bt, a.block_textures, 27, 39);
      load_range(anim_textures, a.anim_textures, 0, kAnimTextures - 1);
      // Blocks 0 to 10 start with the same picture, so slot 0 has to be loaded by now.
      for (int32_t i = 0; i <= 10; ++i) set_diffuse(bm[i], bt[0]);
      if (cfg_shader) {
        for (int32_t i : {42, 43, 44, 65, 66}) bt[i] = tex(a.block_textures[i]);
        // The default pair is given to blocks 0 to 11 first, and the next line replaces it for
        // block 9. In the other order block 9 would lose its own maps.
        for (int32_t i = 0; i <= 11; ++i) set_maps(bm[i], tex_normals, tex_specular);
        set_maps(bm[9], bt[65], bt[66]);
        set_maps(bm[12], bt[42], bt[43]);
        set_maps(bm[13], bt[42], bt[43]);
      }
      set_two_sided(bm[17]);
      load_range(bt, a.block_textures, 45, 57);
      bm[20] = inst(a.block_meshes[20]);
      load_range(bt, a.block_textures, 58, 59);
      set_two_sided(bm[20]);
      set_diffuse(bm[20], bt[58]);
      for (int32_t i : {21, 22, 29}) bm[i] = inst(a.block_meshes[i]);
      set_diffuse(bm[29], bt[39]);  // loaded only with shaders: without, no picture
      load_range(bt, a.block_textures, 60, 63);
      load_range(bt, a.block_textures, 68, 77);
      if (cfg_shader) load_range(bt, a.block_textures, 84, 87);
    } catch (const std::exception&) {
      log_line("Error load_gamedata");
    }

    auto& om = object_meshes;
    auto& ot = object_textures;
    try {
      om[0] = inst(a.object_meshes[0]);
      ot[0] = tex(a.object_textures[0]);
      set_diffuse(om[0], ot[0]);
      load_range(ot, a.object_textures, 1, 2);
      if (cfg_shader) load_range(ot, a.object_textures, 3, 8);
      load_meshes(om, a.object_meshes, 1, 2);
      set_diffuse(om[1], ot[1]);
      set_diffuse(om[2], ot[2]);
      // The arguments are normal map, then specular mask: mesh 0 uses 7 and 8, mesh 1 uses 3 and
      // 5, mesh 2 uses 4 and 6. Without shaders these slots are not loaded, and set_maps does
      // nothing.
      set_maps(om[0], ot[7], ot[8]);
      set_maps(om[1], ot[3], ot[5]);
      set_maps(om[2], ot[4], ot[6]);
    } catch (const std::exception&) {
      log_line("Error loading gamedata lighting meshes");
    }

    // Trees.
    load_meshes(om, a.object_meshes, 3, 8);
    load_range(ot, a.object_textures, 9, 14);
    for (int32_t i = 3; i <= 7; ++i) set_maps(om[i], ot[12], ot[13]);
    set_two_sided(om[8]);
    set_diffuse(om[8], ot[14]);
    // Furniture, cacti, trophies.
    load_meshes(om, a.object_meshes, 20, 62);
    // The three ranges leave gaps: 36 to 39 already hold the portal frames, and 55 and 56 are
    // loaded further down when shaders are on.
    load_range(ot, a.object_textures, 20, 35);
    load_range(ot, a.object_textures, 40, 54);
    load_range(ot, a.object_textures, 57, 63);
    load_meshes(om, a.object_meshes, 64, 67);
    load_meshes(om, a.object_meshes, 90, 92);
    load_range(ot, a.object_textures, 97, 100);
    if (cfg_shader) load_range(ot, a.object_textures, 101, 102);
    for (int32_t i = 64; i <= 67; ++i) {
      // The offset 33 pairs mesh 64 with picture 97 and mesh 67 with picture 100; the four meshes
      // share one pair of maps.
      set_diffuse(om[i], ot[i + 33]);
      set_maps(om[i], ot[101], ot[102]);
    }
    // Traps.
    for (int32_t i : {70, 71, 75}) om[i] = inst(a.object_meshes[i]);
    load_range(ot, a.object_textures, 103, 104);
    set_diffuse(om[70], ot[103]);
    set_diffuse(om[71], ot[104]);
    // Mesh 75 shares both the picture and the maps of mesh 70.
    set_diffuse(om[75], ot[103]);
    if (cfg_shader) load_range(ot, a.object_textures, 105, 108);
    set_maps(om[70], ot[105], ot[106]);
    set_maps(om[71], ot[107], ot[108]);
    set_maps(om[75], ot[105], ot[106]);
    load_range(ot, a.object_textures, 109, 112);
    // Cannon, snowman, pennant, claw, gargoyle: the cannon keeps its own pictures, which
    // the gallery pictures then replace in the table.
    load_meshes(om, a.object_meshes, 80, 85);
    ot[120] = tex(a.cannon_textures[120]);
    ot[121] = tex(a.cannon_textures[121]);
    // Has to happen before the range 120 to 125 is loaded below, otherwise the two meshes would
    // pick up the gallery pictures.
    set_diffuse(om[80], ot[120]);
    set_diffuse(om[81], ot[121]);
    // Each pair is mesh, then diffuse slot. Several meshes can share a picture: 20, 21 and 36 all
    // use slot 20.
    static const std::pair<int32_t, int32_t> furniture[] = {
        {20, 20}, {21, 20}, {22, 21}, {23, 22}, {24, 23}, {25, 24}, {26, 25}, {27, 26},
        {28, 27}, {29, 28}, {30, 29}, {31, 30}, {32, 31}, {33, 32}, {34, 33}, {35, 34},
        {36, 20}, {37, 35}, {38, 36}, {39, 23}, {40, 40}, {41, 40}, {42, 45}, {43, 46},
        {44, 46}, {45, 47}, {46, 47}, {47, 48}, {48, 31}, {49, 49}, {50, 49}, {51, 51},
        {52, 52}, {53, 53}, {58, 59}, {59, 60}, {60, 61}, {61, 62}, {62, 63}};
    // Must run before the shader maps are written over slots 61 to 96. Meshes 60, 61 and 62 take
    // their pictures from slots 61, 62 and 63, and keep them in their materials after those slots
    // are replaced.
    for (auto [mesh, t] : furniture) set_diffuse(om[mesh], ot[t]);
    if (cfg_shader) {
      load_range(ot, a.object_textures, 55, 56);
      // From here on slots 61 to 96 hold maps, not pictures. With shaders off the loop does not
      // run, and 61 to 63 still hold the diffuse pictures, so the meaning of these slots depends
      // on cfg_shader.
      for (int32_t i = 61; i <= 96; ++i) ot[i] = tex(a.object_maps[i]);
      // Each entry is mesh, normal map, specular mask. Meshes missing from the list, such as 38
      // and 42 to 46, get the default pair from default_maps after the try block.
      static const std::array<int32_t, 3> maps[] = {
          {20, 61, 62}, {21, 61, 62}, {22, 63, 64}, {23, 65, 66}, {24, 67, 68}, {25, 69, 70},
          {26, 71, 72}, {27, 73, 74}, {28, 75, 76}, {29, 77, 78}, {30, 79, 80}, {31, 81, 82},
          {32, 83, 84}, {33, 85, 86}, {34, 87, 88}, {35, 89, 90}, {36, 61, 62}, {37, 91, 92},
          {39, 67, 68}, {40, 93, 94}, {41, 93, 94}, {47, 55, 56}, {48, 83, 84}, {49, 95, 96}};
      for (const auto& m : maps) set_maps(om[m[0]], ot[m[1]], ot[m[2]]);
    }
    load_range(ot, a.object_textures, 120, 125);
    load_range(ot, a.object_textures, 130, 142);
    load_range(ot, a.object_textures, 144, 146);
    // The offset 54 pairs mesh 82 with picture 136 and mesh 85 with 139, so the range 130 to 142
    // has to be loaded first.
    for (int32_t i = 82; i <= 85; ++i) set_diffuse(om[i], ot[i + 54]);
    set_diffuse(om[90], ot[140]);
    set_diffuse(om[91], ot[140]);
  } catch (const std::exception&) {
    log_line("Error loading gamedata");
  }

  // Stands after the catch so that it also runs when object loading broke off; slots left null are
  // skipped. It stops at 69, before the traps, which received their own maps above when shaders
  // are on.
  for (int32_t i = 0; i <= 69; ++i) default_maps(object_meshes[i]);

  loading_frame("Loading Plants GFX");
  load_plantmeshes();
  load_bulletmeshes();

  loading_frame("Loading Monsters");
  load_monsters();

  load_meshes(weapon_meshes, a.weapon_meshes, 0, 1);
  monster_skins[0] = tex(a.monster_skins[0]);
  set_diffuse(weapon_meshes[0], monster_skins[0]);
  set_diffuse(weapon_meshes[1], monster_skins[0]);
  load_range(monster_skins, a.monster_skins, 10, 14);
  load_range(monster_skins, a.monster_skins, 20, 41);
  // Player meshes 26 to 28 take monster skins 38 to 40, from the range just loaded. If the player
  // meshes have not been loaded yet, their slots are null and the assignment has no effect.
  for (int32_t i = 26; i <= 28; ++i) set_diffuse(player_meshes[i], monster_skins[i + 12]);
  if (cfg_errorlog) write_errorlog("End LoadGameData");
}

// Only sets the pointers to null; it releases no asset itself. The default textures and
// editor_mesh are not touched, but the logo in gui slot 16 and the portal frames in object slots
// 36 to 39 are cleared, so load_base_assets must run again to bring those back.
void reset_asset_tables() {
  gui_textures.fill(nullptr);
  button_texture = button_texture_lit = upgrade_button_texture = upgrade_button_shadow =
      nullptr;
  particle_textures.fill(nullptr);
  player_meshes.fill(nullptr);
  player_textures.fill(nullptr);
  monster_meshes.fill(nullptr);
  monster_textures.fill(nullptr);
  monster_bump_textures.fill(nullptr);
  monster_mask_textures.fill(nullptr);
  back_meshes.fill(nullptr);
  back_textures.fill(nullptr);
  block_meshes.fill(nullptr);
  block_textures.fill(nullptr);
  anim_textures.fill(nullptr);
  object_meshes.fill(nullptr);
  object_textures.fill(nullptr);
  weapon_meshes.fill(nullptr);
  monster_skins.fill(nullptr);
  item_meshes.fill(nullptr);
  item_textures.fill(nullptr);
  plant_meshes.fill(nullptr);
  plant_textures.fill(nullptr);
  bullet_meshes.fill(nullptr);
  rune_textures.fill(nullptr);
  grass_textures.fill(nullptr);
  magic_mesh = water_mesh = nullptr;
  ghost_texture = indicator_texture = dist_normals = energy_rt = nullptr;
}

}  // namespace vdx
