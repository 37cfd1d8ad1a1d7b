// A creature's frame: its animation range by kind and status, the advance and the events at the
// end of an animation decided first (so a headless game fights as a drawn one), then the body,
// the gear and the energy bar drawn from what was decided.
#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>

#include "actors/freearea.h"
#include "actors/monsters.h"
#include "actors/player.h"
#include "actors/projectiles.h"
#include "character/looks.h"
#include "character/player.h"
#include "character/unique.h"
#include "engine/backend.h"
#include "engine/gfx/math.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/render.h"
#include "shell/asset_tables.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/helpers.h"
#include "shell/random.h"
#include "shell/sound.h"
#include "world/billboards.h"
#include "world/gameview.h"
#include "world/heads.h"
#include "world/lights.h"
#include "world/meshes.h"
#include "world/particles.h"

namespace vdx {

namespace {

using enum TStatus;
constexpr float pi = std::numbers::pi_v<float>;

bool one_of(TStatus s, std::initializer_list<TStatus> l) {
  return std::find(l.begin(), l.end(), s) != l.end();
}

// Gives null for a kind outside the look table, so callers test the pointer before they read a
// look.
const TNpcLook* look_of(int32_t kind) {
  return kind >= 0 && kind < NPCLOOK_COUNT ? &npclooks[size_t(kind)] : nullptr;
}
// A look whose head_texture is -1 does not count as humanoid. In draw() such a creature, unless it
// is a boss, gets no separate head, hair, helmet or clothes.
bool humanoid_look(int32_t kind) {
  const TNpcLook* l = look_of(kind);
  return l && l->head_texture != -1;
}

// The status has to be set first, because set_monsteranim reads it to choose the range. The call
// then moves nanimpos to the start of that range, or to its end for the two statuses that play
// backwards.
void restart(MeshMonster& m, TStatus s) {
  m.status = s;
  set_monsteranim(&m, true);
}

// The range of a humanoid status; false for a status that keeps its range.
bool humanoid_range(TStatus s, int32_t& a, int32_t& b) {
  switch (s) {
    case Stehen: case hecheln: a = 10, b = 30; return true;
    case Gehen: a = 40, b = 60; return true;
    case trinken: a = 400, b = 420; return true;
    case rennen: case springen: case fallen: a = 70, b = 90; return true;
    case schmerz: a = 280, b = 290; return true;
    case schmerzschild: a = 290, b = 300; return true;
    case ducken: case schweben: a = 230, b = 235; return true;
    case rollen: a = 235, b = 235; return true;
    case entducken: a = 235, b = 240; return true;
    case losschlagen: a = 140, b = 152; return true;
    case schlagen: case sprungschlagen: case entschlagen: a = 152, b = 160; return true;
    case stechenhoch: a = 160, b = 180; return true;
    case stechenseite: case feuern: a = 180, b = 200; return true;
    case stechenunten: a = 200, b = 225; return true;
    case verteidigen: a = 180, b = 185; return true;
    default: return false;
  }
}

bool strike_status(TStatus s) { return one_of(s, {losschlagen, schlagen, sprungschlagen}); }

// Tenths of a frame a second by status, kind and weapon.
float advance_rate(const MeshMonster& m) {
  const float s = m.nAnimSpeed, L = float(playerdata.level);
  // nanimpos counts tenths of a frame, so 2920 is frame 292, which lies in the humanoid
  // schmerzschild range of 290 to 300. A step that lands within one unit of it is followed by a
  // slower one, at 21 instead of 64.
  if (one_of(m.status, {Stehen, schmerz, schmerzschild}))
    return s * (std::fabs(m.nanimpos - 2920) <= 1 ? 21.f : 64.f);
  if (strike_status(m.status)) {
    // Strikes speed up with the player's level, not with the creature's own. For kinds 30 to 49
    // the weapon number counts as well: at level 10, weapon 2040 gives 5 + 70 + 10 = 85 times
    // nAnimSpeed, while 2050 has its own base and gives 77.
    if (in_range(m.ntyp, 30, 49))
      return s * (m.nWeapon == 2050 ? L / 2 + 72 : L / 2 + 70 + float(m.nWeapon - 2030));
    if (m.nWeapon >= 0) return s * (m.ntyp == 56 ? L / 2 + 80 : L / 2 + 68);
    return s * (L / 2 + 60);
  }
  switch (m.status) {
    // The animation speed counts twice here, as the factor and inside the bracket, so running
    // quickens slightly more than in proportion: speed 1 gives 205 and speed 2 gives 420.
    case rennen: return s * (5 * s + 200);
    case trinken: return s * 40;
    case Gehen: return s * (4 * s + 160);
    default: return s * (m.ntyp == 56 ? 182.f : 170.f);
  }
}

void advance(MeshMonster& m, float f, float dt) {
  const float end = float(m.nanimend) * 10, start = float(m.nanimstart) * 10;
  // The sign is the reverse of the facing, so a creature facing left is pushed to the right while
  // its strike is drawn back or it steps backwards. Facing up or down gives no push.
  const float back = m.richt == TRicht::links ? 1.f : m.richt == TRicht::rechts ? -1.f : 0.f;
  switch (m.status) {
    case entschlagen:
      // This status plays its range backwards. set_monsteranim placed the position at the end, so
      // the animation is over when it falls to the start: for a humanoid, from 1600 down to 1520.
      m.nanimpos -= f * 160 * m.nAnimSpeed;
      m.x += back * dt / 8;
      if (m.nanimpos <= start) restart(m, Stehen);
      return;
    case zurueckgehen:
      m.nanimpos -= f * 90 * m.nAnimSpeed;
      m.x += back * dt / 2;
      if (m.nanimpos <= start) restart(m, verteidigen);
      return;
    case schweben:
      // The step is taken only if it stays inside the range, so the last pose is held until
      // something else changes the status.
      if (m.nanimpos + f * 100 <= end) m.nanimpos += f * 100;
      return;
    case verteidigen:
      if (m.nanimpos + f * 120 <= end) m.nanimpos += f * m.nAnimSpeed * 120;
      return;
    case stechenhoch: case stechenunten:
      // A thrust goes back to standing here, as soon as its next step would leave the range,
      // without waiting for the end test in animate().
      if (m.nanimpos + f * 100 <= end) m.nanimpos += f * m.nAnimSpeed * 100;
      else restart(m, Stehen);
      return;
    default:
      m.nanimpos += f * advance_rate(m);
  }
}

// The end of a firing animation: a summons or a shot, then walking or standing.
void fire(MeshMonster& m) {
  // The caller must have checked that there is a player, since the aim below reads the player's
  // height.
  const float side = m.richt == TRicht::links ? -1.f : m.richt == TRicht::rechts ? 1.f : 0.f;
  const bool summoner = m.ntyp == 41 || m.ntyp == 51;
  // A summoner calls for help about one time in three and otherwise shoots like the rest. A turn
  // spent on summoning fires no shot, even when neither place was free.
  if (summoner && Random(3) == 0) {
    if (m.ntyp == 41) play_sfx(87, m.x, m.y, 0);
    if (side != 0) {
      // Two places are tried, three and four units ahead, each tested on its own, so a summons
      // adds two, one or no creatures of kind 52.
      for (float d : {3.f, 4.f}) {
        const float sx = m.x + side * d;
        if (!check_areafree(106, sx, m.y, 0)) continue;
        add_monster(sx, m.y, 52, true, false);
        for (int i = 0; i < 20; ++i) {
          const float gx = sx - 1 + float(Random(20)) / 10;
          const float gy = m.y - 1.2f + float(Random(25)) / 10;
          spawn_glitter_particle(true, gx, gy, m.z, 0.02f, 2, false);
        }
      }
    }
  } else {
    if (m.ntyp == 10) play_sfx(132, m.x, m.y, 0);
    else if (in_range(m.ntyp, 11, 13)) play_sfx(118, m.x, m.y, 0);
    else if (m.ntyp == 51 || m.ntyp == 52) play_sfx(126, m.x, m.y, m.z);
    else if (m.ntyp == 56) play_sfx(122, m.x, m.y, m.z);
    // The height difference to the player goes along as the vertical aim. The shot starts 1.75 to
    // the side the creature faces, and one facing up or down fires nothing.
    const float dy = player->y - m.y;
    if (m.richt == TRicht::rechts) add_bullet(m.x + 1.75f, m.y + 1, 1, TRicht::rechts, dy);
    else if (m.richt == TRicht::links) add_bullet(m.x - 1.75f, m.y + 1, 1, TRicht::links, dy);
  }
  // The status must leave feuern here, or the next end of the animation would fire again.
  restart(m, Random(2) == 0 ? Gehen : Stehen);
}

bool boss(const MeshMonster& m) { return in_range(m.ntyp, 100, 109); }
// The nodes not listed here serve as anchors: animate() lets flames and smoke rise from them and
// draw() hangs an ornament on each.
bool ornament_node(const std::string& n) {
  return n != "A1" && n != "A2" && n != "Koerper" && n != "A3" && n != "A4";
}
// The node's own transform comes first and the body's second, so the result is the world position
// of the node's origin in the current pose. With an identity body it is the offset within the
// model. The mesh must not be null.
g2::Vec3 node_at(const g2::MeshInst* mesh, int32_t i, const g2::Mat4& body) {
  return (mesh->node_transform(i) * body).transform_point({0, 0, 0});
}

// One draw of a shared mesh with a texture (none keeps the mesh's own) under a world matrix.
void put(g2::MeshInst* m, G2Texture* t, const g2::Mat4& w, const std::string* anim = nullptr,
         float frame = 0) {
  // A null mesh is skipped, so callers may pass on a failed table lookup unchecked.
  if (!m) return;
  if (anim) m->frame_set(*anim, frame);
  // The texture stays in the materials after the draw. A shared mesh that appears in several skins
  // therefore needs its texture passed on each draw.
  if (t)
    for (auto& mat : m->materials) mat.diffuse = t;
  g2::transforms.W[0] = w;
  g2::transforms.apply_w(0);
  m->render();
}

// A bounds-checked lookup for tables of pointers. An index outside the table, -1 included, gives
// null, which put() takes as no mesh or as no change of texture.
template <class A>
auto at(const A& table, int32_t i) -> typename A::value_type {
  return i >= 0 && size_t(i) < table.size() ? table[size_t(i)] : nullptr;
}

}  // namespace

// Sprites that are not MeshMonster are left alone. The range starts out as the present one, so a
// status without an entry for its kind keeps playing the old frames. With boolneu false only the
// range changes and the position stays where it was.
void set_monsteranim(MSSprite* sprite, bool boolneu) {
  auto* m = dynamic_cast<MeshMonster*>(sprite);
  if (!m) return;
  const int32_t k = m->ntyp;
  const TStatus s = m->status;
  int32_t a = m->nanimstart, b = m->nanimend;
  auto set = [&](int32_t x, int32_t y) { a = x, b = y; };
  if (k == 1) {
    s == sterben ? set(10, 30) : set(0, 9);
  } else if (k == 5) {
    s == Stehen ? set(0, 0) : set(0, 12);
  } else if (k == 2) {
    set(25, 81);
  } else if (k >= 30) {
    humanoid_range(s, a, b);
  } else if (k == 9) {
    if (s == Stehen) set(0, 20);
    else if (s == Gehen || s == springen) set(30, 62);
  } else if (k == 0 || k == 8) {
    switch (s) {
      case Stehen: set(0, 40); break;
      case Gehen: case rennen: set(70, 140); break;
      case fallen: set(140, 150); break;
      case springen: set(150, 180); break;
      case sterben: set(335, 380); break;
      // For kinds 0 and 8 a weapon of -1 means bare hands, which have their own frames. Armed
      // blows share 290 to 335 with the jump attack.
      case schlagen: m->nWeapon == -1 ? set(270, 290) : set(290, 335); break;
      case sprungschlagen: set(290, 335); break;
      case schmerz: set(40, 60); break;
      default: set(40, 41);
    }
  } else if (k == 3) {
    s == Stehen ? set(0, 40) : set(40, 120);
  } else if (s == fliegen || m->bolfliegt) {
    set(70, 140);
  } else {
    if (s == Stehen) set(10, 30);
    else if (s == Gehen) set(40, 80);
    else if (s == rennen) set(100, 140);
    else if (s == sterben) set(140, 190);
  }
  m->nanimstart = a;
  m->nanimend = b;
  if (!boolneu) return;
  // The two statuses that advance() plays backwards begin at the end of the range. A humanoid's
  // entschlagen has 152 to 160 and so begins at 1600; the others begin at the start.
  m->nanimpos = float(s == entschlagen || s == zurueckgehen ? b : a) * 10;
}

void check_monsteranim(MeshMonster* m) {
  try {
    // Each case moves to the status that follows, so the wind-up losschlagen runs on into
    // schlagen. A status without a case is kept and loops by the rewind below.
    switch (m->status) {
      case losschlagen: restart(*m, schlagen); break;
      case stechenunten: case stechenhoch: case stechenseite: restart(*m, Stehen); break;
      case sprungschlagen: restart(*m, Random(2) == 0 ? ducken : rollen); break;
      case entducken:
        m->nrotateyhead = 0;
        restart(*m, Stehen);
        break;
      default: break;
    }
    if (m->status == sterben) monster_leave(*m);
    else if (m->ntyp == 9 && m->nanimpos >= float(m->nanimend) * 10) restart(*m, fallen);
    // The rewind makes ordinary animations loop. Dying and hovering are left out so that they do
    // not jump back to their first frame.
    if (m->status != sterben && m->status != schweben) m->nanimpos = float(m->nanimstart) * 10;
  } catch (const std::exception&) {
    log_error("Error playeranim");
  }
}

g2::Mat4 MeshMonster::body_transform() const {
  g2::Vec3 sc{nscx, nscy, nscz};
  // Kind 6 is squashed through nPlatt: the height becomes nscy * nPlatt / 2.25, so 2.25 means full
  // height. Zero stands for no squash and has to be tested, since it would flatten the body to
  // nothing.
  if (ntyp == 6 && nPlatt != 0) sc = {nscx - nPlatt / 20, nscy * nPlatt / 2.25f, nscz - nPlatt / 20};
  const float rx = ntyp == 5 && status == springen ? pi / 2 : nrotatex;
  float rz = 0, py = y;
  // nrotatez counts only while rolling; in other statuses the body stays upright whatever the
  // field holds. The lift of half a unit is repeated in head_matrix so that the head stays on the
  // body.
  if (status == rollen) {
    rz = nrotatez;
    py += 0.5f;
  } else if (status == schwimmen) {
    // The sine moves the swimmer between 0.5 and 1 below its position. head_matrix uses the same
    // sum, and the two must change together.
    py = y - 0.75f - std::sin(float(scene_time)) / 4;
  }
  return g2::Mat4::world(sc, {rx, nrotatey, rz}, {x, py, z});
}

void MeshMonster::animate(float dt) {
  if (nhittime > 0) nhittime -= dt;
  // A range of 0 to 0 means that none has been chosen yet. A standing creature of kind 5 really
  // has that range, so it is simply set again each frame.
  if (nanimstart == 0 && nanimend == 0) set_monsteranim(this, true);
  const float turn = 4 * framefactor;
  // Within one step of the goal the angle snaps to it; otherwise it would swing back and forth
  // around it. The angles are compared as plain numbers, without wrapping at a full turn.
  if (std::fabs(nrotateto - nrotatey) < turn) nrotatey = nrotateto;
  else nrotatey += nrotateto > nrotatey ? turn : -turn;

  // Water halves the pace of the animation, but the backward drift still uses the full frame time.
  advance(*this, bolimWasser ? framefactor / 2 : framefactor, dt);

  if (nanimpos > float(nanimend) * 10) {
    if (one_of(status, {schmerz, schmerzschild, trinken})) restart(*this, Stehen);
    else if (status == sterben && !m_Dead) monster_leave(*this);
    else if (status == feuern && player) fire(*this);
    else check_monsteranim(this);
  }

  // The pose has to be set before the particles, because node_at reads the node positions from the
  // posed mesh.
  if (Mesh) Mesh->frame_set(sanim, nanimpos / 10);

  // The particles that rise from the posed body.
  const g2::Mat4 body = body_transform();
  const int32_t nodes = Mesh ? int32_t(Mesh->mesh->data.nodes.size()) : 0;
  if (boss(*this) && ntyp == 100) {
    for (int32_t i = 0; i < nodes; ++i) {
      if (!ornament_node(Mesh->mesh->data.nodes[size_t(i)].name)) continue;
      const g2::Vec3 p = node_at(Mesh, i, body);
      // The bound grows with the frame time, so long frames spawn fewer flames: at 0.02 seconds it
      // is 8, at 0.05 it is 20. Smoke is tried only for a node that got no flame.
      if (Random(round_even32(dt * 400)) == 0)
        spawn_flame_particle(0, p.x, p.y, p.z - 0.25f, 0.01f, false);
      else if (Random(round_even32(dt * 600)) == 0)
        spawn_smoke_particle(1, p.x, p.y + 0.1f, p.z - 0.3f, false);
    }
  }
  if (!boss(*this) && nodes > 0) {
    if ((ntyp == 50 || nfire > 0) && current_fps() > 30 && Random(round_even32(dt * 40)) == 0) {
      const g2::Vec3 p = node_at(Mesh, Random(nodes), body);
      spawn_flame_particle(0, p.x, p.y, p.z - 0.25f, 0.01f, false);
      spawn_smoke_particle(1, p.x, p.y + 0.1f, p.z - 0.3f, false);
    }
    if (bolghostTexture && one_of(status, {losschlagen, schlagen, verteidigen}) &&
        current_fps() > 30 && Random(round_even32(dt * 40)) == 0) {
      const g2::Vec3 p = node_at(Mesh, Random(nodes), body);
      spawn_aura_particle(0x88EEEEFFu, p.x, p.y, p.z, 16, false, 500);
    }
  }
  if (!boss(*this) && status == trinken) {
    // Drinking restores 8 energy a second and stops once the next step would reach the maximum. It
    // also stops when its animation ends, whichever comes first.
    if (nenergy + 8 * dt < float(nmaxenergy)) nenergy += 8 * dt;
    else restart(*this, Stehen);
  }
  // A knocked head drifts on until it is well away.
  if (!boss(*this) && humanoid_look(ntyp) && (nheadplusx != 0 || nheadplusy != 0) &&
      std::hypot(nheadplusx, nheadplusy) < 40) {
    nheadplusx *= 1 + 4 * dt * nheadplusx;
    nheadplusy *= 1 + 4 * dt * nheadplusy;
  }
}

void MeshMonster::draw() {
  const TNpcLook* look = look_of(ntyp);
  const bool human = humanoid_look(ntyp);
  // The reddish light of a fresh hit colours everything drawn from here until the daylight is put
  // back before the energy bar.
  if (nhittime > 0) g2::set_ambient(0xFFFF8888u);
  const g2::Mat4 body = body_transform();
  const float frame = nanimpos / 10;
  const bool near = player != nullptr;
  auto head_matrix = [&](const char* node, g2::Vec3 sc, float h, float tilt_dist) {
    // The head nods towards the player by a quarter of the height difference in radians, 0.5 for
    // two units, and only within tilt_dist.
    const float tilt = near && ndist < tilt_dist ? (player->y - y) / 4 : 0;
    const g2::Vec3 off = Mesh ? node_at(Mesh, Mesh->mesh->node_index(node), g2::Mat4::identity())
                              : g2::Vec3{};
    // A standing creature looks around. The sine keeps the head within half a radian of the body's
    // direction, however large nrotateyhead has grown.
    const float ry = status == Stehen ? nrotatey + std::sin(nrotateyhead) / 2 : nrotatey;
    float hy = y + nheadplusy - h, rz = 0;
    if (status == rollen) {
      rz = nrotatez;
      hy += 0.5f;
    } else if (status == schwimmen) {
      hy -= 0.75f + std::sin(float(scene_time)) / 4;
    }
    // The order matters: the head tilts about its own origin, then moves to its node in the model,
    // and only then is scaled, turned and placed in the world with the body.
    return g2::Mat4::rotation_x(tilt) * g2::Mat4::translation(off.x, off.y, off.z) *
           g2::Mat4::world(sc, {0, ry, rz}, {x + nheadplusx, hy, z});
  };

  if (boss(*this)) {
    const int32_t nodes = Mesh ? int32_t(Mesh->mesh->data.nodes.size()) : 0;
    for (int32_t i = 0; i < nodes; ++i) {
      const std::string& n = Mesh->mesh->data.nodes[size_t(i)].name;
      if (!ornament_node(n)) continue;
      const g2::Vec3 p = node_at(Mesh, i, body);
      const bool small = n == "F" || n == "H";
      const g2::Vec3 sc = small ? g2::Vec3{nscx / 12, nscx / 4, nscx / 12}
                                : g2::Vec3{nscx / 2.25f, nscx / 2, nscx / 2.25f};
      // The node number is added to the time as an angle, so neighbouring ornaments turn one
      // radian apart instead of in step.
      const g2::Mat4 w = g2::Mat4::world(sc, {0, float(i) + float(scene_time), 0}, p);
      if (ntyp == 100) put(item_meshes[23], nullptr, w);
      else if (ntyp == 101) put(item_meshes[4], nullptr, w);
      else put(block_meshes[8], block_textures[11], w);
    }
    const float tilt = near && ndist < 8 ? (player->y - y) / 4 : 0;
    const g2::Vec3 off = Mesh ? node_at(Mesh, Mesh->mesh->node_index("A15-22"),
                                        g2::Mat4::identity())
                              : g2::Vec3{};
    const float ry = status == Stehen ? nrotatey + std::sin(nrotateyhead) / 2 : nrotatey;
    g2::transforms.W[0] = g2::Mat4::rotation_x(tilt) * g2::Mat4::translation(off.x, off.y, off.z) *
                          g2::Mat4::world({nscx, nscy, nscz}, {0, ry, 0},
                                          {x, y - nscy / 2 + 0.5f, z});
    g2::transforms.apply_w(0);
    if (look) render_Head(look->head, look->head_texture, false, false);
  } else {
    G2Texture* skin = nullptr;
    // The ghost look overrides the kind's own skin. A lookup that fails leaves the skin null, and
    // put() then keeps the texture the mesh has.
    if (bolghostTexture) skin = ghost_texture;
    else if (ntyp == 6) skin = nTexture == 6 ? monster_textures[6] : at(monster_skins, nTexture);
    else if (ntyp >= 50) skin = look ? at(monster_skins, look->body_texture) : nullptr;
    else if (ntyp >= 30) skin = look ? at(player_textures, look->body_texture) : nullptr;
    else skin = at(monster_textures, ntyp);
    get_lightlevel(1, x, y, z);
    // These kinds are drawn from separate body parts, so that skin covered by clothes can be left
    // out. Other kinds, 51 and 52 among them, are drawn as one mesh.
    const bool parts = in_range(ntyp, 30, 50) || in_range(ntyp, 53, 99);
    auto part = [&](int32_t i, G2Texture* t, const g2::Mat4& w) {
      put(at(player_meshes, i), bolghostTexture ? ghost_texture : t, w, &sanim, frame);
    };
    if (!parts) {
      put(Mesh, skin, body, &sanim, frame);
    } else {
      const int32_t armour = nArmor > 0 ? base_item_id(nArmor) : 0;
      part(50, skin, body);
      part(51, skin, body);
      // Parts 52 and 53 show without armour and under armour 2550 to 2599, but other armour hides
      // them. Part 57 takes the place of 56 as soon as any armour is worn.
      if (nArmor <= 0 || in_range(armour, 2550, 2599)) part(52, skin, body), part(53, skin, body);
      if (nArmor <= 0) part(56, skin, body);
      else part(57, skin, body);
      if (look && look->shoes <= 0) part(54, skin, body);
      if (nTrousers <= 0) part(55, skin, body);
    }
    if (status == trinken) {
      const bool right = richt == TRicht::rechts;
      const float turn = (nanimpos - float(nanimstart)) / 120 + (right ? 3 * pi / 2 : 0);
      const float s = 0.9f;
      const g2::Vec3 pos{x + (right ? 0.3f : -0.3f), y + (right ? 0.2f : 0.f), z};
      const g2::Mat4 hand = Mesh ? Mesh->node_transform("AL10-48") : g2::Mat4::identity();
      put(get_mesh(1014, 0, 0), nullptr,
          g2::Mat4::rotation_x(turn) * hand *
              g2::Mat4::world({s * nscx, s * nscy, s * nscz}, {0, nrotatey, 0}, pos));
    }
    if (human && look) {
      // Kind 53 hangs its head on another node, draws it larger and lowers it by the full nscy
      // instead of half.
      const bool k53 = ntyp == 53;
      const g2::Mat4 hm = head_matrix(k53 ? "A15-22" : "A17-23",
                                      k53 ? g2::Vec3{1.2f * nscx, 1.1f * nscy, 1.2f * nscz}
                                          : g2::Vec3{nscx, nscy, nscz},
                                      k53 ? nscy : nscy / 2, 6);
      g2::transforms.W[0] = hm;
      g2::transforms.apply_w(0);
      // The blob head replaces the whole head, so the hair is left out with it, but a helmet is
      // still drawn.
      if (bolBlobHead) put(monster_meshes[6], at(monster_skins, k53 ? 31 : 32), hm);
      else render_Head(look->head, look->head_texture, false, bolghostTexture);
      if (!bolBlobHead && look->hair > 0) {
        g2::transforms.W[0] = hm;
        g2::transforms.apply_w(0);
        render_Hair(look->hair, look->gender, bolghostTexture);
      }
      // Helmets pass posed as false and follow the head matrix rigidly. Clothes pass true and take
      // the body's animation and frame, without which they would not move with the limbs.
      auto gear = [&](int32_t i, int32_t tex, const g2::Mat4& w, bool posed) {
        g2::MeshInst* mi = at(player_meshes, i);
        put(mi, bolghostTexture ? ghost_texture : at(player_textures, tex), w,
            posed ? &sanim : nullptr, frame);
      };
      if (nHelmet > 0) {
        // The id selects both mesh and texture. The two offsets make the textures run on: 2606 to
        // 2608 give 116 to 118, 2609 to 2612 give 130 to 133, and 2613 has 134.
        if (nHelmet == 2605) gear(31, -1, hm, false);
        else if (in_range(nHelmet, 2606, 2608)) gear(32, nHelmet - 2490, hm, false);
        else if (in_range(nHelmet, 2609, 2612)) gear(33, nHelmet - 2479, hm, false);
        else if (nHelmet == 2613) gear(42, 134, hm, false);
        else gear(30, nHelmet - 2490, hm, false);
      }
      const g2::Mat4 chest = g2::Mat4::world({1.1f * nscx, 1.05f * nscy, 1.1f * nscz},
                                             {nrotatex, nrotatey, 0}, {x, y, z});
      if (nArmor > 0) {
        // Armour 2503 gives texture 73, and 2551 gives 76, because the range from 2550 counts from
        // 75.
        const int32_t tex = in_range(nArmor, 2550, 2599) ? 75 + nArmor - 2550 : 70 + nArmor - 2500;
        if (in_range(nArmor, 2550, 2599)) {
          gear(43, tex, body, true);
          gear(44, tex, body, true);
          gear(45, tex, body, true);
        } else {
          gear(40, tex, body, true);
        }
        if (look->gender == 1) gear(41, tex, chest, true);
      } else if (look->gender == 1) {
        gear(41, 160 + look->body_texture, chest, true);
      }
      if (nTrousers > -1) gear(6, nTrousers - 2710, body, true);
      if (look->shoes > -1) gear(13, 13 + look->shoes, body, true);
    }
    // Here -1 means no weapon and 0 is a valid one. From kind 30 on the number goes to get_mesh;
    // below that it is an index into weapon_meshes.
    if (nWeapon > -1)
      put(ntyp >= 30 ? get_mesh(nWeapon, 6, 6) : at(weapon_meshes, nWeapon), nullptr, body,
          &sanim, frame);
    if (nShield > 0) {
      G2Texture* t = bolghostTexture ? ghost_texture
                     : nShield < 2109 ? at(player_textures, nShield - 1990)
                                      : player_textures[110];
      put(player_meshes[nShield < 2109 ? 18 : 17], t, body, &sanim, frame);
    }
  }
  if (bolbackonly) g2::set_depth_test(true);
  // Undoes the hit colour, so that it does not carry over to what is drawn next.
  g2::set_ambient(daylight_color(playerdata.clock));
  // A boss shows its bar even at full energy, others only when wounded. The test for a positive
  // maximum also protects the division below.
  if ((boss(*this) || nenergy < float(nmaxenergy)) && ndist > 0 && nmaxenergy > 0) {
    // The bar has at most 255 pieces; the energy is scaled to them.
    const int32_t pieces = std::min(nmaxenergy, 255);
    // With 250 of 500 energy, 255 pieces give 127.5 filled. Burning can push the energy below
    // zero, hence the lower limit.
    const float filled = std::max(nenergy, 0.f) * float(pieces) / float(nmaxenergy);
    render_indicator(x, y + nytop, z, filled, uint8_t(pieces), true, 0xFFAF0505u, "");
  }
}

void MeshMonster::Render(int32_t Pass) {
  (void)Pass;
  // Beyond 40 the animation stands still too, so a status that ends with its animation lasts until
  // the creature is near again.
  if (ndist > 40) return;
  try {
    animate(float(frametime));
    if (!g2::headless()) draw();
  } catch (const std::exception& e) {
    write_errorlog(exception_text(e));
  }
}

}  // namespace vdx
