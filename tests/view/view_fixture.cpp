/*
 * Provides the state that the view tests share: asset tables filled with empty meshes and
 * textures, and a generated world that is put back from saved copies. The meshes and textures live
 * in one static store, so only one FakeTables may exist at a time; a second would replace the
 * manager under the first. The world is generated once per process, and later requests copy the
 * saved layers over whatever a test changed.
 */
#include "support/harness.h"
#include "view_fixture.h"

#include <cstring>
#include <memory>

#include "actors/group.h"
#include "actors/monsters.h"
#include "actors/pathfinder.h"
#include "actors/player.h"
#include "actors/sprite.h"
#include "character/inventory.h"
#include "shell/random.h"
#include "shell/records.h"
#include "world/billboards.h"
#include "world/browsers.h"
#include "world/buildings.h"
#include "world/containers.h"
#include "world/gameview.h"
#include "world/level.h"
#include "world/levelgen.h"
#include "world/levelrender.h"
#include "world/lights.h"
#include "world/mouseaction.h"
#include "world/particles.h"
#include "world/weather.h"
#include "world/worldfiles.h"
#include "actors/projectiles.h"
#include "world/arcade.h"
#include "shell/overlays.h"
#include "shell/messages.h"
#include "actors/combat.h"

namespace vdx::test {
namespace {

struct Store {
  std::unique_ptr<g2::MeshMgr> mgr;
  g2::Mesh* mesh = nullptr;
  std::vector<std::unique_ptr<g2::Texture2D>> textures;
};
Store& store() {
  static Store s;
  return s;
}

template <size_t N>
void fill(std::array<G2MeshInst*, N>& a) {
  // One new instance per slot; a shared one would make two slots compare equal.
  for (auto& p : a) p = store().mesh->instance_create();
}
template <size_t N>
void fill(std::array<G2Texture*, N>& a) {
  for (auto& p : a) {
    // The store keeps ownership and the table gets a bare pointer, which stays valid when the
    // vector grows because the texture itself does not move.
    store().textures.push_back(std::make_unique<g2::Texture2D>());
    p = store().textures.back().get();
  }
}

}  // namespace

FakeTables::FakeTables() {
  Store& s = store();
  s.mgr = std::make_unique<g2::MeshMgr>();
  s.mesh = s.mgr->create_mesh_from_data("fake", g2::MeshData{});
  s.mesh->materials.resize(1);
  s.textures.push_back(std::make_unique<g2::Texture2D>());
  s.mesh->materials[0].diffuse = s.textures.back().get();
  fill(block_meshes), fill(object_meshes), fill(item_meshes), fill(plant_meshes);
  fill(player_meshes), fill(bullet_meshes);
  magic_mesh = s.mesh->instance_create();
  fill(block_textures), fill(object_textures), fill(item_textures), fill(player_textures);
  fill(monster_skins), fill(anim_textures);
}

FakeTables::~FakeTables() {
  // The tables are emptied first, so that no global slot is left pointing at something the next
  // lines free.
  reset_asset_tables();
  store().mgr.reset();
  store().mesh = nullptr;
  store().textures.clear();
}

void use_generated_world() {
  static std::vector<uint8_t> map, back, liquid;
  static std::vector<int32_t> height;
  // An empty map marks the first call. State is reset and the seed fixed before init_level, so
  // that the saved world does not depend on which tests ran earlier.
  if (map.empty()) {
    reset_level_tables();
    reset_lights();
    reset_levelrender();
    reset_gameview();
    reset_weather();
    reset_mouseaction();
    reset_particles();
    reset_monsters();
    reset_projectiles();
    reset_worldfiles();
    reset_containers();
    reset_arcade();
    reset_billboards();
    reset_actors();
    player = nullptr;
    no_spawn = false;
    vdx::test::reset_screen_state();
    randseed = 20261218u;
    init_level();
    map.assign(levelmap, levelmap + LEVEL_CELLS);
    back.assign(levelback, levelback + LEVEL_CELLS);
    liquid.assign(levelliquid, levelliquid + LEVEL_CELLS);
    height.assign(levelheight, levelheight + LEVEL_COLS);
    return;
  }
  // On this path only the four layers and levelknown are touched; callers reset lights, actors and
  // the rest themselves.
  std::memcpy(levelmap, map.data(), LEVEL_CELLS);
  std::memcpy(levelback, back.data(), LEVEL_CELLS);
  std::memcpy(levelliquid, liquid.data(), LEVEL_CELLS);
  std::memcpy(levelheight, height.data(), sizeof(int32_t) * LEVEL_COLS);
  std::memset(levelknown, 0, sizeof(levelknown));
}

}  // namespace vdx::test
