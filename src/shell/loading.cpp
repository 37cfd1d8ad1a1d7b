/*
 * Shows the loading screen while other code does the loading. No loop runs here: each
 * `do_loadstep` call moves the indicator on and draws one complete frame from clear to present.
 * `set_loadhelp` picks the help texts by `next_screen` and may draw a frame of its own, while
 * `do_loadingscene` may call it back for fresh texts; `in_scene` breaks that circle.
 */
#include "shell/loading.h"

#include "character/player.h"
#include "engine/gfx/render.h"
#include "engine/render.h"
#include "screens/side_screens.h"
#include "shell/asset_tables.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/kit2d.h"
#include "shell/random.h"
#include "shell/startup.h"
#include "world/billboards.h"
#include "world/gameview.h"
#include "world/lights.h"

namespace vdx {

std::string loading_text;
std::array<std::string, 6> loadhelp_lines;
std::string label_rank, label_score, label_esc_exit, label_esc_continue;
int32_t loadingscene_frames = 0;

namespace {
bool in_scene = false;  // a help refresh inside a loading frame draws no nested frame
}

void start_loading() {
  set_screen_ambient(9);
  // Must be set before `set_loadhelp`, which draws a frame only in this state. The first frame
  // therefore comes from there and the call below adds another.
  screen_state = SCREEN_LOADING;
  changing_screen = false;
  set_loadhelp();
  do_loadingscene();
}

void do_loadstep() {
  ++loadstep_count;
  do_loadingscene();
}

void set_loadhelp() {
  try {
    if (next_screen != SCREEN_CUTSCENE) {
      static const char* const lines[6] = {
          "Move your player using cursor keys or or WASD keys and the mouse for moving the "
          "interaction cursor.",
          "You can also use a joystick, then 2 axxis are recommended.",
          "Left click to pick or use an object in a slot. See first 10 inventory slots during "
          "the game on top of the screen.",
          "Just click the action slot you want to select in the game or press the displayed F "
          "key top of it.",
          "You can also use all ten action slots with the F1 - F10 key to directly use that "
          "slot.",
          "Press Space for the overview. It leads you to the map, inventory, character "
          "equipment and skill setup etc.",
      };
      for (size_t i = 0; i < 6; ++i) loadhelp_lines[i] = translate(lines[i]);
    } else {
      // A cutscene fills just the first three lines; the others keep what they held.
      loadhelp_lines[2] = translate("Loading game data");
      loadhelp_lines[0] = translate("Please wait...");
      loadhelp_lines[1] = " ";
      // The timer is off while loading: bring the clocks forward by hand.
      clock_now = clock_read();
      frametime = static_cast<double>(clock_now - frame_ref) * counter_period;
      scene_time = static_cast<double>(clock_now - scene_ref) * counter_period;
      if (scene_time >= 7) reset_scene_clock();
    }
    // Shows new texts at once. When the call comes from inside `do_loadingscene`, the frame
    // already being built goes on instead.
    if (screen_state == SCREEN_LOADING && !in_scene) do_loadingscene();
  } catch (...) {
    loadhelp_lines[0] = translate("Please wait...");
    loadhelp_lines[1] = " ";
    log_error("Error loading loadhelp");
  }
}

void do_loadingscene() {
  if (!g2::render::can_render()) {
    log_error("Can not render in LoadingScene");
    return;
  }
  // The destructor clears the flag on every way out, including the catch block; left set, it would
  // stop later help refreshes from drawing.
  struct Guard {
    Guard() { in_scene = true; }
    ~Guard() { in_scene = false; }
  } guard;
  // Declared outside the try so that the handler stops only a frame that was really started.
  bool started = false;
  try {
    g2::gfx::clear(true, 0xFF000000u, true, 1.0f, true);
    started = g2::render::start();
    draw_Background();
    g2::Texture2D* logo = gui_textures[16];
    if (logo)
      g2::render2d::draw_rect(280 * ui_scale_x, 10 * ui_scale_y, 627 * 0.7f * ui_scale_x,
                              215 * 0.7f * ui_scale_y, 0xFFFFFFFFu, logo);
    if (logo && indicator_texture) {
      g2::set_blend_mode(g2::BlendMode::Additive);
      g2::Texture2D* bar = draw_indicatorbar(16, false, float(loadstep_count), 0xFFAAAAAAu);
      g2::render2d::draw_rect((512 - 20) * ui_scale_x, 190 * ui_scale_y, 40 * ui_scale_x,
                              40 * ui_scale_y, 0xAAFFFFFFu, bar);
      g2::set_blend_mode(g2::BlendMode::Normal);
    }
    // The indicator wraps after its 16 segments, drawn or not.
    if (loadstep_count > 16) loadstep_count = 0;
    if (next_screen != SCREEN_CUTSCENE && playerdata.level <= 1) {
      draw_controls();
      // `set_loadhelp` does not fill `loading_text`, so while that is empty the help is fetched
      // again on every frame.
      if (loading_text.empty() || loadhelp_lines[0].empty()) set_loadhelp();
      set_text(loading_text, true, 0, 300, 0.4f);
      static const float ys[6] = {400, 424, 560, 584, 660, 684};
      for (size_t i = 0; i < 6; ++i) set_text(loadhelp_lines[i], true, 0, ys[i], 0.25f);
    } else {
      set_text(loading_text, true, 0, 600, 0.4f);
      set_text(loadhelp_lines[2], true, 0, 660, 0.25f);
      set_text(loadhelp_lines[3], true, 0, 684, 0.25f);
      // For a cutscene the occasional refresh also brings the clocks forward, so it matters even
      // when the wording stays the same.
      if (loadhelp_lines[2].empty() || Random(10) == 0) set_loadhelp();
    }
    // Drawn last so that the veil covers everything above.
    draw_FadeRect();
    if (started) g2::render::stop();
    g2::render::present();
    // Counts presented frames only; one that was refused or threw earlier is left out.
    ++loadingscene_frames;
  } catch (...) {
    log_error("Do_loadingscene");
    if (started) g2::render::stop();
  }
}

// Stores translated copies, so after a language change the labels stay as they are until this runs
// again.
void load_BasicText() {
  label_rank = translate("Rank");
  label_score = translate("Score");
  label_esc_exit = translate("Press ESC to exit");
  label_esc_continue = translate("Press ESC to continue");
}

// Clears the texts, the frame count and the nesting flag, but not `loadstep_count`, so the
// indicator's position carries over.
void reset_loading() {
  loading_text.clear();
  for (std::string& l : loadhelp_lines) l.clear();
  label_rank.clear();
  label_score.clear();
  label_esc_exit.clear();
  label_esc_continue.clear();
  loadingscene_frames = 0;
  in_scene = false;
}

}  // namespace vdx
