/*
 * Applies the held item or the chosen cursor mode to the cell under the cursor. Mouseaction
 * returns when there is no player and logs any exception; the inner mouseaction fills a Hand with
 * the item source and its click timer, then tries the actions in a fixed order. Timed actions
 * compare that timer with a work time, report the share done in action_progress and change the
 * front or back layer once the time is reached. The player's status links the steps: digging begun
 * earlier in a call blocks placing later in it, and a build under way blocks the tools.
 */
#include "world/mouseaction.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "actors/freearea.h"
#include "actors/items.h"
#include "actors/player.h"
#include "character/inventory.h"
#include "character/item_screens.h"
#include "character/player.h"
#include "character/unique.h"
#include "screens/cursor.h"
#include "shell/overlays.h"
#include "shell/messages.h"
#include "actors/combat.h"
#include "shell/buttons.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/random.h"
#include "shell/sound.h"
#include "story/awards.h"
#include "story/history.h"
#include "story/tutorial.h"
#include "world/arcade.h"
#include "world/billboards.h"
#include "world/blocks.h"
#include "world/browsers.h"
#include "world/celltests.h"
#include "world/containers.h"
#include "world/effects.h"
#include "world/falling.h"
#include "world/gameview.h"
#include "world/landscape.h"
#include "world/level.h"
#include "world/lights.h"
#include "world/particles.h"
#include "world/weather.h"
#include "world/worldfiles.h"

namespace vdx {

// back_wall sets this to 2 and place sets it to 3 on each call that gets past their first checks,
// even while the hold is still too short to finish.
float action_timer = 0;
float flight_gauge = 0;
float action_cell_x = 0, action_cell_y = 0;
float action_progress = 0;
int32_t hand_item = 0;
float dig_shake = 0;
float dig_effect_timer = 0;

void reset_mouseaction() {
  action_timer = flight_gauge = action_cell_x = action_cell_y = action_progress = 0;
  hand_item = 0;
  dig_shake = dig_effect_timer = 0;
}

namespace {

constexpr float pi = std::numbers::pi_v<float>;

// Every read and write of the layers goes through these: a cursor beyond the world's edge
// reads empty cells and changes nothing.
uint8_t front(int32_t x, int32_t y) { return map_at(x, y); }
uint8_t back(int32_t x, int32_t y) { return back_at(x, y); }
// The value is stored as a byte, so a larger id would be cut to its low eight bits. mouseaction
// lets place through only for ids 1 to 255.
void set_front(int32_t x, int32_t y, uint8_t v) {
  if (in_grid(x, y)) levelmap[cell_index(x, y)] = v;
}
void set_back(int32_t x, int32_t y, uint8_t v) {
  if (in_grid(x, y)) levelback[cell_index(x, y)] = v;
}

bool is_trunk(int32_t v) { return in_range(v, 220, 239); }
bool is_loose(int32_t v) { return v == 3 || v == 14 || v == 18 || v == 19 || v == 55; }
bool is_liana(int32_t v) { return v == 190; }
bool is_station_sound(int32_t v) {
  return v == 102 || v == 107 || v == 109 || v == 110 || v == 111 || v == 114 || v == 115 ||
         v == 117;
}
bool furniture_sound(int32_t v) {
  return v == 21 || v == 28 || in_range(v, 100, 106) || v == 108 || v == 109 || v == 111 ||
         v == 112 || v == 116 || v == 117 || in_range(v, 120, 122) || in_range(v, 128, 130);
}

// Plays sound k unless it is already sounding; true when it was started.
bool play_once(int32_t k, float x, float y, float z) {
  // Callers use the result to pace their particles: a new burst comes only when the sound starts
  // afresh, not on every call while the button is held.
  if (sfx_playing(k)) return false;
  play_sfx(k, x, y, z);
  return true;
}

void drop(float x, float y, int32_t id, TRicht richt) { add_item(x, y, id, 1, richt); }

// The block is tested before the item, so a block of 1 to 4 takes 1.75 whatever is held. For other
// blocks item 2002 gives 2.45, 2003 gives 1.75 and 2004 gives 0.875, while a trunk block in the
// hand slows the work to 5.25. dig adjusts the result further by the equipped pickaxe.
float work_time(int32_t c, int32_t item) {
  if (in_range(c, 1, 4) || c == 11) return 1.75f;
  if (c == 5 || c == 6) return 2.625f;
  if (item == 2002 || item == 2012) return 3.5f * 0.7f;
  if (item == 2003 || item == 2013) return 3.5f * 0.5f;
  if (item == 2004 || item == 2014) return 3.5f * 0.25f;
  if (in_range(item, 220, 239)) return 3.5f * 1.5f;
  return 3.5f;
}

int32_t debris_texture(int32_t c) {
  switch (c) {
    case 5: return 11;
    case 11: return 17;
    case 12: return 26;
    default: return 10;
  }
}

// Where the item in hand comes from, and so which stack a placement takes from.
enum class Source { slot, hand, selected, none };

struct Hand {
  Source src = Source::none;
  int32_t slot = -1;  // the inventory entry of a slot or selected source
  // Copies taken when the call begins. A step that uses up or moves the stack must update them
  // too, because later steps of the same call decide by them.
  int32_t id = 0, count = 0;
  // Null only until mouseaction has chosen a source: the slot, left button and right button paths
  // all set it, so the actions dereference it without a test.
  float* hold = nullptr;  // the click timer of the source
};

// With the cursor exactly above or below the player (nmousex 0) the old facing is kept.
void face_cursor(MeshPlayer& p) {
  if (p.nmousex < 0) {
    p.richt = TRicht::links;
    p.nrotateto = -pi / 2;
  } else if (p.nmousex > 0) {
    p.richt = TRicht::rechts;
    p.nrotateto = pi / 2;
  }
}

void set_status(MeshPlayer& p, TStatus s) {
  // The actions call this again and again while a button is held; leaving early keeps the running
  // animation from being started anew each time.
  if (p.status == s) return;
  p.status = s;
  face_cursor(p);
  set_playeranim(true);
}

// Takes one item from the real stack and from the copy in h. The source's click timer goes to -1,
// so the next placement needs a longer hold: with a work time of 0.5 the timer must grow by 1.5.
void consume_one(Hand& h) {
  MeshPlayer& p = *player;
  switch (h.src) {
    case Source::slot:
      p.isFClicked = -1;
      itemslots[size_t(h.slot)].count -= 1;
      break;
    case Source::hand:
      p.isLeftClicked = -1;
      cursor_item.count -= 1;
      break;
    case Source::selected:
      p.isLeftClicked = -1;
      itemslots[size_t(h.slot)].count -= 1;
      break;
    case Source::none: return;
  }
  h.count -= 1;
  // Runs for slot sources as well, so an empty hand also loses its stale id. An inventory entry
  // that reaches zero keeps its id, which is why the tests here look at count.
  if (cursor_item.count <= 0) cursor_item = TItemSlot{};
}

// An action-bar key: the stack moves between the slot and the hand. False when the
// hand's stack went into the slot, which ends the call.
bool slot_key(int32_t s, Hand& h) {
  if (use_slot < 0) use_slot = s;
  selected_slot = s;
  TItemSlot& slot = itemslots[size_t(s)];
  const bool hand_full = cursor_item.count > 0, slot_full = slot.count > 0;
  // Picking up and putting down both wait for slot_delay and set it to 0.5, so a key that stays
  // down does not toggle the stack on every call.
  if (!hand_full && slot_full && slot_delay <= 0) {
    cursor_item = slot;
    slot = TItemSlot{};
    slot_delay = 0.5f;
  } else if (hand_full && slot_full && cursor_item.id == slot.id) {
    // The joined stack ends up in the hand and the slot is left empty, so h below gets a count of
    // 0 and nothing is placed from the slot in this call.
    cursor_item.count += slot.count;
    slot = TItemSlot{};
  } else if (hand_full && slot_full) {
    std::swap(cursor_item, slot);
  } else if (hand_full && !slot_full && slot_delay <= 0) {
    slot = cursor_item;
    cursor_item = TItemSlot{};
    slot_delay = 0.5f;
    selected_slot = -1;
    use_slot = -1;
    return false;
  }
  // Read after the move, so h describes what the slot holds now. After a swap that is the stack
  // which was in the hand a moment ago.
  h.src = Source::slot;
  h.slot = s;
  h.id = slot.id;
  h.count = slot.count;
  h.hold = &player->isFClicked;
  return true;
}

void dust_particles_at(int32_t n, int32_t cx, int32_t cy, float z) {
  for (int32_t i = 0; i < n; ++i) {
    // The draws go into named values first because C++ leaves the evaluation order of function
    // arguments open; this way x gets its random value before y. The offsets run from -0.5 to
    // 0.375 in x and from 0 to 0.875 in y.
    const int32_t r1 = Random(8), r2 = Random(8);
    spawn_dust_particle(true, 512, float(cx) - 0.5f + float(r1) / 8, float(cy) + float(r2) / 8,
                        z, 0.3f, 3, false);
  }
}
void debris_particles_at(int32_t n, int32_t cx, int32_t cy, float z, int32_t tex) {
  for (int32_t i = 0; i < n; ++i) {
    // With the drift flag false the spawner uses a sixth of this life, so 1000 to 1499 becomes 166
    // to 249 milliseconds.
    const int32_t life = 1000 + Random(500);
    const int32_t r1 = Random(8), r2 = Random(8);
    spawn_debris_particle(true, false, life, float(cx) - 0.5f + float(r1) / 8,
                          float(cy) + float(r2) / 8, z, tex, false);
  }
}

// The dug block breaks and drops what it is made of.
void break_block(MeshPlayer& p, int32_t cx, int32_t cy, int32_t c, Hand& h) {
  // Asked before the cell is cleared further down, since the answer is what an ordinary block
  // drops.
  const int32_t worked = get_workableblock(cx, cy);
  action_progress = 0;
  const TRicht away = float(cx) < p.x ? TRicht::links : TRicht::rechts;
  if ((in_range(c, 1, 4) || in_range(c, 15, 16)) && std::abs(cy - levelheight[cx]) < 3 && Random(3) == 0)
    drop(float(cx), float(cy) + 0.25f, 1104, TRicht::oben);
  // Blocks 6 to 10 drop items 1005 to 1009: block 7, for example, gives 7 + 999 = 1006. Only 7 and
  // above count as mined metal, but all five give experience.
  if (in_range(c, 6, 10)) {
    drop(float(cx), float(cy), c + 999, away);
    if (c >= 7) count_day(day_mined_metal);
    playerdata.experience += 5;
  } else if (in_range(c, 15, 16)) {
    drop(float(cx), float(cy), 1, TRicht::links);
  } else {
    count_day(day_mined_ground);
    if (!is_stair(c)) drop(float(cx), float(cy), worked, away);
  }
  // A stair resting on the dug block goes with it and drops nothing, just as a stair that is dug
  // itself drops nothing.
  if (is_stair(front(cx, cy + 1))) set_front(cx, cy + 1, 0);
  set_front(cx, cy, 0);
  dig_shake = 0;
  *h.hold = 1;
}

void dig(MeshPlayer& p, int32_t cx, int32_t cy, int32_t c, float W, int32_t tex, Hand& h) {
  const int32_t pick = base_item_id(playerdata.equipment[eq_pickaxe].id);
  // Pickaxe 2001 leaves W as it is and each id above it saves a third: 2004 turns 3.5 into 2.5.
  // Without a pickaxe the id counts as 0 and W grows by 667, which puts the block out of reach of
  // any normal hold.
  W += float(2001 - std::max(pick, 0)) / 3;
  set_status(p, TStatus::graben);
  const float hold = *h.hold;
  const float mining = float(playerdata.mining) / 3;
  action_cell_x = float(cx);
  action_cell_y = float(cy);
  // The mining skill counts as time already worked: a skill of 3 gives a head start of 1. The same
  // sum is used for the finish test below, so the gauge and the result agree.
  action_progress = (mining + hold) / W;
  dig_shake = 1;
  // A block in the hand goes back to the inventory; it stays in the hand when there is no
  // room. The hand is emptied first, so the stack cannot be counted onto itself.
  if (cursor_item.count > 0 && cursor_item.id > 0 && cursor_item.id < 70) {
    const TItemSlot held = cursor_item;
    cursor_item = TItemSlot{};
    if (add_itemslot(held.id, held.count, true, false)) {
      // The stack has just left the hand, so the copy is emptied as well; otherwise the later
      // placing step could still act on it.
      if (h.src == Source::hand) h.id = h.count = 0;
    } else {
      cursor_item = held;
    }
  }
  const int32_t k = c < 5 ? 51 : c < 11 ? 50 : 48;
  if (play_once(k, float(cx), float(cy), 0)) {
    // Longer holds throw up more: at a hold of 4 this makes 2 dust and 3 debris particles for each
    // start of the sound.
    dust_particles_at(round_even32(hold / 4) + 1, cx, cy, p.z - 1);
    debris_particles_at(round_even32(hold / 2) + 1, cx, cy, p.z - 1, tex);
  }
  // The animation, sound and particles above also run over a cell that yields nothing; only a
  // workable block breaks.
  if (mining + hold > W && get_workableblock(cx, cy) > 0) break_block(p, cx, cy, c, h);
}

// Needs no hold time: the plant drops as an item with its own block value in the same call.
// mouseaction returns right after this, so no other action follows.
void pick(MeshPlayer& p, int32_t cx, int32_t cy, int32_t c) {
  set_status(p, TStatus::faellen);
  playerdata.experience += 2;
  play_sfx(81, p.x, p.y, p.z);
  drop(float(cx), float(cy), c, TRicht::oben);
  count_day(day_cut_flowers);
  set_front(cx, cy, 0);
}

// A trunk: the whole column of trunk cells above the cursor comes down.
void fell(MeshPlayer& p, int32_t cx, int32_t cy) {
  playerdata.trees_felled += 1;
  // Looks at 31 rows from the cursor upwards and skips cells that are not trunk instead of
  // stopping, so trunk pieces above a gap come down too. The trunk below the cursor stays.
  for (int32_t i = 0; i <= 30; ++i) {
    const int32_t y = cy + i;
    if (!is_trunk(back(cx, y))) continue;
    dig_effect_timer = 0;
    playerdata.experience += 2;
    drop(float(cx), float(y), p.nLand == 6 ? 5 : 1004, TRicht::oben);
    // Lianas are taken only from the two neighbouring columns, and only in rows where a trunk cell
    // was removed.
    for (int32_t lx : {cx + 1, cx - 1})
      if (is_liana(back(lx, y))) {
        set_back(lx, y, 0);
        drop(float(lx), float(y), 190, TRicht::oben);
      }
    count_day(day_chopped_wood);
    set_back(cx, y, 0);
    // Every sixth row, i = 5, 11, 17, 23 and 29, has an even chance of an extra item that depends
    // on the landscape. mouseaction sets nLand from the cursor's column before any action runs.
    if (i % 6 == 5 && Random(2) == 0)
      drop(float(cx), float(y), p.nLand == 3 ? 1106 : p.nLand == 7 ? 1105 : 1103, TRicht::oben);
  }
}

void cut(MeshPlayer& p, int32_t cx, int32_t cy, float W, Hand& h) {
  const int32_t b = back(cx, cy);
  set_status(p, TStatus::faellen);
  // Loose back blocks can be caught from the cell to their left, below or diagonally below left.
  // They matter only when the cursor's own back cell is empty.
  const bool loose_near =
      is_loose(back(cx + 1, cy)) || is_loose(back(cx, cy + 1)) || is_loose(back(cx + 1, cy + 1));
  const bool workable = b > 0 || loose_near;
  const float hold = *h.hold;
  if (workable) {
    action_cell_x = float(cx);
    action_cell_y = float(cy);
    action_progress = hold / W;
  }
  if (is_trunk(b)) dig_effect_timer = 0.5f;
  if (play_once(49, float(cx), float(cy), 0)) {
    dust_particles_at(round_even32(hold / 2) + 1, cx, cy, p.z);
    if (is_trunk(b)) debris_particles_at(round_even32(hold * 6) + 1, cx, cy, p.z, 10);
  }
  // The swing and its sound play even over nothing, but progress and the result need a workable
  // cell. The work time comes from the front block at the cursor although the cut changes the back
  // layer.
  if (!(hold > W) || !workable) return;
  action_progress = 0;
  if (is_trunk(b)) {
    fell(p, cx, cy);
  } else if (b > 0) {
    drop(float(cx), float(cy), b, TRicht::oben);
    set_back(cx, cy, 0);
  } else {
    const int32_t probes[3][2] = {{cx + 1, cy}, {cx, cy + 1}, {cx + 1, cy + 1}};
    // Takes only the first loose block found: right, then above, then diagonal. The item appears
    // at the cursor's cell, not where the block stood.
    for (const auto& q : probes)
      if (is_loose(back(q[0], q[1]))) {
        drop(float(cx), float(cy), back(q[0], q[1]), TRicht::oben);
        set_back(q[0], q[1], 0);
        break;
      }
  }
  *h.hold = 1;
}

// The record of a container that was taken down goes free; it is empty, or the take-down
// would have been refused.
void free_container_record(int32_t kind, int32_t x, int32_t y) {
  // Record 0 is left alone. A record is matched by kind and column, in the given row or the one
  // above it, and kind 0 marks it as free.
  for (int32_t i = 1; i < CONTAINER_COUNT; ++i) {
    TContainer& r = containers[size_t(i)];
    if (r.kind == kind && r.x == x && (r.y == y || r.y == y + 1)) r.kind = 0;
  }
}

// Taking an object down; false when a full container refuses, which ends the call.
bool take_down(MeshPlayer& p, int32_t cx, int32_t cy, int32_t c, float W, Hand& h) {
  if (is_container_block(c) && !is_containerempty(cx, cy)) {
    msg_line1 = translate("This container must be empty before you remove it");
    msg_timer = 5;
    return false;
  }
  const float hold = *h.hold;
  action_progress = hold / W;
  // Cursor mode 106 takes the object down without waiting. Returning true while the hold is still
  // short lets the caller go on with its remaining steps; false is kept for the full container.
  if (!(hold >= W) && cursormode != 106) return true;
  p.status = TStatus::abbauen;
  play_once(53, float(cx), float(cy), 0);
  if (furniture_sound(c)) play_once(20, float(cx), float(cy), 0);
  // An open door is turned into a closed one first, so the item dropped below is always the closed
  // door.
  if (c == BLOCK_DOOR_OPEN) {
    set_front(cx, cy, BLOCK_DOOR);
    c = BLOCK_DOOR;
  }
  if (in_range(c, 170, 189)) count_day(day_cut_flowers);
  if (c > 0 && !is_stair(c)) {
    if (is_container_block(c)) free_container_record(c, cx, cy);
    drop(float(cx), float(cy), c, TRicht::oben);
    set_front(cx, cy, 0);
  } else {
    // Over an empty cell or a stair the front neighbours are tried left, right, below, above, and
    // the first one that is not empty comes down. Its item drops at its own cell.
    const int32_t probes[4][2] = {{cx - 1, cy}, {cx + 1, cy}, {cx, cy - 1}, {cx, cy + 1}};
    for (const auto& q : probes) {
      const int32_t v = front(q[0], q[1]);
      if (v == 0) continue;
      drop(float(q[0]), float(q[1]), v, TRicht::oben);
      set_front(q[0], q[1], 0);
      break;
    }
  }
  mouse_down = false;
  *h.hold = 0;
  return true;
}

// The broom lifts while the mana lasts; a solid cell above the head does nothing.
void broom(MeshPlayer& p) {
  const float dt = float(frametime);
  const int32_t row = round_even32(p.y + 2.5f + 3 * dt);
  // Both half-cell sides of the player are tested, so a corner over either shoulder stops the
  // climb. Returning here leaves the status that mouseaction cleared, and its last step then turns
  // an earlier flight into a fall.
  if (!check_leer(round_even32(p.x - 0.5f), row, TStatus::springen, TRicht::oben) ||
      !check_leer(round_even32(p.x + 0.5f), row, TStatus::springen, TRicht::oben))
    return;
  // The mana needed to keep flying is more than the mana spent: with dt = 0.016 there must be over
  // 0.032 left, while the call uses 0.002 and lifts the player by 0.064.
  if (2 * dt < p.nMana) {
    p.status = TStatus::fliegen;
    // The added 1 keeps the divisor above zero for a player whose mana is 0.
    flight_gauge = p.nMana / float(playerdata.mana + 1);
    action_cell_x = p.x;
    action_cell_y = p.y - 1;
    p.y += 4 * dt;
    p.nMana -= dt / 8;
    spell_cooldown = 1;
  } else {
    p.status = TStatus::fallen;
  }
}

void back_wall(MeshPlayer& p, int32_t cx, int32_t cy, Hand& h) {
  // The grid test is needed because a cell outside the world reads as empty and ignores writes;
  // without it an item would be used up for nothing.
  if (back(cx, cy) != 0 || h.count <= 0 || !in_grid(cx, cy)) return;
  action_timer = 2;
  // Read before the status changes on the next line: the first wall of a run needs a hold of 1,
  // and later ones need 0.5 while the status stays at building.
  const float W = p.status == TStatus::bauen ? 0.5f : 1.0f;
  p.status = TStatus::bauen;
  const float hold = *h.hold;
  action_progress = hold / W;
  if (!(hold >= W)) return;
  mouse_down = false;
  set_back(cx, cy, uint8_t(h.id));
  play_sfx(34, p.x, p.y, 0);
  consume_one(h);
}

void place(MeshPlayer& p, int32_t cx, int32_t cy, Hand& h) {
  action_timer = 3;
  const float W = p.status == TStatus::bauen ? 0.5f : 1.0f;
  p.status = TStatus::bauen;
  mouse_down = false;
  const float hold = *h.hold;
  action_progress = hold / W;
  if (!(hold >= W)) return;
  // mouseaction places only while this is true, so another placement has to wait until it is set
  // again.
  input_released = false;
  const int32_t id = h.id;
  play_sfx(is_station_sound(id) ? 59 : id == 21 ? 63 : 64, p.x, p.y, 0);
  set_front(cx, cy, uint8_t(id));
  playerdata.score += 1;
  if (id == 102) {
    // Placing a block of 102 makes this cell the new target cell and overwrites the earlier one.
    target_cell_x = cx;
    target_cell_y = cy;
  } else if (id == 118) {
    portal_naming = true;
    play_sfx(82, p.x, p.y, 0);
    new_portal_x = cx;
    new_portal_y = cy;
    edit_text.clear();
    reset_buttons();
    add_button(translate("Done"), -1, false, 430, 430, 0, 430, 430, 0, 0.6f, 0.6f, true);
  } else if (id == 112 || id == 128) {
    // The container gets its record together with its block; take_down relies on both when it
    // checks for contents and frees the record.
    add_container(cx, cy, id, true);
  }
  consume_one(h);
}

void mouseaction(MeshPlayer& p, bool bolLeft, int32_t nslot) {
  check_award();
  if (nslot > 9) return;  // no such action-bar slot
  const bool was_flying = p.status == TStatus::fliegen;
  // Flight has to be renewed on every call. The status is cleared here, broom may set it again,
  // and the last step of this function starts a fall when it did not.
  if (was_flying) p.status = TStatus::keiner;
  const int32_t cx = round_even32(p.x + p.nmousex), cy = round_even32(p.y + p.nmousey);
  p.nLand = get_landscape(cx);

  Hand h;
  const bool from_slot = nslot >= 0 && nslot <= 9;
  if (from_slot) {
    if (!slot_key(nslot, h)) return;
  } else if (bolLeft) {
    h.hold = &p.isLeftClicked;
    // A stack in the hand wins over the selected slot. With neither, h stays empty but the left
    // timer still drives the tools; the right button always leaves h empty and so never places
    // anything.
    if (cursor_item.count > 0 && cursor_item.id > 0) {
      h.src = Source::hand;
      h.id = cursor_item.id;
      h.count = cursor_item.count;
    } else if (selected_slot >= 0 && selected_slot <= 9) {
      h.src = Source::selected;
      h.slot = selected_slot;
      h.id = itemslots[size_t(selected_slot)].id;
      h.count = itemslots[size_t(selected_slot)].count;
    }
  } else {
    h.hold = &p.isRightClicked;
  }
  const bool from_button = !from_slot;

  const int32_t c = front(cx, cy);
  // Fixed from the cell and item as they are now, before any action of this call changes them.
  const float W = work_time(c, h.id);
  const int32_t tex = debris_texture(c);

  // Such an item opens the equipment screen and ends the call, so it never swings, digs or gets
  // placed.
  if (cursor_in_reach && h.count > 0 && (in_range(h.id, 2000, 2999) || h.id >= 4000)) {
    init_equipment_screen();
    screen_state = SCREEN_EQUIPMENT;
    overview = false;
    reset_scene_clock();
    return;
  }
  if (cursor_in_reach && cursormode == 102 && p.status != TStatus::bauen && from_button &&
      (!fightmode || bolLeft))
    dig(p, cx, cy, c, W, tex, h);
  if (cursor_in_reach && cursormode == 103 && from_button && in_range(c, 170, 189) && !fightmode) {
    pick(p, cx, cy, c);
    return;
  }
  if (cursor_in_reach && cursormode == 103 && p.status != TStatus::bauen && from_button &&
      !fightmode)
    cut(p, cx, cy, W, h);
  // Mode 110 takes objects down with either button, while modes 106, 108 and 111 do so only with
  // the right one.
  if (cursor_in_reach && from_button && p.status != TStatus::bauen &&
      (cursormode == 110 ||
       ((cursormode == 106 || cursormode == 108 || cursormode == 111) && !bolLeft))) {
    if (!take_down(p, cx, cy, c, W, h)) return;
  }
  if (h.id == 1200 && h.count > 0 && !fightmode) broom(p);
  // Comes before placing, as ids 40 to 50 are valid front blocks too. A wall that has just been
  // set drives the click timer to -1, so the same press cannot finish a front block as well.
  if (in_range(h.id, 40, 50) && cursor_in_reach && p.status != TStatus::graben &&
      (bolLeft || from_slot))
    back_wall(p, cx, cy, h);
  // A cell holds a byte: only ids that are block values can be placed.
  if (h.count > 0 && input_released && cursor_in_reach && cursormode == 109 &&
      p.status != TStatus::graben && (bolLeft || from_slot) && in_range(h.id, 1, 255) && in_grid(cx, cy) &&
      check_areafree(h.id, float(cx), float(cy), 0))
    place(p, cx, cy, h);
  if (was_flying && p.status != TStatus::fliegen) {
    p.status = TStatus::fallen;
    flight_gauge = 0;
  }
}

}  // namespace

void Mouseaction(bool bolLeft, int32_t nslot) {
  if (!player) return;
  try {
    mouseaction(*player, bolLeft, nslot);
  } catch (...) {
    // Changes made before the exception stay in place; only the rest of this call is lost.
    log_error("Error in Mouseaction");
  }
}

}  // namespace vdx
