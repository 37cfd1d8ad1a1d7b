/*
 * Sets up, draws and handles clicks for the pages around the main menu, and for the controls page
 * that leads back into a game. A page's start function fills screentexts and the button table, its
 * do function then draws one frame at a time, and its press function acts on hovered_button. The
 * start function must run before screen_state names the page, because drawing and clicks rely on
 * what it left in these shared tables. Buttons are known by the order in which they were added,
 * not by their text number, so the press functions depend on that order. Several pages also close
 * on Esc or once scene_time has run long enough.
 */
#include "screens/side_screens.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/app.h"
#include "engine/gfx/render.h"
#include "engine/input.h"
#include "engine/process.h"
#include "engine/render.h"
#include "engine/window.h"
#include "actors/player.h"
#include "screens/game_start.h"
#include "screens/hints.h"
#include "screens/menu.h"
#include "shell/overlays.h"
#include "shell/asset_tables.h"
#include "shell/buttons.h"
#include "shell/capture.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/helpers.h"
#include "shell/kit2d.h"
#include "shell/loading.h"
#include "shell/random.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "shell/soundload.h"
#include "story/codex.h"
#include "story/scores/server.h"
#include "story/talk.h"
#include "world/browsers.h"
#include "world/gameview.h"
#include "world/level.h"
#include "world/weather.h"

namespace vdx {

namespace {

constexpr uint32_t kTitleColor = 0xFFFFBB00u;
constexpr uint32_t kPictureColor = 0xBBBBBBBBu;
constexpr float kPi = 3.14159265358979f;

// Only the slots named in the list are written. The others keep the text of whichever screen used
// them before, so a page may read a slot only if it, or a page that surely came before it, has
// filled it.
void fill_texts(std::initializer_list<std::pair<int32_t, const char*>> texts) {
  for (const auto& [i, t] : texts) screentexts[static_cast<size_t>(i)] = translate(t);
}

const std::string& text(int32_t i) { return screentexts[static_cast<size_t>(i)]; }

// A button sliding in from the corner to (x, y), no icon, scale 0.6.
void add_plain_button(int32_t t, bool split, float x, float y, bool enabled = true) {
  add_button(text(t), -1, split, 0, 0, 0, x, y, 0, 0.6f, 0.6f, enabled);
}

// Position and size are in 1024 x 768 layout units and are scaled to the window here; turn is in
// radians. A picture that is not loaded is left out, so a page still works without it.
void draw_picture(int32_t i, float x, float y, float w, float h, uint32_t color,
                  float turn = 0) {
  G2Texture* t = gui_textures[static_cast<size_t>(i)];
  if (!t) return;
  g2::render2d::Opts o;
  o.rotation = turn;
  g2::render2d::draw_rect(x * ui_scale_x, y * ui_scale_y, w * ui_scale_x, h * ui_scale_y,
                          color, t, o);
}

// screen_flags[0] remembers that the fade has begun. begin_setup clears it, so the fade starts
// with the first frame after a set-up and not again on the frames that follow.
void first_frame_fade() {
  if (!screen_flags[0]) {
    screen_flags[0] = 1;
    start_fadein();
  }
}

// Esc counts once it has been up on this screen: the press that ended a game and opened the
// high scores must not close them in the same breath.
bool esc_armed = false;

// The start of every set-up here: an empty button table, the fade-in to come, Esc to be let go.
void begin_setup() {
  esc_armed = false;
  reset_buttons();
  screen_flags[0] = 0;
}

// The release is noticed only by calling this, so a page has to ask on every frame. With Esc held
// while the page opens, it gives false until a call finds the key up, and the next press then
// gives true. In the closing tests it stands first, so no other condition can short-circuit it.
bool esc_down() {
  const bool held = g2::key_held(keytable[KEY_ESC]);
  if (!held) esc_armed = true;
  return held && esc_armed;
}

// The back way of the pages that close by themselves: through the loading screen to the menu.
void back_to_menu_via_loading(bool stop) {
  // The timer stays off and the state stays on loading until start_menu has returned; only then
  // does SCREEN_MENU become current. The clock is reset again after start_menu so that the time
  // spent there does not count for the menu. A page must return right after this call, since the
  // texts and buttons are no longer its own.
  timer_off();
  hovered_button = -1;
  if (stop) stop_music();
  screen_state = SCREEN_LOADING;
  reset_scene_clock();
  next_screen = SCREEN_MENU;
  start_menu(false, true);
  reset_scene_clock();
  screen_state = SCREEN_MENU;
  timer_on();
}

// The back way of a click.
void back_to_menu(bool stop) {
  hovered_button = -1;
  if (stop) stop_music();
  start_menu(false, true);
  reset_scene_clock();
  screen_state = SCREEN_MENU;
}

// One frame over the menu world: clear, the world behind, the screen's own drawing, then the
// pointer, the fade and the capture keys.
template <typename Draw>
void menu_world_frame(bool drift, const char* cannot, const char* failed, Draw&& draw) {
  // A frame that cannot be drawn is logged and dropped, and the next call simply tries again.
  if (!g2::render::can_render()) {
    write_errorlog(cannot);
    return;
  }
  // Tells whether a stop is still owed to a successful start. It is cleared straight after the
  // normal stop, so an exception out of present does not make the handler stop the same frame
  // twice.
  bool started = false;
  try {
    g2::gfx::clear(true, sky_color, true, 1.0f, true);
    started = g2::render::start();
    // Extras and Options let the view drift. The other pages pass false and keep the camera that
    // set_menucam gave them.
    if (drift) menu_drift_view();
    render_game(view_x, view_y, true);
    // The flat drawing that follows must lie over the world whatever depth the world has written,
    // so the test goes off between the two.
    g2::set_depth_test(false);
    draw();
    draw_mouse();
    draw_FadeRect();
    capture_keys();
    if (started) g2::render::stop();
    started = false;
    g2::render::present();
  } catch (const std::exception&) {
    if (started) g2::render::stop();
    write_errorlog(failed);
  }
}

// ---- options ----

void options_texts() {
  fill_texts({{0, "Options"},
              {1, "Ambient light (indirect and background)"},
              {2, "Diffuse light (light by lightsources)"},
              {3, "SFX Volume"},
              {4, "Music Volume"},
              {5, "Main Menu"},
              {6, "Save settings"},
              {7, "Joystick"},
              {8, "is on"},
              {9, "is off"}});
}

// Reads texts 7 to 9, so options_texts must have run first. The words are translated one by one
// and joined here, for example "Joystick" and "is on".
std::string joystick_caption() { return text(7) + " " + text(cfg_joystick ? 8 : 9); }

// Turns a click into a percentage along a bar that starts at x 256 and is 512 wide, which makes
// 5.12 units per step. A click at 512 gives (512 - 256) / 5.12 = 50; anything left of the bar
// gives 0 and anything right of it gives 100.
int32_t slider_value(int32_t x) {
  return std::clamp(round_even32((x - 256) / 5.12), 0, 100);
}

// ---- high scores ----

void draw_score_rows() {
  set_colortext(text(11), false, 70, 60, 0.3f, kTitleColor);
  set_colortext(text(13), false, 500, 60, 0.3f, kTitleColor);
  set_colortext(text(14), false, 600, 60, 0.3f, kTitleColor);
  set_colortext(text(12), false, 800, 60, 0.3f, kTitleColor);
  const std::array<ScoreRow, 10> rows = shown_score_rows();
  for (size_t r = 0; r < rows.size(); ++r) {
    // Ten rows 56 apart put the last one at 90 + 9 * 56 = 594, just above the buttons at 630.
    const float y = 90.0f + 56.0f * static_cast<float>(r);
    set_text(rows[r].position, false, 20, y, 0.3f);
    set_text(rows[r].name, false, 70, y, 0.3f);
    set_text(rows[r].level, false, 520, y, 0.3f);
    set_text(rows[r].rank, false, 600, y, 0.3f);
    set_text(rows[r].score, false, 800, y, 0.3f);
  }
  set_colortext(text(10), true, 0, 16, 0.6f, kTitleColor);
}

// Starts the music over on every page turn. The old music is stopped before the load, so if the
// file cannot be loaded nothing is playing afterwards.
void restart_score_music() {
  stop_music();
  if (load_music("Highscore.ogg", MUSIC_SLOT)) play_music(MUSIC_SLOT, true);
}

}  // namespace

std::array<ScoreRow, 10> shown_score_rows() {
  const bool online = screen_state == SCREEN_HIGHSCORES_ONLINE;
  // The online list is cut into ten pages of ten: page 3 starts at entry 30, so its fifth row is
  // online_scores[34] and shows position 35. The clamp keeps the index within 0 to 99 whatever
  // list_page holds. The local list ignores list_page and starts at 0.
  const int32_t first = online ? 10 * std::clamp(list_page, 0, 9) : 0;
  std::array<ScoreRow, 10> rows;
  for (int32_t r = 0; r < 10; ++r) {
    const THighscore& h = online ? online_scores[static_cast<size_t>(first + r)]
                                 : local_scores[static_cast<size_t>(r)];
    rows[static_cast<size_t>(r)] = {pad_zeros(std::to_string(first + r + 1), 2), h.name.str(),
                                    std::to_string(h.level), h.rank.str(),
                                    pad_zeros(std::to_string(h.score), 6)};
  }
  return rows;
}

bool open_web_page(const std::string& path) {
  // Host and path are joined as they are, so the path has to bring its own leading slash.
  const std::string url = "http://" + cfg_web_host + path;
  if (g2::open_url(url)) return true;
  write_errorlog("Can not open the web page " + url + ": xdg-open could not be started");
  return false;
}

// ---- extras (4) ----

void start_extras() {
  begin_setup();
  fill_texts({{0, "Options"},
              {1, "Help"},
              {2, "Floracodex"},
              {3, "Credits"},
              {4, "Visit the Verdanix web site"},
              {5, "Upload own building"},
              {6, "Main Menu"}});
  // Button, text and case in extras_mouse_down share one number here, so a new entry has to be put
  // in the same place in all three. The seven buttons run from y 200 to 620.
  for (int32_t i = 0; i < 7; ++i) add_plain_button(i, i == 4, 430, 200.0f + 70.0f * i);
  hovered_button = -1;
}

void do_extras() {
  first_frame_fade();
  menu_world_frame(true, "Can not render in Extras", "DO_extras", [] {
    draw_Border(408, 170, 688, 574);
    render_buttons(gamefont);
    draw_menu_logo();
  });
}

void extras_mouse_down() {
  reset_scene_clock();
  switch (hovered_button) {
    case 0:
      start_options();
      screen_state = SCREEN_OPTIONS;
      reset_scene_clock();
      break;
    case 1:
    case 2: {
      // Help and the codex share one route: set up with the timer off, show the loading scene,
      // then take next_screen as the state. next_screen is set before do_loadingscene runs and is
      // read again after it.
      const bool help = hovered_button == 1;
      timer_off();
      if (help) start_help();
      else start_Floracodex();
      next_screen = help ? 6 : 23;
      screen_state = SCREEN_LOADING;
      do_loadingscene();
      timer_on();
      reset_scene_clock();
      set_menucam();
      screen_state = next_screen;
      break;
    }
    case 3:
      timer_off();
      screentexts[13] = translate("Main Menu");
      reset_scene_clock();
      timer_on();
      set_menucam();
      start_credits();
      screen_state = SCREEN_CREDITS;
      break;
    case 4:
      // The window comes back with the timer (the restore event); a browser that cannot start
      // leaves both as they were.
      timer_off();
      g2::window::minimize();
      // Language 0 has its own page; all other languages share the second one.
      if (!open_web_page(cfg_lang == 0 ? "/index-en.html" : "/index.html")) {
        g2::window::restore();
        timer_on();
      }
      break;
    case 5:
      stop_music();
      timer_off();
      // last_name carries the file pattern into readfiles, so it must be set before that call, and
      // the list must be read before start_showBuildings sets up the screen. prev_screen names the
      // main menu, not Extras.
      file_chosen = false;
      last_name = "*.bui";
      readfiles();
      start_showBuildings();
      timer_on();
      prev_screen = SCREEN_MENU;
      screen_state = SCREEN_BUILDINGS;
      break;
    case 6:
      timer_off();
      timer_on();
      back_to_menu(false);
      break;
    default: break;
  }
}

// ---- credits (5) and help (6) ----

void start_credits() {
  set_menucam();
  begin_setup();
  fill_texts({{0, "Main Menu"},
              {1, "Credits"},
              {2, "Programming: the Verdanix team"},
              {3, "Lead graphics: the Verdanix team"},
              {4, "Graphics: generated by the build"},
              {5, "Sound effects: generated by the build"},
              {6, "Voices: none yet"},
              {7, "Music: generated by the build"},
              {8, "Beta testing: our players"}});
  screentexts[9] = translate("Engine: SDL2, OpenGL, OpenAL Soft, libsndfile, libcurl, FreeType");
  screentexts[10] = translate("Thanks to everyone who plays and reports what goes wrong!");
  add_plain_button(0, false, 430, 630);
  hovered_button = -1;
  // do_credits measures how long the page has been up by scene_time, so the clock has to start
  // from here.
  reset_scene_clock();
}

void do_credits() {
  first_frame_fade();
  // The page closes on Esc or when scene_time passes 40; with screen_flags[2] set, 20 is enough.
  if (esc_down() || scene_time > 40 || (screen_flags[2] && scene_time > 20)) {
    back_to_menu_via_loading(false);
    return;
  }
  menu_world_frame(false, "Can not render in Credits", "Do_credits", [] {
    render_buttons(gamefont);
    set_colortext(text(1), true, 0, 180, 0.5f, kTitleColor);
    // One height for each of texts 2 to 10, with wider gaps between groups. A further credit line
    // needs a height here, a higher loop limit and its text in start_credits.
    static const float rows[] = {250, 280, 330, 360, 390, 420, 470, 500, 530};
    for (int32_t i = 0; i < 9; ++i) set_text(text(2 + i), false, 240, rows[i], 0.3f);
    static const int32_t pictures[] = {2, 3, 6, 147, 150};
    for (int32_t i = 0; i < 5; ++i)
      draw_picture(pictures[i], 80, 100.0f + 130.0f * i, 100, 100, kPictureColor);
    draw_picture(4, 800, 60, 512, 256, kPictureColor, 20 * kPi / 180);
    draw_picture(5, 900, 450, 256, 256, kPictureColor, kPi / 7);
    draw_menu_logo();
  });
}

void start_help() {
  set_menucam();
  begin_setup();
  fill_texts(
      {{0, "Help"},
       {1, "Move your player using cursor keys or or WASD key and the mouse for using the "
           "interaction cursor."},
       {2, "You can also use a joystick, then 2 axxis are recommended."},
       {3, "Just click the action slot you want to select in the game or press the displayed F "
           "key top of it."},
       {4, "Left click to use your first action and sometimes you may also right click to use a "
           "second action. The cursor shows what action you may perform."},
       {5, "Remove machines with the hammer, trees, wood and back tiles with the axe and walls "
           "and ground blocks, rocks and mud using the prick."},
       {6, "Click the inventory slots in the game itself to select a slot. If you pick stuff like "
           "bricks or machines, you can click in playing area to place them."},
       {7, "Eat Food or drink potions from the slots by dragging them on the player or pressing "
           "the F1-F10 key. Keep an eye on your energy and your food bar."},
       {8, "Press Space for the overview. It leads you to the map, inventory, character "
           "equipment and skill setup etc."},
       {9, "When fighting, hold left click to attack or right Click to defend or hold key \"F\" "
           "to switch to normal examine / mine / build mode."},
       {10, "When creating a new character be aware that every type has its advantages and "
            "disadvantages."},
       {11, "But you can enhance it during the game so learn your wizard to fight well or your "
            "warrior to fly and the witches broom."},
       {12, "You should build a house fist and be sure to put a working bench into it."},
       {13, "A house needs at least one door, a chair & table and a back wall, and must be close "
            "on each side and the top."},
       {14, "Try to explore the area afterwards or just start mining into the ground. You will "
            "meet NPCs and monsters and find ancient temples."},
       {15, "Keep an eye in the sky, you might also find interesting areas and places there..."},
       {16, "Main Menu"}});
  // Text 16 is the caption, yet this is button 0, being the only one on the page.
  add_plain_button(16, false, 430, 630);
  hovered_button = -1;
  reset_scene_clock();
}

void do_help() {
  first_frame_fade();
  // Works like the credits page but leaves more time for reading: 50, or 30 with screen_flags[2]
  // set.
  if (esc_down() || scene_time > 50 || (screen_flags[2] && scene_time > 30)) {
    back_to_menu_via_loading(false);
    return;
  }
  menu_world_frame(false, "Can not render in Help", "Do_help", [] {
    draw_menu_logo();
    set_colortext(text(0), true, 0, 180, 0.5f, kTitleColor);
    // The lines form two blocks, texts 1 to 7 at y 260 to 380 and texts 8 to 15 at y 420 to 560,
    // which leaves a gap between them and keeps clear of the button at 630.
    for (int32_t i = 1; i <= 7; ++i) set_text(text(i), false, 30, 240.0f + 20.0f * i, 0.2f);
    for (int32_t i = 8; i <= 15; ++i) set_text(text(i), false, 30, 420.0f + 20.0f * (i - 8), 0.2f);
    render_buttons(gamefont);
  });
}

// Does not look at hovered_button, so the button on these pages needs no case of its own. The
// music plays on.
void credits_help_mouse_down() { back_to_menu(false); }

// ---- options (7) ----

void start_options() {
  begin_setup();
  options_texts();
  // The order gives the numbers used in options_mouse_down: 0 is the way back, 1 saves, 2 is the
  // joystick. The last one calls add_button directly because its caption is put together from
  // several texts, while add_plain_button takes a single text number.
  add_plain_button(5, false, 100, 630);
  add_plain_button(6, true, 700, 630);
  add_button(joystick_caption(), -1, true, 0, 0, 0, 430, 630, 0, 0.6f, 0.6f, true);
  hovered_button = -1;
}

void do_options() {
  first_frame_fade();
  // No key leaves this screen: the key handler sets no quit request here.
  menu_world_frame(true, "Can not render in Options", "DO_options", [] {
    render_buttons(gamefont);
    set_colortext(text(0), true, 0, 180, 0.5f, kTitleColor);
    // Read anew on every frame, so a click on a bar moves its knob in the next frame. The order
    // must match texts 1 to 4.
    const int32_t values[] = {cfg_amblight, cfg_diflight, cfg_volsound, cfg_volmusic};
    for (int32_t i = 0; i < 4; ++i) {
      const float y = 300.0f + 90.0f * i;
      set_text(text(1 + i), true, 0, y, 0.4f);
      draw_picture(0, 256, y - 30, 512, 32, kPictureColor);
      // The reverse of slider_value: value 50 puts the knob's left edge at 240 + 256 = 496.
      // Starting at 240 instead of the bar's 256 makes up for most of half the knob's width, so it
      // sits about centred on its value.
      draw_picture(104, 240 + 5.12f * values[i], y - 46, 42, 42, 0xFFFFFFFFu);
    }
    draw_menu_logo();
  });
}

void options_mouse_down(int32_t x, int32_t y) {
  // Worked out for every click but used only when y falls into one of the four bands below, which
  // lie 90 apart like the rows. Within a band x is not limited to the bar: a click at x 100, y 260
  // sets the ambient light to 0. Each change also makes the save button available again.
  const int32_t v = slider_value(x);
  if (y > 250 && y < 280) {
    enable_button(1, true);
    cfg_amblight = v;
    // The ambient light is applied at once, whereas the diffuse value in the next branch is only
    // stored.
    g2::set_ambient(daylight_color(12));
  } else if (y > 340 && y < 370) {
    enable_button(1, true);
    cfg_diflight = v;
  } else if (y > 430 && y < 460) {
    enable_button(1, true);
    cfg_volsound = v;
    reload_sfx_volumes("SoundFX.ini", 152);
  } else if (y > 520 && y < 550 && soundsystem) {
    enable_button(1, true);
    cfg_volmusic = v;
    // Without a sound in the music slot only the setting changes. Without a sound system the whole
    // branch is skipped, and the setting stays as it was.
    if (g2::Sound* m = sound_slot(MUSIC_SLOT)) {
      m->set_volume(v);
      m->stop();
      m->play(true);
    }
  }
  switch (hovered_button) {
    case 0: back_to_menu(false); break;
    case 1:
      hovered_button = -1;
      // A file that could not be written keeps the button, so the player can try again.
      if (save_settings()) enable_button(1, false);
      break;
    case 2:
      cfg_joystick = !cfg_joystick;
      set_button_caption(2, joystick_caption(), true);
      break;
    default: break;
  }
}

// ---- high scores (11, 12) ----

void start_high() {
  set_menucam();
  begin_setup();
  fill_texts({{0, "ONLINE HIGH"},
              {1, "Main Menu"},
              {10, "Highscores"},
              {11, "Name"},
              {12, "Score"},
              {13, "Level"},
              {14, "Rank"}});
  // With cfg_ignoreonline set the online button is shown disabled, and high_mouse_down then
  // ignores a click on it.
  add_plain_button(0, true, 160, 630, !cfg_ignoreonline);
  add_plain_button(1, false, 530, 630);
  hovered_button = -1;
  reset_scene_clock();
}

void do_high() {
  first_frame_fade();
  // There is a time limit only with screen_flags[2] set; otherwise the list stays until Esc or a
  // click on the menu button. Leaving stops the high-score music.
  if (esc_down() || (screen_flags[2] && scene_time > 20)) {
    back_to_menu_via_loading(true);
    return;
  }
  menu_world_frame(false, "Can not render in High", "Do_high", [] {
    render_buttons(gamefont);
    draw_score_rows();
  });
}

void high_mouse_down() {
  if (hovered_button == 0) {
    // A disabled button takes no click.
    if (!buttons[0].bolenabled) return;
    // Scores are loaded and the buttons replaced before the state changes. list_page keeps its
    // value between visits, so it is put back to 0 to open on the best ten.
    LoadOnlineHighscores(true);
    start_onlinehigh();
    screen_state = SCREEN_HIGHSCORES_ONLINE;
    list_page = 0;
  } else if (hovered_button == 1) {
    timer_off();
    reset_scene_clock();
    timer_on();
    back_to_menu(true);
  }
}

void start_onlinehigh() {
  begin_setup();
  // The column headings, texts 11 to 14, are not filled here. draw_score_rows reads them as
  // start_high left them, which works because this page is opened from the local high scores. Text
  // 10, the title, is replaced.
  fill_texts({{0, "Prev"}, {1, "Next"}, {2, "Main Menu"}, {10, "ONLINE HIGH"}});
  add_plain_button(0, false, 110, 630);
  add_plain_button(1, false, 380, 630);
  add_plain_button(2, false, 650, 630);
  hovered_button = -1;
  reset_scene_clock();
}

void do_highonline() {
  // Only Esc or the menu button closes this page; it has no time limit, and it starts no fade of
  // its own.
  if (esc_down()) {
    back_to_menu_via_loading(true);
    return;
  }
  menu_world_frame(false, "Can not render in HighOnline", "Do_highonline", [] {
    render_buttons(gamefont);
    draw_score_rows();
  });
}

void highonline_mouse_down() {
  if (hovered_button == 0) {
    // The ten pages form a ring: going back from page 0 leads to page 9, and going on from page 9
    // leads to page 0.
    list_page = list_page <= 0 ? 9 : list_page - 1;
    restart_score_music();
  } else if (hovered_button == 1) {
    restart_score_music();
    list_page = list_page >= 9 ? 0 : list_page + 1;
  } else if (hovered_button == 2) {
    timer_off();
    reset_scene_clock();
    timer_on();
    back_to_menu(true);
  }
}

// ---- controls (28) ----

void start_Controls() {
  begin_setup();
  fill_texts(
      {{0, "Controls"},
       {1, "Press Esc to go back to the game, Press Space for the actions overview."},
       {2, "You can also use a joystick, then 2 axxis are recommended."},
       {3, "Move your player using cursor keys or or WASD keys and the mouse for moving the "
           "interaction cursor."},
       {4, "Just click the action slot you want to select in the game or press the displayed "
           "F1-10 key top of it."},
       {5, "Left click to use your first action and sometimes you may also right click to use a "
           "second action. The cursor shows what action you may perform."},
       {6, "Eat Food or drink potions from the slots by dragging them on the player or pressing "
           "the F1-F10 key."},
       {7, "Remove machines with the hammer, trees, wood and back tiles with the axe and walls "
           "and ground blocks, rocks and mud using the prick."},
       {8, "Press Space for the actions overview. Click objects to use and examine stuff or "
           "interact with persons."},
       {9, "Keep in mind it is also more effective to attack monsters with weapons than with "
           "tools or bricks."},
       {10, "Remove machines with the hammer, trees, wood and back tiles with the axe and walls "
            "and ground blocks, rocks and mud using the prick."},
       {11, "Show hints during the game"},
       {12, "When fighting, hold left click to attack or right Click to defend or hold key "
            "\"F\" to switch to normal examine / mine / build mode."},
       {13, "In the game you can alaways press \"B\" to create a screenshot or \"V\" to start "
            "and stop recording a video clip. Both will be stored in the game folder."},
       {50, "Quit Controls"}});
  // The only button, so it is number 0 although its caption is text 50.
  add_plain_button(50, true, 430, 646);
  hovered_button = -1;
}

// Draws its own frame instead of using menu_world_frame, because the world behind it is the
// running game seen from the player and not the menu world. Without a player the page appears over
// the plain sky colour.
void do_Controls() {
  first_frame_fade();
  if (!g2::render::can_render()) {
    write_errorlog("Can not render in Controls");
    return;
  }
  bool started = false;
  try {
    g2::gfx::clear(true, sky_color, true, 1.0f, true);
    started = g2::render::start();
    if (player) render_game(player->x, player->y, false);
    render_buttons(gamefont);
    g2::set_depth_test(false);
    draw_controls();
    render_guiparticles();
    set_text(text(0), false, 20, 16, 0.4f);
    set_text(text(1), false, 20, 50, 0.25f);
    // Text 11 is missing from this list because it labels the hints box further down. The eleven
    // lines run from y 120 to 420.
    static const int32_t lines[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13};
    for (int32_t i = 0; i < 11; ++i) set_text(text(lines[i]), false, 20, 120.0f + 30.0f * i, 0.2f);
    draw_picture(98, 20, 540, 32 / 1.5f, 32 / 1.5f, 0xFFFFFFFFu);
    set_text(text(11), false, 60, 540, 0.2f);
    // The tick is a second picture laid over the box and is drawn only while hints are on.
    if (show_hints) draw_picture(42, 20, 542, 32 / 1.5f, 32 / 1.5f, 0xFFFFFFFFu);
    draw_mouse();
    draw_FadeRect();
    capture_keys();
    if (started) g2::render::stop();
    started = false;
    g2::render::present();
  } catch (const std::exception&) {
    if (started) g2::render::stop();
    write_errorlog("Do_Controls");
  }
}

void draw_controls() {
  // Picture 22 stands for the whole set: without it none of the five is drawn, rather than a row
  // with a gap. Both sides of a picture are divided by the same number to keep its shape, and the
  // heights are chosen so that the middles all lie between about y 494 and 501.
  if (!gui_textures[22]) return;
  constexpr uint32_t white = 0xFFFFFFFFu;
  draw_picture(19, 80, 480, 89 / 1.5f, 62 / 1.5f, white);
  draw_picture(20, 180, 480, 88 / 1.4f, 55 / 1.4f, white);
  draw_picture(21, 280, 487.2f, 217 / 1.5f, 31 / 1.5f, white);
  draw_picture(22, 460, 460.8f, 100 / 1.6f, 106 / 1.6f, white);
  draw_picture(91, 590, 484.8f, 545 / 1.7f, 45 / 1.7f, white);
}

void controls_mouse_down() {
  if (hovered_button != 0) return;
  // Copied before start_game runs, so that a conversation open at this moment is taken up again
  // whatever the start does to npc_talk.
  const bool talking = npc_talk;
  start_game(false);
  if (talking) start_talk(false);
  screen_state = SCREEN_GAME;
  reset_scene_clock();
}

}  // namespace vdx
