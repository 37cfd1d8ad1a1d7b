// The asset tables after a full load from the generated program folder: every slot's name
// against the written lists, the material settings the loaders make, and the guards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/gfx/mesh.h"
#include "engine/gfx/texture.h"
#include "shell/asset_names.h"
#include "shell/asset_tables.h"
#include "shell/buttons.h"
#include "shell/capture.h"
#include "shell/frameloop.h"
#include "shell/gfx_load.h"
#include "shell/kit2d.h"
#include "shell/loading.h"
#include "shell/paths.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "shell/soundload.h"
#include "shell/startup.h"
#include "world/particles.h"

namespace vdx {
namespace {

// Ends with a slash because the test appends the bare file name to it.
const std::string kFixtures = std::string(VDX_SOURCE_DIR) + "/tests/assets/fixtures/";

// Brings settings, managers and tables back to a known start and then runs the whole load. Both
// switches are set before the first loader runs, since what the loaders put into the slots depends
// on them: without particles the particle table stays null, and without shaders many map slots
// stay empty.
void load_everything(bool shaders, bool particles = true) {
  reset_settings();
  cfg_shader = shaders;
  cfg_particles = particles;
  cfg_errorlog = false;
  app_dir = VDX_APP_DIR;
  // Managers and slot tables are both renewed, so that a second call in the same process, as in
  // the loop over shaders off and on, does not start with the slots of the first.
  probe::fresh_asset_managers();
  reset_asset_tables();
  // Start-up order: particles before the fallbacks exist, then the base assets and the
  // player; the menu and the world at the first main menu.
  load_particle_textures();
  load_base_assets();
  load_player_meshes();
  LoadMenuData();
  LoadGameData();
}

// Writes one line for each filled slot and nothing for a null one, so an empty slot that the
// written list names turns up as a missing line. The index printed is the slot's own index, not a
// running count.
template <size_t N>
void dump(std::ostringstream& o, const char* table, const std::array<G2Texture*, N>& t) {
  for (size_t i = 0; i < N; ++i)
    if (t[i]) o << table << ' ' << i << ' ' << asset_name(t[i]) << '\n';
}
// The mesh tables hold instances, so the name comes from the mesh behind the instance. Two slots
// with separate instances of one mesh print the same name.
template <size_t N>
void dump(std::ostringstream& o, const char* table, const std::array<G2MeshInst*, N>& t) {
  for (size_t i = 0; i < N; ++i)
    if (t[i]) o << table << ' ' << i << ' ' << asset_name(instance_mesh(t[i])) << '\n';
}
// A lone pointer is written with index 0, which gives it the same three fields as a table line and
// lets one comparison handle both.
void dump1(std::ostringstream& o, const char* table, G2Texture* t) {
  if (t) o << table << " 0 " << asset_name(t) << '\n';
}
void dump1(std::ostringstream& o, const char* table, G2MeshInst* m) {
  if (m) o << table << " 0 " << asset_name(instance_mesh(m)) << '\n';
}

// Every filled slot as "table index name", tables in name order.
std::vector<std::string> dump_tables() {
  std::ostringstream o;
  dump(o, "anim_textures", anim_textures);
  dump(o, "back_meshes", back_meshes);
  dump(o, "back_textures", back_textures);
  dump(o, "block_meshes", block_meshes);
  dump(o, "block_textures", block_textures);
  dump(o, "bullet_meshes", bullet_meshes);
  dump1(o, "button_texture", button_texture);
  dump1(o, "button_texture_lit", button_texture_lit);
  dump1(o, "dist_normals", dist_normals);
  dump1(o, "energy_rt", energy_rt);
  dump1(o, "ghost_texture", ghost_texture);
  dump(o, "grass_textures", grass_textures);
  dump(o, "gui_textures", gui_textures);
  dump1(o, "indicator_texture", indicator_texture);
  dump(o, "item_meshes", item_meshes);
  dump(o, "item_textures", item_textures);
  dump1(o, "magic_mesh", magic_mesh);
  dump(o, "monster_bump_textures", monster_bump_textures);
  dump(o, "monster_mask_textures", monster_mask_textures);
  dump(o, "monster_meshes", monster_meshes);
  dump(o, "monster_skins", monster_skins);
  dump(o, "monster_textures", monster_textures);
  dump(o, "object_meshes", object_meshes);
  dump(o, "object_textures", object_textures);
  dump(o, "particle_textures", particle_textures);
  dump(o, "plant_meshes", plant_meshes);
  dump(o, "plant_textures", plant_textures);
  dump(o, "player_meshes", player_meshes);
  dump(o, "player_textures", player_textures);
  dump(o, "rune_textures", rune_textures);
  dump1(o, "upgrade_button_shadow", upgrade_button_shadow);
  dump1(o, "upgrade_button_texture", upgrade_button_texture);
  dump1(o, "water_mesh", water_mesh);
  dump(o, "weapon_meshes", weapon_meshes);
  // Splitting at line ends only keeps an asset name with spaces in one piece.
  std::vector<std::string> lines;
  std::istringstream in(o.str());
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// A file that cannot be opened gives an empty list instead of an error, so the caller has to check
// for that. Blank lines are dropped, so a trailing one in the list does not count as a slot.
std::vector<std::string> read_lines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);)
    if (!l.empty()) lines.push_back(l);
  return lines;
}

// The parameter says whether the load runs with shaders, and it also picks the written list to
// compare with.
class TableDump : public ::testing::TestWithParam<bool> {};

TEST_P(TableDump, EverySlotHoldsTheListedFile) {
  const bool shaders = GetParam();
  load_everything(shaders);
  const auto want = read_lines(kFixtures + (shaders ? "slots_shaders_on.txt" : "slots_shaders_off.txt"));
  // An unreadable list ends the test here. Going on would only report every loaded slot as
  // unexpected.
  ASSERT_FALSE(want.empty());
  auto got = dump_tables();
  // std::set_difference needs both sides sorted by the same order, and index order is not string
  // order: "gui_textures 10" sorts before "gui_textures 2" because the characters '1' and '2' are
  // compared.
  std::sort(got.begin(), got.end());
  auto sorted_want = want;
  std::sort(sorted_want.begin(), sorted_want.end());
  std::vector<std::string> missing, extra;
  // A slot with the wrong file shows up twice in the report: as missing under the name the list
  // wants, and as unexpected under the name that was loaded. A slot that is only empty shows up
  // once, as missing.
  std::set_difference(sorted_want.begin(), sorted_want.end(), got.begin(), got.end(),
                      std::back_inserter(missing));
  std::set_difference(got.begin(), got.end(), sorted_want.begin(), sorted_want.end(),
                      std::back_inserter(extra));
  std::string report;
  for (const auto& l : missing) report += "  missing: " + l + "\n";
  for (const auto& l : extra) report += "  unexpected: " + l + "\n";
  EXPECT_TRUE(missing.empty() && extra.empty()) << report;
  // The generated folder has a file for every name the loaders asked for.
  std::string lines;
  for (const auto& l : probe::missing_files()) lines += l + "\n";
  EXPECT_TRUE(probe::missing_files().empty()) << lines;
}

INSTANTIATE_TEST_SUITE_P(Shaders, TableDump, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "on" : "off"; });

TEST(GeneratedContent, HoldsAFileForEveryName) {
  namespace fs = std::filesystem;
  const fs::path data = fs::path(VDX_APP_DIR) / "Data";
  std::vector<std::string> absent;
  for (const AssetFile& f : all_asset_files()) {
    std::string rel = f.name;
    // The asset names may separate folders with backslashes, which are ordinary characters in a
    // POSIX path, so "particles\smoke.png" has to become "particles/smoke.png" to be found.
    for (char& c : rel)
      if (c == '\\') c = '/';
    // The order of the two checks matters: file_size throws for a file that does not exist, and it
    // is reached only when the first check has found one. A file of zero bytes counts as absent.
    if (!fs::is_regular_file(data / rel) || fs::file_size(data / rel) == 0) absent.push_back(rel);
  }
  // Calling front() on the list is valid here because the message after the macro is evaluated
  // only when the check fails, and then the list has at least one entry.
  EXPECT_TRUE(absent.empty()) << absent.size() << " missing, first: " << absent.front();
  EXPECT_TRUE(fs::is_regular_file(fs::path(VDX_APP_DIR) / asset_names().splash));
  // Base assets and fallbacks.
  for (const char* n : {"empty.png", "normals.jpg", "specular.jpg", "specularmetal.jpg",
                        "specularground.jpg", "speculardark.jpg", "editor.x", "Verdanix.png",
                        "portal1.png", "portal4.png", "DistNormals.png"})
    EXPECT_TRUE(fs::is_regular_file(data / n)) << n;
}

// A null slot gives a marker text, so the comparison fails with a readable message where
// material() would otherwise be called on null. A mesh without a diffuse picture is expected to
// give an empty string, as block mesh 29 does without shaders.
std::string diffuse_of(G2MeshInst* m) { return m ? asset_name(material(m).diffuse) : "<no mesh>"; }

TEST(AssetMaterials, SettingsOfTheLoaders) {
  // Both settings run in one process with a full reload each, so the second pass also shows that
  // nothing from the first one stays behind. The trace tells which pass a failure belongs to.
  for (bool shaders : {false, true}) {
    SCOPED_TRACE(shaders ? "shaders on" : "shaders off");
    load_everything(shaders);
    // Heads of the creature looks take the monster skins.
    EXPECT_EQ(diffuse_of(player_meshes[26]), "Kopf-Rocky.png");
    EXPECT_EQ(diffuse_of(player_meshes[27]), "kopf-woody.jpg");
    EXPECT_EQ(diffuse_of(player_meshes[28]), "Kopf-Icer.png");
    // The pointer itself is compared here, because this mesh is expected to have no diffuse
    // picture at all, with or without shaders.
    EXPECT_EQ(material(player_meshes[29]).diffuse, nullptr);
    EXPECT_EQ(diffuse_of(player_meshes[0]), "held-koerper1.jpg");
    EXPECT_TRUE(material(player_meshes[13]).two_sided);
    // The cannon keeps its pictures while the table slots end as gallery pictures.
    EXPECT_EQ(diffuse_of(object_meshes[80]), "kanonenstein-gestell.jpg");
    EXPECT_EQ(diffuse_of(object_meshes[81]), "Kanonenstein-Kanone.jpg");
    EXPECT_EQ(asset_name(object_textures[120]), "gallerypicture1.jpg");
    // Tables 60..62 got their pictures before the maps took the slots.
    EXPECT_EQ(diffuse_of(object_meshes[60]), "tafeltisch.jpg");
    EXPECT_EQ(asset_name(object_textures[61]), shaders ? "tisch-bump.jpg" : "tafeltisch.jpg");
    // Cacti always have their pictures; objects and items always get the default maps.
    for (int i = 64; i <= 67; ++i)
      EXPECT_EQ(diffuse_of(object_meshes[i]), "kaktus" + std::to_string(i - 63) + ".png");
    // Empty slots are passed over, because this loop is only about the maps of meshes that were
    // loaded. Whether a slot should be filled is checked by the comparison with the written lists.
    for (int i = 0; i <= 69; ++i) {
      if (object_meshes[i]) {
        EXPECT_NE(material(object_meshes[i]).normals, nullptr) << "object " << i;
        EXPECT_NE(material(object_meshes[i]).specular, nullptr) << "object " << i;
      }
    }
    for (int i = 0; i <= 40; ++i) {
      if (item_meshes[i]) {
        EXPECT_NE(material(item_meshes[i]).normals, nullptr) << "item " << i;
      }
    }
    EXPECT_EQ(diffuse_of(item_meshes[21]), "item_stoff.jpg");
    EXPECT_EQ(diffuse_of(item_meshes[23]), "item_meteorit.jpg");
    EXPECT_EQ(diffuse_of(item_meshes[30]), "coinjar.jpg");
    // Water and blocks keep empty maps without shaders.
    EXPECT_EQ(material(water_mesh).normals != nullptr, shaders);
    // Without shaders the map pointer stays null, and asset_name is expected to turn that into an
    // empty string, so one line covers both settings.
    EXPECT_EQ(asset_name(material(block_meshes[9]).normals), shaders ? "stein-bump.jpg" : "");
    EXPECT_EQ(asset_name(material(block_meshes[12]).specular), shaders ? "tile-mask.jpg" : "");
    EXPECT_EQ(diffuse_of(block_meshes[10]), "boden1-1.jpg");
    // The walkway's picture is one of the shader-only entries.
    EXPECT_EQ(diffuse_of(block_meshes[29]), shaders ? "holzsteg.jpg" : "");
    EXPECT_TRUE(material(block_meshes[20]).two_sided);
    // Monsters.
    EXPECT_EQ(diffuse_of(monster_meshes[10]), "elementar_air.jpg");
    EXPECT_TRUE(material(monster_meshes[4]).two_sided);
    EXPECT_TRUE(material(monster_meshes[6]).two_sided);
    // Slot 5 lies between two two-sided monsters, so a flag set for the whole range 4 to 6 would
    // fail here.
    EXPECT_FALSE(material(monster_meshes[5]).two_sided);
    EXPECT_EQ(asset_name(material(monster_meshes[3]).normals), shaders ? "Skully-bump.jpg" : "");
    EXPECT_EQ(diffuse_of(weapon_meshes[1]), "Spikeyknueppel.jpg");
    // Plants 9 to 12 are two-sided only with shaders.
    EXPECT_EQ(material(plant_meshes[8]).two_sided, shaders);
    // Slots count from 0 and the plants from 1, so slot 8 above is plant 9, the first of the
    // group, and slot 7 is plant 8, just outside it.
    EXPECT_FALSE(material(plant_meshes[7]).two_sided);
    EXPECT_EQ(diffuse_of(bullet_meshes[5]), "rune.jpg");
    // The editor mesh shows the empty picture in all three slots.
    EXPECT_EQ(asset_name(material(editor_mesh).diffuse), "empty.png");
    EXPECT_EQ(asset_name(material(editor_mesh).normals), "empty.png");
    // Same name through one pair: one texture; through the other pair: another.
    EXPECT_EQ(gui_textures[92], gui_textures[151]);
    // Slot 65 of the block textures is on the second manager pair and slot 33 on the first, as the
    // table of pairs at the end lists them. Each pair keeps its own copy, so the pointers differ.
    if (shaders) {
      EXPECT_NE(block_textures[65], block_textures[33]);
    }
    EXPECT_EQ(material(player_meshes[0]).normals != nullptr, shaders);
  }
}

TEST(AssetLoaders, GuardsAndSwitches) {
  load_everything(true, /*particles=*/false);
  for (G2Texture* t : particle_textures) EXPECT_EQ(t, nullptr);

  // A slot past the table changes nothing.
  const auto before = monster_meshes;
  // 40 lies past the end and -1 before the start, so both ends of the range check are run. The
  // arrays are compared pointer by pointer, so a change in any monster mesh slot would show.
  load_monster(40, "Biene");
  load_monster(-1, "Biene");
  EXPECT_EQ(monster_meshes, before);
  // The elementals' four pictures never run past the table's end.
  load_monster(38, "Elementar");
  // Four pictures from slot 38 on would take slots 38 to 41. Only the first two fit: air goes to
  // 38, fire to 39, and the other two are dropped.
  EXPECT_EQ(asset_name(monster_textures[38]), "elementar_air.jpg");
  EXPECT_EQ(asset_name(monster_textures[39]), "elementar_fire.jpg");
  // Repeated names are one load per manager pair.
  const int32_t loads = probe::assets_held();
  // The full load has already put the elementals into slot 10, so every name asked for here is
  // known and the number of held assets must not grow.
  load_monster(37, "Elementar");
  EXPECT_EQ(probe::assets_held(), loads);
}

TEST(AssetNames, TablesHaveTheirSizes) {
  const AssetNames& a = asset_names();
  // The name lists and the slot tables are separate containers, so one that grows without the
  // other fails here.
  EXPECT_EQ(a.gui_textures.size(), gui_textures.size());
  EXPECT_EQ(a.player_meshes.size(), player_meshes.size());
  EXPECT_EQ(a.object_textures.size(), object_textures.size());
  EXPECT_EQ(a.item_meshes.size(), item_meshes.size());
  EXPECT_EQ(a.block_textures.size(), block_textures.size());
  EXPECT_EQ(a.plant_textures.size(), plant_textures.size());
  // Names of meshes and textures never mix in a table.
  for (const AssetName& n : a.player_meshes) {
    // An empty name marks a slot without an asset, and it is neither a mesh nor a texture name.
    if (!n.empty()) {
      EXPECT_TRUE(is_mesh_name(n.name)) << n.name;
    }
  }
  for (const AssetName& n : a.player_textures) {
    if (!n.empty()) {
      EXPECT_FALSE(is_mesh_name(n.name)) << n.name;
    }
  }
}

}  // namespace
}  // namespace vdx

namespace vdx {
namespace {

// Which manager pair each slot uses: the second pair where the tables say so.
TEST(AssetNames, SecondPairWhereTheTablesSaySo) {
  const AssetNames& a = asset_names();
  struct Case {
    const char* table;
    const NameList* list;
    // Both ends of a range are included, so {13, 13} is a single slot. An empty list of ranges
    // means that every named entry belongs to the first pair.
    std::vector<std::pair<int32_t, int32_t>> temp;  // index ranges on the second pair
  };
  const Case cases[] = {
      {"gui_textures", &a.gui_textures, {}},
      {"particle_textures", &a.particle_textures, {{0, 29}}},
      {"player_meshes", &a.player_meshes, {{13, 13}, {20, 29}}},
      {"player_textures", &a.player_textures, {}},
      {"back_textures", &a.back_textures, {}},
      {"block_meshes", &a.block_meshes, {{0, 0}}},
      {"block_textures", &a.block_textures, {{42, 57}, {65, 66}}},
      {"anim_textures", &a.anim_textures, {}},
      {"object_meshes", &a.object_meshes, {{3, 99}}},
      {"object_textures", &a.object_textures, {{0, 0}}},
      {"object_maps", &a.object_maps, {}},
      {"weapon_meshes", &a.weapon_meshes, {{0, 39}}},
      {"monster_skins", &a.monster_skins, {{0, 49}}},
      {"item_meshes", &a.item_meshes, {{2, 23}, {26, 39}, {41, 49}}},
      {"item_textures", &a.item_textures, {}},
      {"plant_meshes", &a.plant_meshes, {}},
      {"bullet_meshes", &a.bullet_meshes, {}},
      {"grass_textures", &a.grass_textures, {{0, 5}}},
  };
  // Each named entry is checked in both directions: one inside a range must be on the second pair,
  // and one outside must not be. For the player meshes, 13 and 20 to 29 need the second pair, so a
  // named entry at 14 on that pair would fail.
  for (const Case& c : cases) {
    for (size_t i = 0; i < c.list->size(); ++i) {
      const AssetName& n = (*c.list)[i];
      // Unnamed entries are skipped, so a range may span gaps in a list.
      if (n.empty()) continue;
      bool temp = false;
      // The result is collected over all ranges, since a slot needs to lie in just one of them.
      // The casts keep the comparison with the signed bounds signed.
      for (auto [lo, hi] : c.temp) temp |= static_cast<int32_t>(i) >= lo && static_cast<int32_t>(i) <= hi;
      EXPECT_EQ(n.pair == AssetPair::temp, temp) << c.table << ' ' << i << ' ' << n.name;
    }
  }
  // These names are single members and not part of a list, so the loop above does not reach them.
  EXPECT_EQ(a.magic_mesh.pair, AssetPair::temp);
  EXPECT_EQ(a.water_mesh.pair, AssetPair::temp);
  EXPECT_EQ(a.ghost_texture.pair, AssetPair::main);
}

}  // namespace
}  // namespace vdx
