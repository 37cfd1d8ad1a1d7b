/*
 * Works out what the mouse points at in the block world, carries out a click on it and draws the
 * pointer. draw_cursor() rounds the player's position plus the mouse offset to a cell,
 * look_around() reads the cells near it, and choose_mode() walks a chain of tests in which the
 * first match wins. The outcome is left in cursormode and cursor_in_reach, which the drawing
 * helpers read, so both must be settled before anything is drawn. A click that was acted on is
 * used up by clearing mouse_down, which keeps later code from handling it twice.
 */
#include "screens/cursor.h"


#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <typeinfo>

#include "actors/freearea.h"
#include "actors/group.h"
#include "actors/items.h"
#include "actors/monsters.h"
#include "actors/pathfinder.h"
#include "actors/player.h"
#include "actors/player_needs.h"
#include "actors/spells.h"
#include "actors/sprite.h"
#include "character/crafting.h"
#include "character/inventory.h"
#include "character/item_screens.h"
#include "character/itemdata.h"
#include "character/itemuse.h"
#include "character/player.h"
#include "engine/gfx/render.h"
#include "screens/death.h"
#include "screens/frame.h"
#include "screens/hints.h"
#include "screens/selection.h"
#include "screens/spawning.h"
#include "shell/overlays.h"
#include "shell/messages.h"
#include "actors/combat.h"
#include "shell/asset_tables.h"
#include "shell/buttons.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/helpers.h"
#include "shell/kit2d.h"
#include "shell/portraits.h"
#include "shell/random.h"
#include "shell/sound.h"
#include "story/talk.h"
#include "world/browsers.h"
#include "world/buildings.h"
#include "world/celltests.h"
#include "world/containers.h"
#include "world/gameview.h"
#include "world/level.h"
#include "world/lights.h"
#include "world/meshes.h"
#include "world/mouseaction.h"
#include "world/particles.h"
#include "world/weather.h"
#include "world/worldfiles.h"

namespace vdx {

// Worked out anew on each draw: it starts true, then most modes limit it to a distance of 3, 4 or
// 4.5 from the player.
bool cursor_in_reach = false;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

bool any_of(int32_t v, std::initializer_list<int32_t> set) {
  return std::find(set.begin(), set.end(), v) != set.end();
}
bool is_shrine(int32_t v) { return in_range(v, 90, 94) || v == 127; }
bool is_container(int32_t v) { return any_of(v, {106, 108, 112, 128}); }

// Writes outside the grid are dropped, so callers may pass neighbour cells without checking them.
void set_cell(int32_t x, int32_t y, uint8_t v) {
  if (in_grid(x, y)) levelmap[cell_index(x, y)] = v;
}

// Gives nullptr when selected_slot is outside 0..9, as with the -1 that action_bar() stores once a
// stack is put down.
TItemSlot* selected_stack() {
  return in_range(selected_slot, 0, 9) ? &itemslots[size_t(selected_slot)] : nullptr;
}
bool carried() { return cursor_item.count > 0 && cursor_item.id > 0; }
bool carries(int32_t lo, int32_t hi) { return carried() && in_range(cursor_item.id, lo, hi); }
bool slot_holds(int32_t lo, int32_t hi) {
  const TItemSlot* s = selected_stack();
  return s && s->count > 0 && in_range(s->id, lo, hi);
}

// The Bottle of Detoxication (1029) is drunk like the Bottle of Ilumination beside it.
bool consumable_carried() {
  return carries(1014, 1026) || carries(1100, 1199) || carries(1028, 1029);
}
bool consumable_in_slot() {
  return slot_holds(1014, 1016) || slot_holds(1100, 1199) || slot_holds(1028, 1029);
}

// The world's cells around the cursor cell.
struct Around {
  int32_t cx, cy;
  int32_t c, left, right, below, below2, below_left, below_right, back;
};

// Below means y - 1, as y grows upward in the world; back is read from a separate layer of the
// same cell.
Around look_around(int32_t cx, int32_t cy) {
  return {cx,
          cy,
          map_at(cx, cy),
          map_at(cx - 1, cy),
          map_at(cx + 1, cy),
          map_at(cx, cy - 1),
          map_at(cx, cy - 2),
          map_at(cx - 1, cy - 1),
          map_at(cx + 1, cy - 1),
          back_at(cx, cy)};
}

void click_done() { mouse_down = false; }

void open_chest(int32_t x, int32_t y) {
  // Value 128 becomes 112 on the first opening, so the provocation and the sound happen once;
  // other containers open straight away.
  if (map_at(x, y) == 128) {
    set_cell(x, y, 112);
    provoke_hostile_npc(x, y);
    play_sfx(60, player->x, player->y, player->z);
  }
  open_container(x, y);
  init_inventory_screen();
  screen_state = SCREEN_INVENTORY;
}

void pray(const Around& a) {
  MeshPlayer& p = *player;
  for (int32_t i = 0; i < 50; ++i)
    spawn_glow_particle(false, float(a.cx) - 2 + float(Random(40)) / 10.0f, float(a.cy), p.z, 1,
                        18, 0xFFFFFFFFu);
  for (int32_t i = 0; i < 10; ++i) spawn_spark_particle(2, float(a.cx), float(a.cy), p.z, false, true);
  play_sfx(85, float(a.cx), float(a.cy), 0);
  // These are the same four cells choose_mode() tests. A later hit overwrites last: with 90 under
  // the cursor and 92 below it, both cells turn to 95 but only buff_timers[2] is started.
  const int32_t xs[4] = {a.cx, a.cx - 1, a.cx + 1, a.cx};
  const int32_t ys[4] = {a.cy, a.cy, a.cy, a.cy - 1};
  int32_t last = 0;
  for (int32_t k = 0; k < 4; ++k) {
    const int32_t v = map_at(xs[k], ys[k]);
    if (!is_shrine(v)) continue;
    last = v;
    // Shrines 90 to 94 are used up at once, since 95 no longer counts as a shrine. 127 normally
    // survives and is used up only by chance, outside the tutorial, with experience enough for a
    // level. That is tested before the prayers below, which spend the experience.
    if (v != 127) {
      set_cell(xs[k], ys[k], 95);
    } else if (Random(5) == 0 && !tutorial && playerdata.experience >= playerdata.next_level) {
      set_cell(xs[k], ys[k], 95);
    }
  }
  if (p.status != TStatus::ducken && p.status != TStatus::fallen &&
      p.status != TStatus::sterben) {
    p.status = TStatus::ducken;
    p.nrotateto = 0;
    set_playeranim(true);
    for (int32_t i = 0; i < 2 * 51; ++i)
      spawn_glitter_particle(true, p.x - 1 + float(Random(20)) / 10.0f,
                             p.y + float(Random(20)) / 10.0f, p.z, 1, 2, false);
  }
  switch (last) {
    case 127: {
      // Each prayer spends one level's experience; stop should a prayer change nothing.
      for (int32_t guard = 0; guard < 1000 && playerdata.experience >= playerdata.next_level;
           ++guard) {
        const int32_t before = playerdata.experience, level = playerdata.level;
        do_Pray();
        if (playerdata.experience == before && playerdata.level == level) break;
      }
      if (playerdata.skill_points > 0) {
        freeze_timer = 4;
      } else {
        init_char_screen();
        reset_scene_clock();
        screen_state = SCREEN_CHARACTER;
      }
      break;
    }
    case 90: buff_timers[0] = 50; break;
    case 91: buff_timers[1] = 50; break;
    case 92: buff_timers[2] = 50; break;
    case 93: buff_timers[3] = 45; break;
    case 94: buff_timers[4] = 50; break;
    default: break;
  }
  p.richt = TRicht::oben;
}

void talk_to(MeshMonster* npc) {
  npc->status = TStatus::Stehen;
  set_monsteranim(npc, true);
  // The heading for facing right, negated for facing left. Types from 30 up, and type 5 with
  // bolaufBoden set, use the opposite sign.
  const float turn = (npc->ntyp >= 30 || (npc->ntyp == 5 && npc->bolaufBoden)) ? kPi / 2 : -kPi / 2;
  // A player within 0.5 on either side counts as straight in front: at x 10, a player at 10.4 gets
  // the kPi heading and the z shift, one at 10.6 makes the NPC face right.
  if (npc->x < player->x - 0.5f) {
    npc->richt = TRicht::rechts;
    npc->nrotatey = npc->nrotateto = turn;
  } else if (npc->x > player->x + 0.5f) {
    npc->richt = TRicht::links;
    npc->nrotatey = npc->nrotateto = -turn;
  } else {
    npc->richt = TRicht::oben;
    npc->nrotatey = npc->nrotateto = kPi;
    npc->z += 0.5f;
  }
  start_talk(true);
  npc_talk = true;
}

void rest_at_bed() {
  reset_buttons();
  screentexts[155] = translate("How long do you want to rest?");
  // The first button's last argument is true after 17 and before 6: a clock of 20 or 3 passes, 12
  // does not.
  const float clock = playerdata.clock;
  add_button(translate("Sleep until morning"), -1, false, 430, 0, 0, 430, 230, 0, 0.6f, 0.6f,
             clock > 17 || clock < 6);
  add_button(translate("Save and Continue"), -1, false, 430, 0, 0, 430, 310, 0, 0.6f, 0.6f, true);
  rest_dialog = true;
  // The respawn point is rounded to whole cells, so standing at x 12.4 stores 12.
  respawn_x = float(round_even(player->x));
  respawn_y = float(round_even(player->y));
  respawn_z = float(round_even(player->z));
  msg_line1 = translate("Saving world and player data, please wait...");
  msg_line2.clear();
  msg_timer = 5;
  craft_notice_timer = 5;
  draw_Hint(msg_line1);
  saving = true;
}

void search_shelf(const Around& a) {
  MeshPlayer& p = *player;
  // The index is also the distance downward from the cursor, which is why a hit at k is written
  // back to a.cy - k.
  const int32_t cells[3] = {a.c, a.below, a.below2};
  auto has = [&](int32_t v) { return std::find(cells, cells + 3, v) != cells + 3; };
  play_sfx(114, float(a.cx), float(a.cy), 0);
  if (has(113)) play_sfx(61, p.x, p.y, p.z);
  if (has(122)) {
    add_item(p.x + p.nmousex, p.y + p.nmousey, 1017 + Random(4), 1, TRicht::oben);
    play_sfx(106, float(a.cx), float(a.cy), 0);
  } else {
    add_item(float(a.cx), float(a.cy), 0, -1, TRicht::oben);
  }
  auto first = [&](int32_t v) {
    for (int32_t k = 0; k < 3; ++k)
      if (cells[k] == v) return k;
    return -1;
  };
  // At most one cell changes per search, in this order: 113 is cleared, else 122 becomes 121, else
  // 120 becomes 121 by chance. With 120 under the cursor and 122 below it, k2 is 1 and only the
  // lower cell changes.
  if (int32_t k = first(113); k >= 0) {
    set_cell(a.cx, a.cy - k, 0);
  } else if (int32_t k2 = first(122); k2 >= 0) {
    set_cell(a.cx, a.cy - k2, 121);
  } else if (Random(3) == 0) {
    if (int32_t k3 = first(120); k3 >= 0) set_cell(a.cx, a.cy - k3, 121);
  }
}

void open_portal_list(const Around& a) {
  play_sfx(82, float(a.cx), float(a.cy), 0);
  reset_scene_clock();
  reset_buttons();
  portal_beam = false;
  edit_text.clear();
  msg_timer = 0;
  // Has to come before the count below, which goes by the known flags of the portals.
  discover_portals(a.cx, a.cy);
  for (int32_t k = 0; k < 3; ++k)
    if (map_at(a.cx, a.cy - k) == 119) set_cell(a.cx, a.cy - k, 118);
  portal_menu = true;
  known_portals = 0;
  for (const TPortal& r : portals)
    if (r.known) ++known_portals;
  const float n = float(known_portals);
  // The buttons move down 20 per known portal until capped: with 10 known they sit at 420 and 490,
  // from 23 on at 680 and 740.
  add_button(screentexts[97], -1, true, 432, 0, 0, 432, std::min(220 + 20 * n, 680.0f), 0, 0.6f,
             0.6f, false);
  add_button(screentexts[146], -1, true, 432, 0, 0, 432, std::min(290 + 20 * n, 740.0f), 0, 0.6f,
             0.6f, true);
}

// Uses the consumable the cursor or the selected slot holds.
void consume() {
  // The cursor's stack takes precedence over the selected slot. from points at the real stack, so
  // the count taken off below is lasting.
  TItemSlot* from = consumable_carried() ? &cursor_item : selected_stack();
  if (!from || from->count <= 0) return;
  const int32_t id = from->id;
  // A refused use leaves the stack as it was.
  if (!use_item(id, 1)) return;
  hand_item = id;
  // Of the ids accepted as consumables, 1026 alone is not used up; draw_pointer() likewise shows
  // it without a count.
  const bool used_up = in_range(id, 1014, 1025) || in_range(id, 1100, 1199) || id == 1028 || id == 1029;
  // The count is tested again after use_item(), so it cannot be taken below zero here.
  if (used_up && from->count > 0) {
    --from->count;
    if (from->count <= 0) *from = {};
  }
  if (from == &cursor_item) return_cursoritem();
}

void cast_held_spell() {
  // Needs a spell on the cursor or in the selected slot, which the caller has tested; otherwise
  // selected_stack() could be null here.
  const int32_t id = carries(3001, 3999) ? cursor_item.id : selected_stack()->id;
  if (!cast_spell(id)) return;
  MeshPlayer& p = *player;
  for (int32_t i = 0; i < 20; ++i)
    spawn_glitter_particle(true, p.x - 1 + float(Random(20)) / 10.0f,
                           p.y + float(Random(20)) / 10.0f, p.z, 1, 2, false);
  return_cursoritem();
}

// The action-bar zone; true when the routine ends at once (the overview opened).
bool action_bar(const g2::Vec2& P) {
  const float sx = ui_scale_x;
  if (!portal_menu && !portal_beam && !portal_naming && !building_naming && !npc_talk &&
      P.x >= 390 * sx && P.x < 450 * sx) {
    cursormode = 27;
    if (mouse_down) {
      open_station(false);
      overview = true;
      reset_scene_clock();
      click_done();
      return true;
    }
    return false;
  }
  // Slot centres lie 54 units apart from 470 on, and rounding gives each about 27 units to either
  // side: 578 gives 108 / 54 = slot 2.
  const int32_t s = round_even32((P.x / sx - 470.0f) / 54.0f);
  if (!in_range(s, 0, 9)) return false;
  cursormode = 27;
  if (!mouse_down) return false;
  TItemSlot& slot = itemslots[size_t(s)];
  // With an empty hand the stack is picked up and its slot remembered; with a full one the two are
  // swapped and no slot stays selected.
  if (cursor_item.count <= 0) {
    selected_slot = s;
    cursor_item = slot;
    slot = {};
  } else {
    selected_slot = -1;
    std::swap(cursor_item, slot);
    // An empty slot may still carry an old id, so the cursor is reset to a clean empty item.
    if (cursor_item.count <= 0) cursor_item = {};
  }
  click_done();
  return false;
}

// Chooses the mode and performs its click; true when nothing is to be drawn.
bool choose_mode(const Around& a, float d, const g2::Vec2& P) {
  MeshPlayer& p = *player;
  const float sy = ui_scale_y, sx = ui_scale_x;
  // click accepts either button. Where left is asked for, a right click stays pending and can
  // reach the take-down in draw_cursor().
  const bool click = mouse_down, left = mouse_down && mouse_left;
  // Tested first, so the bar hides the world cells behind it and stays usable when endurance has
  // run out.
  if (P.y >= 16 * sy && P.y <= (108 - camera_distance) * sy && P.x >= 400 * sx)
    return action_bar(P);
  if (p.nEndurance < 1 && p.status == TStatus::Stehen) {
    cursormode = 112;
    return false;
  }
  if (carries(2000, 2999)) {
    cursormode = 92;
    return false;
  }
  // A consumable on the cursor or in the selected slot claims the click whatever cell lies under
  // the cursor, so the world tests below are not reached.
  if (consumable_carried() || consumable_in_slot()) {
    cursormode = 113;
    cursor_in_reach = d < 3;
    if (click && cursor_in_reach) {
      consume();
      click_done();
    }
    return false;
  }
  // While the cooldown runs this test fails, and a held spell no longer keeps the cursor from the
  // things below.
  if (spell_cooldown <= 0 && (carries(3001, 3999) || slot_holds(3001, 3999))) {
    cursormode = 148;
    cursor_in_reach = d < 3;
    if (click && cursor_in_reach) {
      cast_held_spell();
      click_done();
    }
    return false;
  }
  MeshMonster* found = nullptr;
  if (fightmode && CheckMonster(nullptr, found, float(a.cx), float(a.cy))) {
    cursormode = 104;
    return false;
  }
  // Ordinary fighting ends the chain here; everything from the shrines down needs fightmode off or
  // arcademode on.
  if (fightmode && !arcademode) return false;
  if (is_shrine(a.c) || is_shrine(a.left) || is_shrine(a.right) || is_shrine(a.below)) {
    cursormode = 107;
    cursor_in_reach = d < 4;
    if (click && cursor_in_reach) {
      pray(a);
      click_done();
    }
    return false;
  }
  if (CheckNPC(nullptr, found, float(a.cx), float(a.cy))) {
    cursormode = 105;
    cursor_in_reach = d < 3;
    if (click && talk_npc > 0) {
      talk_to(found);
      click_done();
    }
    return false;
  }
  if (a.left == 103 || a.c == 103 || a.right == 103) {
    cursormode = 106;
    cursor_in_reach = d < 4;
    // The bed moves the respawn point to where the player stands: only from beside it.
    if (click && cursor_in_reach) {
      rest_at_bed();
      click_done();
    }
    return false;
  }
  auto shelf = [](int32_t v) { return v == 113 || v == 120 || v == 122; };
  // Looking two cells down lets a shelf be picked from any of the three cells up from its own.
  if (shelf(a.c) || shelf(a.below) || shelf(a.below2)) {
    cursormode = 111;
    cursor_in_reach = d < 4;
    if (left) {
      search_shelf(a);
      click_done();
    }
    return false;
  }
  // 106 also answers from the cell above it and 108 from the cell to its left. The paired
  // coordinates lead back to the cell that holds the value: 108 to the right of x 7 opens x 8.
  const int32_t chest_x[3] = {a.cx, a.cx, a.cx + 1};
  const int32_t chest_y[3] = {a.cy, a.cy - 1, a.cy};
  const bool chest[3] = {is_container(a.c), a.below == 106, a.right == 108};
  for (int32_t k = 0; k < 3; ++k) {
    if (!chest[k]) continue;
    cursormode = 111;
    cursor_in_reach = d < 4;
    if (left) {
      open_chest(chest_x[k], chest_y[k]);
      click_done();
    }
    return false;
  }
  // A carried wall tile (40 to 50) passes over fittings, 104 and workable blocks, so that it can
  // reach the placing mode further down.
  const bool arena = a.back == 50, wall_tile = carries(40, 50);
  if (!arena && !arcademode && !wall_tile &&
      (any_of(a.c, {100, 101, 104, 105, 116, 121, 132, 133, 134, 135}) || in_range(a.c, 200, 210) ||
       any_of(a.below, {100, 101, 104, 105, 116, 121, 132, 133, 134}))) {
    cursormode = 110;
    cursor_in_reach = d < 4;
    return false;
  }
  // The side lists differ on purpose of reach: 114 and 115 are accepted in the cursor cell and to
  // its left but not to its right, while 102 is accepted in all six cells tested.
  const std::initializer_list<int32_t> here = {107, 109, 110, 114, 115, 117};
  if ((!arena && !wall_tile && (a.c == 104 || a.below == 104)) ||
      any_of(102, {a.below, a.below_left, a.below_right, a.c, a.left, a.right}) || a.c == 111 ||
      a.below == 111 || any_of(a.c, here) || any_of(a.right, {107, 109, 110, 117}) ||
      any_of(a.left, here) || is_container(a.c) || is_container(a.right)) {
    cursormode = 108;
    cursor_in_reach = d < 4;
    if (left) {
      open_station(true);
      click_done();
    }
    return false;
  }
  if (!arena && get_workableblock(a.cx, a.cy) > 0 && !wall_tile && !fightmode &&
      p.status != TStatus::bauen) {
    cursormode = 102;
    cursor_in_reach = d < 4.5f;
    draw_edit(0, 0, d);
    return false;
  }
  if (!arena && is_interactivecell(a.cx, a.cy)) {
    cursormode = 103;
    cursor_in_reach = d < 4;
    draw_edit(1, 0, d);
    return false;
  }
  if ((!arena && carries(1, 999)) || slot_holds(1, 999)) {
    cursormode = 109;
    // The carried item wins over the slot. The enclosing test guarantees that one of them is
    // there, so the slot pointer is not null.
    const int32_t item = carries(1, 999) ? cursor_item.id : selected_stack()->id;
    cursor_in_reach = d < 4.5f && p.status != TStatus::graben;
    if (cursor_in_reach) {
      // Wall tiles go on the back layer and only need it empty; other items need their whole area
      // free.
      if (in_range(item, 40, 50))
        cursor_in_reach = a.back == 0;
      else
        cursor_in_reach = check_areafree(item, float(a.cx), float(a.cy), p.z);
    }
    // Drawn once cursor_in_reach is final, because edit_texture_index() picks the box's picture by
    // it.
    if (d < 4.5f) draw_edit(1, item, d);
    return false;
  }
  auto portal = [](int32_t v) { return v == 118 || v == 119; };
  if (portal(a.c) || portal(a.below) || portal(a.below2)) {
    cursormode = 118;
    cursor_in_reach = d < 4;
    if (click && !npc_talk) {
      open_portal_list(a);
      click_done();
    }
    return false;
  }
  return false;
}

void draw_pointer(const g2::Vec2& P) {
  MeshPlayer& p = *player;
  clear_lights(true);
  // The ambient light shows reach: nearly white when the target can be used, dark grey when it
  // cannot.
  g2::set_ambient(cursor_in_reach ? 0xFFEEEEEEu : 0xFF404040u);
  // The first block mesh is borrowed for the pointer, and the texture put on it remains after the
  // draw.
  G2MeshInst* cube = block_meshes[0];
  G2Texture* pic = nullptr;
  if (cursormode == 118)
    pic = object_textures[size_t(36 + round_even(10.0 * scene_time) % 4)];
  else if (in_range(cursormode, 0, kGuiTextures - 1))
    pic = gui_textures[size_t(cursormode)];
  if (cube && !cube->materials.empty()) {
    cube->materials[0].diffuse = pic;
    g2::transforms.W[0] = g2::Mat4::world({0.12f, 0.12f, 0.12f}, {},
                                          {p.x + p.nmousex, p.y + p.nmousey - 0.5f, p.z});
    g2::transforms.apply_w(0);
    cube->render();
  }
  // A copy, so showing the slot's stack does not put it on the cursor. The slot steps in only in
  // placing mode, when the cursor is empty.
  TItemSlot shown = cursor_item;
  if (shown.count <= 0 && cursormode == 109 && selected_stack()) shown = *selected_stack();
  if ((cursor_item.count > 0 || cursormode == 109) && in_range(shown.id, 1, 4999) && shown.count > 0 &&
      p.status != TStatus::fliegen) {
    render_2dMesh(int32_t(P.x), int32_t(P.y), 0.6f, get_mesh(shown.id, 0, 0), true, false,
                  shown.id);
    const std::string name = item_def(shown.id).name.str();
    const std::string label =
        shown.id == 1026 ? name : name + "(" + std::to_string(shown.count) + ")";
    // The point is in pixels while the text takes unscaled units, hence the division before the
    // offset of 20.
    set_text(label, false, P.x / ui_scale_x + 20, P.y / ui_scale_y + 20, 0.25f);
  }
}

}  // namespace

g2::Vec2 cursor_screen_point(int32_t cx, int32_t cy) {
  const g2::Camera& cam = g2::main_camera();
  // The rounded cell is projected, not the exact mouse position, so the pointer snaps from cell to
  // cell.
  const g2::Vec3 n =
      (cam.view() * cam.proj()).transform_coord({float(cx), float(cy), player ? player->z : 0});
  const float w = float(g2::gfx::client_width()), h = float(g2::gfx::client_height());
  // Maps -1..1 to pixels with y turned over: at 1024 by 768, a projected 0, 0 gives x 512 less 16
  // scaled units, and y 384.
  return {(n.x + 1) * 0.5f * w - 16 * ui_scale_x, (1 - n.y) * 0.5f * h};
}

// The order of the tests matters. In placing mode, in reach and rested, a distance of 3 gives 25
// and 4.2 gives 24; out of reach gives 23, and the other modes in reach up to 4 give 20.
int32_t edit_texture_index(float ndist) {
  const bool tired = player && player->nEndurance < 1;
  if (cursor_in_reach && !tired && cursormode == 109 && ndist <= 4) return 25;
  if (cursor_in_reach && (tired || ndist > 4)) return 24;
  if (!cursor_in_reach) return 23;
  return 20;
}

g2::Vec3 edit_scale(int32_t nmesh) {
  if (nmesh <= 0) return {0.125f, 0.125f, 0.25f};
  g2::Vec3 e{0.125f, 0.125f, 0.125f};
  if (G2MeshInst* m = get_mesh(nmesh, 0, 0)) {
    const g2::Box& b = m->bbox();
    const g2::Vec3 lo = b.c - g2::Vec3{b.vx.x, b.vy.y, b.vz.z};
    const g2::Vec3 hi = b.c + g2::Vec3{b.vx.x, b.vy.y, b.vz.z};
    // For a box around its origin this is the full size: half-extents of 0.5 give 0.5 + 0.5 = 1,
    // which the last line turns into 1 / 64. The floor of 0.125 keeps flat meshes visible.
    e = {std::max(std::fabs(lo.x) + hi.x, 0.125f), std::max(std::fabs(lo.y) + hi.y, 0.125f),
         std::max(std::fabs(lo.z) + hi.z, 0.125f)};
  }
  if (nmesh == 116) e.y = std::max(e.y, 0.65f);
  // Item 104 comes out twice as wide as its size alone would give, and 116 a quarter as high.
  return {e.x / (nmesh == 104 ? 32.0f : 64.0f), e.y / (nmesh == 116 ? 256.0f : 64.0f), e.z / 64.0f};
}

void draw_edit(int32_t z, int32_t nmesh, float ndist) {
  if (fightmode || !player) return;
  G2MeshInst* box = player_meshes[10];
  if (!box || box->materials.empty()) return;
  const float cx = float(round_even(player->x + player->nmousex));
  float cy = float(round_even(player->y + player->nmousey));
  // Item 116 is shown half a cell higher than the rounded cell.
  if (nmesh == 116) cy += 0.5f;
  box->materials[0].diffuse = player_textures[size_t(edit_texture_index(ndist))];
  g2::transforms.W[0] = g2::Mat4::world(edit_scale(nmesh), {}, {cx, cy, float(z)});
  g2::transforms.apply_w(0);
  box->render();
}

void draw_cursor() {
  if (portal_beam || (screenhints[7] && fightmode) || !player) return;
  try {
    MeshPlayer& p = *player;
    // Without the depth test the drawing order decides what lies on top: first the box that
    // choose_mode() may draw, then the pointer.
    g2::set_depth_test(false);
    // These defaults hold on every screen but the game's, where choose_mode() replaces them as
    // needed.
    cursormode = 1;
    cursor_in_reach = true;
    const float ax = p.x + p.nmousex, ay = p.y + p.nmousey;
    // A player at x 10.3 with a mouse offset of 2.4 points at 12.7, which is cell 13.
    const int32_t cx = round_even32(ax), cy = round_even32(ay);
    const g2::Vec2 P = cursor_screen_point(cx, cy);
    if (screen_state == SCREEN_GAME) {
      // Measured to the exact mouse position, so reach can end in the middle of a cell.
      const float d = static_cast<float>(dist2d(p.x, p.y, ax, ay));
      if (choose_mode(look_around(cx, cy), d, P)) return;
      // Take-downs with the hammer: a right click on a station, container or shelf, a left
      // click on a fitting.
      if (cursor_in_reach && mouse_down &&
          ((!mouse_left && any_of(cursormode, {108, 110, 111})) ||
           (mouse_left && cursormode == 110))) {
        // choose_mode() has already used up a left click in reach on a station, container or
        // shelf, so the two kinds of click do not collide.
        Mouseaction(false, -1);
        click_done();
      }
    }
    draw_pointer(P);
    g2::set_depth_test(true);
  } catch (const std::exception& e) {
    // Logged and not passed on, so a failure while drawing the pointer does not stop the caller.
    log_error("Error rendering cursor " + exception_text(e));
  }
}

float work_bar = 0;

// Lasts only until the next draw_cursor() that gets past its opening tests, as that sets
// cursor_in_reach to true again.
void reset_cursor() {
  cursor_in_reach = false;
  work_bar = 0;
}

}  // namespace vdx
