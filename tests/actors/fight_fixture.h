#pragma once
// Creatures made by hand beside the fixture's player, and box meshes for the contact tests.
#include <gtest/gtest.h>

#include <memory>

#include "actors/combat.h"
#include "actors/items.h"
#include "actors/monsters.h"
#include "character/itemdata.h"
#include "character/looks.h"
#include "engine/gfx/mesh.h"
#include "monster_fixture.h"
#include "story/history.h"
#include "world/billboards.h"
#include "world/particles.h"

namespace vdx::testing {

class Fight : public Monsters {
 protected:
  void SetUp() override {
    Monsters::SetUp();
    reset_billboards();
    reset_particles();
    probe::fps = 60;
    create_particles3d();
    reset_itemdata();
    reset_looks();
    last_check_time = 0;
    scene_time = 10;
    p->nenergy = 10;
    p->nhittime = 0;
    p->Mesh = body_mesh();
    p->nscx = p->nscy = p->nscz = 1;
  }
  void TearDown() override {
    reset_itemdata();
    reset_looks();
    reset_particles();
    Monsters::TearDown();
  }
  // A box mesh from lo to hi in its own space; the fixture keeps it.
  static g2::MeshInst* box(g2::Vec3 lo, g2::Vec3 hi) {
    static g2::MeshMgr mgr;
    g2::MeshData d;
    d.nodes.push_back({-1, "root", g2::Mat4::identity()});
    g2::MeshGeom g;
    g.node = 0;
    for (int i = 0; i < 8; ++i) {
      g2::MeshVertex v{};
      v.position = {i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
      g.vertices.push_back(v);
    }
    g.triangles.push_back({{0, 1, 2}, 0});
    d.geoms.push_back(g);
    static int n = 0;
    return mgr.create_mesh_from_data("box" + std::to_string(n++), std::move(d))->instance_create();
  }
  // The player's body: a unit-wide column two high standing on its position.
  static g2::MeshInst* body_mesh() {
    static g2::MeshInst* b = box({-0.5f, 0, -0.5f}, {0.5f, 2, 0.5f});
    return b;
  }
  // A creature of a kind at (x, y) with its mesh, facing the player's side.
  MeshMonster* creature(float x, float y, int32_t kind, TStatus s = TStatus::Stehen) {
    auto* m = engine->create<MeshMonster>();
    m->nart = nart_monster;
    m->ntyp = kind;
    m->x = x, m->y = y, m->z = 0;
    m->nscx = m->nscy = m->nscz = 1;
    m->Mesh = body_mesh();
    m->nenergy = 10;
    m->nmaxenergy = 10;
    m->nAnimSpeed = 1;
    m->nWeapon = -1;
    m->nSkill = 5;
    m->status = s;
    m->richt = x > p->x ? TRicht::links : TRicht::rechts;
    m->ndist = std::hypot(x - p->x, y - p->y);
    set_monsteranim(m, true);
    return m;
  }
  static int32_t day(DayCounter c) { return dayhistory[size_t(history_record(playerdata.day))][c]; }
  // The drops made, as (item, amount) in order.
  static std::vector<std::pair<int32_t, int32_t>> drops() {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (const auto& d : probe::drops) out.push_back({d.typ, d.amount});
    return out;
  }
};

}  // namespace vdx::testing
