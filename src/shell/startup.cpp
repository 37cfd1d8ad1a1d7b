/*
 * Takes the program from an empty process to the running intro and back down again. run_main_block
 * creates the window, installs the event handlers, calls FormCreate and then stays in the message
 * loop until the window closes. FormCreate loads scores, settings and texts, then creates the
 * TMyApp object, whose Initialize brings up graphics, sound, the actor group and the start-up
 * assets. FormClose deletes that object, and its Finalize releases the engine parts. Most steps
 * catch and log their own errors, so that one failed part does not end the start.
 */
#include "shell/asset_tables.h"
#include "shell/sound.h"
#include "shell/startup.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "actors/group.h"
#include "actors/pathfinder.h"
#include "actors/player.h"
#include "actors/sprite.h"
#include "character/crafting.h"
#include "character/item_screens.h"
#include "character/looks.h"
#include "character/player.h"
#include "engine/events.h"
#include "engine/gfx/render.h"
#include "engine/input.h"
#include "engine/render.h"
#include "engine/window.h"
#include "screens/death.h"
#include "screens/frame.h"
#include "screens/game_start.h"
#include "screens/input_routing.h"
#include "screens/menu.h"
#include "screens/side_screens.h"
#include "shell/app_events.h"
#include "shell/buttons.h"
#include "shell/capture.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/helpers.h"
#include "shell/inifile.h"
#include "shell/kit2d.h"
#include "shell/loading.h"
#include "shell/paths.h"
#include "shell/portraits.h"
#include "shell/random.h"
#include "shell/settings.h"
#include "story/awards.h"
#include "story/codex.h"
#include "story/cutscenes/player.h"
#include "story/history.h"
#include "story/map.h"
#include "story/quests.h"
#include "story/scores/local.h"
#include "story/scores/server.h"
#include "world/browsers.h"
#include "world/effects.h"
#include "world/gameview.h"
#include "world/level.h"
#include "world/lights.h"
#include "world/mouseaction.h"
#include "world/particles.h"
#include "world/weather.h"
#include "world/worldfiles.h"

namespace vdx {

// Owned through this raw pointer: FormCreate makes the object, FormClose or reset_startup deletes
// it. It is null before and after, so event code has to check it.
TMyApp* App = nullptr;
// When not empty, FormCreate uses it as the program folder in place of exe_dir().
std::string startup_app_dir;
// True from FormCreate until Initialize hands over to the intro. Meanwhile on_app_restore leaves
// the timer off, and Initialize itself uses the flag to see whether its last stage got through.
bool starting_up = false;
int32_t loadstep_count = 0;
std::string close_hint_caption, label_equipped, label_this;
uint32_t color_better = 0, color_worse = 0;

namespace {

void process_messages(int times = 1) {
  for (int i = 0; i < times; ++i) g2::window::process_messages();
}

// Runs one stage and turns any exception into a log line, so the stages after it still run. What
// the failed stage did before the throw is not undone.
template <typename F>
void guarded(const char* line, F&& f) {
  try {
    f();
  } catch (...) {
    write_errorlog(line);
  }
}

}  // namespace

void parse_resolution(const std::string& text, int32_t& width, int32_t& height) {
  width = 1024;
  height = 768;
  size_t x = text.find('x');
  std::string ws = x == std::string::npos ? std::string() : text.substr(0, x);
  std::string hs = x == std::string::npos ? std::string() : text.substr(x + 1);
  // A missing height alone is filled in: "800x" gives 800 by 768.
  if (hs.empty()) hs = "768";
  int32_t w = 0, h = 0;
  // A size of 0 or less cannot be a window either.
  if (parse_int(ws, w) && parse_int(hs, h) && w > 0 && h > 0) {
    width = w;
    height = h;
  }
}

// ---- TMyApp ----

TMyApp::~TMyApp() { Finalize(); }

void TMyApp::OnRender() { render_frame(); }
void TMyApp::OnUpdate() { update_step(); }

// In this and the other input handlers the engine's base class gets the event before the game
// does; a new handler should keep that order.
void TMyApp::OnKeyDown(int scan) {
  g2::App::OnKeyDown(scan);
  app_key_down(scan);
}
void TMyApp::OnKeyUp(int scan) {
  g2::App::OnKeyUp(scan);
  app_key_up(scan);
}
void TMyApp::OnMouseDown(int button) {
  g2::App::OnMouseDown(button);
  app_mouse_down(button);
}
void TMyApp::OnMouseUp(int button) {
  g2::App::OnMouseUp(button);
  app_mouse_up(button);
}
void TMyApp::OnMouseMove(int dx, int dy) {
  g2::App::OnMouseMove(dx, dy);
  app_mouse_move(dx, dy);
}
void TMyApp::OnWheelMove(int delta) {
  g2::App::OnWheelMove(delta);
  app_wheel_move(delta);
}

// Works in separate stages, each with its own error handling, in an order that matters: the base
// application first, then the modules, sound, the actor group and last the assets, which are
// loaded behind the loading screen.
void TMyApp::Initialize() {
  guarded("Fehler beim Init App", [this] {
    backbuffer_format = format_from_name(cfg_bpp);
    AppClose = false;
    // OpenGL 3.3 core always has the shader model the materials need; cfg_shader stays.
    g2::App::Initialize();
  });
  guarded("Fehler beim Init Render etc", [] {
    set_screen_ambient(9);
    compute_view_scale();
    request_engine_modules();
  });
  try {
    soundsystem = std::make_unique<g2::SoundSystem>();
    soundsystem->set_hw3d(cfg_3dsoundhw);
    soundsystem->set_listener_orientation({1, 0, 0}, {0, 1, 0});
    soundsystem->set_listener_position(0, 0, 0);
    set_eax();
    soundsystem->set_distance_factor(1.0f);
    soundsystem->set_rolloff_factor(1.0f);
    soundsystem->set_doppler_factor(0.0f);
  } catch (...) {
    write_errorlog("Fehler beim Init Sound");
    // Zero volumes make play_sfx and play_music return early. That is needed because the exception
    // may come after the sound system was created, leaving it non-null but only partly set up.
    cfg_volsound = 0;
    cfg_volmusic = 0;
  }
  guarded("Fehler beim Init Engines", [] {
    delete engine;
    engine = new TG2Group();
    // Ends the spawning ban that FormCreate set while there was no actor group.
    no_spawn = false;
  });
  guarded("Fehler bei Init Ende", [] {
    start_loading();
    do_loadingscene();
    load_particle_textures();
    load_base_assets();
    loading_text = translate("Loading Player and stuff");
    screen_state = SCREEN_LOADING;
    do_loadingscene();
    load_player_meshes();
    do_loadingscene();
    reset_scene_clock();
    // load_settings already keeps 2 to 8; this also applies the engine's own limit.
    cfg_lights = std::min(cfg_lights, g2::kMaxLights);
    if (cfg_lights < 2) cfg_lights = 2;
    if (cfg_lights > 8) cfg_lights = 8;
    set_screen_ambient(9);
    next_screen = SCREEN_CUTSCENE;
    reset_scene_clock();
    changing_screen = false;
    StartXScene("VerIntro.scn");
    reset_scene_clock();
    screen_state = SCREEN_CUTSCENE;
    // Cleared only after the intro has been started, so an exception in any step before this
    // leaves the flag set and the fallback below takes over.
    starting_up = false;
    timer_on();
  });
  if (starting_up) {
    // The last block failed before the intro began: end the intro at once, so the frame loop
    // still opens the main menu instead of a black window with the timer off.
    xscene_name = "VerIntro.scn";
    xscene_ended = true;
    screen_state = SCREEN_CUTSCENE;
    starting_up = false;
    timer_on();
  }
}

void TMyApp::Finalize() {
  // Finalize can run more than once, as the destructor calls it too. The flag is set before the
  // work, so a release that failed halfway is not tried again on objects already freed.
  if (finalized_) return;
  finalized_ = true;
  try {
    // The actor group goes before the engine modules, so the asset managers still exist while it
    // is deleted.
    delete engine;
    engine = nullptr;
    release_engine_modules();
    g2::App::Finalize();
  } catch (...) {
    write_errorlog("Error freeing engines");
  }
}

// ---- application events ----

void on_app_exception(const std::string& message) { log_error(message); }

void on_app_restore() {
  // During start-up the timer stays off even if the window is restored; Initialize turns it on
  // when loading is done.
  if (App && !starting_up) App->timer.set_enabled(true);
}

void set_eax() {}

// Installed before FormCreate, which handles window messages several times while App is still
// null. Handlers can therefore run before there is an application.
void install_window_events() {
  g2::WindowEvents ev;
  ev.key_down = [](int vk, int mods) { FormKeyDown(vk, mods); };
  ev.key_press = [](char c) { FormKeyPress(c); };
  ev.mouse_down = [](int b, int mods, int x, int y) { FormMouseDown(b, mods, x, y); };
  ev.mouse_move = [](int mods, int x, int y) {
    // The position is stored before the handler runs, so code that reads pointer_x and pointer_y
    // from within it sees the new place.
    pointer_x = x;
    pointer_y = y;
    FormMouseMove(mods, x, y);
  };
  ev.mouse_up = [](int b, int mods, int x, int y) { FormMouseUp(b, mods, x, y); };
  ev.dbl_click = [] { FormDblClick(); };
  ev.close = [] { FormClose(); };
  ev.restore = [] { on_app_restore(); };
  g2::set_window_events(std::move(ev));
  g2::set_exception_handler([](const std::string& m) { on_app_exception(m); });
}

// ---- the main window ----

void FormCreate() {
  // The program folder, no spawning, the creature looks.
  app_dir = startup_app_dir.empty() ? exe_dir() : startup_app_dir;
  no_spawn = true;
  init_npclooks();
  loadstep_count = 0;
  fps_sum = fps_samples = 0;
  last_logged.clear();
  // The splash picture.
  g2::window::show_splash(find_nocase(app_dir + "VerdanixStart" + "3" + ".png"));
  // The message loop has not started yet, so pending window messages are handled by hand here and
  // between the slow steps below.
  process_messages();
  fade_value = 0;
  // The random generator and the time base.
  randomize();
  init_time_base();
  // The local high scores, written back at once.
  LoadLocalScores();
  SaveLocalScores();
  // The settings.
  load_settings();
  // The score server's version.
  check_online_version();
  process_messages(3);
  // No actor group yet; the pointer hidden.
  engine = nullptr;
  // Set before App exists and cleared by App->Initialize().
  starting_up = true;
  decimal_separator = ',';
  g2::window::set_cursor_visible(false);
  randomize();
  randomize();
  process_messages();
  // The basic texts.
  close_hint_caption = translate("Close this hint");
  lights_count = cfg_lights;
  loading_text = translate("Loading Init Data");
  load_BasicText();
  process_messages();
  LoadLocalScores();
  SaveLocalScores();
  process_messages();
  // The online high-score list.
  if (!cfg_ignoreonline) {
    if (!DownloadUrlToFile(score_url("/highscore/requestscoresall.php?ModeID=5"),
                           app_dir + "Highscoreliste.html"))
      log_error("Error downloading Hi-Score");
    online_rank = 0;
  }
  process_messages(3);
  // Time spent downloading is no frame time.
  init_time_base();
  // The local list filled with the start entries.
  for (int i = 0; i < 10; ++i) {
    local_scores[i] = THighscore();
    // Gives 1000 for the first entry, 900 for the second and so on down to 100. The stored scores
    // are loaded after this, so the start entries have to be set first.
    local_scores[i].score = 1000 - 100 * i;
    local_scores[i].name = "Verdanix";
    local_scores[i].info = "-";
    local_scores[i].rank = "No rank";
  }
  LoadLocalScores();
  // The tooltip colours; the splash closes.
  color_better = argb(255, 150, 210, 150);
  color_worse = argb(255, 210, 150, 150);
  g2::window::close_splash();
  process_messages();
  // Full screen, when set.
  if (cfg_fullscreen) {
    // Done before the window size is read below, so that App gets the full-screen size.
    g2::window::set_fullscreen(true);
    process_messages();
  }
  // The engine application at the window's size.
  delete App;
  App = new TMyApp();
  int32_t w, h;
  parse_resolution(cfg_resolution, w, h);
  App->fullscreen = cfg_fullscreen;
  // The configured resolution is used only in a window; in full screen the parsed numbers are not
  // applied.
  if (!cfg_fullscreen) g2::window::set_client_size(w, h);
  g2::window::show();
  // Reads the size back from the shown window, since it can differ from the one asked for. It has
  // to be set before Initialize, which builds the render targets.
  App->width = g2::window::client_width();
  App->height = g2::window::client_height();
  // Its modules and the assets of start-up.
  App->Initialize();
  g2::window::raise();
  // The path finder.
  delete pathfinder;
  // Lives longer than App: it is deleted at the end of run_main_block, or here when FormCreate
  // runs again.
  pathfinder = new TG2PathFinder();
  pathfinder->m_MoveDiag = false;
  pathfinder->m_WallBend = false;
  // No joystick when it reads centred.
  if (g2::joy_x() == 0 && g2::joy_y() == 0) cfg_joystick = false;
  // The default looks and the labels.
  playerdata.gender = 0;
  playerdata.head = 2;
  label_equipped = translate("Equipped:");
  label_this = translate("This:");
}

void FormClose() {
  try {
    // The timer stops first, so that no timed step runs while the actors are being freed.
    timer_off();
    stop_music();
    free_actors();
    g2::render::stop();
    g2::render::present();
    try {
      TMyApp* a = App;
      // Cleared before the delete, so code called during the teardown sees no application, and
      // run_main_block does not close a second time even if the delete throws.
      App = nullptr;
      delete a;
    } catch (...) {
      log_error("Error in App.Free");
    }
  } catch (...) {
    log_error("Error in FormClose");
  }
}

// Returns 1 only when the window cannot be created. An exception from FormCreate is reported and
// the loop still runs, so the user can close the window normally.
int run_main_block() {
  g2::install_quit_signals();
  if (!g2::window::create("Verdanix")) return 1;
  install_window_events();
  try {
    FormCreate();
  } catch (const std::exception& e) {
    on_app_exception(e.what());
  }
  g2::run_message_loop();  // runs FormClose when the window closes
  // Covers a loop that ended without FormClose, for instance by a quit signal; after a normal
  // close App is null and this does nothing.
  if (App) FormClose();
  g2::window::destroy();
  delete pathfinder;
  pathfinder = nullptr;
  return 0;
}

void request_engine_modules() {
  create_asset_managers();
  create_gamefont();
  // Takes the client size at this moment, so the window must already have its final size.
  setup_portrait_camera(g2::gfx::client_width(), g2::gfx::client_height());
  create_particles3d();
  create_render_targets();
}

// Called from Finalize once the actor group is gone. The asset tables are reset before the
// managers are released.
void release_engine_modules() {
  reset_asset_tables();
  release_asset_managers();
  release_gamefont();
  particles3d.reset();
}

void reset_startup() {
  // Runs Finalize through the destructor, which also frees the actor group and the engine modules;
  // with no application this does nothing.
  delete App;
  App = nullptr;
  starting_up = false;
  loadstep_count = 0;
  close_hint_caption.clear();
  label_equipped.clear();
  label_this.clear();
  color_better = color_worse = 0;
  startup_app_dir.clear();
}

}  // namespace vdx
