// The world, character and blueprint files: sizes, round trips, failed and interrupted saves,
// short files and hostile names.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

#include "actors/group.h"
#include "actors/monsters.h"
#include "actors/pathfinder.h"
#include "actors/player.h"
#include "actors/sprite.h"
#include "buildings_fixture.h"
#include "character/crafting.h"
#include "character/inventory.h"
#include "character/player.h"
#include "character/unique.h"
#include "shell/overlays.h"
#include "shell/messages.h"
#include "shell/frameloop.h"
#include "shell/paths.h"
#include "shell/random.h"
#include "shell/records.h"
#include "story/history.h"
#include "support/harness.h"
#include "world/billboards.h"
#include "world/buildings.h"
#include "world/containers.h"
#include "world/gameview.h"
#include "world/landscape.h"
#include "world/levelrender.h"
#include "world/particles.h"
#include "world/sky.h"
#include "world/weather.h"
#include "world/worldfiles.h"

namespace vdx::test {
namespace {

namespace fs = std::filesystem;

uint64_t fnv(const void* data, size_t n, uint64_t h = 1469598103934665603ull) {
  const auto* p = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

// Every table a world file holds, as bytes.
uint64_t world_tables_hash() {
  uint64_t h = fnv(levelmap, sizeof levelmap);
  h = fnv(levelback, sizeof levelback, h);
  h = fnv(levelliquid, sizeof levelliquid, h);
  h = fnv(levelknown, sizeof levelknown, h);
  h = fnv(levelsky, sizeof levelsky, h);
  const auto top = heights_image(), lan = landscapes_image(), npc = npcs_image(),
             pot = recipes_image();
  h = fnv(top.data(), top.size(), h);
  h = fnv(lan.data(), lan.size(), h);
  h = fnv(npc.data(), npc.size(), h);
  h = fnv(pot.data(), pot.size(), h);
  std::vector<uint8_t> por(portals_image_size), con(containers_image_size);
  write_portals(std::span<uint8_t, portals_image_size>(por.data(), portals_image_size));
  write_containers(std::span<uint8_t, containers_image_size>(con.data(), containers_image_size));
  h = fnv(por.data(), por.size(), h);
  h = fnv(con.data(), con.size(), h);
  h = fnv(&monster_density, sizeof monster_density, h);
  return h;
}

// A world of varied bytes in every table, without generating one.
void make_world() {
  reset_all();
  uint32_t s = 12345;
  auto next = [&s] { return s = s * 1103515245u + 12345u; };
  for (int32_t i = 0; i < LEVEL_CELLS; i += 7) {
    const uint32_t r = next();
    levelmap[i] = static_cast<uint8_t>(r >> 24);
    levelback[i] = static_cast<uint8_t>(r >> 16);
    levelliquid[i] = static_cast<uint8_t>(r >> 8);
  }
  for (auto& k : levelknown) k = static_cast<uint8_t>(next() >> 24);
  for (auto& k : levelsky) k = static_cast<uint8_t>(next() >> 24);
  for (int32_t x = 0; x < LEVEL_COLS; ++x) levelheight[x] = 1900 + static_cast<int32_t>(next() % 50);
  landscapes = {};
  const int32_t types[] = {2, 1, 3, 3, 4, 5, 6, 7};
  for (int i = 0; i < 8; ++i) landscapes[static_cast<size_t>(i)] = {1000 + 1500 * i, -types[i]};
  add_portal(7500, 2000, "Start", true, true);
  add_portal(900, 2713, "OuterSpace", true, false);
  levelmap[cell_index(10, 10)] = 112;
  const int32_t c = add_container(10, 10, 112, false);
  containers[static_cast<size_t>(c)].spare = 3;
  npcs[0] = {7510.5f, 2001.0f, 0, 39};
  npcs[1] = {3000.0f, 800.25f, 9, 44};
  potionrecipes[7] = {170, 171, 172, 1014, 1, 0};
  monster_density = 77;
  world_name = "Valley";
  char_name = "Hero";
  respawn_x = 7500.5f, respawn_y = 2001.0f, respawn_z = -1.0f;
}

std::string world_file_path(const std::string& name, const char* ext) {
  return app_path("Worlds\\" + name + ext);
}

const std::pair<const char*, uintmax_t> world_sizes[] = {
    {".lev", 45000000}, {".le2", 45000000}, {".le3", 45000000}, {".bac", 0},
    {".kno", 2812500},  {".top", 60000},    {".sky", 4500},     {".dat", 4},
    {".por", 3600},     {".con", 122400},   {".pot", 20000},    {".lan", 160},
    {".npc", 3200}};

TEST(WorldFiles, SaveThenLoadGivesTheSameTables) {
  make_world();
  ASSERT_TRUE(save_level());
  EXPECT_EQ(msg_line1, "Saved world and player successfully");
  for (const auto& [ext, size] : world_sizes)
    EXPECT_EQ(fs::file_size(world_file_path("Valley", ext)), size) << ext;
  EXPECT_EQ(fs::file_size(world_file_path("ValleyHero", ".pos")), 12u);
  for (const auto& e : fs::directory_iterator(app_path("Worlds\\")))
    EXPECT_NE(e.path().extension(), ".tmp") << e.path();
  // Saving made every zone positive in memory, as in the file.
  for (const auto& l : landscapes) EXPECT_GE(l.type, 0);
  const uint64_t saved = world_tables_hash();

  // Load over another world; the zones are taken again as after generation.
  levelmap[5] = 99;
  portals[0].x = 1;
  containers[1].slots[0].count = 5555;
  npcs[0].kind = 0;
  npcs[5].kind = 31;
  respawn_x = 0;
  engine_free_items();
  screen_state = SCREEN_GAME;
  sky_last_x = 7500, sky_last_y = 1200;
  ASSERT_TRUE(load_level());
  // Cleared as a new level is: the first sky frame takes the view as it finds it.
  EXPECT_EQ(sky_last_x, 0);
  EXPECT_EQ(sky_last_y, 0);
  for (auto& l : landscapes) l.type = std::abs(l.type);
  EXPECT_EQ(world_tables_hash(), saved);
  EXPECT_EQ(landscape_starts[0], 1000);   // type 2
  EXPECT_EQ(landscape_starts[5], 8500);   // type 5
  EXPECT_EQ(landscape_starts[6], 10000);  // type 6
  EXPECT_EQ(landscape_starts[7], 11500);  // type 7
  EXPECT_EQ(respawn_x, 7500.5f);
  EXPECT_EQ(last_name, "Valley");
  EXPECT_FALSE(world_loaded);
  // The saved NPCs come back, and add no records of their own.
  const std::vector<Creature> back = creatures();
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[1].kind, 44);
  EXPECT_EQ(back[1].x, 3000.0f);  // recreated where it was asked for, not settled
  EXPECT_EQ(back[1].y, 800.25f);
  EXPECT_EQ(npcs[5].kind, 0);
  EXPECT_EQ(npcs[1].kind, 44);  // the records as read, none added
}

// A ".npc" from outside: only NPC kinds at a cell of the grid come back, each other record
// gets one log line, and every record stays as read.
TEST(WorldFiles, AHostileNpcFileLoadsTheRestAndLogs) {
  make_world();
  ASSERT_TRUE(save_level());
  struct Rec {
    float x, y;
    int32_t kind;
    bool back;
  } recs[] = {{7510, 2001, 200, false},         {std::nanf(""), 2001, 31, false},
              {1e9f, 2001, 32, false},          {7520, -5, 33, false},
              {7530, 2001, 33, true},           {7540, 2001, 0x100 + 35, true},
              {std::numeric_limits<float>::infinity(), 1, 34, false}};
  std::string image(3200, '\0');
  for (size_t i = 0; i < std::size(recs); ++i) {
    std::memcpy(&image[i * 16], &recs[i].x, 4);
    std::memcpy(&image[i * 16 + 4], &recs[i].y, 4);
    std::memcpy(&image[i * 16 + 12], &recs[i].kind, 4);
  }
  write_file(world_file_path("Valley", ".npc"), image);
  std::error_code ec;
  fs::remove(app_path("Errorlog.txt"), ec);
  engine_free_items();
  ASSERT_TRUE(load_level());
  const std::vector<Creature> back = creatures();
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].kind, 33);
  EXPECT_EQ(back[0].x, 7530);
  EXPECT_EQ(back[1].kind, 35);  // the kind's low byte
  EXPECT_EQ(back[1].nart, nart_npc);
  for (size_t i = 0; i < std::size(recs); ++i) EXPECT_EQ(npcs[i].kind, recs[i].kind) << i;
  EXPECT_TRUE(std::isnan(npcs[1].x));
  const std::string log = read_file(app_path("Errorlog.txt"));
  for (int i : {0, 1, 2, 3, 6})
    EXPECT_NE(log.find("NPC record " + std::to_string(i) + " not recreated"), std::string::npos) << i;
  EXPECT_EQ(log.find("NPC record 4 "), std::string::npos);
}

TEST(WorldFiles, AFailedSaveKeepsThePreviousOne) {
  make_world();
  ASSERT_TRUE(save_level());
  const uint64_t first = world_tables_hash();
  for (int32_t fail_at : {0, 5, 13}) {
    SCOPED_TRACE(fail_at);
    levelmap[cell_index(100, 100)] = 1;  // a change the failed save must not keep
    monster_density = 5;
    file_write_fail_at = fail_at;
    msg_line1.clear();
    EXPECT_FALSE(save_level());
    EXPECT_NE(msg_line1, "Saved world and player successfully");
    file_write_fail_at = -1;
    for (const auto& e : fs::directory_iterator(app_path("Worlds\\")))
      EXPECT_NE(e.path().extension(), ".tmp") << e.path();
    ASSERT_TRUE(load_level());
    for (auto& l : landscapes) l.type = std::abs(l.type);
    EXPECT_EQ(world_tables_hash(), first);
  }
  // A save killed while writing leaves a short temporary file: loading does not look at it,
  // and the next save writes over it.
  const std::string tmp = world_file_path("Valley", ".lev.tmp");
  std::ofstream(tmp, std::ios::binary) << std::string(1000, 'x');
  ASSERT_TRUE(load_level());
  for (auto& l : landscapes) l.type = std::abs(l.type);
  EXPECT_EQ(world_tables_hash(), first);
  ASSERT_TRUE(save_level());
  EXPECT_FALSE(fs::exists(tmp));
  EXPECT_EQ(fs::file_size(world_file_path("Valley", ".lev")), 45000000u);
}

bool all_zero(const uint8_t* p, size_t n) { return p[0] == 0 && std::memcmp(p, p + 1, n - 1) == 0; }

TEST(WorldFiles, AReadErrorAfterTheSizeCheckLeavesNoMix) {
  make_world();
  ASSERT_TRUE(save_level());
  const uint64_t saved = world_tables_hash();
  // A small table fails before anything was replaced: the world in memory stays. A layer or
  // the explored map fails while the others may be read already: the world is emptied.
  const std::pair<int32_t, bool> cases[] = {{4, true}, {11, true}, {0, false}, {3, false}};
  for (const auto& [at, kept] : cases) {
    SCOPED_TRACE(at);
    levelmap[cell_index(300, 300)] ^= 0x5A;  // a world in memory unlike the saved one
    levelknown[17] ^= 0x5A;
    monster_density = 1;  // what the menu, opened by the failed load, sets
    const uint64_t before = world_tables_hash();
    file_read_fail_at = at;
    msg_line1.clear();
    EXPECT_FALSE(load_level());
    file_read_fail_at = -1;
    EXPECT_FALSE(msg_line1.empty());
    EXPECT_EQ(screen_state, 1);
    if (kept) {
      EXPECT_EQ(world_tables_hash(), before);
    } else {
      EXPECT_TRUE(all_zero(levelmap, sizeof levelmap));
      EXPECT_TRUE(all_zero(levelback, sizeof levelback));
      EXPECT_TRUE(all_zero(levelliquid, sizeof levelliquid));
      EXPECT_TRUE(all_zero(levelknown, sizeof levelknown));
      EXPECT_EQ(portals[0].name.str(), "");
    }
    // The files are whole: the next load brings the saved world back.
    ASSERT_TRUE(load_level());
    for (auto& l : landscapes) l.type = std::abs(l.type);
    EXPECT_EQ(world_tables_hash(), saved);
  }
}

TEST(WorldFiles, AShortOrMissingFileLeavesTheWorldInMemory) {
  make_world();
  ASSERT_TRUE(save_level());
  for (const char* ext : {".con", ".le3", ".npc"}) {
    SCOPED_TRACE(ext);
    const std::string path = world_file_path("Valley", ext);
    const auto size = fs::file_size(path);
    fs::resize_file(path, size - 1);
    levelmap[cell_index(200, 200)] = 42;  // the world in memory
    portals[5].name.set("Mine");
    const uint64_t before = world_tables_hash();
    msg_line1.clear();
    world_loaded = false;
    const int32_t density = monster_density;
    EXPECT_FALSE(load_level());
    EXPECT_EQ(monster_density, 1);  // the menu opened, ready for a new world
    monster_density = density;
    EXPECT_EQ(world_tables_hash(), before);
    EXPECT_EQ(portals[5].name.str(), "Mine");
    EXPECT_FALSE(msg_line1.empty());
    EXPECT_TRUE(world_loaded);
    EXPECT_EQ(screen_state, 1);
    fs::remove(path);
    EXPECT_FALSE(load_level());
    monster_density = density;
    EXPECT_EQ(world_tables_hash(), before);
    ASSERT_TRUE(save_level());  // whole again for the next case
  }
}

TEST(WorldFiles, NamesWithoutAWorld) {
  make_world();
  // Empty names open the file browser, saving or loading.
  world_name.clear();
  EXPECT_FALSE(save_level());
  EXPECT_TRUE(files_save);
  EXPECT_EQ(screen_state, 13);
  EXPECT_FALSE(load_level());
  EXPECT_FALSE(files_save);
  EXPECT_EQ(screen_state, 13);
  // No file: the main menu, and the world is marked as not loaded.
  world_name = "Nowhere";
  EXPECT_FALSE(load_level());
  EXPECT_TRUE(world_loaded);
  EXPECT_EQ(screen_state, 1);
  // Only a trailing ".lev" is cut.
  world_name = "my.level";
  load_level();
  EXPECT_EQ(last_name, "my.level");
  world_name = "Valley.lev";
  EXPECT_FALSE(load_level());  // looks for "Valley.lev.lev"
  EXPECT_EQ(last_name, "Valley");
}

TEST(WorldFiles, HostileNamesAreRefused) {
  make_world();
  const std::string outside = app_dir + "../";
  for (const std::string& name :
       {std::string("../escape"), std::string(".."), std::string("a/b"), std::string("a\\b"),
        std::string("x:y"), std::string("tab\there"), std::string("dot.")}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(is_safe_file_name(name));
    world_name = name;
    char_name = "Hero";
    EXPECT_FALSE(save_level());
    EXPECT_FALSE(load_level());
    world_name = "Valley";
    char_name = name;
    EXPECT_FALSE(save_level());  // the respawn file is named after both
    EXPECT_FALSE(save_char());
    EXPECT_FALSE(load_char());
    EXPECT_FALSE(save_building(name));
  }
  EXPECT_FALSE(fs::exists(outside + "escape.lev"));
  EXPECT_FALSE(fs::exists(app_path("escape.lev")));
  EXPECT_FALSE(fs::exists(app_path("Character\\..\\escape.sav")));
  for (const char* ok : {"Valley", "My World 2", "Ünïcödé"}) EXPECT_TRUE(is_safe_file_name(ok)) << ok;
}

TEST(CharacterFiles, RoundTripAndShortFiles) {
  reset_all();
  playerdata.name.set("Hero");
  playerdata.level = 7;
  playerdata.gender = 1;
  playerdata.head = 1;
  itemslots[3] = {1002, 250};
  dayhistory[2][4] = 9;
  char_name = "Hero";
  ASSERT_TRUE(save_char());
  const std::pair<const char*, uintmax_t> sizes[] = {{".sav", 524}, {".slo", 808}, {".his", 60000}, {".mag", 60000}};
  for (const auto& [ext, size] : sizes)
    EXPECT_EQ(fs::file_size(app_path(std::string("Character\\Hero") + ext)), size) << ext;

  playerdata.level = 1;
  itemslots[3] = {};
  dayhistory[2][4] = 0;
  char_name = "Hero.sav";  // as picked in the file browser
  screen_state = SCREEN_LOADING;
  ASSERT_TRUE(load_char());
  EXPECT_EQ(edit_text, "Hero");
  EXPECT_EQ(playerdata.level, 7);
  EXPECT_EQ(itemslots[3].count, 250);
  EXPECT_EQ(dayhistory[2][4], 9);
  EXPECT_EQ(screen_state, 8);

  // One short file: nothing of the character is read, and nothing written over its files.
  fs::resize_file(app_path("Character\\Hero.his"), 100);
  playerdata.level = 3;
  EXPECT_FALSE(load_char());
  EXPECT_EQ(playerdata.level, 3);
  EXPECT_FALSE(save_char());
  EXPECT_EQ(fs::file_size(app_path("Character\\Hero.his")), 100u);

  // A nameless save takes the record's name.
  fs::resize_file(app_path("Character\\Hero.his"), 60000);
  ASSERT_TRUE(load_char());
  char_name.clear();
  edit_text = "Typed";
  ASSERT_TRUE(save_char());
  EXPECT_EQ(char_name, "Hero");
}

TEST(BlueprintFiles, RoundTripBoundsAndMissingFiles) {
  reset_all();
  set_blueprint({{3, 4, 20}, {10, 2, 104}}, {{7, 12, 21}});
  ASSERT_TRUE(save_building("MyHut"));
  EXPECT_EQ(fs::file_size(app_path("Buildings\\MyHut.bui")), 20000u);
  const TBlueprint saved = blueprint;
  set_blueprint({});
  load_building("MyHut");
  EXPECT_EQ(blueprint.front, saved.front);
  EXPECT_EQ(blueprint.back, saved.back);
  EXPECT_EQ(blueprint_bounds, (std::array<int32_t, 4>{3, 10, 2, 12}));

  // A missing, refused or short file keeps the blueprint in memory.
  load_building("NoSuchHut");
  load_building("../../MyHut");
  EXPECT_EQ(blueprint.front, saved.front);
  std::ofstream(app_path("Buildings\\Short.bui"), std::ios::binary) << "abc";
  load_building("Short");
  EXPECT_EQ(blueprint.front, saved.front);
  set_blueprint({});
  load_building("NoSuchHut");
  EXPECT_EQ(blueprint_bounds, (std::array<int32_t, 4>{49, 0, 49, 0}));
  fs::remove(app_path("Buildings\\MyHut.bui"));
  fs::remove(app_path("Buildings\\Short.bui"));
}

TEST(TableImages, SizesAndRoundTrips) {
  reset_all();
  levelheight[0] = -7;
  levelheight[14999] = 2999;
  landscapes[19] = {14000, 7};
  npcs[199] = {1.5f, 2.5f, 3, 4};
  dayhistory[999][14] = 123;
  potionrecipes[999] = {1, 2, 3, 4, 1, 1};
  struct Img {
    const char* what;
    std::vector<uint8_t> bytes;
    size_t size;
    bool (*read)(std::span<const uint8_t>);
  } imgs[] = {{"top", heights_image(), 60000, read_heights_image},
              {"lan", landscapes_image(), 160, read_landscapes_image},
              {"npc", npcs_image(), 3200, read_npcs_image},
              {"his", history_image(), 60000, read_history_image},
              {"pot", recipes_image(), 20000, read_recipes_image},
              {"bui", blueprint_image(), 20000, read_blueprint_image}};
  for (auto& i : imgs) {
    EXPECT_EQ(i.bytes.size(), i.size) << i.what;
    EXPECT_FALSE(i.read(std::span<const uint8_t>(i.bytes.data(), i.size - 1))) << i.what;
  }
  EXPECT_EQ(get_i32(imgs[0].bytes.data()), -7);
  EXPECT_EQ(get_i32(imgs[1].bytes.data() + 19 * 8), 14000);
  EXPECT_EQ(get_i32(imgs[2].bytes.data() + 199 * 16 + 12), 4);
  EXPECT_EQ(get_i32(imgs[3].bytes.data() + (999 * 15 + 14) * 4), 123);
  EXPECT_EQ(imgs[4].bytes[999 * 20 + 16], 1);
  reset_all();
  for (auto& i : imgs) EXPECT_TRUE(i.read(i.bytes)) << i.what;
  EXPECT_EQ(levelheight[0], -7);
  EXPECT_EQ(npcs[199].y, 2.5f);
  EXPECT_EQ(dayhistory[999][14], 123);
  EXPECT_EQ(potionrecipes[999].ingredient3, 3);
}

}  // namespace
}  // namespace vdx::test
