/*
 * Runs the character and world selection screens, which share one set of entry points and are told
 * apart by screen_state. start_gamemenu scans the save folders, fills the texts and adds the
 * buttons; after that the mouse functions change the chosen names and creation settings, and
 * draw_gamemenu shows them. Continue leads from the character to the world screen and from there
 * into the game, with arcade mode skipping the world. Typed text passes through the single buffer
 * edit_text, which the drawing functions copy into the active name on each frame, so drawing is
 * part of the input path.
 */
#include "screens/selection.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "character/crafting.h"
#include "character/item_screens.h"
#include "character/player.h"
#include "character/preview.h"
#include "engine/gfx/render.h"
#include "engine/gfx/texture.h"
#include "screens/cursor.h"
#include "screens/death.h"
#include "screens/frame.h"
#include "screens/game_start.h"
#include "screens/hints.h"
#include "screens/hud.h"
#include "screens/menu.h"
#include "screens/side_screens.h"
#include "screens/spawning.h"
#include "screens/tips.h"
#include "shell/overlays.h"
#include "shell/messages.h"
#include "actors/monsters.h"
#include "shell/asset_tables.h"
#include "shell/buttons.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/gfx_load.h"
#include "shell/helpers.h"
#include "shell/inifile.h"
#include "shell/kit2d.h"
#include "shell/paths.h"
#include "shell/portraits.h"
#include "shell/random.h"
#include "shell/sound.h"
#include "shell/soundload.h"
#include "story/tutorial.h"
#include "world/containers.h"
#include "world/gameview.h"
#include "world/level.h"
#include "world/weather.h"
#include "world/worldfiles.h"

namespace vdx {

// File names without folder or extension. Only the first char_file_count entries are in use; the
// others are empty.
std::array<std::string, CHAR_FILE_MAX> char_files;
// Parallel to char_files: false marks a save that character_whole rejected, and draw_list shows
// that row as unreadable. Unused rows hold true.
std::array<bool, CHAR_FILE_MAX> char_file_whole{};
std::array<std::string, WORLD_FILE_MAX> world_files;
int32_t char_file_count = 0, world_file_count = 0;
bool new_character = false, new_world = false;
bool char_name_entry = false, world_name_entry = false;
// Number of the hovered choice, or -1 for none. The selection screens use 0 to 8 for their icons,
// while the overview ring uses the same variable for its entries.
int32_t overview_choice = -1;
// Picture of the chosen world, or null if none could be loaded; draw_world_screen then shows a
// line of text instead.
g2::Texture2D* world_preview = nullptr;

namespace {


constexpr float kListTop = 254;     // first row
constexpr float kListBottom = 604;  // the last row ends above the box's lower edge (610)
// Largest distance between rows; list_row shrinks it once the rows no longer fit.
constexpr float kRowPitch = 40;

// The names of the files "<folder>\*<ext>" in name order, at most `max`, extension cut off.
template <size_t N>
int32_t scan_folder(const std::string& folder, const std::string& ext,
                    std::array<std::string, N>& out) {
  // Every slot is emptied first, so names from an earlier, longer scan do not linger behind the
  // new count.
  for (auto& s : out) s.clear();
  const std::vector<std::string> names = list_files(folder, ext, N);
  for (size_t i = 0; i < names.size(); ++i)
    out[i] = names[i].substr(0, names[i].size() - ext.size());
  return static_cast<int32_t>(names.size());
}

// Both ends count as inside. Neighbouring ranges in the mouse functions overlap, so the order of
// their tests decides which one wins.
bool in(float v, float lo, float hi) { return v >= lo && v <= hi; }


// The numbers are the indices that screentext calls throughout these screens rely on. Running at
// each menu start, it translates the texts anew each time.
void fill_texts() {
  static const std::pair<int32_t, const char*> texts[] = {
      {0, "Continue"},
      {1, "Back"},
      {11, "New Character"},
      {12, "New World"},
      {13, "Change Hair"},
      {14, "Change Skin"},
      {15, "Change Head"},
      {20, "or load a character"},
      {21, "Please type your name"},
      {22, "or load a world"},
      {23, "Create a new world"},
      {24, "Create a new character"},
      {25, "Back to main menu"},
      {26, "Continue with the chosen character"},
      {27, "Enter your name"},
      {28, "Select or create a character before starting."},
      {29, "Continue with the chosen character"},
      {30, "Male character"},
      {31, "Female character"},
      {32, "Select or create a world before starting."},
      {33, "Start the game with the chosen character and world."},
      {34, "Load an existing character"},
      {35, "Tutorial"},
      {36, "On"},
      {37, "Off"},
      {38, "Level:"},
      {39, "Warrior -> starts with more energy and some fighting skills"},
      {40, "Has an iron sword, a wooden shild and some basic armor"},
      {41, "Miner -> starts with more endurance and some mining skills"},
      {42, "Has a lighting mining helmet and an improved pick axe"},
      {43, "Wizard -> starts with more mana and some magic skills"},
      {44, "Has a fireball spell, a lighting spell and a witches broom to fly with"},
      {45, "Continue with the chosen character and world"},
      {46, "Back to character selection"},
      {47, "Enter the new worlds name"},
      {48, "World with less monsters"},
      {49, "World with many monsters"},
      {50, "Load this world:"},
      {51, "Change the hair of the new character"},
      {52, "Change the skin color of the new character"},
      {53, "Last world:"},
      {54, "World with very few monsters"},
      // Our own: a new name must not overwrite a saved one.
      {55, "A character of this name is saved already. Please choose another name."},
      {56, "A world of this name is saved already. Please choose another name."},
      {57, "The files of this character cannot be read."},
      {58, "(unreadable)"},
  };
  for (const auto& [i, t] : texts) screentexts[static_cast<size_t>(i)] = translate(t);
}

// Buttons are numbered in the order they are added after reset_buttons, and the mouse functions
// compare hovered_button with those numbers. Adding one in between shifts the meaning of all later
// ones.
void add_selection_button(int32_t caption, float x, float y) {
  add_button(screentext(caption), -1, false, 0, 0, 0, x, y, 0, 0.6f, 0.6f, true);
}

// The name of a new character or world may not be one saved already.
bool new_name_taken(bool isChar) {
  // Checked only in creation mode, because picking a saved name from the list is the normal way to
  // load it.
  if (isChar) return new_character && !char_name.empty() && character_exists(char_name);
  return new_world && !world_name.empty() && world_exists(world_name);
}

// Both name fields share edit_text, so the other field's text is stored before the buffer is
// overwritten; otherwise the last typed characters could be lost.
void edit_char_name() {
  if (world_name_entry) world_name = trim_text(edit_text);
  char_name_entry = true;
  world_name_entry = false;
  edit_text = char_name;
}

void edit_world_name() {
  if (char_name_entry) char_name = trim_text(edit_text);
  world_name_entry = true;
  char_name_entry = false;
  edit_text = world_name;
}

// Takes layout units and scales them here. A picture that is not loaded is skipped.
void draw_pic(int32_t entry, float x, float y, float w, float h, uint32_t color) {
  g2::Texture2D* t = gui_textures[static_cast<size_t>(entry)];
  if (!t) return;
  g2::render2d::draw_rect(x * ui_scale_x, y * ui_scale_y, w * ui_scale_x, h * ui_scale_y, color,
                          t);
}

// A choice icon of a creation panel on its slot picture; slot -1 draws the icon alone.
void draw_choice(int32_t icon, int32_t slot, float x, float y, uint32_t color) {
  if (slot >= 0) draw_pic(slot, x, y, 64, 64, 0xFFFFFFFFu);
  draw_pic(icon, x, y, 64, 64, color);
}

// Draws the box even when the list is empty. A null whole means that each row counts as readable,
// which is how the world list is drawn.
void draw_list(const std::string* names, int32_t n, int32_t caption, const std::string& chosen,
               float chosen_x, float other_x, const bool* whole = nullptr) {
  draw_Border(200, 200, 480, 610);
  if (n == 0) return;
  set_colortext(screentext(caption), false, 220, 220, 0.3f, 0xBBAAAAAAu);
  // Rows packed closer get smaller names, so that neighbours do not overlap.
  const float k = std::min(1.0f, list_row(0, n).h / 25.0f);
  for (int32_t i = 0; i < n; ++i) {
    const ListRow r = list_row(i, n);
    const bool sel = names[i] == chosen;
    draw_pic(47, 224, r.y, 228, r.h, sel ? 0xDDFFFFFFu : 0xAA888888u);
    // An unreadable row keeps its warning colour even when chosen; only the picture behind it
    // shows the choice.
    if (whole && !whole[i]) {
      set_colortext(names[i] + " " + screentext(58), false, other_x, r.y, 0.25f * k, 0xFFFF6644u);
      continue;
    }
    if (sel) set_colortext(names[i], false, chosen_x, r.y, 0.3f * k, 0xFFFFBB88u);
    else set_text(names[i], false, other_x, r.y, 0.25f * k);
  }
}

void draw_name_field(const std::string& name, bool editing) {
  draw_pic(18, 232, 176, 256, 38, 0xFFBBBBBBu);
  draw_pic(17, 230, 174, 256, 38, 0xFFBBBBBBu);
  // The cursor shows while scene_time in tenths rounds to an odd number: visible at 2.3, hidden at
  // 2.4.
  const bool blink = editing && (static_cast<int64_t>(std::nearbyint(scene_time * 10)) % 2 != 0);
  set_text(blink ? name + "|" : name, false, 246, 180, 0.3f);
}

void draw_character_screen() {
  draw_Hint(msg_line1);
  // Must come before the tests below, so that the button state and the name field follow what has
  // been typed by this frame.
  if (char_name_entry) char_name = trim_text(edit_text);
  // Continue needs a name; a new one must be unused, and a saved character must be readable.
  // character_mouse_down repeats the last two tests, so a new condition belongs in both places.
  enable_button(0, !char_name.empty() && !new_name_taken(true) &&
                       (new_character || !char_unreadable));
  if (!new_character) {
    draw_list(char_files.data(), char_file_count, 20, char_name, 230, 232,
              char_file_whole.data());
  } else {
    draw_Border(200, 200, 480, 610);
    set_text(char_name.empty() ? screentext(11) : std::string("Name"), false, 230, 150, 0.3f);
    // The id is the number character_mouse_move stores in overview_choice. Being chosen takes
    // precedence over being hovered.
    const auto icon_color = [](int32_t id, bool chosen) {
      if (chosen) return 0xFFFFFFFFu;
      return overview_choice == id ? 0xAAAAAAAAu : 0xAA666666u;
    };
    const auto slot_of = [](int32_t id, bool chosen) {
      if (chosen) return 23;
      return overview_choice == id ? 32 : 24;
    };
    struct Icon {
      int32_t pic, id;
      float x, y;
      bool chosen;
    };
    // The click and hover areas are separate numbers in character_mouse_down and
    // character_mouse_move, so moving an icon here means adjusting them too.
    const Icon icons[] = {
        {8, 0, 270, 280, playerdata.gender == 0},
        {9, 1, 370, 280, playerdata.gender == 1},
        {10, 2, 240, 400, playerdata.player_class == 0},
        {11, 3, 320, 400, playerdata.player_class == 1},
        {12, 4, 400, 400, playerdata.player_class == 2},
    };
    for (const Icon& c : icons) draw_choice(c.pic, slot_of(c.id, c.chosen), c.x, c.y,
                                            icon_color(c.id, c.chosen));
    // The tutorial pair lights the other way round: the hovered one sits on slot 24.
    const auto tut_slot = [](int32_t id, bool chosen) {
      if (chosen) return 23;
      return overview_choice == id ? 24 : 32;
    };
    draw_choice(14, tut_slot(5, tutorial), 270, 510, icon_color(5, tutorial));
    draw_choice(30, tut_slot(6, !tutorial), 370, 510, icon_color(6, !tutorial));
    const uint32_t on = tutorial ? 0xFFFFBB88u : 0xFFFFFFFFu;
    const uint32_t off = tutorial ? 0xFFFFFFFFu : 0xFFFFBB88u;
    set_colortext(screentext(35), false, 268, 520, 0.25f, on);
    set_colortext(screentext(36), false, 280, 540, 0.4f, on);
    set_colortext(screentext(35), false, 368, 520, 0.25f, off);
    set_colortext(screentext(37), false, 376, 540, 0.4f, off);
    draw_name_field(char_name, char_name_entry);
  }
  if (new_character || !char_name.empty()) {
    draw_Border(530, 150, 860, 612);
    // The figure is placed relative to game_camera and so moves along with it; the last argument
    // is a quarter turn in radians.
    render_CustomPlayer(game_camera.x + 4.4f, game_camera.y - 4.8f, game_camera.z + 16.0f, 0.42f,
                        1.5707964f);
  }
  if (!char_name.empty()) {
    set_text(playerdata.name.str(), false, 552, 168, 0.3f);
    // The level and the last world go below the name, not over it.
    if (!new_character && char_unreadable) {
      set_colortext(screentext(57), false, 552, 196, 0.2f, 0xFFFF6644u);
    } else if (!new_character) {
      set_text(screentext(38) + " " + std::to_string(playerdata.level), false, 552, 196, 0.25f);
      set_text(screentext(53) + " " + playerdata.world_name.str(), false, 552, 216, 0.25f);
    }
  }
}

void draw_world_screen() {
  draw_Hint(msg_line1);
  if (world_name_entry) world_name = trim_text(edit_text);
  enable_button(0, !world_name.empty() && !new_name_taken(false));
  if (!new_world) {
    draw_list(world_files.data(), world_file_count, 22, world_name, 220, 230);
  } else {
    // Creation mode hides the New World button, as world_mouse_down only sets new_world and leaves
    // the button to this function.
    show_button(2, false);
    draw_Border(200, 200, 480, 610);
    set_text("Name", false, 230, 150, 0.3f);
    const int32_t pics[3] = {28, 29, 149};
    const float xs[3] = {240, 320, 400};
    for (int32_t d = 0; d < 3; ++d) {
      uint32_t c = 0xAA666666u;
      if (monster_density == d) c = 0xFFFFFFFFu;
      else if (overview_choice == (d == 0 ? 7 : 8)) c = 0xAAAAAAAAu;
      draw_choice(pics[d], -1, xs[d], 310, c);
    }
    draw_name_field(world_name, world_name_entry);
  }
  if (!world_name.empty() && !new_world) {
    draw_Border(530, 150, 860, 612);
    if (world_preview) {
      // Drawn at 0.3 layout units per picture pixel: a picture 1000 pixels wide takes 300 units
      // and ends at 854, inside the box edge at 860.
      g2::render2d::draw_rect(554 * ui_scale_x, 180 * ui_scale_y,
                              world_preview->width * 0.3f * ui_scale_x,
                              world_preview->height * 0.3f * ui_scale_y, 0xFFFFFFFFu,
                              world_preview);
    } else {
      // Smaller than the other labels so that the line ends inside its box.
      set_text("This world is unknown for this player", false, 556, 224, 0.2f);
    }
  }
}

void load_world_preview() {
  // Cleared first, so that a world without a picture does not keep showing the one chosen before.
  world_preview = nullptr;
  if (!texture_mgr_temp) return;
  // A picture named after the world alone is preferred; the one named after world and character
  // together is tried if the first is missing or fails to load.
  for (const std::string& stem : {world_name, world_name + char_name}) {
    const std::string path = find_nocase(app_path("Worlds\\" + stem + ".jpg"));
    if (!file_exists(path)) continue;
    // The picture changes with every save: read it again under a name of its own.
    world_preview = texture_mgr_temp->create_texture2d_from_file("preview:" + path, path);
    if (world_preview) return;
  }
}

// Continue and Back return at once, since both leave this screen. Any other click goes on to the
// creation panel or the list, depending on new_character, which the New button sets before that
// test.
void character_mouse_down(int32_t x, int32_t y) {
  const int32_t b = hovered_button;
  if (b == 0) {
    if (new_name_taken(true) || (!new_character && char_unreadable)) return;
    // Arcade mode has no world to choose, so the game begins directly.
    if (arcademode) {
      begin_game();
    } else {
      screen_state = SCREEN_WORLD_SELECT;
      reset_buttons();
      reset_scene_clock();
      // Passing false keeps new_character and tutorial as chosen here; the lists and buttons are
      // rebuilt for the world screen.
      start_gamemenu(false);
    }
    return;
  }
  if (b == 1) {
    start_menu(false, true);
    screen_state = SCREEN_MENU;
    reset_scene_clock();
    return;
  }
  TPlayerData& p = playerdata;
  if (b == 2) {
    new_character = true;
    // A new character does not come from a file, so an earlier failed load must not block
    // Continue.
    char_unreadable = false;
    tutorial = true;
    edit_text.clear();
    // Hidden because a second press would add the three appearance buttons again. The first press
    // gives them the numbers 3, 4 and 5: hair, head, skin.
    show_button(2, false);
    p.hair = Random(4) + 1;
    p.skin = Random(3);
    add_selection_button(13, 872, 160);
    add_selection_button(15, 872, 260);
    add_selection_button(14, 872, 360);
    char_name_entry = true;
    world_name_entry = false;
    edit_text = char_name;
  }
  if (new_character) {
    if (b == 3) {
      // Hair runs through 0 to 15 and then starts again at 0.
      p.hair = p.hair + 1 > 15 ? 0 : p.hair + 1;
      preview_timer = 3.0f;
    } else if (b == 4) {
      ++p.head;
      // Gender 1 uses heads 0 and 1, any other gender heads 2 and 3, and each pair wraps within
      // itself. The gender click below sets the first head of the matching pair, which keeps the
      // value in range.
      if (p.gender == 1 && p.head > 1) p.head = 0;
      if (p.gender != 1 && p.head > 3) p.head = 2;
      preview_timer = 3.0f;
    } else if (b == 5) {
      p.skin = p.skin + 1 > 3 ? 0 : p.skin + 1;
    }
    // Covers most of the panel, so a click on an icon there also gives the keyboard back to the
    // name field.
    if (x >= 230 && x < 530 && y > 190 && y < 710) edit_char_name();
    if (in(y, 248, 350) && (in(x, 238, 340) || in(x, 338, 440))) {
      if (in(x, 238, 340)) p.gender = 0, p.head = 2;
      else p.gender = 1, p.head = 0;
      load_player_sfx();
      play_sfx(100, 0, 0, 0);
    }
    if (in(y, 368, 470) && in(x, 208, 470)) {
      // The ranges overlap and the first match wins: x = 300 fits both of the first two and
      // selects class 0. character_mouse_move tests the same ranges in the same order, so the hint
      // agrees with the click.
      if (in(x, 208, 310)) p.player_class = 0;
      else if (in(x, 288, 390)) p.player_class = 1;
      else p.player_class = 2;
      load_player_sfx();
      play_sfx(100, 0, 0, 0);
    }
    if (in(y, 478, 580)) {
      if (in(x, 238, 340)) tutorial = true;
      else if (in(x, 320, 410)) end_tutorial();
    }
    // Runs after the fields above are set, so the rebuilt player data starts from the new choices.
    // It follows each click in creation mode other than Continue and Back.
    init_playerdata(true, false);
  } else if (x >= 204 && x < 460) {
    const int32_t row = list_row_at(static_cast<float>(y), char_file_count);
    if (row >= 0) char_name = char_files[static_cast<size_t>(row)];
  }
  // A click on a row only stores the name; the loading happens here. With a name already chosen, a
  // click elsewhere on the screen loads that character again.
  if (!char_name.empty() && !new_character && !load_char()) msg_line1 = screentext(57);
}

void world_mouse_down(int32_t x, int32_t y) {
  const int32_t b = hovered_button;
  if (b == 0) {
    if (!new_name_taken(false)) begin_game();
    return;
  }
  if (b == 1) {
    // Passing true also resets new_character and tutorial, so the character screen opens with its
    // list. char_name is not cleared, and the earlier choice stays selected.
    start_gamemenu(true);
    screen_state = SCREEN_CHAR_SELECT;
    reset_scene_clock();
    return;
  }
  if (b == 2) {
    new_world = true;
    // Puts the keyboard on the world's name at once, starting from whatever name was chosen
    // before.
    edit_world_name();
  }
  if (new_world) {
    if (x >= 260 && x < 470 && y > 190 && y < 630) edit_world_name();
  } else if (x >= 204 && x < 460) {
    // Yields -1 above the first row and below the last, in which case the chosen world stays as it
    // is.
    const int32_t row = list_row_at(static_cast<float>(y), world_file_count);
    if (row >= 0) {
      world_name = world_files[static_cast<size_t>(row)];
      load_world_preview();
    }
  }
  if (in(y, 278, 380)) {
    if (in(x, 208, 310)) monster_density = 0;
    else if (in(x, 288, 390)) monster_density = 1;
    else if (in(x, 368, 470)) monster_density = 2;
  }
}

// Later assignments override earlier ones: the general hint comes first, then the button, then the
// field or icon. overview_choice was set to -1 by the caller, so only an icon under the pointer
// lights up.
void character_mouse_move(int32_t x, int32_t y) {
  msg_line1 = screentext(char_name.empty() ? 28 : 29);
  static const int32_t button_texts[5] = {26, 25, 24, 51, 52};
  if (hovered_button >= 0 && hovered_button < 5)
    msg_line1 = screentext(button_texts[hovered_button]);
  if (new_character) {
    msg_line2.clear();
    if (y > 150 && y < 190 && x >= 230 && x < 530) {
      msg_line1 = screentext(27);
    } else {
      if (in(y, 248, 350)) {
        if (in(x, 238, 340)) msg_line1 = screentext(30), overview_choice = 0;
        else if (in(x, 338, 440)) msg_line1 = screentext(31), overview_choice = 1;
      }
      if (in(y, 368, 470)) {
        if (in(x, 208, 310)) msg_line1 = screentext(39), msg_line2 = screentext(40), overview_choice = 2;
        else if (in(x, 288, 390)) msg_line1 = screentext(41), msg_line2 = screentext(42), overview_choice = 3;
        else if (in(x, 368, 470)) msg_line1 = screentext(43), msg_line2 = screentext(44), overview_choice = 4;
      }
      if (in(y, 478, 580)) {
        if (in(x, 238, 340)) msg_line1 = screentext(35) + " " + screentext(36), overview_choice = 5;
        else if (in(x, 338, 450)) msg_line1 = screentext(35) + " " + screentext(37), overview_choice = 6;
      }
    }
    // Comes last in this branch so that the warning about a used name outranks every other hint.
    if (new_name_taken(true)) msg_line1 = screentext(55);
  } else if (hovered_button < 0 && x >= 230 && x < 530 && y > 190 && y < 710) {
    msg_line1 = screentext(34);
  } else if (char_unreadable && !char_name.empty()) {
    msg_line1 = screentext(57);
  }
}

void world_mouse_move(int32_t x, int32_t y) {
  msg_line1 = screentext(world_name.empty() ? 32 : 33);
  if (hovered_button == 0) msg_line1 = screentext(45);
  else if (hovered_button == 1) msg_line1 = screentext(46);
  else if (hovered_button >= 2) msg_line1 = screentext(23);
  if (new_world) {
    // As long as no name is entered, the request for one replaces the general and button hints.
    if ((y > 150 && y < 190 && x >= 270 && x < 470) || world_name.empty()) msg_line1 = screentext(47);
    if (in(y, 278, 380)) {
      if (in(x, 238, 316)) msg_line1 = screentext(54), overview_choice = 7;
      else if (in(x, 288, 396)) msg_line1 = screentext(48), overview_choice = 8;
      else if (in(x, 368, 560)) msg_line1 = screentext(49), overview_choice = 8;
    }
    // Placed after the density hints so that a name conflict stays visible wherever the pointer
    // is.
    if (new_name_taken(false)) msg_line1 = screentext(56);
  } else if (x >= 230 && x < 470) {
    // The hint names the row a click would choose.
    const int32_t row = list_row_at(static_cast<float>(y), world_file_count);
    if (row >= 0) msg_line1 = screentext(50) + " " + world_files[static_cast<size_t>(row)];
  }
}

}  // namespace

// Spreads n rows between kListTop and kListBottom, at most kRowPitch apart, with a gap of 3 below
// each. For 20 rows the pitch is 350 / 20 = 17.5 and the height 14.5, so the last row starts at
// 586.5 and ends at 601. An n of 0 counts as 1 to avoid dividing by zero. Beyond 116 rows the
// pitch drops below 3 and the height would turn negative.
ListRow list_row(int32_t i, int32_t n) {
  const float fit = (kListBottom - kListTop) / static_cast<float>(std::max(n, 1));
  const float pitch = std::min(kRowPitch, fit);
  return {kListTop + pitch * static_cast<float>(i), std::min(25.0f, pitch - 3)};
}

// Inverse of list_row, so drawing, clicking and hints agree on the rows. With 3 rows the pitch is
// 40 and the first band starts at 254 - 7.5 = 246.5; y = 290 then gives 43.5 / 40, rounded down to
// row 1.
int32_t list_row_at(float y, int32_t n) {
  if (n <= 0) return -1;
  const ListRow first = list_row(0, n);
  // A single row has no neighbour to measure the distance to, so the standard pitch stands in.
  const float pitch = n > 1 ? list_row(1, n).y - first.y : kRowPitch;
  // Each row owns the band from a little above its picture to the next row's band.
  const float top = first.y - (pitch - first.h) / 2;
  if (y < top) return -1;
  const auto i = static_cast<int32_t>(std::floor((y - top) / pitch));
  return i < n ? i : -1;
}

// The lookup ignores case, so a name differing from a saved one only in capitals counts as taken.
// An empty name never exists.
bool character_exists(const std::string& name) {
  return !name.empty() && file_exists(find_nocase(app_path("Character\\" + name + ".sav")));
}

bool world_exists(const std::string& name) {
  return !name.empty() && file_exists(find_nocase(app_path("Worlds\\" + name + ".lev")));
}

// Called on entering either screen, with isChar true for the character screen. Each step has its
// own try block, so a failing text or folder scan is logged and the buttons are still added. The
// chosen names are left untouched.
void start_gamemenu(bool isChar) {
  clear_guiparticles();
  reset_buttons();
  if (isChar) {
    // Reset only for the character screen; the world screen must keep both, as they were decided
    // one step earlier.
    tutorial = true;
    new_character = false;
  }
  tutorial_step = 1;
  tutorial_hint_timer = 5.0f;
  screen_flags[0] = 0;
  try {
    load_continueinfo();
  } catch (...) {
    write_errorlog("Error load_continueinfo");
  }
  try {
    fill_texts();
  } catch (...) {
    write_errorlog("Error start gamemenu, load texts");
  }
  new_world = false;
  world_name_entry = false;
  char_name_entry = false;
  portal_naming = building_naming = false;
  portal_counter = 0;
  portal_menu = overview = capture_mode = false;
  file_count = 0;
  overview_choice = -1;
  try {
    char_file_count = scan_folder("Character", ".sav", char_files);
    for (int32_t i = 0; i < CHAR_FILE_MAX; ++i) {
      const auto k = static_cast<size_t>(i);
      // Rows past the count are set to true without calling character_whole on an empty name.
      char_file_whole[k] = i >= char_file_count || character_whole(char_files[k]);
    }
    world_file_count = scan_folder("Worlds", ".lev", world_files);
    file_count = world_file_count;
  } catch (...) {
    write_errorlog("Error start gamemenu, load savegames");
  }
  try {
    // The order fixes the numbers the mouse functions expect: 0 continues, 1 goes back, 2 creates.
    add_selection_button(0, 204, 624);
    add_selection_button(1, 354, 624);
    add_selection_button(isChar ? 11 : 12, 204, 140);
    // Forgets the button just clicked, whose number now belongs to a button of the new screen.
    hovered_button = -1;
  } catch (...) {
    write_errorlog("Error start gamemenu, adding buttons");
  }
}

// Reads the same section and key that save_continueinfo writes, so the strings in both must stay
// equal.
void load_continueinfo() {
  IniFile ini(app_path("Stats.ini"));
  last_name = ini.read_string("Verdanix", "Lastgame", "");
}

void save_continueinfo() {
  IniFile ini(app_path("Stats.ini"));
  ini.write_string("Verdanix", "Lastgame", char_name);
}

void gamemenu_mouse_down(int32_t /*button*/, int32_t x, int32_t y) {
  prev_screen = SCREEN_MENU;
  try {
    // The else matters: Continue changes screen_state inside the first handler, and a second
    // independent test would pass the same click on to the world screen.
    if (screen_state == SCREEN_CHAR_SELECT) character_mouse_down(x, y);
    else if (screen_state == SCREEN_WORLD_SELECT) world_mouse_down(x, y);
  } catch (const std::exception& e) {
    log_error(std::string("Error in gamemenu click ") + e.what());
  }
}

void gamemenu_mouse_move(int32_t x, int32_t y) {
  // Cleared before each test, so an icon stops being lit once the pointer leaves it.
  overview_choice = -1;
  try {
    if (screen_state == SCREEN_CHAR_SELECT) character_mouse_move(x, y);
    else if (screen_state == SCREEN_WORLD_SELECT) world_mouse_move(x, y);
  } catch (const std::exception& e) {
    log_error(std::string("Error in gamemenu move ") + e.what());
  }
}

void draw_gamemenu() {
  if (screen_state == SCREEN_CHAR_SELECT) draw_character_screen();
  else if (screen_state == SCREEN_WORLD_SELECT) draw_world_screen();
}

// Returns the variables defined at the top to their starting values, except that the readable
// flags become true, as start_gamemenu leaves them for unused rows. The preview is only forgotten
// here, not freed.
void reset_selection() {
  for (auto& s : char_files) s.clear();
  char_file_whole.fill(true);
  for (auto& s : world_files) s.clear();
  char_file_count = world_file_count = 0;
  new_character = new_world = false;
  char_name_entry = world_name_entry = false;
  overview_choice = -1;
  world_preview = nullptr;
}

}  // namespace vdx
