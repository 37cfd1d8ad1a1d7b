/*
 * Keeps dropped items as actors of the engine. add_item settles kind, amount, mesh, scale and
 * direction once; after that Update moves the item frame by frame through throw, fall and landing,
 * and Hit hands it to the player. Update also stores the distance to the player in ndist, which
 * Render reads to skip far items. Water and lava items are never picked up: at the end of a rise
 * or fall they turn back into liquid cells of the grid. An item that finds no room in the
 * inventory stays in the world.
 */
#include "actors/items.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "actors/combat.h"
#include "actors/player.h"
#include "character/inventory.h"
#include "character/itemdata.h"
#include "character/itemuse.h"
#include "character/player.h"
#include "character/unique.h"
#include "engine/backend.h"
#include "engine/gfx/render.h"
#include "shell/asset_tables.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/helpers.h"
#include "world/blocks.h"
#include "shell/random.h"
#include "shell/sound.h"
#include "story/scores/local.h"
#include "story/tutorial.h"
#include "world/billboards.h"
#include "world/celltests.h"
#include "world/gameview.h"
#include "world/level.h"
#include "world/lights.h"
#include "world/meshes.h"
#include "world/particles.h"

namespace vdx {

namespace {

bool is_liquid_item(int32_t id) { return id >= 150 && id <= 169; }

// Ids from unique_first_id on borrow the mesh of their base item, so that test has to come first.
// Ids 1000 to 1099 index item_meshes directly, 1017 being entry 17; the table needs an entry for
// each id dropped from that range.
G2MeshInst* item_mesh(int32_t id) {
  if (id >= unique_first_id) return get_mesh(base_item_id(id), 0, 0);
  if (id >= 1000 && id <= 1099) return item_meshes[size_t(id - 1000)];
  return get_mesh(id, 0, 0);
}

// A pile of 1001 grows with its amount up to 100: 50 pieces give 0.05 + 0.16 = 0.21, and 100 or
// more give 0.26. The test for 1109 stands before the general one for 1000 and up, which would
// otherwise catch it.
float item_scale(int32_t id, int32_t amount) {
  if (id == 1001) return float(std::min(amount, 100)) / 1000 + 0.16f;
  if (id == 1109) return 0.15f;
  if (id >= 1000 || id == 200 || id == 205) return 0.125f;
  return 0.1f;
}

// The loot of a slain creature: one draw for the kind, then the item's and the amount's.
void roll_loot(int32_t& typ, int32_t& amount) {
  const int32_t d = Random(9);
  // False without a player or at full energy. A draw of 1 then falls through to the d <= 5 branch
  // and yields 1002 instead.
  const bool hurt = player && player->nenergy < float(playerdata.energy);
  if (d == 0) {
    typ = 1005 + Random(5);
    amount = 5 + Random(5);
  } else if (d == 1 && hurt) {
    typ = 1000;
    amount = 1;
  } else if (d == 2) {
    typ = 1013 + Random(3);
    amount = 1;
  } else if (d <= 5) {
    typ = 1002;
    amount = 10 + Random(5);
  } else {
    typ = 1001;
    amount = 50 + Random(5 * playerdata.level + 25);
  }
}

// The item's status and direction go into the test, so both must be set before probing.
bool free_at(const MeshItem& it, float px, float py) {
  return check_leer(round_even32(px), round_even32(py), it.status, it.richt);
}

// Water and lava turn back into a liquid cell: the first one of the column upwards that holds
// none. Nothing is written outside the grid; an item finding no place vanishes all the same.
void become_liquid(MeshItem& it) {
  const int32_t cx = round_even32(it.x);
  for (int32_t i = 0; i <= 10; ++i) {
    const int32_t cy = round_even32(it.y + float(i));
    // Leaving the grid ends the search, since the cells further up the column would lie outside as
    // well.
    if (!in_grid(cx, cy)) break;
    if (liquid_at(cx, cy) == 0) {
      put_liquid(cx, cy, is_water(it.ntyp) ? 150 : 160);
      break;
    }
  }
  // The item is dead from here on, so Update returns straight after each call.
  it.Die();
}

uint32_t text_colour(int32_t a, int32_t r, int32_t g, int32_t b) {
  return g2::argb(uint32_t(a), uint32_t(r), uint32_t(g), uint32_t(b));
}

// The order of the tests matters: the two ranges between 170 and 199 are taken out before the
// wider id < 1000. So 185 gives 94, 200 gives 34 and 1014 gives 62.
int32_t pickup_sound(int32_t id) {
  if (id >= 170 && id <= 177) return 103;
  if (id >= 178 && id <= 199) return 94;
  if (id < 30) return 105;
  if (id < 1000) return 34;
  return 62;
}

}  // namespace

void add_item(float nx, float ny, int32_t typ, int32_t amount, TRicht newricht) {
  if (no_spawn) return;
  try {
    MeshItem* it = ensure_engine()->create<MeshItem>();
    it->boldrehen = !(typ >= 1001 && typ <= 1013);
    it->status = TStatus::Stehen;
    it->npause = 0;
    it->nart = nart_item;
    it->nlifetime = 0;
    // Has to run before the mesh and the scale are chosen, as both depend on the rolled kind and
    // amount.
    if (typ == 0 && amount < 0) roll_loot(typ, amount);
    it->ntyp = typ;
    it->namount = amount;
    it->Mesh = item_mesh(typ);
    // Each item keeps its own texture, because items of one id share a mesh; draw puts it back
    // before rendering.
    if (it->Mesh && !it->Mesh->materials.empty()) it->texture = it->Mesh->materials[0].diffuse;
    it->nscx = it->nscy = it->nscz = item_scale(typ, amount);
    it->nrotatey = it->nrotateto = 0;
    it->x = nx;
    it->y = ny;
    it->z = 0;
    it->nfallspeed = 0;
    it->nanimpos = 0;
    it->richt = newricht;
    if (newricht == TRicht::oben) {
      // An item thrown up with nothing beneath it may be sent sideways instead. The look ahead of
      // 4 * frametime is the one Update uses for falling.
      const float below = ny - 0.5f - 4 * float(frametime);
      if (free_at(*it, nx - 0.5f, below) && free_at(*it, nx + 0.5f, below) && Random(2) == 0)
        it->richt = Random(2) == 0 ? TRicht::links : TRicht::rechts;
    }
    if (!it->Mesh) log_error("Error item mesh is null");
  } catch (const std::exception&) {
    log_error("Error creating item");
  }
}

std::vector<MeshItem*> group_items() {
  std::vector<MeshItem*> out;
  if (!engine) return out;
  // The group puts a new actor in front of those of its sort key.
  for (int32_t i = engine->group_count() - 1; i >= 0; --i)
    if (auto* it = dynamic_cast<MeshItem*>(engine->group_item(i))) out.push_back(it);
  return out;
}

void MeshItem::Update() {
  MSSprite::Update();
  try {
    const float t = float(frametime);
    if (player) {
      ndist = float(dist2d(x, y, player->x, player->y));
      if (ndist > 100 && ntyp < 1000) {
        Die();
        return;
      }
      // Between 16 and 100 cells away an item is frozen: it neither ages nor falls until the
      // player comes nearer. Ids from 1000 on are kept at any distance.
      if (ndist > 16) return;
    } else {
      ndist = float(dist2d(x, y, game_camera.x, game_camera.y));
      if (ndist > 100 && ntyp < 1000) {
        Die();
        return;
      }
    }
    if (ndist < 3 && player && player->status != TStatus::sterben) {
      check_player(this);
      // check_player can end the item, and a dead one must not move on.
      if (m_Dead) return;
    }
    nrotatey += t;
    nlifetime += t;
    // The pull works only on items that have finished their throw; those still going up or
    // sideways keep their course.
    if ((richt == TRicht::keine || richt == TRicht::unten) && player && ndist < 2) {
      if (x < player->x) x += 1.6f * t;
      else if (x > player->x) x -= 1.6f * t;
      if (player->y < y) y -= 1.6f * t;
      else if (player->y > y) y += 5 * t;
    }
    if (richt == TRicht::oben) {
      const float up = 8 * t;
      auto rises = [&] {
        return free_at(*this, x - 0.3f, y - 0.5f + up) && free_at(*this, x + 0.3f, y + 0.5f + up);
      };
      if (is_liquid_item(ntyp) && rises()) y += up;
      // The lambda reads y afresh, so for a liquid item this second step is tested from the place
      // the first one reached.
      if (rises()) y += up;
      else richt = TRicht::keine;
      if (is_liquid_item(ntyp)) {
        become_liquid(*this);
        return;
      }
      // At 8 cells per unit of time, the limit of 0.4 ends a throw after about 3.2 cells.
      if ((airoll < 30 && Random(3) == 0) || nlifetime > 0.4f) richt = TRicht::keine;
    } else if (richt == TRicht::links || richt == TRicht::rechts) {
      const float s = richt == TRicht::links ? -1.0f : 1.0f;
      const float ax = x + s * (0.5f + 2 * t);
      if (free_at(*this, ax, y - 0.5f) && free_at(*this, ax, y + 0.5f)) x += s * t;
      else richt = TRicht::keine;
      if (airoll < 20 && Random(3) == 0) richt = TRicht::keine;
    }
    const float below = y - 0.5f - 4 * t;
    // Both lower corners must be free, so an item resting on an edge with one corner stays there.
    if (free_at(*this, x - 0.4f, below) && free_at(*this, x + 0.4f, below)) {
      if (round_even32(float(Random(200)) * framefactor) == 0)
        spawn_spark_particle(2, x, y + 0.2f, z, false, true);
      status = TStatus::fallen;
      const uint8_t l = liquid_at(round_even32(x), round_even32(y));
      // In liquid the speed sinks towards 1 and counts once; in air it grows to about 11 and
      // counts double.
      if (l >= 150 && l <= 169) {
        y -= t * nfallspeed;
        nfallspeed = std::max(nfallspeed - t, 1.0f);
      } else {
        y -= t * nfallspeed * 2;
        if (nfallspeed < 11) nfallspeed += 2 * t;
      }
      return;
    }
    if (status == TStatus::fallen) {
      if (is_liquid_item(ntyp)) {
        become_liquid(*this);
        return;
      }
      nfallspeed = 0;
      if (y != std::nearbyint(y)) y = float(round_even32(y));
      richt = TRicht::keine;
    }
  } catch (const std::exception&) {
    write_errorlog("Error updating item");
  }
}

void MeshItem::glow() {
  const bool coin = ntyp == 1001;
  if (!coin && ntyp != 1002) return;
  if (!coin && round_even32(float(Random(100)) * framefactor) != 0) return;
  const float k = float(round_even(scene_time * 10) % 10);
  // The loop includes n, so 50 pieces make 11 particles and 80 or more make 17.
  const int32_t n = std::min(namount / 5, 16);
  for (int32_t i = 0; i <= n; ++i) {
    const int32_t r = Random(255), g = Random(255), b = Random(255);
    const float fi = float(i);
    spawn_itemglow_particle(true, x + std::cos(k + fi - fi / 4) / 4, y + fi / 16,
                            z + std::sin(fi + k / 8) / 4, 14, text_colour(100, r, g, b));
  }
  const float st = float(scene_time);
  spawn_spark_particle(2, x + std::cos(st) / 1.5f, y + std::sin(st) / 1.5f, z - 0.35f, false,
                       false);
}

void MeshItem::draw() {
  if (!Mesh) return;
  const float st = float(scene_time);
  const bool floats = ntyp == 1001 || ntyp == 1002;
  // Scale first, then spin, then move: the mesh turns about its own origin and not around the
  // world's.
  g2::Mat4 w = g2::Mat4::scaling(nscx, nscy, nscz);
  if (ntyp == 1001) w = w * g2::Mat4::rotation_y(st);
  if (boldrehen) w = w * g2::Mat4::rotation_y(nrotatey);
  w = w * g2::Mat4::translation(x, floats ? y + 0.6f + std::sin(st) / 3 : y, z);
  get_lightlevel(0, x, y, z);
  if (!Mesh->materials.empty()) Mesh->materials[0].diffuse = texture;
  g2::transforms.W[0] = w;
  g2::transforms.apply_w(0);
  Mesh->render();
}

void MeshItem::Render(int32_t Pass) {
  MSSprite::Render(Pass);
  if (ndist > 40) return;
  try {
    // Runs without a picture too, so its particles and its draws from Random still happen when
    // headless.
    glow();
    if (!g2::headless()) draw();
  } catch (const std::exception&) {
    log_error("Error rendering item");
  }
}

void MeshItem::Hit() {
  try {
    if (is_liquid_item(ntyp) || !player) return;
    const int32_t id = ntyp;
    // These three take effect at once and never occupy an inventory slot.
    if (id >= 1000 && id <= 1002) {
      use_item(id, namount);
      Die();
    } else if (add_itemslot(id, namount, true, false)) {
      // Position and amount are still read below, which relies on Die leaving the object in place
      // for now.
      Die();
    } else {
      return;  // no room: it stays, to be tried at the next contact
    }
    if (tutorial && (id == 1001 || id == 200)) ++tutorial_step;
    if (id == 1001) {
      add_gametext("+" + std::to_string(namount), text_colour(255, 0, 255, 0), x, y, z);
    } else if (id >= 1017 && id <= 1020) {
      // The index is id - 1017, so the range tested above and this list must grow together.
      static const char* const books[] = {"Enchanting+1", "Mana+1", "Alchemy+1", "Endurance+1"};
      play_sfx(106, player->x, player->y, player->z);
      add_gametext(translate(books[id - 1017]), text_colour(255, 255, 255, 0), x, y, z);
    } else {
      add_gametext(item_def(id).name.str(), text_colour(255, 170, 102, 0), x, y, z);
    }
    if (id >= 1000 && id <= 1002) return;
    playerdata.score += 1;
    CheckLocalScore();
    spawn_pickup_particle(3, x, y + 0.3f, z, false);
    play_sfx(pickup_sound(id), player->x, player->y, player->z);
    if (id == 5) {
      for (int i = 0; i < 9; ++i) spawn_heart_particle(4, x - 0.1f, y + 0.1f, z - 0.1f, false, false);
    } else {
      for (int i = 0; i < 17; ++i) spawn_spark_particle(2, x - 0.1f, y + 0.1f, z - 0.1f, false, false);
    }
  } catch (const std::exception&) {
    log_error("Error in item hit");
  }
}

void reset_items() {
  // The items are actors; a world's reset takes them out of the group.
  if (!engine) return;
  // group_items returns a separate list, so removing actors does not disturb the loop.
  for (MeshItem* it : group_items()) engine->Remove(it);
}

}  // namespace vdx
