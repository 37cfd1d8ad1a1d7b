/*
 * Lays thirteen tiles on an ellipse around the middle of the window and turns a choice among them
 * into a change of scene. The mouse handler stores the hovered entry in overview_choice, which the
 * drawing code reads to light a tile and the click handler reads to pick its action. Drawing and
 * hit testing both build on ring_offset, so a change of the geometry there moves both. A click
 * normally starts the target screen, sets screen_state, closes the ring through the overview flag
 * and restarts the scene clock.
 */
#include "screens/overview.h"

#include <array>
#include <cmath>
#include <exception>
#include <string>

#include "character/crafting.h"
#include "character/item_screens.h"
#include "engine/gfx/render.h"
#include "screens/death.h"
#include "screens/frame.h"
#include "screens/game_start.h"
#include "screens/side_screens.h"
#include "screens/selection.h"
#include "shell/overlays.h"
#include "shell/messages.h"
#include "shell/asset_tables.h"
#include "shell/buttons.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/kit2d.h"
#include "shell/portraits.h"
#include "shell/random.h"
#include "story/awards.h"
#include "story/history.h"
#include "story/map.h"
#include "story/quests.h"
#include "story/tutorial.h"
#include "world/gameview.h"
#include "world/level.h"
#include "world/meshes.h"

namespace vdx {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int32_t kCraftEntry = 3;
constexpr int32_t kWorkbench = 102;

// label indexes screentexts and picture indexes gui_textures. The position in kEntries is the
// entry number that overview_choice and the switch in overview_mouse_down use, so rows cannot be
// reordered on their own.
struct Entry {
  int32_t label, picture;
};
// Entry 3's picture is the station's mesh.
constexpr std::array<Entry, RING_ENTRIES> kEntries = {{{75, 75},
                                                       {76, 76},
                                                       {77, 77},
                                                       {78, 0},
                                                       {79, 79},
                                                       {80, 80},
                                                       {81, 81},
                                                       {82, 82},
                                                       {83, 83},
                                                       {106, 84},
                                                       {90, 85},
                                                       {91, 86},
                                                       {157, 78}}};


float client_f() { return ring_flat(g2::gfx::client_width(), g2::gfx::client_height()); }

// x and y are window pixels already; only the size of 90 layout units is scaled here.
void draw_picture(int32_t index, float x, float y, uint32_t color) {
  g2::render2d::draw_rect(x, y, 90 * ui_scale_x, 90 * ui_scale_y, color,
                          gui_textures[static_cast<size_t>(index)]);
}

void draw_entry(int32_t k, float f) {
  const float sx = ui_scale_x, sy = ui_scale_y;
  const RingOffset o = ring_offset(k, sx, f);
  // The ring's middle lies at (512, 392) in layout units, and 45 is half a tile. ring_corner
  // repeats this sum, so the two must change together or the hit test drifts from the drawn tiles.
  // With both scales at 1, entry 0 has the offset (336, 0) and its corner at (803, 347).
  const float tx = 512 * sx + float(o.dx) - 45 * sx, ty = 392 * sy + float(o.dy) - 45 * sx;
  const bool hovered = k == overview_choice;
  // The offset is in pixels but the label position is in layout units, hence the division by the
  // scales.
  const float lx = 472 + float(o.dx) / sx, ly = 340 + float(o.dy) / sy;
  if (k != kCraftEntry) {
    const Entry& e = kEntries[static_cast<size_t>(k)];
    const std::string& label = screentexts[static_cast<size_t>(ring_label(k))];
    if (hovered) {
      draw_picture(23, tx, ty, 0xFFFFFFFF);
      draw_picture(e.picture, tx, ty, 0xFFBBBBBB);
      set_text(label, false, lx, ly, 0.16f);
    } else {
      draw_picture(32, tx, ty, 0xAA666666);
      draw_picture(e.picture, tx, ty, 0xAA666666);
      set_colortext(label, false, lx, ly, 0.16f, 0xBBAAAAAA);
    }
    return;
  }
  if (hovered) draw_picture(23, tx, ty, 0xFFBBBBBB);
  else draw_picture(32, tx, ty, 0xAA666666);
  // With no station active the tile falls back to the workbench mesh, so get_mesh is not asked for
  // a number of 0 or below.
  const int32_t mesh = station > 0 ? station : kWorkbench;
  render_2dMesh(round_even32(508 * sx + float(o.dx) - 45 * sx),
                round_even32(402 * sy + float(o.dy) - 45 * sx), 1.0f, get_mesh(mesh, 0, 0),
                hovered, false, mesh);
  const std::string& label = screentexts[static_cast<size_t>(ring_label(k))];
  if (hovered) set_text(label, false, lx, ly, 0.16f);
  else set_colortext(label, false, lx, ly, 0.16f, 0xBBAAAAAA);
}

void back_to_game() {
  start_game(false);
  screen_state = SCREEN_GAME;
}

// Character and world are saved by one frame of the game, which shows the waiting line first.
void save_all() {
  msg_line1 = translate("Saving world and player data, please wait...");
  msg_line2.clear();
  msg_timer = 5;
  saving = true;
  do_action();
  reset_scene_clock();
  back_to_game();
  // save_failed is read only after do_action has run the saving frame; the result then replaces
  // the waiting line.
  msg_line1 = save_failed
                  ? translate("The character or the world could not be saved")
                  : translate("The current character and the current world have been saved");
  craft_notice_timer = 5;
}

// screen_state is left alone, so capture mode runs in the screen over which the ring was open.
void start_capture() {
  overview = false;
  capture_mode = true;
  ++tutorial_step;
  capture_started = true;
  capture_done = true;
  capture_x1 = capture_y1 = capture_x2 = capture_y2 = -1;
  capture_zoom = 666;
}

}  // namespace

// Stations 114 and 115 give text 87 and station 111 gives 88; any other value, no station
// included, falls through to the table's 78.
int32_t ring_label(int32_t k) {
  if (k == kCraftEntry) {
    if (station == 114 || station == 115) return 87;
    if (station == 111) return 88;
  }
  return kEntries[static_cast<size_t>(k)].label;
}

// Compares the aspect ratio in hundredths: 1920 x 1080 gives 177.8, which rounds to 178 and yields
// 1.05, while 1280 x 800 gives 160 and yields 1.2. A height of zero or less returns before the
// division.
float ring_flat(int32_t client_width, int32_t client_height) {
  if (client_height <= 0) return 1.2f;
  const int64_t a = round_even32(100.0 * client_width / client_height);
  return a >= 178 && a <= 182 ? 1.05f : 1.2f;
}

// Entry 0 lies at the right and the others follow clockwise, because y grows downward. Both radii
// scale with the width: at sx 1 and f 1.2 they are 336 and 252 pixels.
RingOffset ring_offset(int32_t k, float sx, float f) {
  const double a = 2 * kPi * k / RING_ENTRIES;
  const double r = 210.0 * sx;
  return {round_even32(1.6 * r * std::cos(a)), round_even32(double(f) * r * std::sin(a))};
}

RingCorner ring_corner(int32_t k) {
  const float sx = ui_scale_x, sy = ui_scale_y;
  const RingOffset o = ring_offset(k, sx, client_f());
  // The corner's vertical offset scales with the width, as the tiles are drawn.
  return {512 * sx + float(o.dx) - 45 * sx, 392 * sy + float(o.dy) - 45 * sx};
}

// An exception ends the ring for this frame only: tiles before the failing one stay drawn and the
// rest are skipped.
void render_overview(float, float) {
  try {
    const float f = client_f();
    for (int32_t k = 0; k < RING_ENTRIES; ++k) draw_entry(k, f);
  } catch (const std::exception& e) {
    log_error("Error rendering overview  " + exception_text(e));
  }
}

void overview_mouse_move(int32_t x, int32_t y) {
  if (!tutorial) msg_line1.clear();
  const float fx = float(x), fy = float(y), half = 60 * ui_scale_x;
  for (int32_t k = 0; k < RING_ENTRIES; ++k) {
    const RingCorner t = ring_corner(k);
    if (std::fabs(fx - t.x) < half && std::fabs(fy - t.y) < half) overview_choice = k;
    if (!tutorial && overview_choice >= 0) {
      // Tooltips lie in screentexts from 110 on in entry order, so entry 3 shows text 113. During
      // the tutorial both message lines are left as they are.
      msg_line1 = screentexts[static_cast<size_t>(110 + overview_choice)];
      tutorial_hint_timer = 2;
      msg_line2.clear();
    }
  }
}

void overview_mouse_down() {
  // No entry under the pointer: the ring stays open.
  if (overview_choice < 0 || overview_choice >= RING_ENTRIES) return;
  bool clock = true;
  switch (overview_choice) {
    case 0: back_to_game(); break;
    case 1:
      init_inventory_screen();
      screen_state = SCREEN_INVENTORY;
      // Clears the press so that the inventory does not start with this click still counted as
      // held.
      mouse_down = false;
      break;
    case 2: init_char_screen(); screen_state = SCREEN_CHARACTER; break;
    case 3:
      // The station is tried first; the plain crafting screen opens only if none is active after
      // the call.
      open_station(true);
      if (station <= 0) {
        init_craft_screen();
        screen_state = SCREEN_CRAFT;
      } else {
        clock = false;  // the station's own screen restarted it
      }
      break;
    case 4: start_map(); screen_state = SCREEN_MAP; break;
    case 5: init_equipment_screen(); screen_state = SCREEN_EQUIPMENT; break;
    case 6: start_awards(); screen_state = SCREEN_AWARDS; break;
    case 7: start_quests(); screen_state = SCREEN_QUESTS; break;
    case 8: save_all(); break;
    case 9: start_capture(); clock = false; break;
    case 10: init_history_screen(); screen_state = SCREEN_HISTORY; break;
    case 11:
      start_Controls();
      screen_state = SCREEN_CONTROLS;
      msg_timer = 0;
      break;
    case 12: start_Confirm(); screen_state = SCREEN_CONFIRM; break;
    default: return;
  }
  // Reached only when the start function returned normally; an exception from it leaves the flag
  // set.
  overview = false;
  if (clock) reset_scene_clock();
}

}  // namespace vdx
