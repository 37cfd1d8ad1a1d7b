/*
 * Turns key and mouse events into changes of the game's shared state. The app_ functions are the
 * entry points: they catch exceptions, log them, and hand keys and mouse moves to key_down, key_up
 * and mouse_move. Keys switch screen_state and the overlay flags, with Esc offered first to an
 * open hint, then to dialogs and screens, and only then taken as a quit request. Mouse buttons and
 * F keys leave click values on the player, which releases set back to 0, while mouse moves update
 * the player's aim and restart held clicks when the aimed cell changes.
 */
#include "shell/app_events.h"


#include <algorithm>
#include <cstdlib>
#include <exception>
#include <string>
#include <typeinfo>

#include "actors/player.h"
#include "actors/sprite.h"
#include "character/crafting.h"
#include "engine/input.h"
#include "screens/death.h"
#include "screens/frame.h"
#include "screens/game_start.h"
#include "screens/hud.h"
#include "screens/input_routing.h"
#include "screens/menu.h"
#include "screens/side_screens.h"
#include "shell/overlays.h"
#include "shell/messages.h"
#include "actors/combat.h"
#include "character/inventory.h"
#include "shell/buttons.h"
#include "shell/capture.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/kit2d.h"
#include "shell/loading.h"
#include "shell/paths.h"
#include "shell/random.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "shell/startup.h"
#include "story/talk.h"
#include "world/browsers.h"
#include "world/buildings.h"
#include "world/containers.h"
#include "world/gameview.h"
#include "world/level.h"
#include "world/lights.h"
#include "world/mouseaction.h"
#include "world/particles.h"
#include "world/weather.h"
#include "world/worldfiles.h"

namespace vdx {

// The player's aim as it was before the latest mouse move, kept to tell whether the aim has
// reached another cell.
float prev_aim_x = 0, prev_aim_y = 0;

void reset_app_events() { prev_aim_x = prev_aim_y = 0; }

namespace {

// On these screens key_down and key_up stop early, so the game's key bindings have no effect
// there.
bool menu_screen(int s) {
  switch (s) {
    case SCREEN_MENU:
    case SCREEN_CHAR_SELECT:
    case SCREEN_WORLD_SELECT:
    case SCREEN_EXTRAS:
    case SCREEN_CREDITS:
    case SCREEN_OPTIONS:
    case SCREEN_HIGHSCORES:
    case SCREEN_HIGHSCORES_ONLINE: return true;
    default: return false;
  }
}

// Screens that Esc leaves for the game.
bool esc_returns_to_game(int s) {
  switch (s) {
    case SCREEN_MAP:
    case SCREEN_INVENTORY:
    case SCREEN_CHARACTER:
    case SCREEN_CRAFT:
    case SCREEN_DECRAFT:
    case SCREEN_AWARDS:
    case SCREEN_QUESTS:
    case SCREEN_HISTORY:
    case SCREEN_CONTROLS:
    case SCREEN_EQUIPMENT: return true;
    default: return false;
  }
}

// While the player is in one of these statuses, key_down ignores F1 to F10, so a new action cannot
// cut in.
bool striking(TStatus s) {
  switch (s) {
    case TStatus::losschlagen: case TStatus::schlagen: case TStatus::sprungschlagen:
    case TStatus::stechenhoch: case TStatus::stechenseite: case TStatus::stechenunten:
    case TStatus::verteidigen:
      return true;
    default: return false;
  }
}

// Relies on the ten scan codes being consecutive, as does key - SCAN_F1, which turns them into
// slots 0..9.
bool fkey(int key) { return key >= SCAN_F1 && key <= SCAN_F10; }

// None of the name inputs, the portal chooser, the overview or the rest dialog is open.
bool no_dialog_open() {
  // npc_talk is not tested here; the Space branch of key_down, which must not open the overview
  // during a talk, tests it itself.
  return !portal_naming && !building_naming && !portal_menu && !overview && !rest_dialog;
}

void back_to_game() {
  start_game(false);
  overview = false;
  screen_state = SCREEN_GAME;
  reset_scene_clock();
}

// Leaves screen_state as it is, so the caller has to be on the game screen already.
void open_overview() {
  open_station(false);
  overview = true;
  reset_scene_clock();
}

// Closes the first-visit hint that Esc takes on this screen; false when none is open.
bool close_hint() {
  // Clears the flag along with the text: were it left set, the next Esc would be used up by the
  // same hint again.
  auto close = [](int flag) {
    hint_lines[0].clear();
    screenhints[static_cast<size_t>(flag)] = false;
    remove_hint_button();
  };
  auto set = [](int flag) { return screenhints[static_cast<size_t>(flag)]; };
  switch (screen_state) {
    case SCREEN_GAME:
      // With the overview open only its own hint can be closed; the others wait until it is gone.
      if (overview) {
        // The comma runs close first and then yields true as the result.
        if (set(3)) return close(3), true;
        return false;
      }
      if (set(5)) {
        close(5);
        reset_scene_clock();
        return true;
      }
      if (fightmode && set(7)) return close(7), true;
      if (set(13)) return close(13), true;
      return false;
    case SCREEN_INVENTORY:
      // The inventory screen has three uses, each with its own hint: the plain inventory, trade
      // during a talk, and an open container. If a talk and a container are both active, the first
      // Esc takes the trade hint and the second the container's.
      if (!npc_talk && opened_container < 0 && set(0)) return close(0), true;
      if (npc_talk && set(1)) return close(1), true;
      if (opened_container >= 0 && set(2)) return close(2), true;
      return false;
    case SCREEN_CRAFT:
      if (!set(8)) return false;
      close(8);
      // The button follows can_craft, so closing the hint does not enable it for a product that
      // cannot be made now.
      enable_button(0, can_craft(craft_product));
      return true;
    case SCREEN_DECRAFT:
      if (!set(14)) return false;
      close(14);
      enable_button(1, true);
      return true;
    // The remaining screens have one hint each, so finding the flag is enough; a screen not listed
    // reports false and Esc keeps its usual meaning.
    default: {
      int flag = -1;
      switch (screen_state) {
        case SCREEN_EQUIPMENT: flag = 4; break;
        case SCREEN_CHARACTER: flag = 6; break;
        case SCREEN_MAP: flag = 9; break;
        case SCREEN_AWARDS: flag = 11; break;
        case SCREEN_QUESTS: flag = 12; break;
        case SCREEN_ENCHANT: flag = 15; break;
        case SCREEN_HISTORY: flag = 10; break;
        case SCREEN_POTION: flag = 16; break;
        default: return false;
      }
      if (!set(flag)) return false;
      close(flag);
      return true;
    }
  }
}

// Ends a building capture: the marked region becomes the blueprint, and the name prompt opens
// with the first free "Building<n>".
void end_capture() {
  capture_started = false;
  copy_building_region();
  // Counts up from 0 to the first name without a file: with Building0.bui and Building1.bui
  // present, the name becomes Building2.
  for (int i = 0;; ++i) {
    building_name = "Building" + std::to_string(i);
    if (!file_exists(find_nocase(app_path("Buildings\\" + building_name + ".bui")))) break;
  }
  reset_scene_clock();
  // Drawn before capture_mode and capture_zoom are reset below, so this frame still sees the
  // capture settings.
  if (player) render_game(player->x, player->y, false);
  draw_actiongui();
  capture_mode = false;
  capture_done = false;
  capture_zoom = 666.0f;
  edit_text = building_name;
  building_naming = true;
  // The old buttons go first, so that only the save button stands beside the name prompt.
  reset_buttons();
  add_button(translate("Save Building"), -1, false, 0, 0, 0, 430, 430, 0, 0.6f, 0.6f, true);
}

// The order of the tests matters, since a branch that returns keeps the key from the later ones.
// Esc that closes a dialog on the game screen does not return and still passes the tests below.
void key_down(int key) {
  if (key == SCAN_IGNORED) return;
  if (key == key_fire2) fkey_mode = true;
  const bool esc = key == SCAN_ESC;
  const bool space = key == SCAN_SPACE;

  if (esc) {
    // Esc drops a pending click even when it then only closes a hint.
    mouse_down = false;
    if (close_hint()) return;
  }
  if (menu_screen(screen_state)) return;

  if (esc) {
    if (screen_state == SCREEN_GAME && (portal_menu || rest_dialog || npc_talk)) {
      if (portal_menu) {
        portal_menu = false;
      } else if (rest_dialog) {
        rest_dialog = false;
      } else {
        npc_talk = false;
        start_game(false);
      }
    } else if (esc_returns_to_game(screen_state)) {
      start_game(false);
      if (arcademode) npc_talk = false;
      if (npc_talk) start_talk(false);
      screen_state = SCREEN_GAME;
      reset_scene_clock();
      return;
    } else {
      // Also reached with the overview open on the game screen; the overview test further down
      // then closes it and withdraws the request once scene_time is above 1.
      quit_request = true;
    }
  }

  if (fkey(key) && screen_state == SCREEN_GAME && player && !striking(player->status)) {
    // F1 uses slot 0 and F10 slot 9, whatever selected_slot says.
    Mouseaction(true, key - SCAN_F1);
    // Only raised from below 1, so a repeated key-down cannot set back a value that has already
    // grown.
    if (player && player->isFClicked < 1) player->isFClicked = 1;
  }

  // The slots form a ring: 0 steps back to 9, and 9 steps on to 0. From -1, no slot, stepping back
  // gives 9 and stepping on gives 0.
  if (key == keytable[KEY_SLOT_PREV]) {
    if (--selected_slot < 0) selected_slot = 9;
  }
  if (key == keytable[KEY_SLOT_NEXT]) {
    if (++selected_slot > 9) selected_slot = 0;
  }

  if (esc && overview && scene_time > 1) {
    overview = false;
    quit_request = false;
    return;
  }

  if (space && scene_time > 1) {
    if (overview) {
      back_to_game();
      return;
    }
    if (screen_state == SCREEN_GAME && !portal_menu && !portal_naming && !building_naming &&
        !npc_talk && !rest_dialog) {
      open_station(false);
      overview = true;
      mouse_down = false;
      reset_scene_clock();
      return;
    }
  }

  // Works as a toggle: on the game screen it opens the overview, on another screen it goes back to
  // the game.
  if (key == keytable[KEY_INVENTORY] && scene_time > 1 && no_dialog_open()) {
    if (screen_state == SCREEN_GAME) open_overview();
    else back_to_game();
    return;
  }

  // Only leaves the character screen; elsewhere this key does nothing here.
  if (key == keytable[KEY_SKILLS] && scene_time > 1 && no_dialog_open() &&
      screen_state == SCREEN_CHARACTER) {
    start_game(false);
    screen_state = SCREEN_GAME;
    reset_scene_clock();
    return;
  }

  // With capture_done false the key ends the capture; with it true the key only clears it, and
  // another press is needed to end. This test has to come first: in the other order one press
  // would clear capture_done and end the capture at once.
  if ((esc || space) && screen_state == SCREEN_GAME && capture_mode && !capture_done &&
      !portal_naming && !building_naming)
    end_capture();
  if ((esc || space) && screen_state == SCREEN_GAME && capture_mode && capture_done)
    capture_done = false;

  if (key == SCAN_L && player && !portal_naming && !building_naming && !portal_menu &&
      !overview) {
    // The timer is off while the files are read and the browser is set up, and screen_state
    // changes only when both are finished.
    timer_off();
    file_chosen = false;
    last_name = "*.bui";
    readfiles();
    prev_screen = SCREEN_GAME;
    start_showBuildings();
    timer_on();
    screen_state = SCREEN_BUILDINGS;
    return;
  }

  // The three statuses block the key both ways, for opening the craft screen and for leaving it.
  if (key == keytable[KEY_CRAFT] && scene_time > 1 && player &&
      player->status != TStatus::springen && player->status != TStatus::fallen &&
      player->status != TStatus::fliegen && no_dialog_open()) {
    if (screen_state == SCREEN_GAME) {
      open_station(false);
      init_craft_screen();
      reset_scene_clock();
      screen_state = SCREEN_CRAFT;
      if (player) {
        player->richt = TRicht::oben;
        player->nrotateto = 0;
      }
    } else {
      back_to_game();
    }
    return;
  }

  if (key == keytable[KEY_MAP] && scene_time > 1 && no_dialog_open()) {
    if (screen_state == SCREEN_MAP) {
      back_to_game();
    } else {
      open_station(false);
      overview = true;
      mouse_down = false;
      reset_scene_clock();
    }
  }
}

void key_up(int key) {
  // This and the key states below are updated before the menu test, so a key let go on a menu
  // screen does not stay marked as held.
  input_released = true;
  if (key == key_fire2) fkey_mode = false;
  if (player && fkey(key)) {
    player->isFClicked = 0;
    use_slot = -1;
  }
  if (menu_screen(screen_state)) return;
  // Letting go of Esc withdraws the quit request, but not in the first second of a scene.
  if (key == SCAN_ESC && scene_time > 1) quit_request = false;
  if (key == keytable[KEY_PAUSE] && no_dialog_open()) {
    // Pausing toggles on release, so holding the key down cannot make it flip back and forth.
    paused = !paused;
    if (paused) screentexts[145] = translate("Press P to continue or ESC to end game");
  }
}

// A held click restarts on the new cell; a fresh one is dropped.
float restart_click(float c) { return c > 1 ? 1.0f : 0.0f; }

// Fullscreen adds the relative motion dx, dy to the aim; in a window both are ignored and the aim
// is worked out afresh from the pointer's position.
void mouse_move(int dx, int dy) {
  if (screen_state != SCREEN_GAME || !player) return;
  MeshPlayer& p = *player;
  prev_aim_x = p.nmousex;
  prev_aim_y = p.nmousey;
  if (cfg_fullscreen) {
    const float fx = static_cast<float>(dx), fy = static_cast<float>(dy);
    // Each direction is held only at the edge it moves towards, one unit inside the view. With
    // view_right 10, a dx of -20 moves the aim by -2 and stops at -9.
    if (dx < 0)
      p.nmousex = std::max(1.0f - view_right, p.nmousex + fx / view_right);
    else
      p.nmousex = std::min(view_left - 1.0f, p.nmousex + fx / view_left);
    // Screen y grows downwards and the aim's y upwards, hence the minus: a dy of 40 lowers the aim
    // by 2.
    if (dy < 0)
      p.nmousey = std::min(view_up + 2.0f, p.nmousey - fy / 20.0f);
    else
      p.nmousey = std::max(-2.0f - view_down, p.nmousey - fy / 20.0f);
  } else {
    // The pointer's place in the window, in layout units: the window's middle aims at the
    // player wherever the window stands on the screen.
    const float px = static_cast<float>(g2::pointer_x()) / ui_scale_x;
    const float py = static_cast<float>(g2::pointer_y()) / ui_scale_y;
    float div_x = view_right - 8.0f, div_y = static_cast<float>(view_up);
    // Capture mode widens the divisors with the zoom, so the same pointer distance covers fewer
    // units; a capture_zoom of 50 adds 10 to each.
    if (capture_mode) {
      div_x = view_right - 6.0f + capture_zoom / 5.0f;
      div_y = view_up + capture_zoom / 5.0f;
    }
    // The layout point (512, 384) gives an aim of 0, 0. With view_right 16 and no capture the
    // divisor is 8, so a px of 592 aims 10 units to the side.
    p.nmousex = (px - 512.0f) / div_x;
    p.nmousey = -(py - 384.0f) / div_y;
  }
  // Compares rounded cells, not raw positions: going from 2.4 to 2.6 changes cell 2 to 3 and
  // restarts the clicks, while 2.6 to 3.4 stays in cell 3 and leaves them running.
  if (round_even32(p.nmousex) != round_even32(prev_aim_x) ||
      round_even32(p.nmousey) != round_even32(prev_aim_y)) {
    p.isLeftClicked = restart_click(p.isLeftClicked);
    p.isRightClicked = restart_click(p.isRightClicked);
    p.isFClicked = restart_click(p.isFClicked);
  }
  if (!capture_mode) {
    // The reach sideways depends on the camera distance: at 22, f is about 0.41, so a view_left of
    // 10 allows an aim up to about 24.6. At f = 0 the limits are skipped, since they divide by it.
    const float f = 1.7f - camera_distance / 17.0f;
    if (f != 0) {
      const float lo = -view_right / f, hi = view_left / f;
      if (p.nmousex < lo) p.nmousex = lo;
      if (p.nmousex > hi) p.nmousex = hi;
    }
    if (p.nmousey > view_down - 3.3f) p.nmousey = view_down - 3.3f;
    if (p.nmousey < -5.0f) p.nmousey = -5.0f;
  }
}

}  // namespace

// Scan code 0 stands for a key the engine has no code for: it is never a binding.
void app_key_down(int scan) {
  if (scan == 0) return;
  // An exception ends here with a log entry and the game runs on; changes made before the throw
  // stay in place.
  try {
    key_down(scan);
  } catch (const std::exception& e) {
    write_errorlog(std::string("Error in OnKeyDown") + exception_text(e));
  } catch (...) {
    write_errorlog("Error in OnKeyDown");
  }
}

void app_key_up(int scan) {
  if (scan == 0) return;
  try {
    key_up(scan);
  } catch (const std::exception& e) {
    write_errorlog(std::string("Error in OnKeyUp") + exception_text(e));
  } catch (...) {
    write_errorlog("Error in OnKeyUp");
  }
}

void app_mouse_down(int button) {
  try {
    if (screen_state != SCREEN_GAME || !player) return;
    // Buttons 0 and 1 start a click at 1; button 2 steps to the next slot like KEY_SLOT_NEXT,
    // going from 9 to 0.
    if (button == 0) player->isLeftClicked = 1;
    else if (button == 1) player->isRightClicked = 1;
    else if (button == 2 && ++selected_slot > 9) selected_slot = 0;
  } catch (const std::exception& e) {
    write_errorlog(std::string("Error in OnMouseDown") + exception_text(e));
  } catch (...) {
    write_errorlog("Error in OnMouseDown");
  }
}

void app_mouse_up(int button) {
  try {
    // Set before the screen test, so a release on another screen is noted as well.
    input_released = true;
    if (screen_state != SCREEN_GAME || !player) return;
    if (button == 0) player->isLeftClicked = 0;
    else if (button == 1) player->isRightClicked = 0;
  } catch (...) {
    write_errorlog("Error in OnMouseUp");
  }
}

void app_mouse_move(int dx, int dy) {
  try {
    mouse_move(dx, dy);
  } catch (const std::exception& e) {
    write_errorlog(std::string("Error in App.OnMouseMove: ") + exception_text(e));
  } catch (...) {
    write_errorlog("Error in App.OnMouseMove: ");
  }
}

// The wheel needs nothing of the game beyond the engine's own handling.
void app_wheel_move(int) {}

}  // namespace vdx
