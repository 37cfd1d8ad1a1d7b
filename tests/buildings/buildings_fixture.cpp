/*
 * Resets the game's global state, generates one seeded world on first request and keeps copies of
 * what came out, so tests can change the live tables without losing the reference. generation()
 * runs reset_all() before it seeds, and that reset also points app_dir at the temporary program
 * folder, where the error log is looked for afterwards. creatures() and set_blueprint() work on
 * the live globals and need no generated world.
 */
#include "buildings_fixture.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "character/inventory.h"
#include "character/player.h"
#include "shell/paths.h"
#include "shell/random.h"
#include "shell/records.h"
#include "support/harness.h"
#include "world/billboards.h"
#include "world/buildings.h"
#include "world/containers.h"
#include "world/gameview.h"
#include "world/landscape.h"
#include "world/levelgen.h"
#include "world/levelrender.h"
#include "world/particles.h"
#include "world/weather.h"
#include "world/worldfiles.h"
#include "actors/monsters.h"
#include "actors/player.h"

namespace vdx::test {

namespace fs = std::filesystem;

namespace {
// A program folder of this test program: the generated blueprints linked in, everything a
// test writes (error log, saves) stays here.
TempDir& folder() {
  static TempDir dir;
  static bool linked = false;
  if (!linked) {
    std::error_code ec;
    // The error_code overload keeps a failed link from throwing; the flag is set either way, so
    // the link is tried once per run.
    fs::create_symlink(fs::path(VDX_APP_DIR) / "Buildings", fs::path(dir.path()) / "Buildings", ec);
    linked = true;
  }
  return dir;
}
}  // namespace

void reset_all() {
  reset_game_state(nullptr);
  reset_level_tables();
  reset_weather();
  reset_billboards();
  reset_monsters();
  player = nullptr;
  no_spawn = false;
  reset_containers();
  app_dir = folder().path();
}

const Generation& generation() {
  static std::unique_ptr<Generation> g;
  if (!g) {
    reset_all();
    std::error_code ec;
    fs::remove(folder().file("Errorlog.txt"), ec);
    // Seeded directly before init_level(), so random draws made by the reset cannot shift the
    // world.
    randseed = 20261218u;
    init_level();
    g = std::make_unique<Generation>();
    g->monsters = creatures();
    g->npcs = npcs;
    g->portals = portals;
    g->rects.assign(building_rects.begin(), building_rects.begin() + building_rect_count);
    g->tutorial_row = tutorial_row;
    // A column's cells lie together, so this range holds whole columns 6900 to 8099, which
    // Generation::map() indexes from near_x0.
    g->near_map.assign(levelmap + cell_index(Generation::near_x0, 0),
                       levelmap + cell_index(Generation::near_x1, 0));
    g->near_back.assign(levelback + cell_index(Generation::near_x0, 0),
                        levelback + cell_index(Generation::near_x1, 0));
    g->heights.assign(levelheight, levelheight + LEVEL_COLS);
    for (int32_t x = 0; x < LEVEL_COLS; ++x) g->zones.push_back(get_landscape(x));
    g->points.assign(level_points.begin(), level_points.begin() + level_point_count);
    if (fs::exists(folder().file("Errorlog.txt"))) g->log.push_back(read_file(folder().file("Errorlog.txt")));
  }
  return *g;
}

std::vector<Creature> creatures() {
  std::vector<Creature> out;
  if (!engine) return out;
  for (int32_t i = 0; i < engine->group_count(); ++i)
    if (auto* m = dynamic_cast<MeshMonster*>(engine->group_item(i)); m && !m->m_Dead)
      out.push_back({m->ntyp, m->nart, m->x, m->y, m->nstartx, m->nstarty});
  std::reverse(out.begin(), out.end());  // each new actor joins the list in front
  return out;
}

void set_blueprint(std::initializer_list<Cell> front, std::initializer_list<Cell> back) {
  blueprint.front.fill(0);
  blueprint.back.fill(0);
  // Stored column by column: {3, 4, 20} lands at 3 * BLUEPRINT_SIZE + 4. Positions are not range
  // checked, and a repeated cell keeps its last value.
  for (const Cell& c : front) blueprint.front[static_cast<size_t>(c.c * BLUEPRINT_SIZE + c.r)] = c.v;
  for (const Cell& c : back) blueprint.back[static_cast<size_t>(c.c * BLUEPRINT_SIZE + c.r)] = c.v;
}

}  // namespace vdx::test
