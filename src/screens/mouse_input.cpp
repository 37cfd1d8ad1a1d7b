/*
 * Passes the window's mouse events to the screen that is open. A move finds the hovered button and
 * stores it in hovered_button; a press relies on that value for buttons and passes positions on
 * only to screens that need them. A press goes through the claims in a fixed order: help icon,
 * talk buttons, pending hints or the overview, and last the screen's own handler. A release ends
 * the player's held actions. Exceptions from this work are caught in the event functions and
 * logged, so one bad click does not end the program.
 */
#include <string>

#include "actors/player.h"
#include "character/crafting.h"
#include "character/inventory.h"
#include "character/item_screens.h"
#include "engine/gfx/render.h"
#include "engine/render.h"
#include "screens/death.h"
#include "screens/game_start.h"
#include "screens/hints.h"
#include "screens/input_routing.h"
#include "screens/menu.h"
#include "screens/overview.h"
#include "screens/selection.h"
#include "screens/side_screens.h"
#include "screens/spawning.h"
#include "shell/overlays.h"
#include "shell/messages.h"
#include "actors/combat.h"
#include "shell/buttons.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/kit2d.h"
#include "shell/paths.h"
#include "shell/portraits.h"
#include "shell/random.h"
#include "shell/sound.h"
#include "story/talk.h"
#include "world/browsers.h"
#include "world/buildings.h"
#include "world/containers.h"
#include "world/gameview.h"
#include "world/level.h"
#include "world/lights.h"
#include "world/mouseaction.h"
#include "world/weather.h"
#include "world/worldfiles.h"
#include "story/awards.h"
#include "story/codex.h"
#include "story/history.h"
#include "story/map.h"
#include "story/quests.h"

namespace vdx {

bool contexthelp_hovered = false;
std::string overwrite_pending;

void reset_input_routing() {
  contexthelp_hovered = false;
  overwrite_pending.clear();
}

namespace {

constexpr int32_t kPortalItem = 118;

// Client pixels to layout units: at a scale of 2, pixel 300 is layout 150. The scale must not be
// zero.
float layout_x(int32_t x) { return static_cast<float>(x) / ui_scale_x; }
float layout_y(int32_t y) { return static_cast<float>(y) / ui_scale_y; }

// The context-help icon's zone, 8..72 both ways in the layout.
bool on_help_icon(int32_t x, int32_t y) {
  const float fx = static_cast<float>(x), fy = static_cast<float>(y);
  // The limits are scaled up instead of the pointer being scaled down, and both ends belong to the
  // zone: at a scale of 1.5 it runs from pixel 12 to 108.
  return fx >= 8 * ui_scale_x && fx <= 72 * ui_scale_x && fy >= 8 * ui_scale_y &&
         fy <= 72 * ui_scale_y;
}

void close_hint(int32_t flag) {
  screenhints[static_cast<size_t>(flag)] = false;
  // All hints share these lines, so they are emptied for the next one.
  for (auto& l : hint_lines) l.clear();
}

// The first-visit hint flag the icon opens again on this screen; -1 where the icon is no hint.
int32_t help_icon_flag() {
  switch (screen_state) {
    // Without the overview the game screen has no help icon, and a press in that corner is handled
    // like one anywhere else.
    case SCREEN_GAME: return overview ? 3 : -1;
    case SCREEN_INVENTORY:
      // Talking outranks an open container. Container 0 is a valid index; only a negative one
      // means that none is open.
      if (npc_talk) return 1;
      return opened_container >= 0 ? 2 : 0;
    case SCREEN_EQUIPMENT: return 4;
    case SCREEN_CHARACTER: return 6;
    case SCREEN_CRAFT: return 8;
    case SCREEN_MAP: return 9;
    case SCREEN_HISTORY: return 10;
    case SCREEN_AWARDS: return 11;
    case SCREEN_QUESTS: return 12;
    case SCREEN_DECRAFT: return 14;
    case SCREEN_ENCHANT: return 15;
    case SCREEN_POTION: return 16;
    default: return -1;
  }
}

// Screens whose clicks count off the buttons as well (the credits and help pages close on any
// click).
bool clicks_off_buttons(int32_t s) {
  // A screen missing from this list loses its presses off the buttons, unless a dialog, the
  // overview or the capture mode lets them through. A new screen with clickable areas of its own
  // has to be added.
  switch (s) {
    case SCREEN_CHAR_SELECT:
    case SCREEN_WORLD_SELECT:
    case SCREEN_CREDITS:
    case SCREEN_HELP:
    case SCREEN_OPTIONS:
    case SCREEN_FILES:
    case SCREEN_INVENTORY:
    case SCREEN_CHARACTER:
    case SCREEN_CRAFT:
    case SCREEN_DECRAFT:
    case SCREEN_CODEX:
    case SCREEN_BUILDINGS:
    case SCREEN_POTION:
    case SCREEN_ENCHANT:
    case SCREEN_EQUIPMENT: return true;
    default: return false;
  }
}

// One frame of the world at the player, kept as the blueprint's picture.
void save_building_picture(const std::string& name) {
  // The blueprint is already saved at this point, so without a picture it still stands.
  if (!g2::render::can_render()) return;
  g2::gfx::clear(true, sky_color, true, 1.0f, true);
  const bool started = g2::render::start();
  // Without a player there is no place to draw from, and the picture shows only the sky colour.
  if (player) render_game(player->x, player->y, false);
  if (started) g2::render::stop();
  g2::gfx::save_screenshot(app_path("Buildings\\" + name + ".jpg"));
}

void confirm_building_name() {
  const std::string name = edit_text;
  // An empty name would write ".bui"; the prompt stays open for a name.
  if (name.empty()) {
    msg_line1 = translate("Please type a name for the building.");
    msg_line2.clear();
    msg_timer = 4;
    return;
  }
  // An existing blueprint is replaced only on a second click with the same name.
  const std::string path = find_nocase(app_path("Buildings\\" + name + ".bui"));
  // Say "hut" exists. The first click finds another name pending, stores "hut" and asks; the
  // second finds the names equal and goes on. Typing a different existing name in between asks
  // again. The file is looked up regardless of case, but the pending name must match exactly, so
  // "HUT" after "hut" asks once more.
  if (file_exists(path) && overwrite_pending != name) {
    overwrite_pending = name;
    msg_line1 = translate("A building of this name exists. Click again to replace it.");
    msg_line2.clear();
    msg_timer = 4;
    return;
  }
  // Consent holds for one save only: if that save fails, replacing the building has to be
  // confirmed again.
  overwrite_pending.clear();
  if (!save_building(name)) {
    // The reason is on the message line; the prompt stays open for another name.
    msg_timer = 4;
    return;
  }
  building_naming = false;
  reset_buttons();
  building_name = name;
  save_building_picture(name);
}

void confirm_portal_name() {
  add_portal(new_portal_x, new_portal_y, edit_text, false, true);
  portal_naming = false;
  // The portal item at the pointer goes back to the inventory. The pointer is emptied only when
  // add_itemslot took the item, so with no room it stays in hand and is not lost.
  if (cursor_item.id == kPortalItem && cursor_item.count > 0 &&
      add_itemslot(kPortalItem, cursor_item.count, false, false))
    cursor_item = {};
  // The range is tested before the slot is read. Coming after the return of the item, the test
  // also covers a slot that has just been filled with it.
  if (selected_slot >= 0 && selected_slot < 10 &&
      itemslots[static_cast<size_t>(selected_slot)].id == kPortalItem)
    selected_slot = -1;
}

// A row of the portal list: the n-th known portal in record order; beyond the last, nothing.
void pick_portal_row(int32_t y) {
  // Rows are 20 units high, and row 0 is centred on 190: a press at 226 gives 1.8 and so row 2,
  // one at 179 gives -0.55 and so -1, which is above the list. A tie goes to the even row, so 200
  // is still row 0.
  const int32_t n = round_even32((layout_y(y) - 190.0f) / 20.0f);
  if (n < 0) return;
  int32_t k = 0;
  for (const TPortal& p : portals) {
    // Unknown or unnamed portals take no number, so k counts only the rows that can be picked.
    if (!p.known || p.name.empty()) continue;
    if (k++ == n) {
      edit_text = p.name.str();
      find_portal(edit_text);
      // Button 0 starts the beam in game_mouse_down, so it becomes usable once a name is chosen.
      enable_button(0, !edit_text.empty());
      return;
    }
  }
}

// The dialogs answer in a fixed order: naming, then resting, then the portal menu. A naming prompt
// claims the press only on its button 0.
void game_mouse_down(int32_t y) {
  if ((portal_naming || building_naming) && hovered_button == 0) {
    if (building_naming) confirm_building_name();
    else confirm_portal_name();
  } else if (rest_dialog) {
    if (hovered_button == 0) sleeping = true;
    else if (hovered_button == 1) rest_dialog = false;
  } else if (portal_menu) {
    if (hovered_button == 0) {
      // While the beam is running, neither button of the portal menu does anything.
      if (!portal_beam) {
        portal_beam = true;
        portal_menu = false;
      }
    } else if (hovered_button == 1) {
      if (!portal_beam) portal_menu = false;
    } else {
      pick_portal_row(y);
    }
  }
  // This is no part of the chain above, so it also runs after a dialog has handled the press. The
  // first press sets one corner and the second the other; further ones change nothing. A corner
  // counts as unset while either of its coordinates is negative.
  if (capture_mode && !capture_done && player) {
    // The pointer's offset is added to the player's position before rounding: 100.4 plus 3.2 gives
    // 104.
    const int32_t cx = round_even32(player->x + player->nmousex);
    const int32_t cy = round_even32(player->y + player->nmousey);
    if (capture_x1 < 0 || capture_y1 < 0) {
      capture_x1 = cx;
      capture_y1 = cy;
    } else if (capture_x2 < 0 || capture_y2 < 0) {
      capture_x2 = cx;
      capture_y2 = cy;
    }
  }
}

// The hovered button is the one found by the last mouse move. Its sound comes before the routing,
// so it is heard even when a hint then takes the click. bolenabled decides only about the sound
// here; the handlers get the press either way.
void press(int32_t button, int32_t x, int32_t y) {
  // A click on an enabled button sounds, outside the game screen.
  if (hovered_button > -1 && button_count > 0 && hovered_button < button_count &&
      buttons[static_cast<size_t>(hovered_button)].bolenabled && screen_state != SCREEN_GAME)
    play_sfx(15, 0, 0, 0);
  // On the game screen a click over the world is pending.
  if (screen_state == SCREEN_GAME) mouse_down = true;
  mouse_left = button == 0;
  // The help icon opens its hint.
  if (on_help_icon(x, y)) {
    // Flag 0 is a real hint, so only a negative value means none; the press then goes on to the
    // normal handling.
    if (const int32_t flag = help_icon_flag(); flag >= 0) {
      screenhints[static_cast<size_t>(flag)] = true;
      for (auto& l : hint_lines) l.clear();
      if (screen_state == SCREEN_DECRAFT) enable_button(1, true);
      return;
    }
  }
  // A click a talk button used ends here: the screen it opened must not take it too. The
  // overlay shows on the game screen only; a side screen reached while talking keeps its own
  // buttons' clicks.
  if (talk_npc > 0 && npc_talk && screen_state == SCREEN_GAME) {
    // A click that no talk button used skips the hints and goes on to the game screen's handler
    // below.
    if (talk_mouse_down()) return;
  } else if (screen_state == SCREEN_GAME) {
    // A pending game hint takes the click; only the hints on show count.
    if (!overview) {
      if (screenhints[5]) {
        close_hint(5);
        reset_scene_clock();
        return;
      }
      // A flag can be set while its hint is not showing: 7 counts only in fightmode and 13 only in
      // arcademode. Outside these it stays set and does not swallow the click. One press closes
      // one hint at most.
      if (screenhints[7] && fightmode) return close_hint(7);
      if (screenhints[13] && arcademode) return close_hint(13);
    } else {
      // The ring's entries come with the overview module.
      if (screenhints[3]) close_hint(3);
      else overview_mouse_down();
      // In the overview the press ends here, so the dialogs and the capture corners in
      // game_mouse_down do not get it.
      return;
    }
  }
  // Off the buttons only some screens take a click.
  if (hovered_button < 0 && !clicks_off_buttons(screen_state) && !portal_menu && !rest_dialog &&
      !overview && !capture_mode)
    return;
  // Screens whose module has not landed take no click yet.
  switch (screen_state) {
    case SCREEN_MENU:
      menu_mouse_down(button, round_even32(layout_x(x)), round_even32(layout_y(y)));
      break;
    case SCREEN_CHAR_SELECT:
    case SCREEN_WORLD_SELECT:
      gamemenu_mouse_down(button, round_even32(layout_x(x)), round_even32(layout_y(y)));
      break;
    case SCREEN_EXTRAS: extras_mouse_down(); break;
    case SCREEN_CREDITS:
    case SCREEN_HELP: credits_help_mouse_down(); break;
    case SCREEN_OPTIONS:
      options_mouse_down(round_even32(layout_x(x)), round_even32(layout_y(y)));
      break;
    // y stays in client pixels because pick_portal_row converts it; converting it here too would
    // apply the scale twice.
    case SCREEN_GAME: game_mouse_down(y); break;
    case SCREEN_HIGHSCORES: high_mouse_down(); break;
    case SCREEN_HIGHSCORES_ONLINE: highonline_mouse_down(); break;
    case SCREEN_INVENTORY: inventory_mouse_down(layout_x(x), layout_y(y)); break;
    case SCREEN_CHARACTER: char_mouse_down(layout_x(x), layout_y(y)); break;
    case SCREEN_EQUIPMENT: equipment_mouse_down(layout_x(x), layout_y(y)); break;
    case SCREEN_CRAFT: craft_mouse_down(layout_x(x), layout_y(y)); break;
    case SCREEN_DECRAFT: decraft_mouse_down(layout_x(x), layout_y(y)); break;
    case SCREEN_POTION: potion_mouse_down(layout_x(x), layout_y(y)); break;
    case SCREEN_ENCHANT: enchant_mouse_down(layout_x(x), layout_y(y)); break;
    case SCREEN_AWARDS: awards_mouse_down(); break;
    case SCREEN_QUESTS: quests_mouse_down(); break;
    case SCREEN_HISTORY: history_mouse_down(); break;
    case SCREEN_MAP: map_mouse_down(); break;
    case SCREEN_CODEX: codex_mouse_down(); break;
    case SCREEN_CONTROLS: controls_mouse_down(); break;
    case SCREEN_CONFIRM: confirm_mouse_down(); break;
    case SCREEN_FILES: showfiles_mouse_down(layout_x(x), layout_y(y)); break;
    case SCREEN_BUILDINGS: showbuildings_mouse_down(layout_x(x), layout_y(y)); break;
    default: break;
  }
}

void move(int32_t x, int32_t y) {
  switch (screen_state) {
    case SCREEN_CHAR_SELECT:
    case SCREEN_WORLD_SELECT:
      gamemenu_mouse_move(round_even32(layout_x(x)), round_even32(layout_y(y)));
      break;
    case SCREEN_INVENTORY: inventory_mouse_move(layout_x(x), layout_y(y)); break;
    case SCREEN_CHARACTER: char_mouse_move(layout_x(x), layout_y(y)); break;
    case SCREEN_EQUIPMENT: equipment_mouse_move(layout_x(x), layout_y(y)); break;
    case SCREEN_CRAFT: craft_mouse_move(layout_x(x), layout_y(y)); break;
    case SCREEN_DECRAFT: decraft_mouse_move(layout_x(x), layout_y(y)); break;
    case SCREEN_POTION: potion_mouse_move(layout_x(x), layout_y(y)); break;
    case SCREEN_ENCHANT: enchant_mouse_move(layout_x(x), layout_y(y)); break;
    // The codex and the overview take client pixels, unlike the other screens here, which get
    // layout units.
    case SCREEN_CODEX: codex_mouse_move(x, y); break;
    case SCREEN_GAME:
      if (overview) overview_mouse_move(x, y);
      break;
    default: break;
  }
  // True when the pointer is free over the world, with no dialog, talk or first hint in the way;
  // that hint is 13 in arcade mode and 5 otherwise. The cursor is then left as it is.
  const bool plain_game = screen_state == SCREEN_GAME && !overview && !npc_talk && !portal_naming &&
                          !building_naming && !rest_dialog && !portal_menu &&
                          !(arcademode ? screenhints[13] : screenhints[5]);
  if (!plain_game) cursormode = (hovered_button >= 0 || overview_choice >= 0) ? 27 : 1;
}

// These states last as long as the button is held. A state missing here would not be ended by
// FormMouseUp.
bool holding(TStatus s) {
  switch (s) {
    case TStatus::verteidigen: case TStatus::graben: case TStatus::faellen:
    case TStatus::abbauen: case TStatus::bauen:
      return true;
    default: return false;
  }
}

// These are not cut short by the release: FormMouseUp leaves the status alone and only sets
// isLeftClicked to -1.
bool attacking(TStatus s) {
  switch (s) {
    case TStatus::losschlagen: case TStatus::schlagen: case TStatus::sprungschlagen:
    case TStatus::feuern: case TStatus::stechenhoch: case TStatus::stechenseite:
    case TStatus::stechenunten:
      return true;
    default: return false;
  }
}

}  // namespace

void FormMouseDown(int32_t button, int32_t, int32_t x, int32_t y) {
  try {
    // The second press of a double click was handled with the double click.
    if (dblclick_took_press) {
      // Cleared at once, so just one press is dropped and the next one counts again.
      dblclick_took_press = false;
      ++probe::dblclick_presses_taken;
      return;
    }
    press(button, x, y);
  } catch (...) {
    log_error("Error MouseDown");
  }
}

void FormMouseMove(int32_t, int32_t x, int32_t y) {
  try {
    // The labels and the overview's choice are emptied before the handlers run, so what the
    // pointer has left disappears unless a handler sets it again.
    for (auto& t : mouse_texts) t = {};
    hover_text.clear();
    overview_choice = -1;
    buttons_mouse_move(static_cast<float>(x), static_cast<float>(y));
    contexthelp_hovered = on_help_icon(x, y);
  } catch (...) {
    log_error("Error Init MouseMove");
  }
  // A separate try block, so the screen still gets its move when the button pass above has failed.
  try {
    move(x, y);
  } catch (...) {
    log_error("Error MouseMove");
  }
}

void FormMouseUp(int32_t, int32_t, int32_t x, int32_t) {
  try {
    // Cleared before anything else, so the pending click ends on whatever screen the release
    // arrives.
    mouse_down = false;
    if (screen_state == SCREEN_CONTROLS) {
      const float fx = static_cast<float>(x);
      if (fx >= 20 * ui_scale_x && fx <= 500 * ui_scale_x) {
        show_hints = !show_hints;
        enable_screenhints(show_hints);
      }
    }
    if (screen_state == SCREEN_GAME && player) {
      MeshPlayer& p = *player;
      if (holding(p.status)) {
        // The status changes first, so set_playeranim already finds Stehen. The attack test below
        // then fails for this player, and only one of the two branches takes effect.
        p.status = TStatus::Stehen;
        set_playeranim(true);
      }
      if (attacking(p.status)) p.isLeftClicked = -1;
    }
  } catch (...) {
    log_error("Error MouseUp");
  }
}

}  // namespace vdx
