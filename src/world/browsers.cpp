/*
 * Runs two list screens, one for world and character files and one for blueprints, over a shared
 * list of names. readfiles fills screentexts and file_count from the folder that the pattern in
 * last_name selects, a start function lays out the buttons, and the frame functions then draw the
 * page given by list_page. Clicks put the picked name into last_name, so that string is first a
 * pattern and later the selection, and the list has to be read before start_showFiles clears it.
 * In the file browser the first button only raises file_chosen, and the next do_showfiles frame
 * acts on it; the blueprint buttons act at once.
 */
#include "world/browsers.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <vector>

#include "actors/player.h"
#include "character/player.h"
#include "engine/gfx/render.h"
#include "engine/input.h"
#include "engine/render.h"
#include "screens/frame.h"
#include "screens/game_start.h"
#include "screens/menu.h"
#include "shell/overlays.h"
#include "shell/messages.h"
#include "shell/asset_tables.h"
#include "shell/buttons.h"
#include "shell/capture.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/gfx_load.h"
#include "shell/kit2d.h"
#include "shell/loading.h"
#include "shell/paths.h"
#include "shell/settings.h"
#include "story/codex.h"
#include "story/scores/mail.h"
#include "world/arcade.h"
#include "world/buildings.h"
#include "world/gameview.h"
#include "world/level.h"
#include "world/levelgen.h"
#include "world/lights.h"
#include "world/worldfiles.h"

namespace vdx {

// Null until a row is clicked and again after a delete; do_showbuildings then leaves out both the
// picture and the upload notice.
g2::Texture2D* preview_texture = nullptr;

namespace {

constexpr uint32_t kChosenColor = 0xFFFFBB00u;
constexpr uint32_t kBackgroundColor = 0xFFBBBBBBu;

// The name line shows a world without its ending; blueprint names keep theirs.
std::string shown_name() { return cut_extension(last_name, ".lev"); }

// The way out of both browsers: back into the game it was opened from, else to the menu.
void leave_browser() {
  // The index belongs to this screen's buttons and must not be carried over to those of the next
  // screen.
  hovered_button = -1;
  if (prev_screen == SCREEN_GAME) {
    start_game(false);
    next_screen = SCREEN_GAME;
    screen_state = SCREEN_GAME;
    return;
  }
  set_loadhelp();
  screen_state = SCREEN_LOADING;
  do_loadingscene();
  reset_scene_clock();
  start_menu(false, true);
  next_screen = SCREEN_MENU;
  screen_state = SCREEN_MENU;
}

// Goes to the menu directly, without the loading scene that leave_browser shows on its way there.
void back_to_menu() {
  reset_scene_clock();
  start_menu(false, true);
  next_screen = SCREEN_MENU;
  screen_state = SCREEN_MENU;
}

// 16 by 16 tiles of 128 cover 2048 by 2048 from the top left corner. Without the texture the
// cleared frame stays as the background.
void draw_tiles() {
  G2Texture* t = block_textures[0];
  if (!t) return;
  for (int32_t ty = 0; ty < 16; ++ty)
    for (int32_t tx = 0; tx < 16; ++tx)
      g2::render2d::draw_rect(tx * 128.0f, ty * 128.0f, 128, 128, kBackgroundColor, t);
}

// Catches its own errors, so a heading that fails does not cost the rest of the frame, which still
// has to be stopped and presented.
void draw_heading() {
  try {
    set_text(screentexts[files_save ? 500 : 501], true, 0, 20, 0.5f);
  } catch (...) {
    log_error("Can not display text in Showfiles");
  }
}

// The comparison takes the whole listed name with its ending. Once act_on_world_choice has cut
// ".lev" from last_name, the row is drawn in the plain colour again.
void draw_name(const std::string& name, float x, float y, float size) {
  if (name == last_name) set_colortext(name, false, x, y, size, kChosenColor);
  else set_text(name, false, x, y, size);
}

// The frame's end, common to both browsers.
void finish_frame() {
  // The order is the stacking: the mouse lies over the buttons, and the fade covers both.
  render_buttons(gamefont);
  draw_mouse();
  draw_FadeRect();
  capture_keys();
}

// The world the player confirmed in the file browser. False leaves the browser open.
bool act_on_world_choice() {
  last_name = cut_extension(last_name, ".lev");
  if (!files_save && last_name.empty()) {
    // Nothing chosen to load: a new world behind the menu.
    if (arcademode) init_levelArcade();
    else init_level();
    back_to_menu();
    return true;
  }
  // The check comes before the name reaches world_name. A refusal leaves the old world_name in
  // place and the browser open with the message set.
  if (!is_safe_file_name(last_name)) {
    msg_line1 = translate("This name cannot be used for a file");
    return false;
  }
  // save_level and load_level take no name, so world_name has to be set before either is called.
  world_name = last_name;
  const bool done = files_save ? save_level() : load_level();
  // Without a game to go to, the result alone is returned. do_showfiles goes on drawing as long as
  // screen_state is still SCREEN_FILES, even after a success.
  if (next_screen != SCREEN_GAME) return done;
  if (files_save) {
    // Saved on the way of a running game: it goes on as the leave key would take it back.
    start_game(false);
    saving = false;
    screen_state = SCREEN_GAME;
    return true;
  }
  // A failed load returns before the timer is stopped and before any screen value is changed, so
  // the list simply stays up.
  if (!done) return false;
  // The chosen world is the game's: the game starts on it without building another.
  timer_off();
  start_game(false);
  saving = false;
  // The game screen is entered directly from here, so a player is made if none exists yet; an
  // existing one is kept.
  if (!player) init_Player();
  reset_scene_clock();
  set_screen_ambient(SCREEN_GAME);
  screen_state = SCREEN_GAME;
  prev_screen = SCREEN_GAME;
  timer_on();
  return true;
}

// Loads a character and then the world "World1". If last_name still holds the pattern "*.sav", no
// character was picked and the way leads to the menu.
void act_on_character_choice() {
  if (cut_extension(last_name, ".sav") == "*") {
    back_to_menu();
    return;
  }
  const std::string name = cut_extension(last_name, ".sav");
  // The list holds names with their ending while the character is loaded without it, so both forms
  // are checked before char_name changes.
  if (!is_listed_name(last_name) || !is_safe_file_name(name)) return;
  set_loadhelp();
  screen_state = SCREEN_LOADING;
  do_loadingscene();
  reset_scene_clock();
  char_name = name;
  load_char();
  last_name = "World1";
  world_name = last_name;
  load_level();
}

// The blueprint's picture under its own name, the empty texture when it has none.
void load_preview(const std::string& n) {
  // An unsafe name never becomes a path. It ends with tex_empty, the same as a picture that is
  // missing.
  G2Texture* t = nullptr;
  if (is_safe_file_name(n)) t = texture_from_file(n, app_path("Buildings\\" + n + ".jpg"));
  preview_texture = t ? t : tex_empty;
}

void delete_blueprint() {
  // last_name becomes part of the paths removed below, so only a name from the current list gets
  // that far.
  if (!is_listed_name(last_name)) return;
  const std::string n = cut_extension(last_name, ".bui");
  // With an error code, remove does not throw: a blueprint without a picture is deleted just the
  // same, and the list is read again.
  std::error_code ec;
  std::filesystem::remove(find_nocase(app_path("Buildings\\" + last_name)), ec);
  std::filesystem::remove(find_nocase(app_path("Buildings\\" + n + ".jpg")), ec);
  preview_texture = nullptr;
  timer_off();
  file_chosen = false;
  // readfiles picks the folder from this pattern, so it must be set first. It also replaces the
  // deleted name, so a second click on the button finds no listed name and does nothing.
  last_name = "*.bui";
  readfiles();
  timer_on();
}

// Builds the blueprint into the running game when the browser was opened from there; otherwise
// hands it to mail_building.
void use_blueprint() {
  if (!is_listed_name(last_name)) return;
  const std::string n = cut_extension(last_name, ".bui");
  try {
    if (prev_screen == SCREEN_GAME) {
      building_name = n;
      load_building(n);
      // The site lies high above the start; the whole blueprint stays inside the grid.
      int32_t bx = 7500;
      // add_building takes both coordinates by reference and moves them, so they are local
      // variables. Over ground at 500 the site starts at row 700, unless the cap is lower.
      int32_t by = std::min(levelheight[7500] + 200, LEVEL_ROWS - BLUEPRINT_SIZE - 2);
      // A column of 7500 rules out the random place, and mode 5 matches none of the cases that
      // depend on the mode: no island, no foundation.
      add_building(bx, by, 5, n);
      if (player) {
        MeshPlayer& p = *player;
        p.x = 7504;
        p.nenergy = float(playerdata.energy);
        // Searches column 7504 downward from 239 rows above its ground. The first cell that is not
        // empty gives p.y, whatever block it is; if the column is empty, p.y keeps its value.
        for (int32_t r = std::min(levelheight[7504] + 239, LEVEL_ROWS - 1); r >= 0; --r)
          if (levelmap[cell_index(7504, r)] != 0) {
            p.y = float(r);
            break;
          }
      }
      start_game(false);
      screen_state = SCREEN_GAME;
    } else {
      mail_building(n);
      // The messages went to the mail program; the browser goes on.
      timer_on();
    }
  } catch (const std::exception& e) {
    log_error("Error in Send Building " + exception_text(e));
  }
}

}  // namespace

bool is_listed_name(const std::string& name) {
  if (!is_safe_file_name(name)) return false;
  // Entries from 500 on are fixed texts such as "Done"; the limit keeps them from passing as file
  // names.
  const int32_t n = std::clamp(file_count, 0, 500);
  for (int32_t i = 0; i < n; ++i)
    if (screentexts[static_cast<size_t>(i)] == name) return true;
  return false;
}

// On page 1, a click at x 350, y 135 falls in column 1 and row floor(55 / 26) = 2, which is entry
// 60 + 20 + 2 = 82. floor matters just above the list: y 79 gives row -1, where a plain cast would
// give row 0.
int32_t files_entry_at(float x, float y) {
  const int32_t c = x < FILES_COLUMNS[1] ? 0 : x < FILES_COLUMNS[2] ? 1 : 2;
  const float row = std::floor((y - FILES_TOP) / BROWSER_ROW_PITCH);
  if (row < 0 || row >= BROWSER_ROWS) return -1;
  const int32_t i = list_page * FILES_PER_PAGE + BROWSER_ROWS * c + int32_t(row);
  return i < file_count ? i : -1;
}

// x is not looked at, so a click beside a name selects it too. On page 2, y 360 gives row 10 and
// entry 50.
int32_t buildings_entry_at(float y) {
  const float row = std::floor((y - BUILDINGS_TOP) / BROWSER_ROW_PITCH);
  if (row < 0 || row >= BUILDINGS_PER_PAGE) return -1;
  const int32_t i = list_page * BUILDINGS_PER_PAGE + int32_t(row);
  return i < file_count ? i : -1;
}

void readfiles() {
  try {
    file_count = 0;
    // Old names are cleared first, so a shorter list leaves nothing behind from a longer one.
    for (int32_t i = 0; i < 500; ++i) screentexts[static_cast<size_t>(i)].clear();
    std::vector<std::string> names;
    if (last_name == "*.bui") names = list_files("Buildings", ".bui");
    else if (last_name == "*.sav") names = list_files("Character", ".sav");
    else names = list_files("Worlds", ".lev");
    for (const std::string& n : names) screentexts[static_cast<size_t>(file_count++)] = n;
    screentexts[500] = translate("Select a file to save");
    screentexts[501] = translate("Select a file to open");
    screentexts[502] = translate("Selected filename:");
    screentexts[503] = translate("Done");
  } catch (...) {
    log_error("Error occured in readfiles");
  }
}

void start_showFiles() {
  // Leaving goes back to the screen the browser was opened from: a save in a running game
  // returns to it.
  prev_screen = screen_state;
  reset_buttons();
  screen_flags[0] = 0;
  list_page = 0;
  // The list's pattern is no choice: the browser opens with no name selected.
  last_name.clear();
  screentexts[503] = translate("Done");
  screentexts[504] = translate("Next");
  // The order of adding gives the indices: 0 is "Done" and 1 is "Next", as showfiles_mouse_down
  // and enable_button in do_showfiles expect.
  add_button(screentexts[503], -1, false, 0, 0, 0, 430, 630, 0, 0.6f, 0.6f, true);
  add_button(screentexts[504], -1, false, 0, 0, 0, 760, 630, 0, 0.6f, 0.6f, true);
  hovered_button = -1;
  screen_state = SCREEN_FILES;
}

// Unlike start_showFiles, this leaves prev_screen, screen_state and last_name alone. prev_screen
// has to be right beforehand, because it decides the label of the third button.
void start_showBuildings() {
  try {
    reset_buttons();
    screen_flags[0] = 0;
    list_page = 0;
    preview_texture = nullptr;
    screentexts[503] = translate("Back");
    screentexts[504] = translate("Delete");
    screentexts[505] = translate(prev_screen == SCREEN_GAME ? "Load" : "Upload");
    // Positions follow the indices, not the order on screen: "Back" is index 0 but stands furthest
    // right, and "Delete", index 1, furthest left.
    const float xs[] = {750, 350, 550};
    for (int32_t i = 0; i < 3; ++i)
      add_button(screentexts[static_cast<size_t>(503 + i)], -1, false, 0, 0, 0, xs[i], 550, 0,
                 0.6f, 0.6f, true);
    hovered_button = -1;
  } catch (...) {
    log_error("Exception in Start Show Buildings");
  }
}

void do_showfiles() {
  try {
    if (g2::key_held(keytable[KEY_ESC])) {
      leave_browser();
      return;
    }
    if (file_chosen) {
      // Lowered before acting, so one click is tried once, even when the choice is refused or
      // throws.
      file_chosen = false;
      if (last_name.find(".sav") != std::string::npos) {
        act_on_character_choice();
        return;
      }
      if (act_on_world_choice() && screen_state != SCREEN_FILES) return;
    }
    if (!g2::render::can_render()) {
      log_error("Can not Canrender in Showfiles");
      return;
    }
    // Declared outside the try block, so that stop is still called when start succeeded and
    // drawing the tiles threw.
    bool started = false;
    try {
      g2::gfx::clear(true, 0xFF000000u, true, 1.0f, true);
      started = g2::render::start();
      draw_tiles();
    } catch (...) {
      log_error("Can not render in Showfiles");
    }
    try {
      // With 60 files everything fits on one page and "Next" is off; the 61st turns it on.
      enable_button(1, file_count > FILES_PER_PAGE);
      const int32_t first = list_page * FILES_PER_PAGE;
      for (int32_t i = first; i < file_count && i < first + FILES_PER_PAGE; ++i) {
        // Fills column by column. Entry 85 on page 1 has k = 25, so column 1 and row 5, drawn at
        // 340, 210; files_entry_at turns that position back into 85.
        const int32_t k = i - first, c = k / BROWSER_ROWS, r = k % BROWSER_ROWS;
        draw_name(screentexts[static_cast<size_t>(i)], FILES_COLUMNS[c],
                  FILES_TOP + BROWSER_ROW_PITCH * r, 0.4f);
      }
    } catch (...) {
      log_error("Can not display files in Showfiles");
    }
    draw_heading();
    try {
      set_text(screentexts[502] + " " + shown_name(), true, 0, 610, 0.35f);
    } catch (...) {
      log_error("Can not display filename");
    }
    finish_frame();
    if (started) g2::render::stop();
    g2::render::present();
  } catch (...) {
    log_error("Do_showfiles");
  }
}

void do_showbuildings() {
  try {
    if (g2::key_held(keytable[KEY_ESC])) {
      leave_browser();
      return;
    }
    if (!g2::render::can_render()) {
      log_error("Can not Canrender in Showfiles");
      return;
    }
    g2::gfx::clear(true, 0xFF000000u, true, 1.0f, true);
    const bool started = g2::render::start();
    draw_tiles();
    if (!last_name.empty() && preview_texture) {
      // The picture is shown at half its pixel size, while only its position follows the screen
      // scale.
      const float w = float(preview_texture->width) / 2, h = float(preview_texture->height) / 2;
      g2::render2d::draw_rect(350 * ui_scale_x, 108 * ui_scale_y, w, h, 0xFFFFFFFFu,
                              preview_texture);
      set_colortext("If you upload the building you agree to sent two emails to " +
                        cfg_support_mail + " with screen and building file attached.",
                    false, 330, 68, 0.16f, kChosenColor);
      set_colortext("You allow Quelmarch to put a screen of the building in the forum or on the "
                    "website and add your building to the game context.",
                    false, 330, 80, 0.16f, kChosenColor);
      set_colortext("To do so is in the discretion of Quelmarch. Thanks for making our game more "
                    "interesting and diversified!",
                    false, 330, 92, 0.16f, kChosenColor);
    }
    // Width and height both use the vertical scale, which keeps the arrows square on any screen
    // shape.
    const float arrow = 64 * ui_scale_y;
    if (list_page > 0 && gui_textures[33])
      g2::render2d::draw_rect(148 * ui_scale_x, 20 * ui_scale_y, arrow, arrow, 0xFFFFFFFFu,
                              gui_textures[33]);
    if (list_page * BUILDINGS_PER_PAGE < file_count && gui_textures[34])
      g2::render2d::draw_rect(148 * ui_scale_x, 628 * ui_scale_y, arrow, arrow, 0xFFFFFFFFu,
                              gui_textures[34]);
    draw_Border(20, 78, 300, 604);
    try {
      const int32_t first = list_page * BUILDINGS_PER_PAGE;
      for (int32_t i = first; i < first + BUILDINGS_PER_PAGE && i < file_count; ++i)
        draw_name(screentexts[static_cast<size_t>(i)], 40,
                  BUILDINGS_TOP + BROWSER_ROW_PITCH * float(i - first), 0.3f);
    } catch (...) {
      log_error("Can not display files in Showfiles");
    }
    draw_heading();
    try {
      set_text(screentexts[502] + " " + shown_name(), false, 350, 634, 0.35f);
    } catch (...) {
      log_error("Can not display filename");
    }
    finish_frame();
    if (started) g2::render::stop();
    g2::render::present();
  } catch (...) {
    log_error("Do_showbuildings");
  }
}

void showfiles_mouse_down(float x, float y) {
  switch (hovered_button) {
    case 0: file_chosen = true; break;
    case 1:
      // Pages beyond the fourth are reached by typing the name.
      if (file_count > BROWSER_ROWS) ++list_page;
      // Wraps to the first page after the last. With 130 files the pages run 0, 1, 2; the next
      // step gives 3, and since 130 is below 180 it returns to 0.
      if ((list_page > 1 && file_count < 120) || (list_page > 2 && file_count < 180) ||
          list_page > 3)
        list_page = 0;
      break;
    default:
      try {
        // A click off the list gives -1 and keeps the earlier selection.
        if (const int32_t i = files_entry_at(x, y); i >= 0)
          last_name = screentexts[static_cast<size_t>(i)];
      } catch (...) {
        log_error("Error reading level files");
      }
      break;
  }
}

void showbuildings_mouse_down(float x, float y) {
  switch (hovered_button) {
    case 0: leave_browser(); break;
    case 1: delete_blueprint(); break;
    case 2: use_blueprint(); break;
    default:
      try {
        const bool arrows = x > 148 && x < 212;
        if (arrows && y > 20 && y < 82) {
          if (list_page > 0 && file_count > 0) --list_page;
        } else if (arrows && y > 628 && y < 690) {
          // With 45 files, page 1 may advance because 40 < 45, but page 2 may not because 60 is
          // not.
          if (BUILDINGS_PER_PAGE * (list_page + 1) < file_count) ++list_page;
        } else if (const int32_t i = buildings_entry_at(y); i >= 0) {
          last_name = screentexts[static_cast<size_t>(i)];
          // The picture is loaded once per click, not in the drawing of each frame.
          load_preview(cut_extension(last_name, ".bui"));
        }
      } catch (...) {
        log_error("Error reading building files");
      }
      break;
  }
}

// Only forgets the pointer; the texture itself is not released here.
void reset_browsers() { preview_texture = nullptr; }

}  // namespace vdx
