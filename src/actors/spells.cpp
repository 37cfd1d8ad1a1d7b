/*
 * Casts the spells of scrolls and runs the light orbs. cast_spell checks cooldown, id and mana,
 * then the case of the spell spends the mana and starts a timer, changes the player, opens the
 * portal chooser or calls add_magic. An orb claims a free record of magic_lights, writes its place
 * and colour there in Update, and gives the record back on expiry or destruction. cast_spell
 * counts the held records and refuses another orb at two.
 */
#include "actors/spells.h"

#include <cmath>
#include <exception>

#include "actors/player.h"
#include "actors/player_needs.h"
#include "actors/sprite.h"
#include "character/inventory.h"
#include "character/player.h"
#include "engine/backend.h"
#include "engine/gfx/render.h"
#include "shell/overlays.h"
#include "shell/messages.h"
#include "actors/combat.h"
#include "shell/asset_tables.h"
#include "shell/buttons.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/random.h"
#include "shell/sound.h"
#include "story/history.h"
#include "world/containers.h"
#include "world/level.h"
#include "world/lights.h"
#include "world/particles.h"

namespace vdx {

namespace {

// The one-way portal: the chooser opens with its two buttons.
bool open_portal_chooser(MeshPlayer& p) {
  known_portals = 0;
  for (const TPortal& r : portals)
    if (r.known) ++known_portals;
  // Nothing has been spent yet, so a refused cast costs neither scroll nor mana.
  if (known_portals == 0) {
    msg_line1 = translate(
        "To cast this spell you need to place a new portal or find and activate an existing "
        "portal");
    msg_timer = 5;
    return false;
  }
  // One scroll is used, from where it was cast.
  TItemSlot* from = nullptr;
  // The scroll on the cursor is taken first, then the one in the selected slot 0 to 9. With
  // neither, the cast goes on and no scroll is used up.
  if (cursor_item.id == 3011 && cursor_item.count > 0) from = &cursor_item;
  else if (selected_slot >= 0 && selected_slot <= 9 && itemslots[size_t(selected_slot)].id == 3011)
    from = &itemslots[size_t(selected_slot)];
  if (from && --from->count <= 0) *from = {};
  p.nMana -= 2;
  spell_cooldown = 1;
  play_sfx(82, p.x, p.y, p.z);
  mouse_down = false;
  reset_scene_clock();
  reset_buttons();
  portal_beam = false;
  edit_text.clear();
  portal_menu = true;
  // Both buttons move down 20 for each known portal: with 3 they sit at 280 and 350.
  const float n = float(known_portals);
  add_button(screentexts[97], -1, true, 432, 0, 0, 432, 220 + 20 * n, 0, 0.6f, 0.6f, false);
  add_button(screentexts[146], -1, true, 432, 0, 0, 432, 290 + 20 * n, 0, 0.6f, 0.6f, true);
  return true;
}

}  // namespace

void cast_sparks(const MSSprite& s) {
  const int32_t n = 9 + Random(4);
  for (int32_t i = 0; i < n; ++i)
    spawn_spark_particle(2, s.x, s.y + float(Random(20)) / 10, s.z, false, false);
}

bool cast_spell(int32_t a) {
  MeshPlayer* p = player;
  if (!p || spell_cooldown > 0) return false;
  if (a < 3001 || a > 3011) return false;
  // This is only the amount that must be held; each case below subtracts its own price.
  const float cost = a < 3004 ? 1.0f : 2.0f;
  // The light orb takes 2, so it needs them too.
  const float need = a == 3001 ? 2.0f : cost;
  if (need > p->nMana) {
    msg_line1 = translate("You need more mana to cast this spell");
    // The short cooldown keeps the next calls from repeating the message at once.
    spell_cooldown = 0.5f;
    msg_timer = 5;
    return false;
  }
  const int32_t M = playerdata.magic;
  const float timed = float(20 + 5 * M);
  switch (a) {
    case 3011: return open_portal_chooser(*p);
    case 3001:
      // At two held records the cast is refused before anything is spent. This case returns by
      // itself, so it sets cooldown, sound and sparks here.
      if (count_magiclights() >= 2) return false;
      p->nMana -= 2;
      spell_cooldown = 1;
      add_magic(p->x, p->y + 1, 0);
      play_sfx(26, p->x, p->y, p->z);
      cast_sparks(*p);
      return true;
    case 3002:
      msg_line1 = translate("Attack spells must be placed in the attack slot in your equipment");
      msg_timer = 5;
      return false;
    case 3003:
      // At full energy the cast is refused before any mana goes; otherwise the gain of 1 is cut at
      // the maximum.
      if (p->nenergy >= float(playerdata.energy)) return false;
      p->nenergy = std::min(p->nenergy + 1, float(playerdata.energy));
      p->nMana -= 1;
      break;
    case 3004: p->nSpeedup += float(6 + 3 * M), p->nMana -= 2; break;
    // Buff timers are set, not added to: with magic 2 a recast restarts at 30 seconds, while
    // nSpeedup above grows by 12 with each cast.
    case 3005: buff_timers[0] = timed, p->nMana -= 2; break;
    case 3006: buff_timers[1] = timed, p->nMana -= 1; break;
    case 3007: buff_timers[2] = timed, p->nMana -= 1; break;
    case 3008: buff_timers[4] = timed, p->nMana -= 1; break;
    case 3009: buff_timers[5] = timed, p->nMana -= 1; break;
    case 3010: buff_timers[6] = timed, p->nMana -= 1; break;
    default: return false;
  }
  spell_cooldown = 1;
  play_sfx(26, p->x, p->y, p->z);
  if (a == 3003) cast_sparks(*p);
  return true;
}

int32_t count_magiclights() {
  int32_t n = 0;
  for (const TMagicLight& l : magic_lights)
    if (l.life > 0) ++n;
  return n;
}

void add_magic(float nx, float ny, int32_t typ) {
  if (no_spawn) return;
  try {
    MeshMagic* m = ensure_engine()->create<MeshMagic>();
    m->nart = nart_magic;
    m->ntyp = typ;
    m->Mesh = magic_mesh;
    if (m->Mesh && !m->Mesh->materials.empty()) m->texture = m->Mesh->materials[0].diffuse;
    count_day(day_spells);
    // The first record with life 0 is claimed by setting its life. With none free the orb still
    // flies, but without bolLight it leaves the records alone.
    for (size_t i = 0; i < magic_lights.size(); ++i) {
      if (magic_lights[i].life == 0) {
        m->nlightindex = int32_t(i);
        m->bolLight = 1;
        magic_lights[i].life = 7;
        break;
      }
    }
    m->nscx = m->nscy = m->nscz = 0.1f;
    m->x = nx;
    m->y = ny;
    m->z = -1.25f;
    if (!m->Mesh) log_error("Error magic mesh is null");
  } catch (const std::exception&) {
    log_error("Error creating magic");
  }
}

MeshMagic::~MeshMagic() {
  // An orb that expired has already cleared bolLight in Update, so this cannot wipe a record
  // another orb has claimed since.
  if (bolLight) magic_lights[size_t(nlightindex)].life = 0;
}

void MeshMagic::Update() {
  MSSprite::Update();
  // The index shifts both the centre and the phase of the path, so orbs with different records
  // keep apart. Without a player, orb 0 is drawn to view_x - 10 and orb 1 to view_x + 10.
  const float i = float(nlightindex);
  const float t = float(scene_time), dt = float(frametime);
  float tx, ty;
  if (player) {
    tx = player->x + i - 2 + 2 * std::cos(4 * i + t);
    ty = player->y + i - 2 + 2 * std::sin(4 * i + t);
  } else {
    tx = view_x - 10 + 20 * i;
    ty = view_y + i - 1.5f + 3 * std::sin(4 * i + t);
  }
  // Within 4 of its point the orb rests; farther it follows at 4 a second on each axis.
  if (tx > x + 4) x += 4 * dt;
  else if (tx < x - 4) x -= 4 * dt;
  if (ty > y + 4) y += 4 * dt;
  else if (ty < y - 4) y -= 4 * dt;
  // Written after the move, so the light does not trail the orb by a step.
  if (bolLight) {
    TMagicLight& l = magic_lights[size_t(nlightindex)];
    l.x = x;
    l.y = y;
    l.z = z;
    static constexpr uint32_t colours[3] = {g2::argb(255, 50, 42, 42), g2::argb(255, 42, 50, 42),
                                            g2::argb(255, 42, 42, 50)};
    l.colour = int32_t(colours[nlightindex % 3]);
  }
  nlifetime += dt;
  // Without a player an orb does not expire. With magic 2 the span is 75 seconds.
  if (player && nlifetime > float(25 + 25 * playerdata.magic)) {
    if (bolLight) magic_lights[size_t(nlightindex)].life = 0;
    bolLight = 0;
    Die();
  }
}

void MeshMagic::Render(int32_t Pass) {
  MSSprite::Render(Pass);
  if (g2::headless() || !Mesh) return;
  try {
    const float st = float(scene_time);
    g2::transforms.W[0] = g2::Mat4::world({nscx, nscy, nscz}, {0, st, 0}, {x, y, z});
    g2::transforms.apply_w(0);
    // Orbs share magic_mesh, so the frame, 0 to 10 at ten a second, is set before each draw.
    if (!Mesh->materials.empty())
      Mesh->materials[0].diffuse = anim_textures[size_t(round_even(10 * scene_time) % 11)];
    Mesh->render();
  } catch (const std::exception&) {
    write_errorlog("Error rendering magic");
  }
}

void reset_spells() { magic_lights = {}; }

}  // namespace vdx
