/*
 * Runs three screens on shared global state: inventory with containers and trade, worn equipment,
 * and skills. An init function fills screentexts and adds the close button; after that the mouse
 * handlers and the per-frame draw functions refer to those texts and that button by number, so
 * init has to come first. The mouse handlers turn layout coordinates into a slot and move stacks
 * between the inventory, an open container, the worn equipment and the cursor item. Drawing works
 * in two steps: a function builds a list of ItemDraw entries from the current state, then
 * draw_items puts the list on the screen.
 */
#include "character/item_screens.h"

#include <algorithm>
#include <array>
#include <exception>

#include "actors/player.h"
#include "character/itemdata.h"
#include "character/player.h"
#include "character/preview.h"
#include "character/stats.h"
#include "character/tooltips.h"
#include "character/unique.h"
#include "engine/gfx/render.h"
#include "engine/input.h"
#include "engine/render.h"
#include "screens/game_start.h"
#include "screens/hints.h"
#include "screens/input_routing.h"
#include "screens/selection.h"
#include "shell/overlays.h"
#include "shell/messages.h"
#include "shell/asset_tables.h"
#include "shell/buttons.h"
#include "shell/capture.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/helpers.h"
#include "shell/kit2d.h"
#include "shell/portraits.h"
#include "shell/random.h"
#include "shell/sound.h"
#include "story/talk.h"
#include "story/tutorial.h"
#include "world/containers.h"
#include "world/gameview.h"
#include "world/level.h"
#include "world/meshes.h"
#include "world/weather.h"

namespace vdx {

// Holds one stack: the last one put in the bin. Trashing another overwrites it, and the earlier
// stack is then gone for good.
TItemSlot trash_slot;
// 0 while the pointer is over the inventory panel, 1 while it is over the trader's goods. It is
// updated during a trade and otherwise keeps its last value.
uint8_t trade_side = 0;
// Set once FormDblClick has handled the second press itself, so that the same press is not acted
// on twice when it arrives.
bool dblclick_took_press = false;

namespace probe {
int32_t dblclick_presses_taken = 0;
int32_t trade_screens = 0;
}

// A stack still in the bin is lost here. The cursor item and the open container are left alone.
void reset_item_screens() {
  trash_slot = {};
  trade_side = 0;
  dblclick_took_press = false;
  probe::dblclick_presses_taken = 0;
  probe::trade_screens = 0;
}

namespace {

// Both ends belong to the range, so neighbouring zones need different edges: the first ring's zone
// ends at x 296 and the second's starts at 297.
bool in(int32_t v, int32_t a, int32_t b) { return v >= a && v <= b; }
bool inf(float v, float a, float b) { return v >= a && v <= b; }

const std::string& text(int32_t i) { return screentexts[size_t(i)]; }
// Writes the listed entries and no others; the rest keep what the previous screen put there. An
// entry that a screen reads but does not list must be cleared by hand.
void set_texts(std::initializer_list<std::pair<int32_t, const char*>> t) {
  for (const auto& [i, s] : t) screentexts[size_t(i)] = translate(s);
}

void play_at_player(int32_t k) {
  if (player) play_sfx(k, player->x, player->y, player->z);
  else play_sfx(k, 0, 0, 0);
}

bool trading() { return npc_talk; }

// Kinds that show a record of their own. With another kind, shown_record falls back to record 0.
bool chest_kind(int32_t kind) { return kind == 106 || kind == 108 || kind == 112 || kind == 128; }

// The record shown on the left, after the fallback to the trader's stock that the frame, the
// clicks and the hover all apply; false for the plain inventory.
bool shown_record() {
  // This function is more than a question: it may change opened_container, so calling it from the
  // drawing or from a mouse move settles the record for the handlers that run later.
  if (opened_container < 0 && !trading()) return false;
  // The order of the tests matters. A trade selects record 0 before opened_container is used as an
  // index, because it may still be -1 then, and the upper bound is checked before the kind is
  // read.
  if (trading() || opened_container >= CONTAINER_COUNT ||
      !chest_kind(containers[size_t(opened_container)].kind))
    opened_container = 0;
  // Called once the record is settled, because container_cell and the drawing read container_cols
  // and container_rows afterwards.
  set_containersize();
  return true;
}

// The situation's first-visit hint flag on screen 17.
int32_t inventory_hint_flag() {
  // Trading has to be tested first: shown_record sets opened_container to 0 during a trade, which
  // the next line would report as an opened container.
  if (trading()) return 1;
  return opened_container >= 0 ? 2 : 0;
}

// Clearing the flag is also what re-enables the close button, since the mouse handlers refuse to
// leave while the hint is open.
void close_hint(int32_t flag) {
  screenhints[size_t(flag)] = false;
  hint_lines[0].clear();
  remove_hint_button();
}

int32_t nearest(float v) { return round_even32(v); }

// The container cell under the pointer, -1 off the shown grid.
int32_t container_cell(float x, float y) {
  // Beyond x 460 lies the inventory panel, which has its own slot functions.
  if (x > 460) return -1;
  const int32_t c = nearest((x - 110) / 54), r = nearest((y - 90) / 54);
  if (c < 0 || c >= container_cols || r < 0 || r >= container_rows) return -1;
  // A column always spans seven entries in the record, whatever size is shown, so neither index
  // may reach 7. The result stays within 0..48.
  if (c >= 7 || r >= 7) return -1;
  // Cells are numbered down the columns: column 2, row 3 is entry 17. inventory_left_draws uses
  // the same formula, and both must change together.
  return 7 * c + r;
}

bool on_trash(float x, float y) { return inf(x, 160, 290) && inf(y, 292, 420); }

// The button sits below the grid, so its zone moves down 54 units for each row shown. With 3 rows
// it runs from y 254 to 382.
bool on_take_all(float x, float y) {
  const float r = float(container_rows);
  return x > 100 && x < 230 && y > 92 + 54 * r && y < 220 + 54 * r;
}

int32_t catalogue_price(int32_t id) { return item_def(id).price; }

// Buys one piece per click. The count in the trader's slot is not lowered, which is what makes
// ordinary stock endless.
void buy(TItemSlot& s) {
  if (s.id <= 0) return;
  const int32_t price = catalogue_price(s.id);
  if (price > playerdata.money) return;
  // The piece has to find its place before the money is taken, so a full inventory costs the
  // player no money. The last argument is false because a bought piece must not be dropped on the
  // ground instead.
  if (!add_itemslot(s.id, 1, true, false)) {
    msg_line1 = translate("No free place in your inventory");
    msg_timer = 6.0f;
    return;
  }
  playerdata.money -= price;
  play_at_player(93);
  // Skill books and unique pieces are sold once; the rest stays in stock without limit.
  if (in(s.id, 1017, 1020) || s.id >= unique_first_id) s = {};
}

// Sells one piece per click at sell_price. An item priced at 0 is refused and stays in the slot.
void sell(TItemSlot& s) {
  if (s.count <= 0) return;
  const int32_t price = sell_price(s.id);
  if (price <= 0) return;
  playerdata.money += price;
  --s.count;
  play_at_player(93);
  // The piece joins the trader's goods, so opened_container must already be the trader's record;
  // inventory_mouse_down calls shown_record before it gets here. The slot's id is still valid even
  // if the count has just reached 0.
  add_containerslot(s.id, 1);
}

// ---- equipment slots ----

struct EquipZone {
  int32_t slot;
  int32_t label;        // screentexts, -1 shares the one before
  float lx, ly;         // label
  float px, py, size;   // picture
  float ix, iy, scale;  // item
  float cx1, cx2, cy1, cy2;  // click zone
  // Kept apart from the click zone because some slots differ: the spell slot takes clicks from x
  // 92 to 132 but shows its tooltip from 100 to 136.
  float hx1, hx2, hy1, hy2;  // hover zone
  int32_t lo, hi;       // ids a click accepts
  int32_t unique_hi;    // highest base id of a unique piece accepted, 0 none
  int32_t sound;        // -1 none
};

// In the order the screen draws and handles them.
constexpr std::array<EquipZone, 13> equip_zones = {{
    {eq_helmet, 12, 160, 48, 160, 64, 64, 150, 66, 0.85f, 160, 224, 60, 124, 160, 224, 60, 124,
     2600, 2699, 2699, 110},
    {eq_weapon, 10, 30, 344, 30, 360, 64, 20, 362, 0.85f, 30, 94, 360, 424, 30, 94, 360, 424,
     2031, 2099, 2099, 108},
    {eq_spell, 18, 100, 364, 100, 380, 32, 94, 382, 0.4f, 92, 132, 374, 420, 100, 136, 380, 420,
     3001, 3999, 0, -1},
    {eq_shield, 11, 260, 344, 260, 360, 64, 250, 362, 0.85f, 260, 324, 360, 424, 260, 324, 360,
     424, 2100, 2119, 2119, 113},
    {eq_armor, 13, 150, 274, 150, 290, 80, 140, 294, 1.0f, 150, 214, 290, 354, 150, 214, 290, 354,
     2500, 2599, 2599, 111},
    {eq_trousers, 14, 170, 504, 170, 520, 64, 160, 522, 0.85f, 170, 234, 520, 584, 170, 234, 520,
     584, 2800, 2899, 2899, 107},
    {eq_boots, 17, 170, 644, 170, 660, 64, 160, 662, 0.85f, 170, 234, 660, 724, 170, 234, 660,
     724, 2700, 2799, 2799, 112},
    {eq_gloves, 15, 80, 434, 80, 450, 64, 70, 452, 0.85f, 80, 144, 450, 514, 80, 144, 450, 514,
     2400, 2499, 2499, -1},
    {eq_ring1, 16, 260, 444, 260, 460, 32, 256, 462, 0.4f, 256, 296, 456, 496, 256, 296, 456, 496,
     2300, 2399, 2399, -1},
    {eq_ring2, -1, 0, 0, 300, 460, 32, 296, 462, 0.4f, 297, 336, 456, 496, 297, 336, 456, 496,
     2300, 2399, 2399, -1},
    {eq_pickaxe, 19, 350, 274, 350, 290, 64, 340, 292, 0.85f, 350, 414, 290, 354, 350, 416, 290,
     354, 2001, 2010, 2009, 109},
    {eq_axe, 20, 350, 394, 350, 410, 64, 340, 412, 0.85f, 350, 414, 410, 474, 350, 416, 410, 476,
     2011, 2020, 2019, 109},
    {eq_hammer, 21, 350, 514, 350, 530, 64, 340, 532, 0.85f, 350, 414, 530, 594, 350, 416, 530,
     594, 2021, 2030, 2029, 53},
}};

// The slot number is not checked; callers pass the eq_ constants or the slot fields of the tables
// here.
TItemSlot& equip(int32_t slot) { return playerdata.equipment[size_t(slot)]; }

// A unique piece is judged by its base id and against its own upper limit. The pickaxe slot, for
// example, takes plain ids 2001..2010 but unique pieces only with a base id of 2001..2009. The
// spell slot has a limit of 0 and refuses all unique pieces.
bool zone_accepts(const EquipZone& z, int32_t id) {
  if (is_unique_id(id)) {
    if (z.unique_hi == 0) return false;
    const int32_t b = base_item_id(id);
    return in(b, z.lo, z.unique_hi);
  }
  return in(id, z.lo, z.hi);
}

// Puts the whole held stack into the slot.
void swap_hand(TItemSlot& slot) {
  const TItemSlot old = slot;
  slot = cursor_item;
  // An empty slot may still carry an old id. It becomes a zeroed cursor item here, because
  // equipment_double_click recognises a held stack by its id, not by its count.
  cursor_item = old.count > 0 ? old : TItemSlot{};
}

// Overwrites the cursor item, so the caller must have made sure that the hand is empty; otherwise
// the held stack is lost.
void take_into_hand(TItemSlot& slot) {
  cursor_item = slot;
  slot = {};
}

// One put-on type of the double click.
struct WearType {
  int32_t slot;
  int32_t lo, hi;
  int32_t unique_lo, unique_hi;  // 0, 0: no unique piece
  int32_t sound;
};
// The ranges do not overlap, so an id matches at most one entry and the order of the table decides
// nothing. Gloves and rings (ids 2300..2499) have no entry: a double click on one of them goes on
// to the slot rules instead.
constexpr std::array<WearType, 10> wear_types = {{
    {eq_helmet, 2600, 2699, 2600, 2699, 110},
    {eq_trousers, 2800, 2899, 2800, 2899, 107},
    {eq_armor, 2500, 2599, 2500, 2599, 111},
    {eq_weapon, 2031, 2099, 2031, 2099, 108},
    {eq_spell, 3001, 3999, 0, 0, -1},
    {eq_shield, 2100, 2199, 2100, 2199, 113},
    {eq_boots, 2700, 2799, 2700, 2799, 112},
    {eq_pickaxe, 2001, 2010, 2001, 2009, 109},
    {eq_axe, 2011, 2020, 2011, 2019, 109},
    {eq_hammer, 2021, 2030, 2021, 2029, 53},
}};

// Same principle as zone_accepts, but with the double click's own ranges. An entry with 0, 0
// refuses every unique piece.
bool wear_matches(const WearType& t, int32_t id) {
  if (is_unique_id(id)) return t.unique_hi > 0 && in(base_item_id(id), t.unique_lo, t.unique_hi);
  return in(id, t.lo, t.hi);
}

// The slot rules of the double click, from the helmet's (start 0) or the weapon's (start 1).
void dblclick_slot_rules(float x, float y, int start) {
  const auto zone = [&](float x1, float x2, float y1, float y2) {
    return inf(x, x1, x2) && inf(y, y1, y2);
  };
  if (start == 0 && zone(160, 224, 60, 124)) {
    TItemSlot& h = equip(eq_helmet);
    // With an empty hand the helmet moves to the cursor and its slot is zeroed, so the next test
    // fails and the helmet is not moved twice. With something in the hand it goes to the
    // inventory, or beside the player when there is no room.
    if (cursor_item.count == 0) take_into_hand(h);
    if (h.id > 0) {
      add_itemslot(h.id, h.count, true, true);
      h = {};
    }
  }
  // The other slots: take with an empty hand, then put the held piece on when it fits.
  const auto slot_rule = [&](int32_t slot, float x1, float x2, float y1, float y2, auto fits,
                             int32_t sound) {
    if (!zone(x1, x2, y1, y2)) return;
    TItemSlot& s = equip(slot);
    if (cursor_item.count == 0) take_into_hand(s);
    // This is not an alternative to the line above: a piece just taken into the hand is tested
    // too. If it fits, it goes straight back on; if not, it stays in the hand.
    if (cursor_item.count != 0 && fits(cursor_item.id)) {
      if (sound >= 0) play_at_player(sound);
      swap_hand(s);
    }
  };
  // Builds the test for slots that need no more than an id range and met requirements.
  const auto plain = [](int32_t lo, int32_t hi) {
    return [lo, hi](int32_t id) { return in(id, lo, hi) && check_item_requirements(id); };
  };
  slot_rule(eq_weapon, 30, 94, 360, 424,
            [](int32_t id) {
              // A plain weapon must meet its requirements, while id 3002 and unique pieces pass
              // without that check. The range 2031..2038 is narrower than the 2031..2099 of
              // wear_types, so the two tests are not interchangeable.
              return (in(id, 2031, 2038) && check_item_requirements(id)) || id == 3002 ||
                     (is_unique_id(id) && in(base_item_id(id), 2031, 2038));
            },
            108);
  slot_rule(eq_shield, 290, 354, 360, 424,
            [](int32_t id) {
              return check_item_requirements(id) && in(base_item_id(id), 2100, 2199);
            },
            113);
  slot_rule(eq_armor, 150, 214, 290, 354, plain(2500, 2599), 111);
  slot_rule(eq_trousers, 170, 234, 520, 584, plain(2800, 2899), 107);
  slot_rule(eq_boots, 170, 234, 660, 724, plain(2700, 2799), 112);
  slot_rule(eq_gloves, 80, 144, 450, 514, plain(2400, 2499), -1);
  slot_rule(eq_ring1, 256, 296, 456, 496, plain(2300, 2399), -1);
  slot_rule(eq_ring2, 297, 336, 456, 496, plain(2300, 2399), -1);
}

// ---- drawing ----

struct Plan {
  // The order of the list is the drawing order: draw_items walks it from front to back, so a
  // background has to be added before whatever lies on it.
  std::vector<ItemDraw> d;
  void pic(int32_t tex, float x, float y, float w, float h, uint32_t color) {
    d.push_back({ItemDraw::Picture, x, y, w, h, color, tex, {}, 0, 0, true});
  }
  void txt(std::string t, float x, float y, float scale, uint32_t color = 0xFFFFFFFFu) {
    d.push_back({ItemDraw::Text, x, y, 0, 0, color, -1, std::move(t), scale, 0, true});
  }
  // The icon's scale travels in the width field, and the scale field stays 0 because it serves
  // texts. draw_items reads it back from there.
  void icon(int32_t id, float x, float y, float scale, bool enabled) {
    d.push_back({ItemDraw::Icon, x, y, scale, 0, 0xFFFFFFFFu, -1, {}, 0, id, enabled});
  }
  // Here the width and height fields hold the far corner, not a size.
  void border(float x, float y, float xto, float yto) {
    d.push_back({ItemDraw::Border, x, y, xto, yto, 0xFFFFFFFFu, -1, {}, 0, 0, true});
  }
};

std::string count_text(int32_t n) { return pad_zeros(std::to_string(n), 3); }

// Decides how a slot looks on the equipment screen, no more. Whether a piece can be put on is
// decided by zone_accepts or wear_matches together with the requirements.
bool wearable(int32_t id) { return id == 200 || id == 205 || id >= 2000; }

// The screen's world behind it, faded; false when nothing can be drawn this frame.
bool begin_item_frame(bool& started) {
  // The flag makes the fade-in start once per visit; without it the fade would begin again with
  // every frame.
  if (!screen_flags[0] && !changing_screen) {
    screen_flags[0] = 1;
    start_fadein();
  }
  // Checked before the pass is started, so a frame given up here leaves no pass to close.
  if (!g2::render::can_render()) {
    log_error("Can not render in Credits");
    return false;
  }
  g2::gfx::clear(true, sky_color, true, 1.0f, true);
  // Stored in the caller's variable so that guarded_frame still knows about the open pass if
  // something later in the frame throws.
  started = g2::render::start();
  if (player) render_game(player->x, player->y, true);
  return true;
}

void end_item_frame(bool& started) {
  render_guiparticles();
  // The pointer comes after the screen's own content and therefore lies on top of it. The fade
  // follows, so it covers the pointer as well.
  draw_mouse();
  draw_FadeRect();
  capture_keys();
  if (started) g2::render::stop();
  // Reset before presenting: if present throws, guarded_frame must not stop the pass a second
  // time.
  started = false;
  g2::render::present();
}

// Runs the drawing of one frame and stops any exception here. It is logged under the given name,
// and the program can go on to the next frame.
template <class F>
void guarded_frame(const char* what, F body) {
  bool started = false;
  try {
    body(started);
  } catch (...) {
    log_error(what);
    // The pass may have ended before the exception came, so both the flag and the renderer's own
    // state are asked before it is stopped.
    if (started && g2::render::in_pass()) g2::render::stop();
  }
}

}  // namespace

// ---- prices ----

float trade_price_factor(int32_t k, int32_t id) {
  // The factor for an item without a rule of its own, unless the trader's case sets another base.
  float f = 0.5f;
  // A later match overrides an earlier one, so wide ranges must come before the narrower ones
  // inside them.
  auto rule = [&](bool when, float v) {
    if (when) f = v;
  };
  switch (k) {
    case 30:
      rule(in(id, 6, 10), 1.5f);
      rule(in(id, 1005, 1013), 1.5f);
      rule(in(id, 2000, 2099), 1.0f);
      rule(in(id, 2500, 2553), 1.0f);
      rule(in(id, 2600, 2699), 1.0f);
      rule(in(id, 2800, 2808), 1.0f);
      break;
    case 31: f = 1.0f; break;
    case 32:
      rule(id == 1003, 1.5f);
      rule(in(id, 1021, 1022), 1.5f);
      rule(in(id, 2510, 2520), 1.0f);
      rule(in(id, 2605, 2608), 1.0f);
      break;
    case 33:
      rule(in(id, 170, 177), 1.5f);
      rule(in(id, 178, 182), 1.0f);
      rule(in(id, 1014, 1016), 1.0f);
      break;
    case 35:
      rule(id == 10 || id == 1009 || id == 1013, 1.75f);
      for (int32_t v : {27, 2005, 2035, 2104, 2504, 2553, 2604, 2612, 2704, 2804, 2808})
        rule(id == v, 1.0f);
      break;
    case 38:
    case 39:
      f = 0.25f;
      rule(in(id, 178, 182), 1.75f);
      rule(in(id, 170, 177), 1.0f);
      rule(id == 250, 1.0f);
      // For id 4100 this line sets 1.25 and the next one replaces it with 1.5. Swapped, the pair
      // would give 1.25 for everything from 3000 up.
      rule(id >= 3000, 1.25f);
      rule(id >= 4000, 1.5f);
      break;
    case 40:
      f = 0.75f;
      rule(id < 20, 1.25f);
      rule(in(id, 200, 210), 1.25f);
      rule(in(id, 1005, 1009), 1.5f);
      rule(in(id, 2001, 2005), 1.0f);
      rule(id == 2510, 1.0f);
      break;
    case 42:
      f = 0.25f;
      rule(in(id, 1100, 1199), 1.0f);
      break;
    case 45:
      rule(in(id, 170, 177), 1.25f);
      rule(in(id, 178, 182), 1.0f);
      rule(in(id, 1014, 1016), 1.0f);
      break;
    default: break;
  }
  return f;
}

// The price depends on the current talk_npc and on the player's trading skill, so the same item
// may bring a different sum elsewhere. A result of 0 means that the trader does not take the item.
int32_t sell_price(int32_t id) {
  // A record read from a file keeps Trading within 0..5; the divisor stays positive anyway.
  const int32_t divisor = std::max(1, 10 - playerdata.trading);
  // Whole-number division, rounded down before the factor is applied. A price of 100 with trading
  // 2 gives 100 / 8 = 12, and a factor of 1.5 makes that 18. A price of 9 with trading 0 gives 9 /
  // 10 = 0, so the item cannot be sold.
  const int32_t base = item_def(id).price / divisor;
  return round_even32(trade_price_factor(talk_npc, id) * float(base));
}

// ---- screen 17 ----

void init_inventory_screen() {
  reset_buttons();
  set_texts({{0, "Inventory"},
             {1, "Press Esc to go back to the game, Press Space for the actions overview."},
             {2, "Click the workbench in the inventory and put it in the first row clicking a "
                 "slot there."},
             {3, "Quit Inventory"}});
  // The trade and equipment screens also use entry 5, and do_Inventory copies it into the second
  // message line. Without this, their text would appear under the plain inventory.
  screentexts[5].clear();
  // The mouse handler knows the close button as number 0, so it has to remain the first button
  // added after reset_buttons.
  add_button(text(3), -1, false, 0, 0, 0, 430, 646, 0, 0.6f, 0.6f, true);
  hovered_button = -1;
}

void start_Trade() {
  ++probe::trade_screens;
  reset_buttons();
  set_texts({{0, "Trade"},
             {1, "Just click the item you want to buy on the left side. Press Esc to exit."},
             {2, "Your money:"},
             {3, "Click to buy for:"},
             {4, "Click to sell for:"},
             {5, "Or click the item you want to sell on the right side in your inventory."},
             {6, "Quit Trade"}});
  add_button(text(6), -1, false, 0, 0, 0, 430, 646, 0, 0.6f, 0.6f, true);
  hovered_button = -1;
  // During a trade a click buys or sells and never puts a held stack down, so the hand is emptied
  // before the trade begins.
  return_cursoritem();
  play_at_player(84);
  if (talk_npc == 33) play_at_player(70);
  if (talk_npc == 38) play_at_player(68);
  // Trade has no screen state of its own. It runs on the inventory screen, and npc_talk is what
  // tells the two apart.
  screen_state = SCREEN_INVENTORY;
  mouse_down = false;
}

void leave_item_screen() {
  start_game(false);
  // Cleared before the next test, so in arcade mode the player returns to the game. Otherwise a
  // trade that began in a conversation leads back to that conversation.
  if (arcademode) npc_talk = false;
  if (npc_talk) start_talk(false);
  // Set after start_game and start_talk, so the game screen is the final state whatever those
  // calls leave behind.
  screen_state = SCREEN_GAME;
  reset_scene_clock();
}

// The panel is numbered along its rows, unlike a container, which is numbered down its columns.
// The point (632, 124) lies at column 3, row 2 and gives slot 23. Row 0 is the action bar.
int32_t panel_click_slot(float x, float y) {
  if (x <= 460) return -1;
  const int32_t c = nearest((x - 470) / 54), r = nearest((y - 16) / 54);
  if (c < 0 || c > 9 || r < 0 || r > 9) return -1;
  return 10 * r + c;
}

// Rows are measured from y 20 here but from 16 in panel_click_slot, so the two can differ: at y 44
// this gives row 0 and the click function gives row 1.
int32_t panel_hover_slot(float x, float y) {
  if (x <= 460) return -1;
  const int32_t c = nearest((x - 470) / 54), r = nearest((y - 20) / 54);
  if (c < 0 || c > 9 || r < 0 || r > 9) return -1;
  return 10 * r + c;
}

// Accepts the -1 of panel_click_slot and then does nothing. Stacks are moved whole; a click never
// splits one.
void panel_click(int32_t k) {
  if (k < 0 || k >= inventory_slots) return;
  TItemSlot& s = itemslots[size_t(k)];
  if (cursor_item.count == 0) {
    take_into_hand(s);
  } else if (s.id == cursor_item.id && s.count > 0) {
    // The slot's stack joins the hand, not the other way round: 5 held and 20 in the slot give 25
    // held, and the next click puts them down. The count test matters because an emptied slot can
    // keep its id; without it, a held stack could not be put back into such a slot.
    cursor_item.count += s.count;
    s = {};
  } else {
    // Also covers an empty slot: the held stack goes in and the hand ends up empty.
    swap_hand(s);
  }
}

void panel_hover(float x, float y) {
  if (trading()) trade_side = 0;
  const int32_t k = panel_hover_slot(x, y);
  // Between or outside the slots, the last tooltip simply stays.
  if (k < 0) return;
  const TItemSlot& s = itemslots[size_t(k)];
  if (s.count > 0) get_iteminfo(s.id);
  else tooltip_lines[0].clear();
  if (trading() && s.count > 0)
    hover_text = text(4) + " $" + std::to_string(sell_price(s.id));
}

void inventory_mouse_down(float x, float y) {
  // Read before shown_record runs, because that call can change opened_container.
  const bool plain = opened_container < 0 && !trading();
  // A plain click on the bin trashes the cursor item, or takes the trashed one back.
  if (plain && on_trash(x, y)) {
    if (cursor_item.count > 0) {
      trash_slot = cursor_item;
      cursor_item = {};
      return;
    }
    // The bin is emptied into the hand. This path does not return, so the same click goes on
    // through the tests below.
    cursor_item = trash_slot.count > 0 ? trash_slot : TItemSlot{};
    trash_slot = {};
  }
  // The close button leaves, unless the screen's first-visit hint is still open.
  const int32_t flag = inventory_hint_flag();
  // While the hint is open, a press on a button closes the hint and does not leave; it takes a
  // second press to leave.
  if (hovered_button == 0 && !screenhints[size_t(flag)]) {
    leave_item_screen();
    return;
  }
  if (hovered_button >= 0 && screenhints[size_t(flag)]) close_hint(flag);
  // "Take all" empties an opened container.
  const bool record = shown_record();
  // Stands after shown_record because the zone depends on the number of rows. Selling and buying
  // further down rely on that call too, as it selects the trader's record.
  if (!trading() && on_take_all(x, y)) {
    take_containeritems();
    return;
  }
  // A click on the inventory panel: sold while trading, else picked up or put down.
  if (x > 460) {
    const int32_t k = panel_click_slot(x, y);
    if (trading()) {
      // During a trade the panel never fills the hand; a click sells one piece directly from the
      // slot.
      if (k >= 0) sell(itemslots[size_t(k)]);
      return;
    }
    panel_click(k);
    return;
  }
  // A click on a cell of the opened container or the trader's goods.
  if (!record) return;
  const int32_t cell = container_cell(x, y);
  if (cell < 0) return;
  TItemSlot& s = containers[size_t(opened_container)].slots[size_t(cell)];
  if (trading()) {
    buy(s);
    return;
  }
  // Record 0 is the trader's stock. Outside a trade it can be shown through the fallback, but its
  // cells then neither give nor take stacks.
  if (opened_container <= 0) return;
  if (cursor_item.count > 0) {
    // Here the hand joins the cell, the reverse of panel_click. The id alone is enough, since
    // adding to an empty cell with a leftover id gives the right count too.
    if (s.id == cursor_item.id) {
      s.count += cursor_item.count;
      cursor_item = {};
    } else if (s.count <= 0) {
      // An empty cell is overwritten, not swapped, so its leftover id does not end up on the
      // cursor.
      s = cursor_item;
      cursor_item = {};
    } else {
      std::swap(s, cursor_item);
    }
  } else if (s.count > 0) {
    take_into_hand(s);
  }
}

void inventory_mouse_move(float x, float y) {
  if (x > 460) {
    panel_hover(x, y);
    return;
  }
  if (trading()) trade_side = 1;
  // In the plain inventory the left side has no slots to hover, so the description of the last
  // item stays readable there.
  if (!shown_record()) return;
  const int32_t cell = container_cell(x, y);
  // Null stands for a pointer off the grid and is treated like an empty cell below.
  const TItemSlot* s =
      cell >= 0 ? &containers[size_t(opened_container)].slots[size_t(cell)] : nullptr;
  if (s && s->count > 0) {
    get_iteminfo(s->id);
    // The buying price is the full catalogue price; the trading skill changes sell_price alone.
    if (trading()) hover_text = text(3) + " $" + std::to_string(catalogue_price(s->id));
  } else {
    tooltip_lines[0].clear();
  }
}

// Serves both screens. The flag switches the highlighting from "can be sold" to "can be worn".
std::vector<ItemDraw> inventory_panel_draws(bool equipment_look) {
  Plan P;
  P.border(444, -6, 1000, 540);
  for (int32_t j = 0; j < 10; ++j)
    for (int32_t i = 0; i < 10; ++i) {
      const TItemSlot& s = itemslots[size_t(10 * j + i)];
      // Origin and spacing must match panel_click_slot, or clicks would land on a different slot
      // from the one drawn.
      const float x = 470.0f + 54.0f * float(i), y = 16.0f + 54.0f * float(j);
      // The first row gets its own tile because it is the action bar.
      int32_t tex = j == 0 ? 32 : 24;
      bool enabled = true;
      if (equipment_look) {
        tex = s.count > 0 && wearable(s.id) ? 32 : 24;
        enabled = wearable(s.id);
      } else if (trading()) {
        // Asks the same question as sell: an item priced at 0 is drawn as disabled because a click
        // on it would do nothing.
        enabled = sell_price(s.id) > 0;
      }
      P.pic(tex, x, y, 48, 48, 0xAAFFFFFFu);
      if (s.count > 0) {
        P.icon(s.id, x - 6, y + 2, 0.6f, enabled);
        if (s.count > 1) P.txt(count_text(s.count), x + 22, y + 34, 0.16f);
      }
    }
  // A member of a local object is not moved out on return by itself; without std::move the whole
  // list would be copied.
  return std::move(P.d);
}

std::vector<ItemDraw> inventory_left_draws() {
  Plan P;
  // This call may also settle opened_container and the grid size, so it has to come before both
  // are read below.
  if (!shown_record()) {
    P.border(4, 154, 404, 270);
    auto lines = [&](const std::string& t, float y) {
      if (t.size() >= 60) {
        std::string a, b;
        split_caption(t, a, b);
        P.txt(a, 32, y, 0.18f);
        P.txt(b, 32, y + 20, 0.18f);
      } else {
        P.txt(t, 32, y, 0.18f);
      }
    };
    lines(tooltip_title, 180);
    lines(tooltip_text, 220);
    P.pic(93, 160, 292, 128, 128, 0xAAFFFFFFu);
    if (trash_slot.id > 0) P.icon(trash_slot.id, 170, 300, 1.1f, true);
    return std::move(P.d);
  }
  // The record's cell formula allows seven columns of seven rows, so larger or negative sizes are
  // cut before they are used as loop limits.
  const int32_t cols = std::clamp(container_cols, 0, 7), rows = std::clamp(container_rows, 0, 7);
  const TContainer& rec = containers[size_t(opened_container)];
  P.border(84, 60, 110.0f + 54.0f * float(cols), 100.0f + 54.0f * float(rows));
  for (int32_t c = 0; c < cols; ++c)
    for (int32_t r = 0; r < rows; ++r) {
      const float fc = 54.0f * float(c), fr = 54.0f * float(r);
      P.pic(24, 110 + fc, 92 + fr, 48, 48, 0xAAFFFFFFu);
      const TItemSlot& s = rec.slots[size_t(7 * c + r)];
      if (s.count <= 0) continue;
      // The same comparison as in buy, so an item that is drawn as disabled is one the player
      // cannot pay for.
      const bool affordable = !trading() || catalogue_price(s.id) <= playerdata.money;
      P.icon(s.id, 104 + fc, 94 + fr, 0.6f, affordable);
      // The count and the price share one place under the icon: a stack shows its count, and a
      // single piece on sale shows its price.
      if (s.count > 1) P.txt(count_text(s.count), 132 + fc, 126 + fr, 0.16f);
      else if (trading()) P.txt("$" + std::to_string(catalogue_price(s.id)), 112 + fc, 126 + fr, 0.16f);
    }
  const float below = 150.0f + 54.0f * float(rows);
  if (trading()) {
    P.txt(text(2) + " " + std::to_string(playerdata.money), 100, below, 0.2f);
  } else {
    P.pic(58, 100, below, 80, 80, 0xFFFFFFFFu);
    // The brightness follows the fraction of the scene time: 2.37 gives 237 % 100 = 37 as alpha.
    // It climbs to 99 at most, then drops back to 0, which makes the button pulse.
    const uint32_t a = uint32_t(round_even32(scene_time * 100) % 100);
    P.pic(59, 100, below, 80, 80, (a << 24) | 0xFFFFFFu);
  }
  return std::move(P.d);
}

// Pictures and icons are scaled from layout units to window pixels here, while texts and borders
// are handed on in layout units. A caller must not scale the entries beforehand.
void draw_items(const std::vector<ItemDraw>& draws) {
  const float sx = ui_scale_x, sy = ui_scale_y;
  struct Batch {
    // Tied to the object's lifetime so that the batch is also closed when drawing an entry throws.
    Batch() { begin_icon_batch(); }
    ~Batch() { end_icon_batch(); }
  } batch;
  for (const ItemDraw& e : draws) {
    switch (e.kind) {
      case ItemDraw::Picture: {
        // An entry without a texture number, or whose texture is not loaded, is skipped.
        G2Texture* t = e.texture >= 0 ? gui_textures[size_t(e.texture)] : nullptr;
        if (t) g2::render2d::draw_rect(e.x * sx, e.y * sy, e.w * sx, e.h * sy, e.color, t);
        break;
      }
      case ItemDraw::Text:
        if (e.color == 0xFFFFFFFFu) set_text(e.text, false, e.x, e.y, e.scale);
        else set_colortext(e.text, false, e.x, e.y, e.scale, e.color);
        break;
      case ItemDraw::Icon:
        render_2dMesh(int32_t(e.x * sx), int32_t(e.y * sy), e.w, get_mesh(e.item, 0, 0),
                      e.enabled, false, e.item);
        // The pictures and texts between the icons must not write the depth the next icon
        // is tested against: the icons share one clear.
        g2::set_depth_test(false);
        break;
      case ItemDraw::Border:
        draw_Border(int32_t(e.x), int32_t(e.y), int32_t(e.w), int32_t(e.h));
        break;
    }
  }
}

void do_Inventory() {
  guarded_frame("Do_Inventory", [](bool& started) {
    if (!begin_item_frame(started)) return;
    render_buttons(gamefont);
    set_text(text(0), false, 100, 16, 0.5f);
    // Built before the panel: the call settles which record is shown, and the hint flag is read
    // from the same state further down.
    draw_items(inventory_left_draws());
    draw_items(inventory_panel_draws(false));
    g2::set_depth_test(false);
    if (tutorial && tutorial_step == 6) {
      draw_Hint(text(2));
    } else if (!text(1).empty()) {
      msg_line2 = text(5);
      draw_Hint(text(1));
    }
    const int32_t flag = inventory_hint_flag();
    if (screenhints[size_t(flag)]) set_hints(17);
    else draw_contexthelp();
    end_item_frame(started);
  });
}

// ---- screen 29 ----

void init_equipment_screen() {
  reset_buttons();
  preview_timer = 0;
  // Entries 10 to 21 are the slot labels that equip_zones refers to by number, so the list and the
  // table must be changed together.
  set_texts({{0, "Equipment & Arming"},
             {1, "Press Esc to go back to the game, Press Space for the actions overview."},
             {2, "Attack"},
             {3, "Defend"},
             {4, "Armor totally"},
             {5, "Weight carried"},
             {6, "Slowdown"},
             {10, "Weapon / Staff"},
             {11, "Shield"},
             {12, "Helmet"},
             {13, "Armor / Shirt"},
             {14, "Pants"},
             {15, "Gloves"},
             {16, "Rings"},
             {17, "Boots"},
             {18, "Spell"},
             {19, "Mining tool"},
             {20, "Cutting tool"},
             {21, "Detaching tool"},
             {30, "Quit Equipment & Arming"}});
  add_button(text(30), -1, true, 0, 0, 0, 430, 646, 0, 0.6f, 0.6f, true);
  hovered_button = -1;
}

void equipment_mouse_down(float x, float y) {
  // The close button leaves, unless the equipment hint is still open.
  if (hovered_button == 0 && !screenhints[4]) {
    leave_item_screen();
    return;
  }
  if (hovered_button >= 0 && screenhints[4]) close_hint(4);
  // A click on the inventory panel.
  if (x > 460) {
    panel_click(panel_click_slot(x, y));
    return;
  }
  // A click on a worn piece: taken off, put on or swapped with the cursor item.
  for (const EquipZone& z : equip_zones) {
    if (!inf(x, z.cx1, z.cx2) || !inf(y, z.cy1, z.cy2)) continue;
    TItemSlot& s = equip(z.slot);
    if (cursor_item.count == 0) {
      // Taking a piece off needs no check. Requirements count only when something is put on.
      take_into_hand(s);
    } else if (check_item_requirements(cursor_item.id) && zone_accepts(z, cursor_item.id)) {
      // Reached only when the piece belongs in this slot and its requirements are met; otherwise
      // the click changes nothing and the piece stays in the hand.
      if (z.sound >= 0) play_at_player(z.sound);
      swap_hand(s);
    }
  }
}

void equipment_mouse_move(float x, float y) {
  if (x > 460) {
    panel_hover(x, y);
    return;
  }
  // Cleared before the search, because over the bare background no zone matches and the old
  // tooltip would remain.
  for (std::string& l : tooltip_lines) l.clear();
  for (sMouseText& m : mouse_texts) m = {};
  for (const EquipZone& z : equip_zones) {
    if (!inf(x, z.hx1, z.hx2) || !inf(y, z.hy1, z.hy2)) continue;
    const TItemSlot& s = equip(z.slot);
    if (s.count > 0) get_iteminfo(s.id);
  }
}

void equipment_double_click(float x, float y) {
  // The stack double-clicked: in the panel or on the cursor.
  TItemSlot* source = nullptr;
  if (x > 460) {
    const int32_t k = panel_click_slot(x, y);
    if (k >= 0) {
      // A held stack comes before the one in the slot. If the first press picked the stack up and
      // the second put it down again, the hand is empty by now and the slot is the source.
      if (cursor_item.count != 0) source = &cursor_item;
      else if (itemslots[size_t(k)].count > 0) source = &itemslots[size_t(k)];
    }
  } else if (cursor_item.id > 0) {
    source = &cursor_item;
  }
  if (!source) {
    dblclick_slot_rules(x, y, 0);
    return;
  }
  // It is put on in the first place that wears it and whose requirements are met.
  const int32_t id = source->id;
  for (const WearType& t : wear_types) {
    // A piece that matches its type but fails its requirements is not worn; the loop runs out and
    // the slot rules get their turn.
    if (!wear_matches(t, id) || !check_item_requirements(id)) continue;
    // The chosen stack leaves its place before the old piece goes back, so the old piece
    // cannot stack onto it.
    const TItemSlot chosen = *source;
    *source = {};
    TItemSlot& worn = equip(t.slot);
    // The last argument makes sure the old piece survives a full inventory: it is then dropped
    // beside the player.
    if (worn.id > 0) add_itemslot(worn.id, worn.count, false, true);
    if (t.sound >= 0) play_at_player(t.sound);
    worn = chosen;
    if (t.slot == eq_helmet) return;
    // Starts after the helmet rule. For a stack chosen in the panel no rule can match, since their
    // zones end at x 354; it matters for a held stack double-clicked over the worn pieces.
    dblclick_slot_rules(x, y, 1);
    return;
  }
  dblclick_slot_rules(x, y, 0);
}

void FormDblClick() {
  try {
    if (screen_state != SCREEN_EQUIPMENT) return;
    const int32_t px = g2::pointer_x(), py = g2::pointer_y();
    // The window reports the double click before its second press; the rules expect that
    // press first, so it is handled here and the press that follows is taken.
    FormMouseDown(0, 0, px, py);
    dblclick_took_press = true;
    // The press just handled may have hit the close button, in which case there is no equipment
    // screen left to act on.
    if (screen_state != SCREEN_EQUIPMENT) return;
    // FormMouseDown was given window pixels, but the slot zones are in layout units, so the
    // position is divided by the scale here.
    equipment_double_click(float(px) / ui_scale_x, float(py) / ui_scale_y);
  } catch (...) {
    log_error("Error DblClick");
  }
}

std::vector<ItemDraw> equipment_draws() {
  Plan P;
  for (const EquipZone& z : equip_zones) {
    // The second ring has no label of its own and stands under the first ring's.
    if (z.label >= 0) P.txt(text(z.label), z.lx, z.ly, 0.2f);
    P.pic(24, z.px, z.py, z.size, z.size, 0xAAFFFFFFu);
    const TItemSlot& s = equip(z.slot);
    if (s.id > 0) P.icon(s.id, z.ix, z.iy, z.scale, true);
  }
  // Attack and Defend read the base item, as the fights do.
  const int32_t attack = item_def(base_item_id(equip(eq_weapon).id)).damage;
  const int32_t defend = item_def(base_item_id(equip(eq_shield).id)).damage;
  P.txt(text(2) + ":" + std::to_string(attack), 260, 60, 0.2f);
  P.txt(text(3) + ":" + std::to_string(defend), 260, 90, 0.2f);
  std::string armour = text(4) + ":" + std::to_string(get_Armor());
  // The magic part appears only from 1 upwards, as in "12+3"; without it the plain armour value
  // stands alone.
  if (const int32_t m = get_MagicArmor(); m >= 1) armour += "+" + std::to_string(m);
  P.txt(armour, 260, 120, 0.2f);
  P.txt(text(5) + ":" + std::to_string(playerdata.carried_weight), 260, 150, 0.2f);
  P.txt(text(6) + ":" + std::to_string(playerdata.overweight), 260, 180, 0.2f, 0xFFFF8844u);
  return std::move(P.d);
}

void do_Dress() {
  guarded_frame("Do_Dress", [](bool& started) {
    // Done ahead of set_playerstati. It also sets the flag, so begin_item_frame does not start the
    // fade a second time.
    if (!screen_flags[0] && !changing_screen) {
      screen_flags[0] = 1;
      start_fadein();
    }
    // Called before the lists are built, so the figures printed in this frame are those it leaves
    // behind.
    set_playerstati();
    if (!begin_item_frame(started)) return;
    render_buttons(gamefont);
    // Placed relative to the camera, so the figure keeps the same distance from it wherever the
    // player stands in the world.
    render_CustomPlayer(game_camera.x - 9.0f, game_camera.y - 8.5f, game_camera.z + 16.0f, 0.75f,
                        -4.712389f);
    g2::set_depth_test(false);
    // Drawn again because the figure came after the first time and may have covered the buttons.
    render_buttons(gamefont);
    set_text(text(0), false, 100, 16, 0.5f);
    draw_items(equipment_draws());
    draw_items(inventory_panel_draws(true));
    g2::set_depth_test(false);
    // A running message takes precedence over the standing help line until its timer has run out.
    if (msg_timer > 0 || text(1).empty()) draw_Hint(msg_line1);
    else draw_Hint(text(1));
    if (screenhints[4]) set_hints(29);
    else draw_contexthelp();
    end_item_frame(started);
  });
}

// ---- screen 18 ----

namespace {

struct Skill {
  // A pointer to the member lets one table serve both reading a skill and raising it.
  int32_t TPlayerData::*field;
  // The cap limits what clicks can reach, and the bar is the number of pips drawn. They are equal
  // in every row, and a new cap needs a matching bar.
  int32_t cap, bar;
  // The icon is an index into gui_textures; the name and the description are indexes into
  // screentexts, filled by init_char_screen.
  int32_t icon, name, desc;
};
// By cell index.
const std::array<Skill, 16> skills = {{
    {&TPlayerData::power, 20, 20, 60, 10, 30},
    {&TPlayerData::endurance, 30, 30, 61, 11, 31},
    {&TPlayerData::magic, 20, 20, 62, 12, 32},
    {&TPlayerData::intelligence, 5, 5, 63, 13, 33},
    {&TPlayerData::fighting, 5, 5, 64, 14, 34},
    {&TPlayerData::running, 5, 5, 65, 15, 35},
    {&TPlayerData::jumping, 5, 5, 66, 16, 36},
    {&TPlayerData::energy, 30, 30, 67, 17, 37},
    {&TPlayerData::mining, 5, 5, 68, 18, 38},
    {&TPlayerData::climbing, 5, 5, 89, 25, 45},
    {&TPlayerData::enchanting, 5, 5, 69, 19, 39},
    {&TPlayerData::alchemy, 5, 5, 70, 20, 40},
    {&TPlayerData::mana, 30, 30, 71, 21, 41},
    {&TPlayerData::engineering, 5, 5, 72, 22, 42},
    {&TPlayerData::trading, 5, 5, 73, 23, 43},
    {&TPlayerData::magic_eye, 5, 5, 74, 24, 44},
}};

// Column and row of each cell.
constexpr std::array<std::array<int32_t, 4>, 4> cell_rows = {{
    {0, 1, 2, 3}, {4, 7, 10, 13}, {5, 8, 11, 14}, {6, 9, 12, 15}}};
// The three arrays are indexed by screen row. The lower end of the click zones in rows 1 to 3
// comes from bar_y, so moving the bars changes what can be clicked.
constexpr std::array<float, 4> icon_y = {214, 346, 466, 586};
constexpr std::array<float, 4> bar_y = {300, 430, 550, 670};
constexpr std::array<float, 4> label_y = {219, 351, 471, 591};

// The cell whose click (or hover) zone holds the pointer, -1 none.
int32_t skill_cell(float x, float y, bool hover) {
  for (int32_t r = 0; r < 4; ++r)
    for (int32_t k = 0; k < 4; ++k) {
      const float o = 200.0f * float(k);
      bool hit;
      if (r == 0) {
        // The hover zone reaches 20 units further right than the click zone, so a skill can light
        // up at a point where a click does nothing yet.
        const float x2 = hover ? 260 : 240;
        hit = x >= 160 + o && x < x2 + o && (hover ? y > 220 : y >= 220) && y < 320;
      } else {
        const float x2 = hover ? 250 : 230;
        const float y1 = icon_y[size_t(r)] + 4;  // 350, 470, 590
        hit = x >= 170 + o && x < x2 + o && (hover ? y > y1 : y >= y1) && y < bar_y[size_t(r)];
      }
      // Turns the place on the screen into an index of the skill table: row 1, column 2 gives 10,
      // which is enchanting. Apart from the top row, the indexes run down the columns.
      if (hit) return cell_rows[size_t(r)][size_t(k)];
    }
  return -1;
}

std::string help_line() {
  // Comes first, so a player who has enough experience is told to pray even while skill points are
  // left.
  if (playerdata.experience >= playerdata.next_level)
    return translate("Pray for skillpoints to enhance your skills");
  if (playerdata.skill_points > 0) return translate("Choose an ability and click it to enhance it.");
  return translate("Sorry, no skillpoints to use.");
}

}  // namespace

void init_char_screen() {
  reset_buttons();
  set_texts({{0, "Skills"},
             {2, "Press Esc to go back to the game, Press Space for the actions overview."},
             {6, "Current Level"},
             {7, "Current Skill"},
             {8, "Next Level at Skill"},
             {9, "Skillpoints to distribute"},
             {10, "Power"},
             {11, "Endurance"},
             {12, "Magic"},
             {13, "Intelligence"},
             {14, "Fighting"},
             {15, "Running"},
             {16, "Jumping"},
             {17, "Energy"},
             {18, "Mining"},
             {19, "Enchanting"},
             {20, "Alchemy"},
             {21, "Mana"},
             {22, "Engineering"},
             {23, "Trading"},
             {24, "Magic eye"},
             {25, "Climbing"},
             {30, "Power: Allows you to carry heavy armor and weapons without slowing you down"},
             {31, "Endurance: lets you run and fight and climb and mine much longer without a "
                  "pause"},
             {32, "Magic: enhances magic weapons and your witches broom flying durance"},
             {33, "Intelligence: enhances engineering and crafting abilities for complex "
                  "objects"},
             {34, "Fighting: improves your fighting with more attacking damage"},
             {35, "Running: enhances your running speed"},
             {36, "Jumping: enhances your jumping height"},
             {37, "Energy: adds more maximum life energy"},
             {38, "Mining: Enhances your mining speed, you need less time to remove stuff with "
                  "your pickaxe"},
             {39, "Enchanting: Enhances your weapon, tool and armor enchanting abilities"},
             {40, "Alchemy: Enhances your alchemy abilities to create better healing or magic "
                  "potions and helps you remember working recipes"},
             {41, "Mana: Enhances your maximum mana for magic weapons, flying durance and "
                  "casting spells"},
             {42, "Engineering: improves engineering for creating more and better stuff like "
                  "machines and tools"},
             {43, "Trading: improves your trading skills with merchants for better benefits"},
             {44, "Magic eye: can show hidden areas when looking at the map"},
             {45, "Climbing: lets you climb up walls for a time, a higher value enhances "
                  "climbing durance"},
             {46, "Click to enhance: "},
             {47, "You got a skillpoint. Choose and click an ability to enhance it with your "
                  "skillpoint."},
             {48, "Press Escape to quit the character skills."},
             {50, "Quit Character"}});
  // Entry 1 is missing from the list above because it depends on the player's state. It is worked
  // out once on opening, and char_mouse_down replaces it when the last point is spent.
  screentexts[1] = help_line();
  add_button(text(50), -1, true, 0, 0, 0, 872, 346, 0, 0.6f, 0.6f, true);
  hovered_button = -1;
}

void char_mouse_down(float x, float y) {
  // Unlike on the other screens, a click anywhere closes the hint, and that click does nothing
  // else.
  if (screenhints[6]) {
    close_hint(6);
    return;
  }
  if (hovered_button == 0) {
    leave_item_screen();
    return;
  }
  if (playerdata.skill_points <= 0) return;
  const int32_t cell = skill_cell(x, y, false);
  if (cell < 0) return;
  const Skill& s = skills[size_t(cell)];
  int32_t& v = playerdata.*s.field;
  // Tested before the point is taken, so a click on a finished skill costs nothing.
  if (v >= s.cap) return;
  ++v;
  --playerdata.skill_points;
  // Stops at 18, so further points do not push the tutorial beyond that step.
  if (tutorial_step < 18) ++tutorial_step;
  play_at_player(83);
  if (s.field == &TPlayerData::energy) {
    // Uses the value already raised, in whole steps of five: energy 14 gives 2 and 15 gives 3. The
    // player on the map gains one unit at once.
    playerdata.poison_limit = v / 5;
    if (player) player->nenergy += 1.0f;
  }
  if (playerdata.skill_points <= 0) {
    tooltip_lines[0].clear();
    screentexts[1] = translate("Sorry, no more skillpoints to use.");
  }
}

void char_mouse_move(float x, float y) {
  for (std::string& l : tooltip_lines) l.clear();
  // The general help is set first and stays when no skill is under the pointer; otherwise the
  // skill's own texts replace it.
  msg_line1 = text(1);
  msg_line2 = text(2);
  const int32_t cell = skill_cell(x, y, true);
  if (cell < 0) return;
  const Skill& s = skills[size_t(cell)];
  // Not reset when the pointer leaves, so the last skill touched stays highlighted.
  overview_choice = cell;
  msg_line1 = text(s.name);
  msg_line2 = text(s.desc);
  tooltip_lines[0] = text(46) + " " + text(s.name);
}

// The start position is in window pixels already, and only the pip sizes and gaps are scaled here.
// This differs from the other draw lists, which hold layout units.
std::vector<ItemDraw> skillbar_draws(int32_t v, int32_t m, float x, float y) {
  Plan P;
  const int32_t n = std::min(v, m);
  const float sx = ui_scale_x, sy = ui_scale_y;
  if (m <= 10) {
    // Short bars are one row of at most five pips. Clamping also covers a negative value, which
    // fills none.
    const int32_t e = std::min(m, 5), f = std::clamp(n, 0, 5);
    for (int32_t i = 0; i < e; ++i) P.pic(41, x + 20.0f * float(i) * sx, y, 16 * sx, 16 * sy, 0xBBFFFFFFu);
    for (int32_t i = 0; i < f; ++i) P.pic(42, x + 20.0f * float(i) * sx, y, 16 * sx, 16 * sy, 0xBBFFFFFFu);
  } else {
    const auto at = [&](int32_t tex, int32_t i) {
      // Long bars run in rows of ten. A value of 12 with a maximum of 20 gives two rows of empty
      // pips, with the first row filled and two more filled in the second.
      P.pic(tex, x + 10.0f * float(i % 10) * sx, y + 10.0f * float(i / 10) * sy, 8 * sx, 8 * sy,
            0xBBFFFFFFu);
    };
    for (int32_t i = 0; i < std::min(m, 30); ++i) at(41, i);
    // Filled pips are added after the empty ones and so cover them at the same places.
    for (int32_t i = 0; i < std::min(n, 30); ++i) at(42, i);
  }
  return std::move(P.d);
}

void draw_skillbar(int32_t value, int32_t maximum, float x, float y) {
  // The pips are placed in window pixels; draw them without the layout scale.
  for (const ItemDraw& e : skillbar_draws(value, maximum, x, y))
    if (G2Texture* t = gui_textures[size_t(e.texture)])
      g2::render2d::draw_rect(e.x, e.y, e.w, e.h, e.color, t);
}

std::vector<ItemDraw> char_draws() {
  Plan P;
  const TPlayerData& pd = playerdata;
  P.txt(text(0), 100, 16, 0.5f);
  P.txt(pd.name.str(), 162, 100, 0.3f, 0xFFFFFF44u);
  // Any class number other than 0 and 1 counts as a wizard.
  const char* word = pd.player_class == 0 ? "Warrior" : pd.player_class == 1 ? "Miner" : "Wizard";
  // Drawing also keeps the stored class name in step with the class number; it is written only
  // when it differs.
  if (playerdata.class_name.str() != word) playerdata.class_name.set(word);
  P.txt(word, 162, 130, 0.3f);
  P.border(134, 80, 854, 172);
  P.txt(text(6) + " " + std::to_string(pd.level), 162, 160, 0.3f);
  P.txt(text(7) + " " + std::to_string(pd.experience), 500, 100, 0.3f);
  P.txt(text(8) + " " + std::to_string(pd.next_level), 500, 130, 0.3f);
  P.txt(text(9) + " " + std::to_string(pd.skill_points), 500, 160, 0.3f);
  for (int32_t k = 0; k < 4; ++k) P.border(134.0f + 200.0f * float(k), 192, 250.0f + 200.0f * float(k), 686);
  for (int32_t r = 0; r < 4; ++r)
    for (int32_t k = 0; k < 4; ++k) {
      const int32_t cell = cell_rows[size_t(r)][size_t(k)];
      const Skill& s = skills[size_t(cell)];
      const bool hot = overview_choice == cell;
      const float o = 200.0f * float(k);
      const uint32_t c = hot ? 0xFFFFFFFFu : 0xAA666666u;
      P.pic(hot ? 23 : 32, 170 + o, icon_y[size_t(r)], 80, 80, c);
      P.pic(s.icon, 170 + o, icon_y[size_t(r)], 80, 80, c);
      // The pips in window pixels, as draw_skillbar takes them.
      for (ItemDraw& e : skillbar_draws(pd.*s.field, s.bar, (160 + o) * ui_scale_x,
                                        bar_y[size_t(r)] * ui_scale_y)) {
        // Brings the pips back to layout units because draw_items multiplies by the same scale
        // again. Without the division they would be scaled twice.
        e.x /= ui_scale_x;
        e.y /= ui_scale_y;
        e.w /= ui_scale_x;
        e.h /= ui_scale_y;
        P.d.push_back(std::move(e));
      }
      const float ly = cell == 4 ? 349 : label_y[size_t(r)];
      P.txt(text(s.name), 175 + o, ly, 0.16f, hot ? 0xFFFFFFFFu : 0xBBAAAAAAu);
    }
  return std::move(P.d);
}

void do_Char() {
  guarded_frame("Do_Char", [](bool& started) {
    if (!begin_item_frame(started)) return;
    render_buttons(gamefont);
    // The particles are drawn here, before the skills, and so lie behind them. end_item_frame
    // would draw them on top, which is why this screen closes its frame with its own lines below.
    render_guiparticles();
    g2::set_depth_test(false);
    draw_items(char_draws());
    if (tutorial) {
      msg_line2 = playerdata.skill_points > 0 ? text(47) : text(48);
      // A beginner with neither a point nor the experience for the first level gets the general
      // key help in place of the advice to quit.
      if (playerdata.level == 0 && playerdata.skill_points <= 0 &&
          playerdata.experience < playerdata.next_level)
        msg_line2 = text(2);
    }
    if (!msg_line1.empty()) draw_Hint(msg_line1);
    if (screenhints[6]) set_hints(18);
    else draw_contexthelp();
    draw_mouse();
    draw_FadeRect();
    capture_keys();
    if (started) g2::render::stop();
    // As in end_item_frame, this stands before present so that an exception there does not stop
    // the pass again.
    started = false;
    g2::render::present();
  });
}

}  // namespace vdx
