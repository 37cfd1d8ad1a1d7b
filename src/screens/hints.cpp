/*
 * Chooses, measures and draws the help texts laid over a screen: the hint box, the message box
 * with its optional second line, the context help button and the day hint. A hint goes from
 * hint_of through translate into the shared hint_lines, which set_hints fills once and then
 * redraws until they are emptied. For messages, message_box_layout only computes, while draw_Hint
 * draws and also counts down the award and quest timers, so draw_Hint should run once a frame. Box
 * widths come from gamefont, and positions are in a 1024 by 768 layout.
 */
#include "screens/hints.h"

#include <algorithm>

#include "character/player.h"
#include "engine/gfx/render.h"
#include "screens/frame.h"
#include "screens/hud.h"
#include "screens/input_routing.h"
#include "screens/tips.h"
#include "shell/overlays.h"
#include "shell/messages.h"
#include "actors/combat.h"
#include "shell/asset_tables.h"
#include "shell/buttons.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/kit2d.h"
#include "shell/portraits.h"
#include "shell/random.h"
#include "story/awards.h"
#include "story/history.h"
#include "story/tutorial.h"
#include "world/browsers.h"
#include "world/buildings.h"
#include "world/containers.h"
#include "world/gameview.h"
#include "world/level.h"
#include "world/lights.h"
#include "world/meshes.h"
#include "world/mouseaction.h"
#include "world/weather.h"
#include "world/worldfiles.h"

namespace vdx {

// Holds text that is already translated, so a change of language shows only after the next
// set_dayhint. It is empty until then and again after reset_hints.
std::string dayhint_text;

namespace {

using Lines = std::array<const char*, 4>;

// The tables from here to kFight are passed to translate word for word, spelling included, so an
// edit changes what translate is asked for. The first entry must not be empty: set_hints takes an
// empty first line to mean that there is no hint.
const Lines kTrade = {
    "In the trade scene you can buy or sell stuff.",
    "Move the cursor over an item to see it_s Buy or Sell price and it's worth.",
    "The left container shows the merchants stuff, click to buy something there.",
    "The right one shows your inventory. Here you can sell. Be aware not every merchant is "
    "interested in all stuff."};
const Lines kContainer = {
    "If you find and open a chest, or an other container you can see it's content here.",
    "Click an item in the container on the left to pick it up, then you may drop it in your "
    "inventory on the right.",
    "Or you can have own chests to store some stuff, then put it from the right to the "
    "container left.",
    "There is a button on the left to fetch all stuff in the container into your inventory at "
    "once."};
const Lines kInventory = {
    "In the inventory you can check and arrange all your stuff.",
    "Click an item with a left button to pick it up and click a slot to put the item in hand "
    "into that slot again.",
    "The top row is accessible in the game directly by pressing F1-F10 or left click to use "
    "something or pick it up.",
    "Put the tools you need in that top row, or items to use like potions or stuff you need to "
    "build with."};
const Lines kEquipment = {
    "Here you can dress your hero with nice clothes or armor. You can also equip weapons and "
    "tools.",
    "Click an item in the inventory slots with left button to pick it up and put it with left "
    "button in the slots of your hero.",
    "Or click a slot on the hero with empty hands to undress something. Wearing too much weight "
    "will slow you down!",
    "You may also use double clicks on all clothes or armor items. Some items may require a "
    "special character class or a minimum level."};
const Lines kCharacter = {
    "Here you can check your heros abilities and magic powers.",
    "If you earned skull points and prayed beneath a shrine, you can improve your hero.",
    "The hint in the bottom shows you some details of the chosen ability or power.",
    "Choose wisely on how to use your won skillpoints to enhance the abilities you might need."};
const Lines kCraft = {
    "You can craft machines, tools or other things in this scene.",
    "If you stand beneath a machine, you will see available things to craft on the left side, "
    "dependent of the machine, you are working at.",
    "You can pick the desired item to craft with the mouse. You can only craft a workbench, if "
    "you are not benath a machine.",
    "On the right side you can see the materials you need. If you don not have enough "
    "materials, you are not able to craft that item."};
const Lines kDecraft = {"You can detach all objects from your inventory in this scene,",
                        "which are made of multiple materials.",
                        "You must pay some coins but get all containing materials back.",
                        "Choose an oject to detach on the right side in your inventory ."};
const Lines kMap = {
    "The map shows all areas of the world, that your hero has already explored.",
    "If you got the magic eye ability, it can also show unexplored areas around your position "
    "on the map.",
    "You can scroll the map using the cursor keys or the joystick.",
    "The amount of items, other people, monsters and valuable things you see depends on your "
    "(not yet available)."};
const Lines kAwards = {
    "Here you can see your awards later you gained in the game.",
    "Each award will be awarded with experience and money.",
    "Try to solve all quests and get all awards to finish the game perfectly.", ""};
const Lines kQuests = {
    "Here you can see your quests you started or solved.",
    "Each quest will be awarded with experience and money.",
    "Try to solve all quests and get all awards to finish the game perfectly.",
    "You can start quests talking to the people you meet in the world of verdanix."};
const Lines kEnchant = {
    "First chose the target you would like to enchant on the left side.",
    "Then choose a crystal to attach the magic power to.",
    "Choose an element item to gain elemental powers.",
    "The power of the enchantment depends on these ingredients and your enchantment "
    "abilities."};
const Lines kPotion = {
    "You can mix potions from various flowers or other ingredients you have collected.",
    "Use the Buttons below for the three slots to choose the ingredients (if you have any).",
    "If you got better alchemy skills, you will remember recipes that work or mixtrures which "
    "do not work.",
    "Creatged potions will be added to your inventory."};
const Lines kHistory = {
    "This is for the statistics enthuasiasts, you can check some statistics here.",
    "You get totally useless but maybe interesting informations for every single day your hero "
    "is active.",
    "Maybe we should add some overall hero ranking and online states later.", ""};
const Lines kOverview = {
    "You can open and close the overview using the Space key. Here you can choose from Various "
    "icons:",
    "Inventory, Use the machine you are located at, Change your equipment, Check your Quests,",
    "Save a building for uploading it later, Help, Save game and character, watch your "
    "awards,",
    "Watch the map, Check or configure the player, go back to action or watch your history."};
// Goes with flag 5, which enable_screenhints sets only outside arcade mode. kArcade is the
// counterpart under flag 13.
const Lines kControls = {
    "Use the cursor keys or WASD keys and mouse or joystick to control your hero.",
    "Use left click or fire 1 to perform action in the world like mining and cutting, or with "
    "the object in the selected slot like placing tiles.",
    "If monsters are near, you are in fight mode, hold left click or fire 1 to attack and hold "
    "right click or fire 2 to defend.",
    "Press Space to open the overview, you will find detailed help there and click the question "
    "icons for specific help."};
const Lines kArcade = {
    "Use the cursor keys or WASD keys and mouse or joystick to control your hero.",
    "Use left click or fire 1 to fight or to examine items and hold right click or fire 2 to "
    "defend.",
    "In arcade mode there is no story just fighting and dungeon crawling in random generated "
    "dungeon rooms. Enhance your verdanix char or just play.",
    "Press Space to open the overview, you will find detailed help there and click the question "
    "icons for specific help."};
// Needs flags 5 and 13 to be off, because hint_of tests those first. With flags 5 and 7 both set,
// the controls are explained first and fighting only once flag 5 is cleared.
const Lines kFight = {
    "If monsters are near, your hero is in fighting mode.",
    "You can hold down left click or fire 1 to attack using the weapon equipped in the "
    "attack-slot (change it in equipment view).",
    "Hold down right click or fire 2 to defend against attacks, this uses the shield in "
    "defend-slot (also see equipment view).",
    "If you are in fight mode but still want to use other slots you can still use F1-F10 keys "
    "for that."};

// Maps a screen type to its table, or to null when it has none. The result depends on live state
// as well as on the type, so two calls with the same type can differ. The pointers refer to
// constants and stay valid.
const Lines* hint_of(uint8_t type) {
  switch (type) {
    case 17:
      // Trade, container and inventory share screen 17. The trade test has to come first, since a
      // container may be open during a trade too and would then bring up the wrong text.
      if (npc_talk) return &kTrade;
      // Container 0 is the trader's stock, which only the trade shows.
      if (opened_container > 0) return &kContainer;
      return &kInventory;
    case 29: return &kEquipment;
    case 18: return &kCharacter;
    case 19: return &kCraft;
    case 20: return &kDecraft;
    case 15: return &kMap;
    case 21: return &kAwards;
    case 22: return &kQuests;
    case 26: return &kEnchant;
    case 25: return &kPotion;
    case 27: return &kHistory;
    case 8:
      // The open overview wins over the flags, so its own help appears even while the controls
      // have not been explained yet.
      if (overview) return &kOverview;
      if (screenhints[5]) return &kControls;
      if (screenhints[13]) return &kArcade;
      if (screenhints[7]) return &kFight;
      return nullptr;
    default: return nullptr;
  }
}

// Half the width of a box around centred lines, at most: its frame (32 wide) then ends
// inside the window.
constexpr int32_t kBoxHalfMax = 478;
// The arithmetic for the lower edge is 750 - 14 + 32 = 768, the full height of the layout. A
// change to the frame's thickness needs a matching change here.
constexpr int32_t kBoxLift = 14;

// Width at scale 1, which callers multiply by 0.2, the scale the lines are drawn at. Without a
// font it is 0, so a box shrinks to its minimum instead of reading a null pointer.
float font_width(const std::string& s) { return gamefont ? gamefont->text_width(1.0f, s) : 0.0f; }

// Converts layout units to window pixels, so callers pass unscaled numbers. A null texture gives a
// plain fill of colour c.
void fill_rect(float x, float y, float w, float h, uint32_t c, G2Texture* t) {
  g2::render2d::draw_rect(x * ui_scale_x, y * ui_scale_y, w * ui_scale_x, h * ui_scale_y, c, t);
}

const char* const kDayHints[8] = {
    "Keep in mind it is also more effective to attack monsters with weapons than with tools or "
    "bricks.",
    "Keep an eye in the sky, you might also find interesting areas and places there...",
    "Keep an eye open in the deeper underground, there is plenty of useful stuff down there...",
    "If you build your first portal you will be able to visit some interesting locations...",
    "Press B any time to create a screeshot which is saved in the verdanix directory.",
    "Always have some stone blocks or dirt blocks handy to build yourself a staircase.",
    "Every time you create a new character all potions recipes will be different.",
    "You can climb up a wall pressing against it and up. You can enhance this ability with "
    "skillpoints."};

// Decides the height of the message box. The listed screens and states get the tall box even when
// line2 is empty, so there the height does not change as second lines come and go. Elsewhere a
// second line counts only while msg_timer runs.
bool two_line_box(const std::string& line2) {
  const uint8_t s = screen_state;
  if (s == 1 || s == 2 || s == 18 || s == 19 || s == 23 || s == 25 || s == 26) return true;
  if (award_timer > 0) return true;
  if (s == 8 && overview) return true;
  if (s == 8 && tutorial) {
    for (int32_t k : {2, 5, 7, 12, 13, 15, 16, 17, 19})
      if (tutorial_step == k) return true;
  }
  if (s == 17 && npc_talk) return true;
  return msg_timer > 0 && !line2.empty();
}

}  // namespace

// Turns all flags on or off, then corrects the three that depend on the game mode. It reads
// arcademode at the time of the call, so the mode must be set first. With on and arcademode both
// true, flag 13 ends up set and flags 5 and 7 cleared.
void enable_screenhints(bool on) {
  screenhints.fill(on);
  screenhints[5] = screenhints[7] = on && !arcademode;
  screenhints[13] = on && arcademode;
}

// Translates afresh on each call and changes no state. A screen without a hint gives four empty
// strings.
std::array<std::string, 4> hint_texts(uint8_t screen) {
  std::array<std::string, 4> out;
  if (const Lines* h = hint_of(screen))
    for (size_t i = 0; i < 4; ++i) out[i] = translate((*h)[i]);
  return out;
}

// Centres the box on the widest line. A width of 1000 gives d = 200 and a box from x 290 to 704;
// from a width of about 2390 the limit of 478 applies and the box spans 12 to 982. The height is
// fixed for four rows.
LayoutRect hint_box(const std::array<std::string, 4>& lines) {
  float w = 0;
  for (const auto& l : lines) w = std::max(w, font_width(l));
  // The box stays inside the window; a line wider than that is made smaller by set_text.
  const int32_t d = std::min(round_even32(0.2f * w), kBoxHalfMax);
  return {490 - d, 396, 504 + d, 532};
}

// Draws the hint without testing the screen's flag or show_hints, so the caller must have decided
// that it is due.
void set_hints(uint8_t screen) {
  // Darkens the whole window first, so whatever is drawn before this call is dimmed and the hint
  // box drawn after it is not.
  fill_rect(0, 0, 1024, 768, 0xB2000000u, nullptr);
  // An empty first line means the hint is not set up yet. This keeps the translation and
  // add_button to one time per hint; without the test a further button would be added on every
  // call. It also means a stored hint stays until hint_lines is emptied, even if hint_of would now
  // choose another.
  if (hint_lines[0].empty()) {
    const auto lines = hint_texts(screen);
    if (!lines[0].empty()) {
      hint_lines = lines;
      // Only screen 8 drops its existing buttons before the closing button is added. On other
      // screens that button joins those already there.
      if (screen == 8) reset_buttons();
      add_button(translate("Close this hint"), -1, true, 0, 0, 0, 430, 550, 0, 0.6f, 0.6f, true);
    }
  }
  const LayoutRect b = hint_box(hint_lines);
  draw_Border(b.x1, b.y1, b.x2, b.y2);
  const float rows[4] = {420, 450, 480, 510};
  for (size_t i = 0; i < 4; ++i)
    if (!hint_lines[i].empty()) set_text(hint_lines[i], true, 0, rows[i], 0.2f);
  // Labels for the parts of the HUD. The four rows at y 16, 36, 56 and 76 match the bars placed by
  // status_rows in hud.cpp, the text at y 136 lies below its effect icons and the two at x 460
  // below its item slots. Moving any of those means moving these.
  if (screen == 8 && !overview) {
    const int32_t bars[4] = {98, 99, 100, 102};
    for (int32_t i = 0; i < 4; ++i)
      set_text(screentexts[size_t(bars[i])], false, 164, 16.0f + 20.0f * float(i), 0.2f);
    set_text(screentexts[154], false, 100, 136, 0.2f);
    set_text(screentexts[101], false, 460, 70, 0.2f);
    set_text(screentexts[103], false, 460, 90, 0.2f);
  }
  render_buttons(gamefont);
}

// The fight hint counts only during a fight, while the controls hint counts by its flag alone.
// score_lines in hud.cpp asks this to keep the score from being printed under the labels.
bool hud_explained() {
  return screen_state == SCREEN_GAME && !overview &&
         ((screenhints[7] && fightmode) || screenhints[5] || (screenhints[13] && arcademode));
}

// Draws the button from a face and a symbol laid over it, skipping a texture that is not loaded.
// While hovered it also overwrites the shared tooltip_lines, replacing any tooltip set earlier in
// the frame.
void draw_contexthelp() {
  static std::string label;
  G2Texture* face = gui_textures[contexthelp_hovered ? 23 : 32];
  if (face) fill_rect(8, 8, 64, 64, 0xFFFFFFFFu, face);
  if (contexthelp_hovered) {
    // The label is static and translated at the first hover, so it keeps that language for the
    // rest of the run.
    if (label.empty()) label = translate("Context help");
    tooltip_lines = {label, "", "", ""};
  }
  if (gui_textures[15]) fill_rect(8, 8, 64, 64, 0xAAFFFFFFu, gui_textures[15]);
}

// Computes the box without drawing or changing anything. Kind None means there is nothing to show.
// Its early exits are the same as those in draw_Hint and must stay in step with them.
MessageBoxLayout message_box_layout(const std::string& text) {
  MessageBoxLayout L;
  if (text.empty() && msg_line2.empty()) return L;
  if (screen_state == SCREEN_GAME && text.empty() && !saving) return L;
  // A second line equal to the first counts as empty, so it adds neither width nor height.
  const std::string& line2 = text == msg_line2 ? std::string() : msg_line2;
  float a = std::max(font_width(text), font_width(line2));
  // Makes room for the icons beside an award. At a scale of 1, a text 1000 wide becomes 1160, so d
  // grows from 200 to 232, which is 32 more on each side.
  if (award_timer > 0) a += float(round_even32(160.0f * ui_scale_x));
  const int32_t d = std::min(round_even32(0.2f * a), kBoxHalfMax);
  L.half_width = d;
  const bool glitter = tutorial_hint_timer > 0 || award_timer > 0 || quest_timer > 0;
  // Saving comes before the other kinds and always sparkles. It takes the one-line geometry below,
  // so line2_y stays 0 and no second line is drawn.
  if (saving) {
    L.kind = MessageBoxLayout::Saving;
    L.sparkle = true;
  } else if (two_line_box(line2)) {
    L.kind = MessageBoxLayout::TwoLines;
    L.sparkle = glitter;
  } else {
    L.kind = MessageBoxLayout::OneLine;
    L.sparkle = glitter;
  }
  // The frame's bottom edge is drawn 32 below the box's last row: the box and its lines sit
  // kBoxLift higher than 750, so that the edge ends at the window's bottom, not past it.
  const int32_t up = kBoxLift;
  // With the lift of 14 the box runs from y 692 to 736 and the lines sit at 710 and 728. The
  // sparkle box is the same box moved 8 right and 8 down.
  if (L.kind == MessageBoxLayout::TwoLines) {
    L.box = {490 - d, 706 - up, 504 + d, 750 - up};
    L.line1_y = 724.0f - float(up);
    L.line2_y = 742.0f - float(up);
    L.sparkle_box = {498 - d, 714 - up, 512 + d, 758 - up};
  } else {
    // One line needs 10 less height: the top drops to y 702, while the bottom stays at 736 and the
    // single line takes the place of the second one at 728.
    L.box = {490 - d, 716 - up, 504 + d, 750 - up};
    L.line1_y = 742.0f - float(up);
    L.sparkle_box = {498 - d, 724 - up, 512 + d, 758 - up};
  }
  return L;
}

// Draws the message box and advances the award and quest timers by frametime. In the game an empty
// text shows nothing, even with a second line set, unless saving is on.
void draw_Hint(const std::string& text) {
  try {
    if (text.empty() && msg_line2.empty()) return;
    if (screen_state == SCREEN_GAME && text.empty() && !saving) return;
    if (text == msg_line2) msg_line2.clear();  // the same line is not shown twice
    const MessageBoxLayout L = message_box_layout(text);
    draw_Border(L.box.x1, L.box.y1, L.box.x2, L.box.y2);
    set_text(text, true, 0, L.line1_y, 0.2f);
    if (L.line2_y > 0) set_text(msg_line2, true, 0, L.line2_y, 0.2f);
    if (L.sparkle)
      draw_ParticleBorder(L.sparkle_box.x1, L.sparkle_box.y1, L.sparkle_box.x2,
                          L.sparkle_box.y2, 19);
    const float ft = static_cast<float>(frametime);
    // The award's icons show in three tenths of every half second, and its time runs only
    // then.
    if (award_timer > 0 && round_even(10.0 * scene_time) % 5 < 3) {
      // Meshes are placed in window pixels, so the scale is applied here. With a half width of 232
      // the icons stand at x 228 and 642.
      const float sx = ui_scale_x, sy = ui_scale_y;
      for (int32_t x : {460 - L.half_width, 410 + L.half_width})
        render_2dMesh(int32_t(float(x) * sx), int32_t(680 * sy), 1.6f,
                      get_mesh(award_icon, 0, 0), true, false, award_icon);
      // Running only in the visible phase stretches the display: an award_timer of 3 seconds lasts
      // about 5.
      award_timer -= ft;
    } else if (quest_timer > 0) {
      quest_timer -= ft;
    }
  } catch (const std::exception&) {
    log_error("Error in draw_Hint");
  }
}

// Sets the text for the current day: fixed for the first two days, drawn at random later. It also
// calls clear_day, so it belongs to the start of a day and is no mere refresh of the text.
void set_dayhint() {
  const int32_t n = playerdata.day;
  clear_day(n);
  if (n <= 1)
    dayhint_text = translate("Learn to get along and survive. Build yourself a home to be safe at night.");
  else if (n == 2)
    dayhint_text = translate("Enhance your abilities and your tools. Examine the world that you live in.");
  else
    dayhint_text = translate(kDayHints[Random(8)]);
}

bool show_hints = true;

// Back to the defaults. The flags in screenhints and a stored hint_lines are not touched.
void reset_hints() {
  dayhint_text.clear();
  show_hints = true;
}

}  // namespace vdx
