// The map screen: the terrain walk's rectangles and icons, the actor markers, the pan keys,
// the ways out and the Magic eye button.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/input.h"
#include "shell/errorlog.h"
#include "shell/settings.h"
#include "story/map.h"
#include "story/story_fixture.h"
#include "world/maprender.h"
#include "shell/messages.h"

namespace vdx {
void PrintTo(const MapRect& r, std::ostream* os) {
  *os << "{" << r.x << ", " << r.y << ", " << r.w << " x " << r.h << ", " << std::hex << r.color << "}";
}
}  // namespace vdx

namespace vdx::test {
namespace {

constexpr int32_t W = 1600, H = 768;  // wide enough that every window column has a pixel

class Map : public Story {
 protected:
  void SetUp() override {
    Story::SetUp();
    std::fill(std::begin(levelknown), std::end(levelknown), uint8_t{0});  // seen by earlier tests
    map_x = 400, map_y = 100, map_pan_x = map_pan_y = 0;
    p->x = 5000, p->y = 100;  // far from the cells unless a case moves him
    p->nreadmap = 0;
  }
  void TearDown() override {
    for (int32_t x = 0; x <= 1200; ++x)
      for (int32_t y = 90; y <= 110; ++y) {
        const int32_t i = cell_index(x, y);
        levelmap[i] = levelback[i] = levelliquid[i] = 0;
        levelknown[known_index(x, y)] = 0;
      }
    Story::TearDown();
  }
  // The explored byte of the 4 x 4 blocks holding columns a..b of row r.
  static void explore(int32_t a, int32_t b, int32_t r, uint8_t k) {
    for (int32_t c = a; c <= b; ++c) levelknown[known_index(c, r)] = k;
  }
  static void row(int32_t c, int32_t r, const std::vector<uint8_t>& values) {
    for (size_t i = 0; i < values.size(); ++i) put_map(c + int32_t(i), r, values[i]);
  }
  // The pixel of a cell with the window's centre at map_x.
  static float X(int32_t c) { return float(W / 2) + float(c) - map_x + map_pan_x; }
  static float Y(int32_t r) { return 100 - float(r) + map_y + map_pan_y; }
  static std::vector<MapRect> rects() {
    MapPicture pic;
    walk_map(pic, W, H);
    return pic.rects;
  }
  static MapRect earth(int32_t c, int32_t r, int32_t cells, uint32_t alpha) {
    return {X(c), Y(r), float(cells + 1), 2, alpha << 24 | 0xBB8877u};
  }
};

TEST_F(Map, RunsMergeEarthAndBreakAtOtherClasses) {
  struct Case {
    const char* what;
    std::vector<uint8_t> values;  // from column 400, row 100
    std::vector<MapRect> want;
  };
  const std::vector<Case> cases = {
      {"ten earth cells, then stone",
       {1, 3, 2, 4, 1, 1, 2, 3, 4, 1, 5},
       {earth(400, 100, 10, 0xC8), {X(410), Y(100), 2, 2, 0xC8888888u}}},
      {"stone in the middle",
       {1, 3, 2, 4, 5, 1, 2, 3, 4, 1},
       {earth(400, 100, 4, 0xC8), {X(404), Y(100), 2, 2, 0xC8888888u}, earth(405, 100, 5, 0xC8)}},
  };
  explore(396, 415, 100, 200);
  for (const Case& c : cases) {
    row(396, 100, std::vector<uint8_t>(20, 0));
    row(400, 100, c.values);
    EXPECT_EQ(rects(), c.want) << c.what;
  }
}

// A cell begins a run unless its left neighbour lies in the window, is shown and carried its
// run into it: runs broken by unexplored or eye-only blocks and the run across the window's
// left edge are all drawn.
TEST_F(Map, EveryShownCellIsCovered) {
  map_x = 1000;  // the window starts at column 300, inside the run
  row(296, 100, std::vector<uint8_t>(120, 2));  // earth from column 296 to 415
  explore(296, 415, 100, 200);
  explore(404, 407, 100, 0);
  struct Case {
    const char* what;
    float eye;
    std::vector<MapRect> want;
  };
  const uint32_t eye_alpha = 3 * 20 + 50;
  for (const Case& c : std::vector<Case>{
           {"an unexplored block breaks the run", 0,
            {earth(300, 100, 104, 0xC8), earth(408, 100, 8, 0xC8)}},
           {"eye-only cells each begin their own", 3,
            {earth(300, 100, 104, 0xC8), earth(404, 100, 1, eye_alpha), earth(405, 100, 1, eye_alpha),
             earth(406, 100, 1, eye_alpha), earth(407, 100, 9, eye_alpha)}},
       }) {
    p->nreadmap = c.eye;
    p->x = 405, p->y = 100;
    EXPECT_EQ(rects(), c.want) << c.what;
  }
}

TEST_F(Map, AlphaFollowsTheExploredByteAndTheEye) {
  struct Case {
    uint8_t k;
    float eye;
    float dx;  // column offset from the player
    bool drawn;
    uint32_t alpha;
  };
  for (const Case c : std::vector<Case>{{30, 0, 0, true, 50},
                                        {200, 0, 0, true, 200},
                                        {0, 0, 0, false, 0},
                                        {0, 3, 80, true, 110},   // within 86
                                        {0, 3, 88, false, 0},    // not within 86
                                        {90, 3, 300, true, 110},
                                        {220, 3, 300, true, 220}}) {
    TearDown();
    SetUp();
    const int32_t cx = 600;
    put_map(cx, 100, 5);
    explore(cx, cx, 100, c.k);
    p->x = float(cx) - c.dx, p->y = 100;
    p->nreadmap = c.eye;
    const auto got = rects();
    ASSERT_EQ(got.size(), c.drawn ? 1u : 0u) << int(c.k) << " " << c.dx;
    if (c.drawn) {
      EXPECT_EQ(got[0].color >> 24, c.alpha) << int(c.k) << " " << c.dx;
    }
  }
}

TEST_F(Map, PortalsTreesAndLiquids) {
  ui_scale_x = 1.25f, ui_scale_y = 1.5f;
  explore(396, 415, 100, 255);
  explore(396, 415, 101, 255);
  put_map(400, 100, 118);
  put_map(402, 100, 119);
  // A trunk under a crown, over stone and water that are not looked at.
  levelback[cell_index(406, 100)] = 221;
  levelback[cell_index(406, 101)] = 224;
  put_map(406, 100, 5);
  put_liquid(406, 101, 150);
  put_liquid(408, 100, 150);
  put_liquid(410, 100, 165);
  MapPicture pic;
  walk_map(pic, W, H);
  ASSERT_EQ(pic.icons.size(), 2u);
  EXPECT_EQ(pic.icons[0].v, 118);
  EXPECT_EQ(pic.icons[0].x, int32_t(X(400) - 20));
  EXPECT_EQ(pic.icons[0].y, int32_t(Y(100) - 15));
  EXPECT_EQ(pic.icons[1].v, 119);
  const std::vector<MapRect> want = {
      {X(400), Y(100), 2, 2, map_block_color(118)}, {X(402), Y(100), 2, 2, map_block_color(119)},
      {X(406), Y(100), 2, 2, 0xFFFFAA88u},          {X(406), Y(101), 2, 2, 0xFF00AA00u},
      {X(408), Y(100), 2, 2, 0xFF0000FFu},          {X(410), Y(100), 2, 2, 0xFFFF0000u}};
  EXPECT_EQ(pic.rects, want);
}

// Unlisted values each keep one colour whatever was drawn before them.
TEST_F(Map, UnlistedValuesKeepAColourOfTheirOwn) {
  EXPECT_EQ(map_block_color(3), 0xFFBB8877u);
  EXPECT_EQ(map_block_color(15), 0xFF66FF11u);
  EXPECT_EQ(map_block_color(155), 0xFF0000FFu);
  EXPECT_EQ(map_block_color(20), 0xFFFFFFFFu);
  EXPECT_NE(map_block_color(17), map_block_color(18));
  explore(396, 415, 100, 255);
  row(400, 100, {17, 0, 5, 0, 17});
  const auto got = rects();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].color, got[2].color);
  EXPECT_EQ(got[0].color, map_block_color(17));
}

TEST_F(Map, TheWindowIsClippedToTheWorld) {
  struct Case {
    float mx, my;
    int32_t col, r;
    bool drawn;
  };
  for (const Case c : std::vector<Case>{{100, 100, 0, 100, true},
                                        {100, 100, 800, 100, true},
                                        {100, 100, 801, 100, false},
                                        {1000, 100, 299, 100, false},
                                        {1000, 100, 300, 100, true}}) {
    TearDown();
    SetUp();
    map_x = c.mx, map_y = c.my;
    put_map(c.col, c.r, 5);
    explore(c.col, c.col, c.r, 255);
    EXPECT_EQ(rects().size(), c.drawn ? 1u : 0u) << c.col;
  }
  // Near the top the rows end at 2999 and the top row's trunk counts as a crown.
  map_x = 400, map_y = 2950;
  levelback[cell_index(400, 2999)] = 222;
  explore(400, 400, 2999, 255);
  const auto got = rects();
  levelback[cell_index(400, 2999)] = 0;
  levelknown[known_index(400, 2999)] = 0;
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].y, Y(2999));
  EXPECT_EQ(got[0].color, 0xFF00AA00u);
}

TEST_F(Map, MarkersOfNearActors) {
  struct Case {
    int32_t nart, ntyp;
    float ndist, eye;
    bool shown;
  };
  for (const Case c : std::vector<Case>{{nart_item, 1001, 500, 0, true},
                                        {nart_item, 1002, 100, 0, false},
                                        {nart_item, 1002, 100, 0.11f, true},
                                        {nart_monster, 3, 79.9f, 0, true},
                                        {nart_monster, 3, 80, 0, false},
                                        {nart_npc, 31, 10, 0, true},
                                        {nart_item, 5, 10, 0, false},
                                        {nart_bullet, 0, 10, 0, false}}) {
    MeshMonster* a = npc(c.ntyp, 10, 20, c.nart);
    a->ndist = c.ndist;
    p->nreadmap = c.eye;
    std::vector<MapMarker> got;
    walk_markers(got, 1024);
    a->nart = nart_bullet;  // out of the next case
    ASSERT_EQ(got.size(), c.shown ? 2u : 1u) << c.ntyp << " " << c.ndist;
    // The player's portrait comes last, at his own place moved by 20 pixels.
    EXPECT_EQ(got.back().x, 512 - 20);
    EXPECT_EQ(got.back().y, 80);
    if (!c.shown) continue;
    const MapMarker& m = got[0];
    const bool icon = c.nart == nart_item;
    EXPECT_EQ(m.icon, icon ? c.ntyp - 914 : -1);
    EXPECT_EQ(m.x, 512 + 10 - (icon ? 30 : 20));
    EXPECT_EQ(m.y, 100 - 20 - (icon ? 30 : 20));
  }
}

// round(k / 5 - ndist) + (10 i + round(100 t)) mod 100 + 50, its low byte.
TEST_F(Map, MarkerAlphaPulsesAndWraps) {
  struct Case {
    int32_t k;
    float ndist;
    int32_t i;
    double t;
    uint8_t want;
  };
  for (const Case c : std::vector<Case>{{50, 0, 0, 0, 60},
                                        {50, 0, 1, 0, 70},
                                        {50, 0, 0, 0.5, 110},
                                        {50, 0, 3, 0.75, 65},   // (30 + 75) mod 100
                                        {255, 0, 9, 0.99, 190},
                                        {50, 100, 0, 0, 216},    // -40
                                        {50, 400, 0, 0, 172}}) {  // -340
    EXPECT_EQ(map_marker_alpha(c.k, c.ndist, c.i, c.t), c.want) << c.k << " " << c.ndist;
  }
}

class MapScreen : public Map {
 protected:
  static constexpr int kM = 50, kQuit = 1;
  void SetUp() override {
    Map::SetUp();
    keytable[KEY_MAP] = kM;
    keytable[KEY_QUIT] = kQuit;
    p->x = 400, p->y = 100;
    start_map();
    screen_state = SCREEN_MAP;
    screenhints[9] = false;
    frametime = 0.02;
  }
  void TearDown() override {
    g2::reset_input();
    Map::TearDown();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) do_map();
  }
};

TEST_F(MapScreen, OpensOnThePlayerAndPansWithTheKeys) {
  EXPECT_EQ(map_x, 400);
  EXPECT_EQ(map_y, 100);
  EXPECT_EQ(button_count, 2);
  EXPECT_EQ(screentexts[2], "Use magical eye");
  EXPECT_EQ(screentexts[30], "Quit Map");
  struct Case {
    int key;
    float my, pan_x, pan_y;  // after 50 frames of 0.02 s
  };
  for (const Case c : std::vector<Case>{{key_up1, 100, 0, -100},
                                        {key_down1, 100, 0, 100},
                                        {key_left1, 100, -100, 0},
                                        {key_right1, 100, 100, 0},
                                        {key_up1, 1, 0, -2},        // stops past row 0
                                        {key_down1, 2999, 0, 2},    // and past row 3000
                                        {key_left1, 0, -100, 0}}) {  // no side edge
    start_map();
    map_y = c.my;
    g2::set_key_held(c.key, true);
    frames(50);
    g2::set_key_held(c.key, false);
    EXPECT_NEAR(map_pan_x, c.pan_x, 1e-3) << c.key << " " << c.my;
    EXPECT_NEAR(map_pan_y, c.pan_y, 1e-3) << c.key << " " << c.my;
  }
  EXPECT_EQ(screen_state, SCREEN_MAP);
}

TEST_F(MapScreen, TheMapKeyLeavesOnlyAfterASecond) {
  g2::set_key_held(kM, true);
  scene_time = 0.9;
  frames(1);
  EXPECT_EQ(screen_state, SCREEN_MAP);
  scene_time = 1.01;
  frames(1);
  EXPECT_EQ(screen_state, SCREEN_GAME);
  g2::set_key_held(kM, false);

  start_map();
  screen_state = SCREEN_MAP;
  g2::set_key_held(kQuit, true);
  frames(1);
  EXPECT_EQ(screen_state, SCREEN_MAP);  // the quit key needs the request
  quit_request = true;
  frames(1);
  EXPECT_EQ(screen_state, SCREEN_GAME);
  EXPECT_FALSE(quit_request);
}

TEST_F(MapScreen, TheEyeButtonStartsTheCountdownAtTheSkill) {
  playerdata.magic_eye = 0;
  press(0);
  EXPECT_EQ(p->nreadmap, 0);
  playerdata.magic_eye = 3;
  press(0);
  EXPECT_EQ(p->nreadmap, 3);
  frames(50);  // counts down once a map frame
  EXPECT_NEAR(p->nreadmap, 2, 1e-4);
  press(0);
  EXPECT_EQ(p->nreadmap, 3);
  EXPECT_EQ(screen_state, SCREEN_MAP);
  // An open hint takes the click.
  screenhints[9] = true;
  p->nreadmap = 0;
  press(0);
  EXPECT_FALSE(screenhints[9]);
  EXPECT_EQ(p->nreadmap, 0);
  press(1);  // "Quit Map"
  EXPECT_EQ(screen_state, SCREEN_GAME);
}

TEST_F(MapScreen, WithoutAPlayerTheExploredGroundStillShows) {
  player = nullptr;  // the actor stays in the group for the fixture to free
  view_x = 600, view_y = 100;
  start_map();
  EXPECT_EQ(map_x, 600);
  put_map(600, 100, 5);
  explore(600, 600, 100, 255);
  EXPECT_EQ(rects().size(), 1u);
  std::vector<MapMarker> markers;
  walk_markers(markers, 1024);
  EXPECT_TRUE(markers.empty());
  playerdata.magic_eye = 3;
  press(0);
  frames(3);
  render_map();
  render_MapEngine();
  player = p;
  EXPECT_EQ(p->nreadmap, 0);
  EXPECT_EQ(last_logged, "Can not render in Map");  // headless here; nothing failed
}

}  // namespace
}  // namespace vdx::test
