/*
 * Searches a grid for a route between two cells and returns it as node pointers and, on request,
 * as coordinates. CreateMap builds the grid, FindPath takes nodes from the front of an open list
 * until the finish comes up and then follows the Parent links back, and FreeMap deletes the grid.
 * The search state lives in the nodes and is cleared at the start of each search, so one map can
 * be searched repeatedly. The result belongs to the finder and lasts until the next FindPath.
 */
#include "actors/pathfinder.h"

#include <cmath>
#include <cstdlib>

#include "shell/random.h"

namespace vdx {

TG2PathFinder* pathfinder = nullptr;

namespace {

struct Dir {
  int32_t dx, dy;
  int kind;  // 0 horizontal, 1 vertical, 2 diagonal
};
// The order matters on ties: a later neighbour with the same F is inserted in front of an earlier
// one and so is taken first.
constexpr Dir dirs8[8] = {{-1, -1, 2}, {0, -1, 1}, {1, -1, 2}, {1, 0, 0},
                          {1, 1, 2},   {0, 1, 1},  {-1, 1, 2}, {-1, 0, 0}};
constexpr Dir dirs4[4] = {{0, -1, 1}, {1, 0, 0}, {0, 1, 1}, {-1, 0, 0}};

// Lower bound by the signed difference of the F values: before entries of equal F.
void open_insert(std::vector<PG2PathNode>& open, PG2PathNode n) {
  // Inserting F = 40 into 20, 40, 60 lands at index 1, ahead of the equal entry.
  size_t lo = 0, hi = open.size();
  while (lo < hi) {
    size_t mid = (lo + hi) / 2;
    if (static_cast<int32_t>(open[mid]->F - n->F) < 0) lo = mid + 1;
    else hi = mid;
  }
  open.insert(open.begin() + static_cast<std::ptrdiff_t>(lo), n);
  n->Open = true;
}

}  // namespace

TG2PathFinder::TG2PathFinder() : m_LastPath(new TG2Path()) {}
TG2PathFinder::~TG2PathFinder() { delete m_LastPath; }

PG2PathMap TG2PathFinder::CreateMap(uint32_t Width, uint32_t Height, uint16_t BaseCost,
                                    uint16_t CostH, uint16_t CostV, uint16_t CostD) {
  auto* m = new TG2PathMap();
  m->CostH = CostH;
  m->CostV = CostV;
  m->CostD = CostD;
  m->BaseCost = BaseCost;
  // The grid gets its full size here and is not resized by the search, which keeps the node
  // pointers in Parent and in the path valid.
  m->Nodes.assign(Width, std::vector<TG2PathNode>(Height));
  for (uint32_t x = 0; x < Width; ++x)
    for (uint32_t y = 0; y < Height; ++y) {
      TG2PathNode& n = m->Nodes[x][y];
      n.X = int32_t(x);
      n.Y = int32_t(y);
      n.Cost = BaseCost;
    }
  return m;
}

void TG2PathFinder::FreeMap(PG2PathMap& Map) {
  // The nodes of the last returned path lie in this map, so the path must not be read after this.
  // The waypoints are copies and remain usable.
  delete Map;
  Map = nullptr;
}

uint32_t TG2PathFinder::heuristic(const TG2PathMap& m, int32_t x, int32_t y, int32_t fx,
                                  int32_t fy) const {
  const uint32_t dx = uint32_t(std::abs(x - fx)), dy = uint32_t(std::abs(y - fy));
  uint32_t h = 0;
  switch (m_HeuristicType) {
    case phManhattan: h = dx * m.CostH + dy * m.CostV; break;
    case phDiagonal: {
      const uint32_t lo = dx < dy ? dx : dy, hi = dx < dy ? dy : dx;
      // Diagonal steps cover the shorter distance and straight ones the rest: dx = 5, dy = 2 with
      // costs 10, 10 and 14 gives 3 * 10 + 2 * 14 = 58.
      h = dy > dx ? (hi - lo) * m.CostV + lo * m.CostD : (hi - lo) * m.CostH + lo * m.CostD;
      break;
    }
    case phDistance: {
      const double a = double(dx * m.CostH), b = double(dy * m.CostV);
      h = uint32_t(round_even(std::sqrt(a * a + b * b)));
      break;
    }
    case phWave: h = 1; break;
  }
  if (m_HAmp != 1.0f) h = uint32_t(round_even(double(h) * double(m_HAmp)));
  return h;
}

PG2Path TG2PathFinder::FindPath(PG2PathMap Map, int32_t StartX, int32_t StartY,
                                int32_t FinishX, int32_t FinishY, PG2PathWayPoints WayPoints) {
  m_LastPath->Nodes.clear();
  if (WayPoints) WayPoints->clear();
  if (!Map) return m_LastPath;
  TG2PathMap& m = *Map;
  const int32_t W = int32_t(m.Nodes.size());
  const int32_t Hh = W > 0 ? int32_t(m.Nodes[0].size()) : 0;
  auto inside = [&](int32_t x, int32_t y) { return x >= 0 && y >= 0 && x < W && y < Hh; };
  // The callers promise cells inside the map; one outside finds no path instead of reading
  // beyond it.
  if (!inside(StartX, StartY) || !inside(FinishX, FinishY)) return m_LastPath;
  TG2PathNode* start = &m.Nodes[size_t(StartX)][size_t(StartY)];
  TG2PathNode* finish = &m.Nodes[size_t(FinishX)][size_t(FinishY)];
  if (start->Cost == 0 || finish->Cost == 0) return m_LastPath;

  const Dir* dirs = m_MoveDiag ? dirs8 : dirs4;
  const int ndirs = m_MoveDiag ? 8 : 4;
  // Indexed by Dir::kind, so the order must match it.
  const uint32_t stepcost[3] = {m.CostH, m.CostV, m.CostD};

  for (auto& col : m.Nodes)
    for (auto& n : col) {
      n.H = n.F = 0;
      n.Parent = nullptr;
      n.Open = false;
    }

  std::vector<PG2PathNode> open;
  open.reserve(size_t(W * Hh));
  open_insert(open, start);
  start->H = heuristic(m, StartX, StartY, FinishX, FinishY);

  bool taken = false;
  while (!open.empty() && !taken) {
    TG2PathNode* cur = open.front();
    // The finish counts when it is taken from the list, not when it is first reached, so a cheaper
    // parent can still replace the first one.
    if (cur == finish) {
      taken = true;
    } else {
      for (int d = 0; d < ndirs; ++d) {
        const int32_t nx = cur->X + dirs[d].dx, ny = cur->Y + dirs[d].dy;
        if (!inside(nx, ny)) continue;
        bool allowed = true;
        // With m_WallBend set, a diagonal step needs both cells beside it passable, so the route
        // does not cut a corner.
        if (m_MoveDiag && m_WallBend && dirs[d].kind == 2)
          allowed = m.Nodes[size_t(nx)][size_t(cur->Y)].Cost > 0 &&
                    m.Nodes[size_t(cur->X)][size_t(ny)].Cost > 0;
        TG2PathNode* n = &m.Nodes[size_t(nx)][size_t(ny)];
        if (n->Cost == 0 || !allowed) continue;
        if (m_HeuristicType != phWave && n->H == 0)
          n->H = heuristic(m, nx, ny, FinishX, FinishY);
        const uint32_t f = cur->F + n->H + n->Cost + stepcost[dirs[d].kind];
        // The start keeps F = 0 and can therefore be reached again and given a parent. The walk
        // back stops at the start itself for that reason, not at a null parent.
        if (n->F == 0 || n->F > f) {
          n->F = f;
          n->Parent = cur;
          if (!n->Open) open_insert(open, n);
        }
      }
    }
    // Searched for instead of erased from the front: an F lowered in place can leave the list
    // unsorted, and an insertion may then land before cur.
    for (auto it = open.begin(); it != open.end(); ++it)
      if (*it == cur) {
        open.erase(it);
        break;
      }
    cur->Open = false;
  }

  if (taken) {
    // A parent chain longer than the map would be a loop that misses the start: no path.
    std::vector<PG2PathNode> back;
    const size_t limit = size_t(W) * size_t(Hh);
    for (TG2PathNode* n = finish; n; n = n->Parent) {
      back.push_back(n);
      if (n == start) break;
      if (back.size() > limit) break;
    }
    if (!back.empty() && back.back() == start) {
      // The chain was gathered from the finish, so it is reversed to run from the start.
      m_LastPath->Nodes.assign(back.rbegin(), back.rend());
      if (WayPoints) {
        WayPoints->resize(back.size());
        for (size_t i = 0; i < m_LastPath->Nodes.size(); ++i)
          (*WayPoints)[i] = {uint32_t(m_LastPath->Nodes[i]->X), uint32_t(m_LastPath->Nodes[i]->Y)};
      }
    }
  }
  return m_LastPath;
}

}  // namespace vdx
