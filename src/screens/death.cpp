/*
 * Handles the player's death and return, the end of the tutorial and the forced-death prompt,
 * working mostly on globals shared with the frame loop. end_action opens the game-over screen; the
 * frame code calls reset_game once the player has been dying for more than four seconds, which
 * puts the same player back or, in arcade mode, builds a new dungeon and player. On the prompt,
 * start_Confirm must run before do_Confirm and confirm_mouse_down, because it fills the texts and
 * buttons they use.
 */
#include "screens/death.h"

#include <cmath>

#include "actors/group.h"
#include "actors/monsters.h"
#include "actors/player.h"
#include "actors/player_needs.h"
#include "actors/spells.h"
#include "character/player.h"
#include "engine/gfx/render.h"
#include "engine/input.h"
#include "engine/render.h"
#include "screens/frame.h"
#include "screens/game_start.h"
#include "screens/hints.h"
#include "shell/messages.h"
#include "actors/combat.h"
#include "shell/buttons.h"
#include "shell/capture.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/kit2d.h"
#include "shell/random.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "shell/soundload.h"
#include "story/tutorial.h"
#include "world/arcade.h"
#include "world/gameview.h"
#include "world/level.h"
#include "world/mouseaction.h"
#include "world/particles.h"
#include "world/weather.h"
#include "world/worldfiles.h"

namespace vdx {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr int32_t kMusicSlot = 0, kFightSlot = 1;

}  // namespace

void end_action() {
  timer_off();
  // Has to read screen_state before it is overwritten below, or the game-over screen would be
  // recorded as its own predecessor.
  prev_screen = screen_state;
  next_screen = SCREEN_GAME_OVER;
  stop_music();
  stop_sfx(-1);
  if (load_music("GameOver.ogg", kMusicSlot)) play_music(kMusicSlot, false);
  reset_scene_clock();
  start_transition_clock();
  // While this is set, frame() holds back its fade-in; once transition_time reaches 0.29 it calls
  // change_screen.
  changing_screen = true;
  screen_state = SCREEN_GAME_OVER;
  timer_on();
}

void reset_game() {
  try {
    award_timer = quest_timer = 0;
    // Cleared ahead of the arcade branch, so save_char there runs with the experience already
    // lost.
    playerdata.experience = 0;
    stop_music();
    stop_sfx(-1);
    if (arcademode) {
      timer_off();
      if (cfg_particles) particles3d_clear();
      free_actors();
      player = nullptr;
      save_char();
      init_levelArcade();
      timer_on();
      screen_state = SCREEN_GAME;
      reset_scene_clock();
      add_player();
    } else {
      // Never true once every effect is stopped; the zone music comes back by itself.
      if (slot_playing(kFightSlot)) {
        if (g2::Sound* s = sound_slot(kFightSlot)) s->stop();
        if (g2::Sound* s = sound_slot(kMusicSlot)) s->play(s->looping());
      }
      screen_state = SCREEN_GAME;
    }
    arena_timer = 0;
    arenafight = false;
    // Without a player only the screen and the timers above have changed; frame() then falls back
    // to view_x and view_y.
    if (!player) {
      log_error("Error resetting game");
      return;
    }
    MeshPlayer& p = *player;
    if (arcademode) {
      p.x = 1100, p.y = 1471, p.z = 0;
    } else {
      p.x = respawn_x, p.y = respawn_y, p.z = respawn_z;
    }
    p.nenergy = float(playerdata.energy);
    notice_timer = 0;
    p.nPoison = 0;
    p.nFood = float(playerdata.max_food);
    p.nEndurance = float(playerdata.endurance);
    fightmode = arcademode;
    p.richt = TRicht::unten;
    p.nrotateto = kPi;
    p.laststatus = p.status = TStatus::ducken;
    set_playeranim(true);
    // frame() calls this function while the status is sterben and this time exceeds 4, so both are
    // reset; a later death does not start with the old seconds on it.
    p.ndietime = 0;
    p.nfallspeed = 0;
    for (float& t : buff_timers) t = 0;
    action_timer = msg_timer = 0;
    p.nfire = 0;
    for (int32_t i = 0; i < 32; ++i) {
      // Spreads the glitter around the player in tenths of a cell: a draw of 15 gives -1 + 1.5,
      // half a cell to the right.
      const float gx = p.x - 1 + float(Random(20)) / 10;
      const float gy = p.y - 1.2f + float(Random(25)) / 10;
      spawn_glitter_particle(true, gx, gy, p.z, 1, 2, false);
    }
  } catch (...) {
    log_error("Error resetting game");
  }
}

void end_tutorial() {
  // Must be off for the farewell to show: message_line_text passes msg_line1 on for msg_timer only
  // outside the tutorial.
  tutorial = false;
  reset_scene_clock();
  wander_timer = 0;
  show_hints = false;
  notice_timer = 0;
  msg_timer = 10;
  if (tutorial_step >= 16) tutorial_done_timer = 6;
  msg_line1 = translate(
      "Remember the overview can be viewed pressing Space or clicking the icon left of the first "
      "slot. It leads to useful scenes like equipment & inventory.");
  msg_line2 = translate(
      "Click persons or machines to interact, use potions to restore health by drag them on the "
      "player. Use stuff like the witches broom like that.");
}

void start_Confirm() {
  reset_buttons();
  screen_flags[0] = 0;
  screentexts[0] = translate("Confirm Forced Death");
  screentexts[1] = translate("If you are stuck in a deep hole in complete darkness");
  screentexts[2] =
      translate("or somehow you want to restart at the last spawning point or bed,");
  screentexts[3] = translate("then you can confirm a forced death of your hero here.");
  if (arcademode) {
    screentexts[4] = translate(
        "If you die in arcade mode, you loose all temporary skill points above your current "
        "skill level.");
    screentexts[5] = translate("You will respawn in a new randomly generated dungeon.");
  } else {
    screentexts[4] = translate(
        "Please notice: If you die, you will loose all current skillpoints after your latest "
        "levelup");
    screentexts[5] = translate(
        "but they will be here in this place in form of a collectable item (until you quit the "
        "game.)");
  }
  screentexts[6] = translate("Die here and respawn");
  screentexts[7] = translate("No, back to the game");
  add_button(screentexts[6], -1, true, 0, 0, 0, 430, 530, 0, 0.6f, 0.6f, true);
  add_button(screentexts[7], -1, true, 0, 0, 0, 430, 630, 0, 0.6f, 0.6f, true);
  // No button counts as hovered yet, so a click before the pointer reaches one falls through
  // confirm_mouse_down without effect.
  hovered_button = -1;
}

void do_Confirm() {
  try {
    if (!screen_flags[0] && !changing_screen) {
      screen_flags[0] = 1;
      start_fadein();
    }
    if (!g2::render::can_render()) {
      log_error("Can not render in Credits");
      return;
    }
    g2::gfx::clear(true, sky_color, true, 1.0f, true);
    const bool started = g2::render::start();
    if (player) render_game(player->x, player->y, true);
    render_buttons(gamefont);
    set_text(screentexts[0], false, 100, 16, 0.5f);
    for (int32_t i = 1; i <= 5; ++i)
      set_text(screentexts[size_t(i)], false, 100, float(100 + 30 * i), 0.25f);
    render_guiparticles();
    draw_mouse();
    draw_FadeRect();
    if (g2::key_held(keytable[KEY_SAVEBUILD])) save_screenshot();
    if (g2::key_held(keytable[KEY_VIDEOREC])) toggle_video_recording();
    if (started) g2::render::stop();
    g2::render::present();
  } catch (...) {
    log_error("Do_Confirm");
    // Closes a pass left open by the exception; the broken frame is not presented.
    if (g2::render::in_pass()) g2::render::stop();
  }
}

void confirm_mouse_down() {
  if (hovered_button == 0) {
    // Four times the full energy as damage, so 400 for an energy of 100.
    if (player) player->Hit(4.0f * float(playerdata.energy));
  } else if (hovered_button != 1) {
    return;
  }
  // Besides clearing short-lived state, this refills the text table: start_Confirm wrote over
  // slots 2 and 3, which hold the low frame rate warning in the game.
  start_game(false);
  screen_state = SCREEN_GAME;
}

void reset_death() {}

}  // namespace vdx
