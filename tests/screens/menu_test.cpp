// The main menu, the character and world selection and the game start, played through the
// window's events as a player would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "actors/player.h"
#include "character/player.h"
#include "engine/app.h"
#include "menu_fixture.h"
#include "screens/game_start.h"
#include "screens/menu.h"
#include "screens/selection.h"
#include "shell/overlays.h"
#include "shell/messages.h"
#include "actors/monsters.h"
#include "shell/buttons.h"
#include "shell/frameloop.h"
#include "shell/inifile.h"
#include "shell/kit2d.h"
#include "shell/paths.h"
#include "shell/settings.h"
#include "story/awards.h"
#include "story/codex.h"
#include "story/cutscenes/player.h"
#include "story/history.h"
#include "story/map.h"
#include "story/quests.h"
#include "story/scores/local.h"
#include "story/scores/server.h"
#include "support/harness.h"
#include "world/level.h"
#include "world/levelgen.h"
#include "world/worldfiles.h"

namespace vdx {
namespace {

namespace fs = std::filesystem;
using test::Game;
using test::logged;
using test::Menu;

// One world is generated in this program: the one the player creates here.
TEST_F(Menu, CreateACharacterAndAWorldPlayQuitAndContinueWhereSaved) {
  click_button(0);  // "Start Verdanix"
  ASSERT_EQ(screen_state, 2);
  EXPECT_FALSE(arcademode);
  settle();
  EXPECT_FALSE(buttons[0].bolenabled);  // no character yet
  click_button(2);  // "New Character"
  ASSERT_TRUE(new_character);
  click(380, 300);  // female
  click(330, 420);  // miner
  type("ada");
  EXPECT_EQ(edit_text, "ADA");
  EXPECT_EQ(char_name, "ADA");
  EXPECT_TRUE(buttons[0].bolenabled);
  click_button(0);  // "Continue"
  ASSERT_EQ(screen_state, 3);
  settle();
  click_button(2);  // "New World"
  ASSERT_TRUE(new_world);
  type("vale");
  click(250, 330);  // very few monsters
  EXPECT_EQ(monster_density, 0);
  EXPECT_EQ(world_name, "VALE");
  click_button(0);  // the world is generated and the game begins
  ASSERT_EQ(screen_state, 8);
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(playerdata.name.str(), "ADA");
  EXPECT_EQ(playerdata.gender, 1);
  EXPECT_EQ(playerdata.player_class, 1);
  EXPECT_EQ(playerdata.world_name.str(), "VALE");
  EXPECT_EQ(player->x, 7500.0f);
  const int32_t row = static_cast<int32_t>(std::lround(player->y));
  EXPECT_NE(map_at(7500, row - 1), 0) << "the player stands on ground";
  EXPECT_LE(std::abs(row - levelheight[7500]), 3);
  EXPECT_EQ(screentexts[75], "Action");
  g.run(0.5, 0.02);
  EXPECT_EQ(screen_state, 8);
  EXPECT_LE(std::abs(player->y - float(levelheight[7500])), 3.0f) << "and stays there";

  // Save with a respawn point of its own (as a bed gives), then quit to the menu.
  respawn_x = 7520;
  respawn_y = static_cast<float>(levelheight[7520] + 1);
  respawn_z = 0;
  const float saved_y = respawn_y;
  ASSERT_TRUE(save_level());
  ASSERT_TRUE(save_char());
  test::keep_world(g, "VALE");  // the scenario plays in it
  EXPECT_EQ(IniFile(app_path("Stats.ini")).read_string("Verdanix", "Lastgame", ""), "ADA");
  start_menu(false, false);
  screen_state = SCREEN_MENU;
  EXPECT_EQ(player, nullptr);
  clear_level();  // the world must come back from its files
  respawn_x = respawn_y = 0;
  playerdata = TPlayerData{};
  settle();

  click_button(0);
  ASSERT_EQ(screen_state, 2);
  EXPECT_EQ(last_name, "ADA");
  ASSERT_EQ(char_file_count, 1);
  EXPECT_EQ(char_files[0], "ADA");
  settle();
  const ListRow r = list_row(0, 1);
  click(300, int(r.y + r.h / 2));
  EXPECT_EQ(char_name, "ADA");
  EXPECT_EQ(playerdata.player_class, 1);  // the chosen character was read
  click_button(0);
  ASSERT_EQ(screen_state, 3);
  ASSERT_EQ(world_file_count, 1);
  settle();
  click(300, int(r.y + r.h / 2));
  EXPECT_EQ(world_name, "VALE");
  click_button(0);
  ASSERT_EQ(screen_state, 8);
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->x, 7520.0f);
  EXPECT_EQ(player->y, saved_y);
  EXPECT_EQ(playerdata.name.str(), "ADA");
  EXPECT_EQ(monster_density, 0);
  EXPECT_EQ(logged(g), "");
}

TEST_F(Menu, TheVersionLineAndTheUpdateButton) {
  const struct {
    const char* online;
    bool newer;
  } cases[] = {
      {"0.9.0521", true},  {"1.0", false},  // digits only, as one number
      {"0.9.0520", false}, {"0", false},  {"", false},
      {"beta", false},     {"0.9.0520.12345678901234567890", false},  // no number: not newer
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.online);
    online_version = c.online;
    EXPECT_EQ(newer_version_online(), c.newer);
    start_menu(false, true);
    EXPECT_EQ(button_count, c.newer ? 6 : 5);
    EXPECT_EQ(buttons[static_cast<size_t>(button_count - 1)].stext, "Quit Game");
    EXPECT_EQ(buttons[static_cast<size_t>(button_count - 1)].yto, c.newer ? 590.0f : 520.0f);
    g.tick(0.02);  // the frame draws the version lines
  }
  EXPECT_EQ(version_number("12345678901234567890"), -1000);
  EXPECT_EQ(version_number("0.9.0520"), 90520);
  EXPECT_EQ(screen_state, 1);
  EXPECT_EQ(logged(g), "");
}

TEST_F(Menu, TheQuitButtonEndsTheProgram) {
  ASSERT_EQ(button_count, 5);
  click_button(4);
  EXPECT_TRUE(g2::quit_requested());
  EXPECT_FALSE(timer_enabled());
}

TEST_F(Menu, LeftAloneTheMenuOpensAnotherScreenThatComesBack) {
  g.run(38.0, 0.05);
  EXPECT_EQ(screen_state, 1);
  EXPECT_EQ(logged(g), "");
  g.run(3.0, 0.05);
  EXPECT_TRUE(screen_state == SCREEN_CREDITS || screen_state == SCREEN_HIGHSCORES ||
              screen_state == SCREEN_CODEX || screen_state == SCREEN_HELP)
      << int(screen_state);
  EXPECT_EQ(screen_flags[2], 1);

  // The selection screens wait three minutes.
  screen_state = SCREEN_MENU;
  start_menu(false, true);
  click_button(0);
  ASSERT_EQ(screen_state, 2);
  g.run(60.0, 0.05);
  EXPECT_EQ(screen_state, 2);
}

// The encyclopedia, which the menu left alone opens, shows its title and goes back to the
// menu on Esc or its "Main Menu" button, played through the window's events.
TEST_F(Menu, TheEncyclopediaShowsItsTitleAndGoesBackOnEscOrMainMenu) {
  const auto shown = [&](const std::string& title) {
    probe::texts.clear();
    probe::record_texts = true;
    g.run(0.2, 0.02);
    probe::record_texts = false;
    return std::count(probe::texts.begin(), probe::texts.end(), title) > 0;
  };
  int left = 0;
  for (int round = 0; round < 24 && left < 2; ++round) {
    SCOPED_TRACE(round);
    g.run(41.0, 0.1);  // left alone
    if (screen_state != 23) {  // another screen of the cycle: its own tests leave it
      start_menu(false, true);
      screen_state = 1;
      reset_scene_clock();
      continue;
    }
    EXPECT_TRUE(shown("Floracodex"));
    if (left == 0) {
      g.key_down(27, 1);  // the screen looks at the held key in its frame
      g.tick(0.02);
      g.key_up(27, 1);
    } else {
      settle();
      click_button(0);
    }
    g.tick(0.02);
    EXPECT_EQ(screen_state, 1);
    ++left;
    settle();
  }
  EXPECT_EQ(left, 2) << "the cycle opened the encyclopedia twice";
}

TEST_F(Menu, ArcadeGoesFromTheCharacterStraightIntoItsWorld) {
  click_button(1);  // "Start Verarcadia"
  ASSERT_EQ(screen_state, 2);
  EXPECT_TRUE(arcademode);
  settle();
  click_button(2);
  type("neo");
  click_button(0);
  ASSERT_EQ(screen_state, 8);
  EXPECT_EQ(char_name, "NEO");
  ASSERT_NE(player, nullptr);
  // Set at (1100, 1471) in the start room, it comes down on the shelf below.
  EXPECT_EQ(player->x, 1100.0f);
  EXPECT_EQ(player->y, 1469.0f);
  EXPECT_NE(map_at(1100, 1468), 0);
  EXPECT_EQ(screentexts[122].rfind("Die & respawn in a new randomly generated dungeon", 0), 0u);
  g.run(0.5, 0.02);
  EXPECT_EQ(player->y, 1469.0f);  // and stands there

  // Back from a sub-screen the game keeps its world and player and only loses its messages.
  MeshPlayer* const p = player;
  msg_line1 = "pending";
  screentexts[75].clear();
  start_game(false);
  EXPECT_EQ(player, p);
  EXPECT_TRUE(msg_line1.empty());
  EXPECT_EQ(screentexts[75], "Action");
}

// The lists hold 10 characters and 20 worlds: they show the files that exist, up to that many,
// and every row shown can be chosen.
// The four files of a character, each of its size.
void whole_character(const test::Game& g, const std::string& name) {
  for (const auto& [ext, size] : {std::pair{".sav", 524}, {".slo", 808}, {".his", 60000},
                                  {".mag", 60000}})
    test::write_file(g.dir.file("Character/" + name + ext), std::string(size_t(size), '\0'));
}

TEST_F(Menu, TheListsShowTheSavedFilesAndEveryRowCanBeChosen) {
  for (int i = 0; i < 12; ++i) whole_character(g, "Hero" + std::to_string(10 + i));
  for (int i = 0; i < 25; ++i) touch("Worlds/Land" + std::to_string(10 + i) + ".lev");
  touch("Character/notes.txt");
  arcademode = false;
  start_gamemenu(true);
  screen_state = SCREEN_CHAR_SELECT;
  ASSERT_EQ(char_file_count, 10);
  EXPECT_EQ(char_files[0], "Hero10");
  EXPECT_EQ(char_files[9], "Hero19");
  ASSERT_EQ(world_file_count, 20);
  EXPECT_EQ(file_count, 20);

  for (const int32_t n : {1, 9, 10, 20}) {
    for (int32_t i = 0; i < n; ++i) {
      const ListRow r = list_row(i, n);
      SCOPED_TRACE(std::to_string(i) + " of " + std::to_string(n));
      EXPECT_GE(r.h, 10.0f);
      EXPECT_LE(r.y + r.h, 610.0f) << "inside the box, above the buttons";
      EXPECT_EQ(list_row_at(r.y, n), i);
      EXPECT_EQ(list_row_at(r.y + r.h, n), i);
    }
    EXPECT_EQ(list_row_at(list_row(n - 1, n).y + 40, n), -1);
  }

  settle();
  for (int32_t i = 0; i < 10; ++i) {
    const ListRow r = list_row(i, 10);
    click(300, int(r.y + r.h / 2));
    EXPECT_EQ(char_name, char_files[static_cast<size_t>(i)]);
  }
  click_button(0);
  ASSERT_EQ(screen_state, 3);
  settle();
  for (int32_t i = 0; i < 20; ++i) {
    const ListRow r = list_row(i, 20);
    g.mouse_move(300, int(r.y + r.h / 2), 0, 0);
    EXPECT_EQ(msg_line1, screentexts[50] + " " + world_files[static_cast<size_t>(i)]);
    click(300, int(r.y + r.h / 2));
    EXPECT_EQ(world_name, world_files[static_cast<size_t>(i)]);
  }

  // A later scan with fewer files keeps nothing of the earlier one.
  for (int i = 2; i < 12; ++i) fs::remove(g.dir.file("Character/Hero" + std::to_string(10 + i) + ".sav"));
  start_gamemenu(true);
  EXPECT_EQ(char_file_count, 2);
  for (size_t i = 2; i < char_files.size(); ++i) EXPECT_TRUE(char_files[i].empty()) << i;
}

TEST_F(Menu, ANewCharacterOrWorldMayNotTakeTheNameOfASavedOne) {
  touch("Character/ADA.sav");
  touch("Worlds/VALE.lev");
  click_button(0);
  settle();
  click_button(2);
  type("ada");
  EXPECT_FALSE(buttons[0].bolenabled);
  g.mouse_move(10, 10, 0, 0);
  EXPECT_EQ(msg_line1, screentexts[55]);
  hovered_button = 0;  // even a press that reaches the button does not go on
  gamemenu_mouse_down(0, 250, 650);
  EXPECT_EQ(screen_state, 2);
  type("M");
  EXPECT_EQ(char_name, "ADAM");
  EXPECT_TRUE(buttons[0].bolenabled);
  click_button(0);
  ASSERT_EQ(screen_state, 3);
  settle();
  click_button(2);
  type("Vale");
  EXPECT_FALSE(buttons[0].bolenabled);
  hovered_button = 0;
  gamemenu_mouse_down(0, 250, 650);
  EXPECT_EQ(screen_state, 3);
  type("\b");
  EXPECT_EQ(world_name, "VAL");
  EXPECT_TRUE(buttons[0].bolenabled);
}

TEST_F(Menu, NamesTypeCapitalsDigitsDashAndBlankUpToSixteen) {
  click_button(0);
  settle();
  click_button(2);
  type("ab1- .x");
  EXPECT_EQ(edit_text, "AB1- X");
  type("\b\b");
  EXPECT_EQ(edit_text, "AB1-");
  EXPECT_EQ(playerdata.name.str(), "AB1-");
  type("abcdefghijklmnop");
  EXPECT_EQ(edit_text, "AB1-ABCDEFGHIJKL");
  EXPECT_EQ(char_name, "AB1-ABCDEFGHIJKL");
  for (int i = 0; i < 20; ++i) press_char('\b');
  g.tick(0.02);
  EXPECT_EQ(char_name, "");
  EXPECT_FALSE(buttons[0].bolenabled);
}

TEST_F(Menu, TheCreationPanelCyclesTheLooks) {
  click_button(0);
  settle();
  click_button(2);
  settle();
  EXPECT_GE(playerdata.hair, 1);
  EXPECT_LE(playerdata.hair, 4);
  EXPECT_LE(playerdata.skin, 2);
  click(280, 300);  // male: head 2
  EXPECT_EQ(playerdata.gender, 0);
  EXPECT_EQ(playerdata.head, 2);
  click_button(4);
  EXPECT_EQ(playerdata.head, 3);
  click_button(4);
  EXPECT_EQ(playerdata.head, 2);
  click(380, 300);  // female: head 0
  EXPECT_EQ(playerdata.head, 0);
  click_button(4);
  click_button(4);
  EXPECT_EQ(playerdata.head, 0);
  for (int i = 0; i < 4; ++i) click_button(5);
  EXPECT_LE(playerdata.skin, 3);
  click(380, 530);  // tutorial off
  EXPECT_FALSE(tutorial);
  click(280, 530);
  EXPECT_TRUE(tutorial);
  click(420, 420);  // wizard
  EXPECT_EQ(playerdata.player_class, 2);
}

TEST_F(Menu, AWorldThatCannotBeReadLeadsBackToTheMenuNotIntoAnEmptyGame) {
  touch("Worlds/Broken.lev");  // one byte: no world
  click_button(0);
  settle();
  click_button(2);
  type("ada");
  click_button(0);
  ASSERT_EQ(screen_state, 3);
  settle();
  const ListRow r = list_row(0, 1);
  click(300, int(r.y + r.h / 2));
  ASSERT_EQ(world_name, "Broken");
  click_button(0);
  EXPECT_EQ(screen_state, 1);
  EXPECT_EQ(player, nullptr);
  EXPECT_EQ(msg_line1, "The world could not be read: Broken");
  EXPECT_TRUE(timer_enabled());
  EXPECT_EQ(logged(g), "Error loading level=\n");
  // The menu says so, for a while.
  const auto shown = [&] {
    probe::texts.clear();
    probe::record_texts = true;
    g.run(0.1, 0.02);
    probe::record_texts = false;
    return std::count(probe::texts.begin(), probe::texts.end(), msg_line1) > 0;
  };
  EXPECT_TRUE(shown());
  g.run(10, 0.05);
  EXPECT_FALSE(shown());
}

// Blanks around a typed name are no part of it: "K " is saved as "K".
TEST_F(Menu, ANameIsTrimmedOfBlanksBeforeItIsUsed) {
  click_button(0);
  settle();
  click_button(2);
  type(" k ");
  EXPECT_EQ(edit_text, " K ");
  EXPECT_EQ(char_name, "K");
  EXPECT_EQ(playerdata.name.str(), "K");
  EXPECT_TRUE(save_char());
  EXPECT_TRUE(fs::exists(g.dir.file("Character/K.sav")));
  type("   ");
  EXPECT_EQ(char_name, "K");
  type("\b\b\b\b\b\b");
  EXPECT_EQ(char_name, "");
  type("  ");
  EXPECT_FALSE(buttons[0].bolenabled) << "blanks alone are no name";
  click_button(0);
  EXPECT_EQ(screen_state, 2);
}

// A character whose files are not all there with their sizes is listed as unreadable, cannot
// be continued, and its intact files are never written over.
TEST_F(Menu, ACharacterWhoseFilesCannotBeReadIsListedAsSuchAndKept) {
  const struct {
    const char* name;
    size_t sav_size;
    const char* why;
  } cases[] = {
      {"CUT", 100, "Error loading character CUT: CUT.sav: 100 bytes, not 524="},
      {"LONG", 1524, "Error loading character LONG: LONG.sav: 1524 bytes, not 524="},
  };
  const std::string slo(808, '\x07'), his(60000, '\x01'), mag(60000, '\x02');
  for (const auto& c : cases) {
    const std::string base = g.dir.file(std::string("Character/") + c.name);
    test::write_file(base + ".sav", std::string(c.sav_size, '\x03'));
    test::write_file(base + ".slo", slo);
    test::write_file(base + ".his", his);
    test::write_file(base + ".mag", mag);
  }
  click_button(0);
  settle();
  ASSERT_EQ(char_file_count, 2);
  for (int32_t i = 0; i < 2; ++i) {
    EXPECT_FALSE(char_file_whole[size_t(i)]) << char_files[size_t(i)];
    const ListRow r = list_row(i, 2);
    probe::texts.clear();
    probe::record_texts = true;
    click(300, int(r.y + r.h / 2));
    g.tick(0.02);
    probe::record_texts = false;
    EXPECT_EQ(char_name, char_files[size_t(i)]);
    EXPECT_TRUE(char_unreadable);
    EXPECT_GE(std::count(probe::texts.begin(), probe::texts.end(), char_name + " (unreadable)"), 1);
    EXPECT_EQ(std::count(probe::texts.begin(), probe::texts.end(), "Level: 0"), 0);
    EXPECT_FALSE(buttons[0].bolenabled);
    click_button(0);
    EXPECT_EQ(screen_state, 2) << "it cannot be continued";
  }
  EXPECT_FALSE(save_char()) << "nor saved over";
  for (const auto& c : cases) {
    const std::string base = g.dir.file(std::string("Character/") + c.name);
    EXPECT_EQ(test::read_file(base + ".slo"), slo);
    EXPECT_EQ(test::read_file(base + ".his"), his);
    EXPECT_NE(logged(g).find(c.why), std::string::npos) << logged(g);
  }
}

TEST(Selection, StatsIniRemembersTheLastCharacter) {
  Game g;
  char_name = "ADA";
  save_continueinfo();
  last_name.clear();
  load_continueinfo();
  EXPECT_EQ(last_name, "ADA");
  fs::remove(g.dir.file("Stats.ini"));
  load_continueinfo();
  EXPECT_EQ(last_name, "");
}

}  // namespace
}  // namespace vdx
