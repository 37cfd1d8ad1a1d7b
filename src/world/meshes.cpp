/*
 * Turns a value for a block, item, monster or bullet into the mesh to draw and puts textures on
 * it. get_mesh guards and logs, choose walks one long chain of value ranges, and dress writes the
 * chosen textures into the mesh's first material. The meshes are shared table entries, so these
 * textures last only until a call dresses the same mesh again; a caller must draw, or note the
 * textures, before that. The choice can also depend on scene_time, the landscape, the depth and
 * cfg_shader.
 */
#include "world/meshes.h"

#include <cmath>
#include <cstdlib>
#include <exception>

#include "character/unique.h"
#include "actors/combat.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/gfx_load.h"
#include "shell/random.h"
#include "shell/settings.h"
#include "world/blocks.h"
#include "world/landscape.h"
#include "world/level.h"

namespace vdx {
namespace {

// Table reads by computed index: outside the table is an empty slot.
template <typename T, size_t N>
T* at(const std::array<T*, N>& a, int64_t i) {
  return i >= 0 && i < static_cast<int64_t>(N) ? a[static_cast<size_t>(i)] : nullptr;
}

int32_t rnd(double v) { return static_cast<int32_t>(round_even(v)); }

// The flags tell a texture that was not chosen from one chosen as null: dress leaves the first as
// the mesh has it and overwrites the second with null.
struct Slots {
  G2Texture* diffuse = nullptr;
  G2Texture* specular = nullptr;
  G2Texture* normals = nullptr;
  bool d = false, s = false, n = false;
  void dif(G2Texture* t) { diffuse = t, d = true; }
  void shine(G2Texture* t) { specular = t, s = true; }
  void norm(G2Texture* t) { normals = t, n = true; }
};

void dress(G2MeshInst* m, const Slots& s) {
  if (!m || m->materials.empty()) return;
  G2Material& mat = m->materials[0];
  if (s.d) mat.diffuse = s.diffuse;
  if (s.s) mat.specular = s.specular;
  if (s.n) mat.normals = s.normals;
}

// The liquid frame goes on the drawn mesh and on the three liquid meshes at once.
void liquid_frame(G2Texture* t) {
  for (int32_t i : {14, 15, 16}) {
    Slots s;
    s.dif(t);
    dress(at(block_meshes, i), s);
  }
}

// The first match wins, so single values and narrow ranges must stand before the wider ranges that
// contain them, as 2613 does before 2600 to 2699. v is a reference, so replacements made here
// reach the caller.
G2MeshInst* choose(int32_t& v, int32_t x, int32_t y) {
  if (v >= 4000) {
    const TUniqueItem* u = unique_of(v);
    v = u ? u->base_id : 0;
  }
  const int32_t z = get_landscape(x);
  if (v == 210) v = 104;
  const double t = scene_time;
  // Gives 2 to 8 from the cell alone, so a block keeps its mesh from frame to frame: x = 10 and y
  // = 5 give 12 % 7 = 5, so mesh 7.
  const int32_t pos = 2 + (std::abs(x) + std::abs(y) / 2) % 7;
  // A column outside the level takes 3000 rather than reading past levelheight. Rows count
  // upwards, so deep means at least six rows below this height.
  const int32_t surface = x >= 0 && x < LEVEL_COLS ? levelheight[x] : 3000;
  const bool deep = y <= surface - 6;
  const bool sh = cfg_shader;
  Slots s;
  G2MeshInst* m = nullptr;
  auto pt = [](int64_t i) { return at(player_textures, i); };
  auto bt = [](int64_t i) { return at(block_textures, i); };
  auto ot = [](int64_t i) { return at(object_textures, i); };
  auto it = [](int64_t i) { return at(item_textures, i); };
  auto bm = [](int64_t i) { return at(block_meshes, i); };
  auto om = [](int64_t i) { return at(object_meshes, i); };
  auto pm = [](int64_t i) { return at(player_meshes, i); };
  auto im = [](int64_t i) { return at(item_meshes, i); };

  if (v >= 3004) {
    m = at(bullet_meshes, v - 3002);
  } else if (v == 3002) {
    m = at(bullet_meshes, 0);
    // Cycles through ten frames at ten a second: at t = 1.26, 12.6 rounds to 13 and picks frame
    // 25.
    s.dif(at(anim_textures, 22 + rnd(10 * t) % 10));
  } else if (v == 3000 || v == 3001 || v == 3003) {
    m = magic_mesh;
    s.dif(at(anim_textures, rnd(10 * t) % 11));
  } else if (in_range(v, 2700, 2799)) {
    m = pm(13), s.dif(pt(v - 2687));
  } else if (v == 2605) {
    m = pm(31);
  } else if (in_range(v, 2606, 2608)) {
    m = pm(32), s.dif(pt(v - 2490));
  } else if (in_range(v, 2609, 2612)) {
    m = pm(33), s.dif(pt(v - 2479));
  } else if (v == 2613) {
    m = pm(42), s.dif(pt(134));
  } else if (in_range(v, 2600, 2699)) {
    m = pm(30), s.dif(pt(v - 2490));
  } else if (in_range(v, 2800, 2899)) {
    m = pm(6), s.dif(pt(v - 2710));
  } else if (in_range(v, 2550, 2599)) {
    m = pm(43), s.dif(pt(v - 2475));
  } else if (in_range(v, 2500, 2549)) {
    m = pm(40), s.dif(pt(v - 2430));
  } else if (v == 1200) {
    m = pm(5);
  } else if (v == 2100) {
    m = pm(17), s.dif(pt(120));
  } else if (in_range(v, 2101, 2499)) {
    m = pm(18), s.dif(pt(v - 1980));
  } else if (in_range(v, 2001, 2010)) {
    // Here x also works as a switch: 0 picks mesh 1, any other value mesh 34. Several of the
    // following branches use it the same way.
    m = pm(x == 0 ? 1 : 34), s.dif(pt(v - 1998));
  } else if (in_range(v, 2011, 2020)) {
    m = pm(x == 0 ? 2 : 35), s.dif(pt(v - 2003));
  } else if (in_range(v, 2021, 2030)) {
    m = pm(3), s.dif(pt(v - 2010));
  } else if (in_range(v, 2031, 2035)) {
    m = pm(x == 0 ? 14 : 4), s.dif(pt(v - 2002));
  } else if (in_range(v, 2036, 2039)) {
    m = pm(x == 0 ? 15 : 58), s.dif(pt(v - 2002));
  } else if (in_range(v, 2050, 2059)) {
    m = pm(7), s.dif(pt(39));
  } else if (in_range(v, 2000, 2099)) {
    // Catches what the narrower ranges left over: 2000, 2040 to 2049 and 2060 to 2099.
    m = pm(5);
  } else if (in_range(v, 1150, 1999)) {
    // 1150 reads mesh 26 and skin 38. 1200 lies in this range but was taken further up.
    m = pm(v - 1124), s.dif(at(monster_skins, v - 1112));
  } else if (in_range(v, 1120, 1149)) {
    m = im(40), s.dif(it(v - 1050));
  } else if (in_range(v, 1103, 1106)) {
    m = im(25), s.dif(it(v - 1050));
  } else if (in_range(v, 1100, 1119)) {
    m = im(24), s.dif(it(v - 1050));
  } else if (v == 1026) {
    m = im(23);
  } else if (in_range(v, 1022, 1025)) {
    m = im(22), s.dif(it(v - 1000));
  } else if (in_range(v, 1000, 1099)) {
    m = im(v - 1000);
  } else if (v == 248 || v == 249) {
    m = im(v - 218);
  } else if (in_range(v, 140, 149)) {
    m = om(54 + (v - 140) % 4), s.dif(ot(v - 20));
  } else if (in_range(v, 131, 139)) {
    m = om(v - 73);
  } else if (in_range(v, 70, 79)) {
    m = om(v);
  } else if (in_range(v, 0, 14)) {
    // Values 0 and 1 share texture 0; after that the texture index is one below the value.
    m = bm(pos), s.dif(bt(std::max(v - 1, 0)));
    if (v == 14 && sh) s.shine(tex_speculardark), s.norm(tex_normals);
  } else if (v == 15 || v == 16) {
    m = bm(10);
    // Landscape goes before depth: in landscape 3 the texture is 26 however deep the cell lies.
    s.dif(bt(z == 3 ? 26 : z == 7 ? 54 : deep ? 60 : v));
  } else if (v == 17 || v == 18 || v == 19 || v == 28) {
    m = bm(pos), s.dif(bt(v == 17 ? 14 : v == 18 ? 51 : v == 19 ? 52 : 63));
    if (sh) s.shine(tex_speculardark), s.norm(tex_normals);
  } else if (v == 29) {
    m = bm(29);
  } else if (in_range(v, 20, 27)) {
    m = bm(11), s.dif(bt(v - 3));
    s.shine(v == 22 || v >= 25 ? tex_specularmetal : tex_specular);
  } else if (in_range(v, 30, 39)) {
    // 35 to 39 are drawn as 30 to 34: 37 becomes 32 and takes mesh 23.
    if (v >= 35) v -= 5;
    m = bm(v - 9);
    const bool stone = map_at(x - 1, y) == 5 || map_at(x + 1, y) == 5;  // outside: not stone
    // The order ranks the reasons: landscapes 1 to 3 win over a neighbour of value 5, that
    // neighbour wins over depth, and depth wins over landscape 7.
    s.dif(bt(z == 1 ? 10 : z == 2 ? 11 : z == 3 ? 26 : (z == 6 || stone) ? 4 : deep ? 60 : z == 7 ? 62 : 61));
  } else if (v == 40 || v == 41) {
    m = bm(12), s.dif(bt(v - 23));
  } else if (in_range(v, 80, 89)) {
    m = om(v);
  } else if (in_range(v, 42, 50)) {
    m = bm(13);
    if (v == 42) s.dif(bt(20));
    else if (v == 50) s.dif(ot(57));
    else if (v == 49) s.dif(at(anim_textures, rnd(10 * t) % 11));
    else s.dif(bt(v + 2));
    s.norm(bt(44));
  } else if (v == 190) {
    m = bm(17), s.dif(bt(53)), s.norm(bt(44));
  } else if (v == 191) {
    m = bm(20), s.dif(bt(x + (y % 2) == 0 ? 58 : 59));
  } else if (v == 113) {
    m = om(33), s.dif(ot(z == 1 ? 41 : z == 2 ? 42 : z == 3 ? 44 : z == 4 ? 43 : 33));
  } else if (v == 120 || v == 121) {
    m = om(z == 1 ? v - 77 : z == 3 ? v - 75 : v - 80);
  } else if (in_range(v, 123, 126)) {
    m = om(v - 41);
  } else if (in_range(v, 90, 99)) {
    m = om(47), s.dif(ot(v + 40));
  } else if (in_range(v, 100, 149)) {
    // 118 and 119 both end up on mesh 38, so each must set its own diffuse texture or it would
    // show the one the other left there.
    m = om(v == 119 ? 38 : v - 80);
    if (v == 127) s.dif(ot(48));
    if (v == 118) s.dif(ot(36 + rnd(5 * t) % 4));
    if (v == 119) s.dif(ot(58));
  } else if (in_range(v, 150, 169)) {
    m = bm(screen_state == SCREEN_CODEX ? 1 : 0);
    G2Texture* f = at(anim_textures, (v < 160 ? 11 : 22) + rnd(5 * t) % 10);
    s.dif(f);
    if (v < 160) s.norm(tex_normals);
    // Both kinds of liquid write to the same three meshes, which therefore show the frame of
    // whichever liquid was asked for last.
    liquid_frame(f);
  } else if (in_range(v, 51, 53)) {
    m = om(90), s.dif(ot(v + 89));
  } else if (in_range(v, 54, 59)) {
    m = om(91), s.dif(ot(140));
  } else if (in_range(v, 170, 189)) {
    m = at(plant_meshes, v - 170);
  } else if (v == 201 || v == 202) {
    m = om(v - 200);
  } else if (v == 203 || v == 204) {
    m = om(v - 152);
  } else if (v == 200 || v == 205) {
    m = om(0), s.dif(ot(v == 200 ? 0 : 112));
  } else if (v == 225) {
    m = bm(11), s.dif(ot(20));
  } else if (v == 240) {
    m = im(2);
  } else if (in_range(v, 241, 247)) {
    m = bm(1);
    s.dif(ot((v == 247 || (v == 246 && arenafight)) ? 57 : v == 246 ? 110 : v == 245 ? 111 : 109));
  } else if (v >= 230 && v != 248 && v != 249) {
    m = om(v - 166);
  } else if (v == 226) {
    m = om(4), s.dif(ot(54));
  } else if (in_range(v, 227, 229)) {
    m = om(53);
  } else if (in_range(v, 220, 224)) {
    if (v == 224 && z == 4) {
      m = om(8), s.dif(ot(14));
    } else {
      m = om(v - 217);
      s.dif(z == 0 ? ot(9) : z == 3 ? ot(10) : z == 7 ? ot(50) : z == 6 ? bt(4) : ot(11));
    }
  } else if (in_range(v, 65, 67)) {
    m = bm(1), s.dif(bt(v - 10));
  } else if (v == 68 || v == 69) {
    m = bm(1);
    // Steps by two because 68 and 69 use neighbouring textures: landscape 3 gives 74 and 75.
    // Landscapes 5 and 6 reuse the steps of 2 and 0.
    const int32_t k = z <= 4 ? 2 * z : z == 5 ? 4 : z == 6 ? 0 : 8;
    s.dif(bt(v + k));
    if (sh) {
      // Cells where both coordinates are multiples of 16 take their own pair of specular and
      // normal textures.
      const bool corner = x % 16 == 0 && y % 16 == 0;
      s.shine(bt(corner ? 85 : 84)), s.norm(bt(corner ? 87 : 86));
    }
  } else {
    // Values that no branch named, such as 60 to 64 or 192 to 199, serve directly as the texture
    // index; one outside the table sets a null texture.
    m = bm(1), s.dif(bt(v));
    if (sh) s.shine(tex_specularground), s.norm(tex_normals);
  }
  dress(m, s);
  return m;
}

}  // namespace

// Returns null for a negative value or an empty table slot, after logging it, so callers must be
// ready for null. An exception gives editor_mesh instead.
G2MeshInst* get_mesh(int32_t v, int32_t x, int32_t y) {
  const int32_t v0 = v;
  try {
    G2MeshInst* m = v < 0 ? nullptr : choose(v, x, y);
    // choose may have replaced v, so a unique item is logged here by its base id, while the
    // exception path logs the value first asked for.
    if (!m) log_error("Mesh nil in get_mesh:" + std::to_string(v));
    return m;
  } catch (const std::exception&) {
    log_error("Mesh error in get_mesh:" + std::to_string(v0));
    return editor_mesh;
  }
}

}  // namespace vdx
