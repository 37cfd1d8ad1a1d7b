#pragma once
// A small best-first grid search. Two habits of it decide which way monsters choose: a node's F
// adds up the estimates of every node on the way, and a node already waiting in the open list
// keeps its place when its F drops.
#include <cstdint>
#include <vector>

namespace vdx {

enum TG2PathHeuristic : uint8_t { phManhattan, phDiagonal, phDistance, phWave };

struct TG2PathNode {
  int32_t X = 0;
  int32_t Y = 0;
  uint32_t Cost = 0;  // 0 = blocked
  uint32_t H = 0;     // 0 = not computed yet
  uint32_t F = 0;     // 0 = not reached yet
  TG2PathNode* Parent = nullptr;
  bool Open = false;
};
using PG2PathNode = TG2PathNode*;

struct TG2PathMap {
  // Nodes[x][y]
  std::vector<std::vector<TG2PathNode>> Nodes;
  uint16_t CostH = 0, CostV = 0, CostD = 0, BaseCost = 0;
};
using PG2PathMap = TG2PathMap*;

struct TG2Path {
  std::vector<PG2PathNode> Nodes;  // start first, finish last
};
using PG2Path = TG2Path*;

struct TG2PathWayPoint {
  uint32_t X = 0, Y = 0;
};
using TG2PathWayPoints = std::vector<TG2PathWayPoint>;
using PG2PathWayPoints = TG2PathWayPoints*;

class TG2PathFinder {
 public:
  TG2PathFinder();
  ~TG2PathFinder();
  TG2PathFinder(const TG2PathFinder&) = delete;
  TG2PathFinder& operator=(const TG2PathFinder&) = delete;

  PG2PathMap CreateMap(uint32_t Width, uint32_t Height, uint16_t BaseCost, uint16_t CostH,
                       uint16_t CostV, uint16_t CostD);
  void FreeMap(PG2PathMap& Map);
  // Start and finish must lie inside the map. Returns the finder's own last path (empty when
  // there is none); fills WayPoints when given.
  PG2Path FindPath(PG2PathMap Map, int32_t StartX, int32_t StartY, int32_t FinishX,
                   int32_t FinishY, PG2PathWayPoints WayPoints = nullptr);

  PG2Path m_LastPath;
  TG2PathHeuristic m_HeuristicType = phManhattan;
  float m_HAmp = 1.0f;
  bool m_MoveDiag = true;
  bool m_WallBend = false;

 private:
  uint32_t heuristic(const TG2PathMap& m, int32_t x, int32_t y, int32_t fx, int32_t fy) const;
};

// The game's one finder (four directions, no wall bend).
extern TG2PathFinder* pathfinder;

}  // namespace vdx
