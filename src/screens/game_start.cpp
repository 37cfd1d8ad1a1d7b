/*
 * Prepares a game session: the shared state, the level, the character and the table of translated
 * texts. begin_game draws the loading screen and calls start_game(true), which runs restart_game
 * to load or create level and character and then copies the text tables into screentexts. The
 * frame code later reads those texts by number, so the numbers in the tables are a contract with
 * it. start_game(false) skips the restart and keeps the running level and player, as the
 * forced-death prompt needs on its way back to the game.
 */
#include "screens/game_start.h"

#include <exception>
#include <utility>

#include "actors/monsters.h"
#include "actors/player.h"
#include "actors/spells.h"
#include "character/crafting.h"
#include "character/inventory.h"
#include "character/item_screens.h"
#include "character/player.h"
#include "screens/cursor.h"
#include "screens/death.h"
#include "screens/frame.h"
#include "screens/hints.h"
#include "screens/selection.h"
#include "screens/side_screens.h"
#include "screens/spawning.h"
#include "screens/tips.h"
#include "shell/overlays.h"
#include "shell/messages.h"
#include "actors/combat.h"
#include "shell/buttons.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/kit2d.h"
#include "shell/loading.h"
#include "shell/portraits.h"
#include "shell/sound.h"
#include "shell/soundload.h"
#include "story/cutscenes/player.h"
#include "story/talk.h"
#include "story/tutorial.h"
#include "world/arcade.h"
#include "world/browsers.h"
#include "world/containers.h"
#include "world/effects.h"
#include "world/falling.h"
#include "world/gameview.h"
#include "world/level.h"
#include "world/levelgen.h"
#include "world/lights.h"
#include "world/mouseaction.h"
#include "world/particles.h"
#include "world/weather.h"
#include "world/worldfiles.h"

namespace vdx {

namespace {

using Text = std::pair<int32_t, const char*>;

// In the order they are filled.
const Text game_texts[] = {
    {2, "Warning! Low FPS"},
    {3, "Use Config.exe to use lower resolution or low resolution textures."},
    {67, "Successfully completed the tutorial"},
    {69, "Click to craft"},
    {70, "Click to examine"},
    {71, "Click to open"},
    {72, "Click to pray"},
    {73, "Click to create potions"},
    {74, "Click to enchant items"},
    {92, "Click to talk"},
    {75, "Action"},
    {76, "Inventory"},
    {77, "Skills"},
    {78, "Craft"},
    {79, "Map"},
    {80, "Equipment"},
    {81, "Awards"},
    {82, "Quests"},
    {83, "Save all"},
    {106, "Save"},
    {157, "Respawn"},
    {90, "History"},
    {91, "Help"},
    {93, "Press Esc to quit talking"},
    {85, "Choose a scene and click to continue."},
    {86, "Click the inventory on the right top to enter the inventory or click action or press "
         "Escape to return."},
    {87, "Mix potions"},
    {88, "Enchant items"},
    {89, "Day"},
    {94, "Click to save your character, world and position"},
    {95, "Wait for Portal Beam to finish"},
    {96, "Portal Beam finished"},
    {97, "Use chosen portal"},
    {98, "This is your energy, can be upgraded"},
    {99, "Your endurance, can be upgraded"},
    {100, "Your mana, can be upgraded"},
    {101, "First row of inventory is shown here, pick or drop objects here using the mouse."},
    {102, "Your food. Eat something before empty."},
    {103, "Or use F-Buttons: press F1 to use item or tool in slot 1, F2 for slot 2 etc."},
    {104, "Attention: You are leaving the Tutorial area."},
    {105, "You earned enough skull points! Find a shrine to pray to the gods and improve your "
          "abilities and powers."},
    {110, "Click this to return to the game."},
    {111, "Click this to open your inventory. Here you can equip your quick slots you can access "
          "in the game."},
    {112, "Click this to open your character config. Here you can see your abilities and enhance "
          "them if you got skill points to distribute."},
    {113, "Click this to craft or work on the nearest machine around. Craft everything you need. "
          "Create potions and magical weapons and later gain technology."},
    {114, "Click this to open your map. You can see explored areas, search for useful stuff and "
          "see even more if you got the magic eye power."},
    {115, "Click this to dress your player with nice looking clothes or put armor and weapons "
          "on. Also equip tools here."},
    {116, "Click this to see all awards your gained during your life in Verdanix."},
    {117, "Click this to see all quests you have successfully completed."},
    {118, "Click this to save your character and this world. Save with the latest respawning "
          "position. You can change it by using a bed."},
    {119, "Save your building. You can sent it from the main menu to Quelmarch so we may include "
          "it in the game for creating more various worlds."},
    {120, "Click this to watch some statistics of your actions."},
    {121, "Click this to watch some help and hints and overview of all controls in the game."},
};

// Kept out of the tables because slot 122 depends on the mode: start_game picks this text or the
// next one on every call.
const char* const respawn_arcade =
    "Die & respawn in a new randomly generated dungeon. You will loose all current skillpoints "
    "above your current skill level.";
const char* const respawn_normal =
    "Die & respawn at the latest respawning point. You will loose all current skillpoints after "
    "your latest levelup but leave a skull item with those here.";

// Slot 145 is the line of the pause box. The quit code in frame.cpp overwrites it with the saving
// notice, and this table puts the pause prompt back at the next start.
const Text game_texts_after[] = {
    {123, "You shall receive new skillpoints to distribute:"},
    {124, "Press T any time or leave this area to end the tutorial. Or follow the hints on the "
          "bottom to play the tutorial"},
    {125, "Damage:"},
    {126, "Armor:"},
    {127, "Weight:"},
    {128, "Cost:"},
    {129, "Power:"},
    {130, "Fighting:"},
    {131, "Required:"},
    {132, "Damage+"},
    {133, "Magic+"},
    {134, "Armor+"},
    {135, "Lighting+"},
    {136, "Mining+"},
    {137, "Climbing+"},
    {138, "Energy+"},
    {139, "Mana+"},
    {140, "Endurance+"},
    {141, "Oxygen+"},
    {142, "EnergyRestore+"},
    {143, "ManaRestore+"},
    {144, "EnduranceRestore+"},
    {145, "Press P to continue or ESC to end game"},
    {146, "Exit Portal"},
    {148, "Buy:"},
    {149, "Sell:"},
    {150, "Magic"},
    {151, "Intelligence"},
    {152, "MagicDamage+"},
    {153, "FireDamage+"},
    {154, "These are your status icons. Green is good, red is bad and dangerous"},
};

// tutorial_text() in frame.cpp reads slot 19 + step for the main line, so step 5 shows slot 24,
// and step 19 uses slot 37 again. Slots 38 to 47 are second lines for particular steps, except 44,
// which replaces the main line when the wanted item is in no slot. The "F#" in 26 and 30 is
// replaced by the real key, F4 for slot index 3, so a translation has to keep it or no key is
// named.
const Text tutorial_texts[] = {
    {20, "Use cursor keys or wasd keys or joystick to move to the marked target position. The "
         "blue arrows show the direction to go."},
    {21, "Press and hold left mouse / joystick key to dig with the pick. move the mouse to "
         "control the cursor position. remove at least 16 marked stones."},
    {22, "Jump out of the hole using up or w key or joystick. If necessary, remove ground blocks "
         "to create a staircase."},
    {23, "Press and hold left mouse / joystick key to chop some trees with your axe. harvest at "
         "least 22 pieces of wood."},
    {24, "Press C to craft a workbench. Press C again to leave the crafting."},
    {25, "Press Space to open the overview. Then choose and click the inventory on the right."},
    {26, "Place the workbench, pressing F1-F10 key (now: F#) to place it at the cursor position, "
         "or choose it with a click on the slot and place it with a click."},
    {27, "Step in front of the workbench and craft at least one door, press C or click workbench "
         "to start crafting."},
    {28, "Step in front of the workbench and craft at least two jump boards, press C or click "
         "workbench to start crafting."},
    {29, "Step in front of the workbench and craft at least eight stone bricks, press C or click "
         "workbench to start crafting."},
    {30, "Place the door on the ground beneath the workbench, pressing the F1-F10 key (now: F#), "
         "or click the door in the slot and the on the ground."},
    {31, "Place the jump boards for creating a ceiling you can jump through from the bottom or "
         "even from the top pressing down key."},
    {32, "Place the bricks (from your inventory or slots) to create a ceiling beneath the door. "
         "Build a small home with that bricks."},
    {33, "Place the bricks to create a wall. Remember you can remove bricks with your hammer. "
         "right click for doing so."},
    {34, "Run to the spikey monster and attack it holding down left click or fire button 1 with "
         "your equipped weapon or magic spell."},
    {35, "Pick up the skill item with the experience atoms."},
    {36, "Go to the shrine and left click it to pray. If you earned enough skull items you get "
         "skill points for praying, to distribute on abilities."},
    {37, "Take these torches. You can put them everywhere. Very useful at night or digging "
         "underground."},
    {38, "You can remove these jump boards and machines etc. using your hammer hold right mouse "
         "button."},
    {39, "You need to rest a short time, when your endurance (green bar in the display on top) "
         "is used up."},
    {40, "Do not get too close or it may damage your health (red bar in the display on top). Use "
         "right click or fire 2 to defend yourself."},
    {41, "Later you can jump trough the jump boards from standing under them or walk through "
         "your door."},
    {42, "If you kill monsters they drop skull items. You may also find those in chests "
         "underground or in buildings."},
    {43, "If you want to build or place something you must be close. Go near the location you "
         "want to use then click to place it."},
    {44, "Place it at the cursor position with a click."},
    {45, "Take a torch into your hand to illuminate your nearest environment clicking the slot "
         "or pressing the F key."},
    {46, "Or press Space to open the overview. Then click the workbench there to start "
         "crafting."},
    {47, "Fill your energy bar by dragging a health potion on your player. Eat food the same "
         "way to fill your food bar."},
};

// Translates a whole table into screentexts. The array length is deduced, so entries can be added
// without keeping a count, but each number must be a valid index, as nothing checks it here.
// Translation happens on every call, and a slot filled twice keeps the later text.
template <size_t N>
void fill(const Text (&texts)[N]) {
  for (const auto& [i, t] : texts) screentexts[static_cast<size_t>(i)] = translate(t);
}

// Steps 9 to 30: a new game.
void restart_game() {
  // Only loaded here, not played; frame() loads and starts the same track when airoll is 0 and the
  // music slot is idle.
  if (arcademode) load_music("DayOfTheDead.ogg", MUSIC_SLOT);
  arena_battles = 0;
  arenafight = false;
  weather_time = 0;
  weather_on = false;
  mix_slots = {};
  enchant_choice = enchant_gem = enchant_extra = 0;
  notice_timer = work_bar = action_progress = craft_notice_timer = 0;
  built_workbench = false;
  tip_flag = false;
  // quit_key does not clear paused itself on its way to the menu, so a new game has to, or it
  // could begin with the pause box open.
  changing_screen = world_loaded = paused = quit_request = false;
  target_cell_x = target_cell_y = 0;
  show_hints = true;
  enable_screenhints(show_hints);
  // Lets frame() fade in on its first pass, which also requires changing_screen to be false.
  screen_flags[0] = 0;
  // Lies inside the window from 5.9 to 6.25 in which draw_banners shows the day number. At 5.99
  // the banner's alpha is 225 - 11 = 214. The clock is set first so that update_daytime runs with
  // the new hour.
  playerdata.clock = 5.99f;
  update_daytime();
  // message_line_text looks at these two before anything else, so a leftover value would block
  // hints and tips in the new game.
  award_timer = quest_timer = 0;
  npc_talk = false;
  selected_slot = 0;
  use_slot = -1;
  monster_count = 0;
  changing_screen = false;
  // Empties the slots by their count alone; the other fields keep old values. It has to come
  // before the character is set up below, or it would wipe the new inventory.
  for (size_t i = 0; i < 100; ++i) itemslots[i].count = 0;
  // Arcade mode wins over new_world: it gets a generated dungeon whether that flag is set or not.
  // Outside arcade mode, new_world decides between generating a level and loading one.
  if (!new_world && !arcademode) load_level();
  else if (arcademode) init_levelArcade();
  else init_level();
  if (new_character) {
    init_playerdata(true, false);
  } else {
    load_char();
    load_player_sfx();
    // Set after load_char so that the character ends up with the name of the world being entered,
    // not one it was saved with. A 60-character name loses its last ten; a shorter or empty one is
    // copied whole.
    playerdata.world_name = world_name.substr(0, 50);
  }
  init_Player();
  // overlay_open() and quit_blocked() test these flags and the two menu flags below. One left set
  // from an earlier game would hide the cursor and disable the quit key.
  portal_naming = building_naming = false;
  portal_counter = 0;
  portal_menu = overview = false;
  portal_beam = false;
  capture_mode = false;
  // Has slots 65 and 66 filled with a tip now, since message_line_text picks a new one only when
  // tip_timer has run out.
  pick_tip();
}

}  // namespace

// With bolRestart true a whole new session is set up; with false only short-lived state is cleared
// and the texts are filled again. Exceptions are logged and go no further, so a caller cannot tell
// from the call that something failed.
void start_game(bool bolRestart) {
  try {
    rest_dialog = sleeping = false;
    reset_scene_clock();
    arena_timer = slot_delay = tutorial_done_timer = 0;
    // Both lines are emptied before restart_game, so a message written during loading is not
    // wiped.
    msg_line1.clear();
    msg_line2.clear();
    clear_guiparticles();
    spawn_timer = 5.0f;
    opened_container = -1;
    for (TMagicLight& l : magic_lights) l.life = 0;
    // If this throws, control goes straight to the handler and the texts below are not filled.
    if (bolRestart) restart_game();
    fill(game_texts);
    screentexts[122] = translate(arcademode ? respawn_arcade : respawn_normal);
    fill(game_texts_after);
    // Slots 20 to 47 are read through tutorial_text(), which message_line_text calls only while
    // the tutorial runs.
    if (tutorial) fill(tutorial_texts);
  } catch (...) {
    log_error("Error start game");
  }
}

// Leads from the menu into the game. The order matters: the loading screen is set up and drawn
// first, then the slow work runs in one go, and the timer is started last.
void begin_game() {
  stop_music();
  set_loadhelp();
  changing_screen = true;
  start_loading();
  screen_state = SCREEN_LOADING;
  // Called directly, because start_game(true) runs to its end before the frame loop could draw
  // anything.
  do_loadingscene();
  reset_scene_clock();
  xscene_ended = false;
  next_screen = SCREEN_GAME;
  start_game(true);
  // Quitting to the menu can leave this set; frame() would then save right after presenting the
  // first frame of the new game.
  saving = false;
  if (char_name.empty() && new_character) char_name = "Player 1";
  // A world that could not be read opened the main menu instead: stay there, not on an empty
  // game screen without a player.
  if (!world_loaded) screen_state = SCREEN_GAME;
  // Reached even after a failed start, since start_game keeps its exceptions to itself.
  timer_on();
}

}  // namespace vdx
