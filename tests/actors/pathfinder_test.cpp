/*
 * Runs the path finder on small hand-made grids and checks both the path it returns and the values
 * it leaves in the map's nodes. The fixture keeps one finder and one map per test: make() builds
 * the map, at() reaches a cell, and a Cost of 0 blocks it. Because make() overwrites the map
 * pointer, a test that builds several maps frees each one before the next.
 */
#include <gtest/gtest.h>

#include "actors/pathfinder.h"

namespace vdx {
namespace {

struct Finder : ::testing::Test {
  TG2PathFinder pf;
  PG2PathMap map = nullptr;
  void make(uint32_t w, uint32_t h, uint16_t base, uint16_t ch, uint16_t cv, uint16_t cd) {
    map = pf.CreateMap(w, h, base, ch, cv, cd);
  }
  TG2PathNode& at(int x, int y) { return map->Nodes[size_t(x)][size_t(y)]; }
  void TearDown() override {
    if (map) pf.FreeMap(map);
  }
};

TEST_F(Finder, Heuristics) {
  struct Case {
    TG2PathHeuristic h;
    float amp;
    uint16_t ch, cv, cd;
    int fx, fy;  // finish; the start is (0, 0)
    uint32_t expect;
  };
  // The costs 3, 5 and 7 differ so that a mixed-up axis shows: Manhattan gives 2 x 3 + 1 x 5 = 11,
  // diagonal 2 x 3 + 7 = 13 and 2 x 5 + 7 = 17.
  const Case cases[] = {
      {phManhattan, 1.0f, 3, 5, 7, 2, 1, 11},
      {phManhattan, 0.5f, 3, 5, 7, 2, 1, 6},  // 5.5 to the even neighbour
      {phDiagonal, 1.0f, 3, 5, 7, 3, 1, 13},  // 2 across, 1 diagonal
      {phDiagonal, 1.0f, 3, 5, 7, 1, 3, 17},  // 2 up, 1 diagonal
      {phDistance, 1.0f, 1, 1, 1, 3, 4, 5},
      {phDistance, 1.0f, 1, 1, 1, 1, 1, 1},  // 1.414 -> 1
      {phWave, 1.0f, 3, 5, 7, 3, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.h) * 100 + c.fx * 10 + c.fy);
    make(5, 5, 1, c.ch, c.cv, c.cd);
    pf.m_HeuristicType = c.h;
    pf.m_HAmp = c.amp;
    pf.FindPath(map, 0, 0, c.fx, c.fy);
    EXPECT_EQ(at(0, 0).H, c.expect);
    if (c.h == phWave) {
      EXPECT_EQ(at(1, 0).H, 0u);  // only the start gets an estimate
    }
    pf.FreeMap(map);
  }
}

TEST_F(Finder, FIsCumulativeAndTheStartIsReopened) {
  make(3, 1, 1, 1, 1, 1);
  pf.m_MoveDiag = false;
  PG2Path p = pf.FindPath(map, 0, 0, 2, 0);
  ASSERT_EQ(p->Nodes.size(), 3u);
  EXPECT_EQ(at(1, 0).F, 3u);  // 0 + H 1 + cost 1 + step 1
  EXPECT_EQ(at(2, 0).F, 5u);  // 3 + H 0 + 1 + 1
  EXPECT_EQ(at(0, 0).F, 7u);  // reached again from its neighbour: 3 + H 2 + 1 + 1
  // The parent links now form a loop, so a walk back along them has to stop at the start itself,
  // not at a null Parent.
  EXPECT_EQ(at(0, 0).Parent, &at(1, 0));
}

TEST_F(Finder, FourDirectionsWithoutEstimatesCountCellsEntered) {
  make(4, 1, 20, 0, 0, 0);
  pf.m_MoveDiag = false;
  TG2PathWayPoints wp;
  PG2Path p = pf.FindPath(map, 0, 0, 3, 0, &wp);
  ASSERT_EQ(p->Nodes.size(), 4u);
  EXPECT_EQ(p->Nodes.front(), &at(0, 0));
  EXPECT_EQ(p->Nodes.back(), &at(3, 0));
  // Three cells entered at 20 each; with the start's own cost it would be 80.
  EXPECT_EQ(at(3, 0).F, 60u);
  ASSERT_EQ(wp.size(), 4u);
  EXPECT_EQ(wp[2].X, 2u);
  EXPECT_EQ(wp[2].Y, 0u);
}

TEST_F(Finder, WallBendRefusesADiagonalBetweenTwoWalls) {
  for (bool bend : {true, false}) {
    SCOPED_TRACE(bend);
    make(2, 2, 1, 1, 1, 1);
    at(1, 0).Cost = 0;
    at(0, 1).Cost = 0;
    pf.m_MoveDiag = true;
    pf.m_WallBend = bend;
    // Both side cells are blocked, so the diagonal step is the only way across.
    PG2Path p = pf.FindPath(map, 0, 0, 1, 1);
    EXPECT_EQ(p->Nodes.size(), bend ? 0u : 2u);
    pf.FreeMap(map);
  }
}

TEST_F(Finder, StartEqualToFinishIsOneNode) {
  make(3, 3, 1, 1, 1, 1);
  TG2PathWayPoints wp;
  PG2Path p = pf.FindPath(map, 1, 1, 1, 1, &wp);
  ASSERT_EQ(p->Nodes.size(), 1u);
  EXPECT_EQ(p->Nodes[0], &at(1, 1));
  ASSERT_EQ(wp.size(), 1u);
  EXPECT_EQ(wp[0].X, 1u);
}

TEST_F(Finder, BlockedEndsAndUnreachableGoalsGiveNoPath) {
  make(5, 5, 1, 1, 1, 1);
  // Filled beforehand, so an empty list afterwards proves that the call cleared it.
  TG2PathWayPoints wp{{9, 9}};
  at(2, 2).F = 123;  // a blocked end touches no node
  at(0, 0).Cost = 0;
  EXPECT_TRUE(pf.FindPath(map, 0, 0, 4, 4, &wp)->Nodes.empty());
  EXPECT_TRUE(wp.empty());
  EXPECT_EQ(at(2, 2).F, 123u);
  at(0, 0).Cost = 1;
  at(4, 4).Cost = 0;
  EXPECT_TRUE(pf.FindPath(map, 0, 0, 4, 4)->Nodes.empty());
  EXPECT_EQ(at(2, 2).F, 123u);
  at(4, 4).Cost = 1;
  for (int y = 0; y < 5; ++y) at(2, y).Cost = 0;  // a wall across the map
  wp = {{9, 9}};
  EXPECT_TRUE(pf.FindPath(map, 0, 0, 4, 4, &wp)->Nodes.empty());
  EXPECT_TRUE(wp.empty());
  at(2, 4).Cost = 1;  // a gap
  // The map is not rebuilt, so what the failed search left in its nodes must not hinder this one.
  EXPECT_FALSE(pf.FindPath(map, 0, 0, 4, 4)->Nodes.empty());
}

}  // namespace
}  // namespace vdx
