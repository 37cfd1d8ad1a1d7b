/*
 * Creates, flies and draws projectiles, and tests fireballs against creatures. add_bullet puts a
 * MeshBullet into the engine's group; its Update moves it along `richt` until the grid, the
 * distance or a meeting with the player ends it, and Render draws what Update left. Fireballs
 * start in add_FireBall, and CheckBullets lets the one touching a creature burst through Hit.
 * fireballs_alive ties these together: add_bullet raises it, the destructor lowers it, and
 * CheckBullets skips its search at zero.
 */
#include "actors/projectiles.h"

#include <cmath>
#include <exception>

#include "actors/combat.h"
#include "actors/freearea.h"
#include "actors/player.h"
#include "actors/spells.h"
#include "character/player.h"
#include "engine/backend.h"
#include "engine/gfx/render.h"
#include "shell/asset_tables.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/helpers.h"
#include "shell/random.h"
#include "shell/sound.h"
#include "world/billboards.h"
#include "world/celltests.h"
#include "world/gameview.h"
#include "world/lights.h"
#include "world/particles.h"

namespace vdx {

namespace probe {
int32_t bullets = 0;
}

namespace {
constexpr float pi = 3.14159265358979f;

// Fireballs in the group: every creature asks each update, and mostly there is none.
int32_t fireballs_alive = 0;

void set_texture(G2MeshInst* m, G2Texture* t) {
  if (m && !m->materials.empty()) m->materials[0].diffuse = t;
}
}  // namespace

// Tenths of the scene clock are rounded and wrapped to 0..9: at 3.27 s, 32.7 becomes 33 and so
// frame 3.
int32_t bullet_frame() { return int32_t(round_even(scene_time * 10) % 10); }

void add_bullet(float nx, float ny, int32_t typ, TRicht xricht, float yplus) {
  if (no_spawn) return;
  try {
    MeshBullet* b = ensure_engine()->create<MeshBullet>();
    ++probe::bullets;
    b->ntyp = typ;
    b->nart = nart_bullet;
    // bolcounted remembers that this bullet raised the count, so the destructor lowers it for the
    // same bullets and no others.
    if (typ == 0) ++fireballs_alive, b->bolcounted = 1;
    b->Mesh = typ >= 0 && typ < kBulletMeshes ? bullet_meshes[size_t(typ)] : nullptr;
    if (!b->Mesh) log_error("Mesh NIL in add_bullet");
    const int32_t n = bullet_frame();
    if (typ == 0) set_texture(b->Mesh, block_textures[size_t(32 + n)]);
    else if (typ == 1) set_texture(b->Mesh, anim_textures[size_t(n)]);
    b->nscx = b->nscy = b->nscz = 0.05f;
    b->status = TStatus::Gehen;
    b->richt = xricht;
    b->x = nx;
    b->y = ny;
    b->z = 0;
    b->nyplus = yplus * 2;
    b->nrotatey = xricht == TRicht::links ? 0 : pi;
    b->nrotateto = b->nrotatey;
    b->nanimpos = 0;
    spawn_smoke_particle(1, nx, ny, 0, false);
    spawn_smoke_particle(1, nx, ny, 0.25f, false);
    spawn_smoke_particle(1, nx, ny, -0.25f, false);
  } catch (const std::exception&) {
    log_error("Error creating bullet");
  }
}

MeshBullet::~MeshBullet() {
  if (bolcounted) --fireballs_alive;
}

void MeshBullet::Update() {
  MSSprite::Update();
  try {
    const float f = framefactor;
    const float c = ntyp == 0 ? 6.0f : 5.0f;
    if (player) {
      ndist = float(dist2d(x, y, player->x, player->y));
      if (ndist > 100) {
        Die();
        return;
      }
    } else {
      ndist = float(dist2d(x, y, game_camera.x, game_camera.y));
      if (ndist > 30) {
        Die();
        return;
      }
    }
    if (ndist < 3 && player) {
      check_player(this);
      // check_player may have ended the bullet, and a dead one must not move on or leave
      // particles.
      if (m_Dead) return;
    }
    // A shot without direction flies along z instead; the switch below then leaves `moves` false,
    // so the grid is not asked.
    if (richt == TRicht::keine) {
      z -= f;
      if (z < -5) {
        Die();
        return;
      }
    }
    if (ntyp == 1) nrotatey += float(std::sin(scene_time * 4) / 80);
    const float step = f * c;
    int32_t px = 0, py = 0;
    float dx = 0, dy = 0;
    bool moves = true;
    switch (richt) {
      case TRicht::links: px = round_even32(x - step), py = round_even32(y - 0.25f), dx = -step; break;
      case TRicht::rechts: px = round_even32(x + step), py = round_even32(y - 0.25f), dx = step; break;
      // The grid's y grows upwards: `oben` flies down, `unten` up.
      case TRicht::oben: px = round_even32(x), py = round_even32(y - step), dy = -step; break;
      case TRicht::unten: px = round_even32(x), py = round_even32(y + step), dy = step; break;
      default: moves = false; break;
    }
    if (moves) {
      // The cell of the next position is tested before x and y change: at x 4.4 flying right with
      // step 0.2, 4.6 rounds to cell 5, and if that is not free the bullet dies where it is.
      if (!check_leer(px, py, status, richt)) {
        Die();
        return;
      }
      x += dx;
      y += dy;
    }
    // nyplus is twice yplus, so the climb is yplus / 4 of the step: yplus 2 rises half a cell for
    // each cell flown.
    y += nyplus * f * c / 8;
    nrotatey += nyplus * f * c / 10;
    // Products below 0.5 round to 0, so short steps leave a trail more often: at f = 0.2 the draws
    // 0 to 2 pass.
    if (round_even32(float(Random(16)) * f) == 0) {
      if (ntyp == 0) {
        const float ox = float(Random(10)) / 50, oy = float(Random(20)) / 50;
        spawn_flame_particle(0, x + ox, y - 0.1f + oy, z - 0.2f, 0.01f, false);
      } else {
        spawn_smoke_particle(1, x, y + 0.5f, 0, false);
      }
    }
  } catch (const std::exception&) {
    write_errorlog("Error updating bullet");
  }
}

void MeshBullet::Render(int32_t Pass) {
  MSSprite::Render(Pass);
  if (g2::headless()) return;
  try {
    get_lightlevel(0, x, y, z);
    if (Mesh) {
      // Bullets of a kind share one mesh, so its texture is set again just before each draw.
      if (ntyp == 0 || ntyp == 1) set_texture(Mesh, block_textures[size_t(32 + bullet_frame())]);
      g2::transforms.W[0] =
          g2::Mat4::world({nscx, nscy, nscz}, {nrotatex, nrotatey, 0}, {x, y, z});
      g2::transforms.apply_w(0);
      Mesh->render();
    }
    add_billboard(x, y - 0.5f, z, 0.7f, 0.7f, g2::argb(69, 255, 136, 136), particle_textures[9]);
  } catch (const std::exception&) {
    log_error("Error rendering bullet");
  }
}

void MeshBullet::Hit(int32_t nhitArt) {
  (void)nhitArt;  // every impact looks the same
  for (int i = 0; i < 10; ++i) spawn_smoke_particle(1, x, y, z, false);
  for (int i = 0; i < 9; ++i) {
    const float ox = float(Random(8)) / 40 - 0.1f;
    const float oy = float(Random(8)) / 40 - 0.1f;
    spawn_blood_particle(true, x + ox, y + oy, z, 0.01f, 6, false);
  }
  // Kind 1 shows the burst but lives on, so Hit alone does not remove it.
  if (ntyp != 1) Die();
}

void add_FireBall() {
  MeshPlayer* p = player;
  if (!p) return;
  p->nMana -= 0.5f;
  spell_cooldown = 1;
  play_sfx(22, p->x, p->y, p->z);
  // The aim is measured from the player but the ball starts one cell above him, so that cell is
  // taken off: nmousey 1 flies level, 3 gives a drift of 2.
  const float yplus = p->nmousey - 1;
  if (p->richt == TRicht::links) add_bullet(p->x - 1.75f, p->y + 1, 0, p->richt, yplus);
  else if (p->richt == TRicht::rechts) add_bullet(p->x + 1.75f, p->y + 1, 0, p->richt, yplus);
  else add_bullet(p->x, p->y + 1, 0, p->richt, yplus);
  cast_sparks(*p);
}

// The player's fireballs are projectiles, so their hit test lives with them.
bool CheckBullets(MeshMonster* S) {
  try {
    if (!S || S->nart != nart_monster || !engine || fireballs_alive <= 0) return false;
    for (int32_t i = 0; i < engine->group_count(); ++i) {
      auto* b = dynamic_cast<MeshBullet*>(engine->group_item(i));
      if (!b || b->nart != nart_bullet || b->ntyp != 0 || b == static_cast<MSSprite*>(S)) continue;
      if (!MeshCollision(b, S)) continue;
      // Hit ignores the amount and ends the ball. The creature loses nothing here; the returned
      // true tells the caller it was struck, by one ball per call.
      b->Hit(playerdata.magic + 1);
      return true;
    }
  } catch (const std::exception&) {
    log_error("Error in CheckBullets");
  }
  return false;
}

// fireballs_alive is left alone: bullets still alive lower it in their destructors, and zeroing it
// first would drive it below zero.
void reset_projectiles() { probe::bullets = 0; }

}  // namespace vdx
