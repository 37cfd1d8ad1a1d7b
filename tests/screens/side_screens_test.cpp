// The menu's side screens (extras, options, credits, help, high scores) and the in-game
// controls screen, played through the window's events as a player would.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app.h"
#include "engine/gfx/render.h"
#include "engine/process.h"
#include "engine/window.h"
#include "menu_fixture.h"
#include "screens/hints.h"
#include "screens/side_screens.h"
#include "shell/overlays.h"
#include "shell/messages.h"
#include "screens_fixture.h"
#include "shell/asset_tables.h"
#include "shell/helpers.h"
#include "shell/sound.h"
#include "story/codex.h"
#include "story/scores/local.h"
#include "story/scores/server.h"
#include "screens/menu.h"
#include "story/talk.h"
#include "support/http_peer.h"
#include "world/gameview.h"
#include "world/level.h"

namespace vdx {
namespace {

namespace fs = std::filesystem;
using test::HttpPeer;
using test::logged;
using test::Menu;

// The virtual-key code and the scan code of Esc; the window's key events take both.
constexpr int kEscVk = 27, kEscScan = 1;

// PATH for the duration of a test: a folder holding a stand-in "xdg-open", or nothing.
class PathScope {
 public:
  // Keeps the old PATH before changing it, so the scope must outlive every click that may start
  // the opener.
  PathScope(const std::string& dir, bool with_opener) : old_(std::getenv("PATH")) {
    fs::create_directories(dir);
    if (with_opener) {
      const std::string p = dir + "/xdg-open";
      // The script only reports success, so a test can open a page without a browser starting. Its
      // interpreter is named by full path and is found even though PATH holds nothing but this
      // folder.
      test::write_file(p, "#!/bin/sh\nexit 0\n");
      // Without the execute bit the script could not be started and the opener would count as
      // absent.
      chmod(p.c_str(), 0755);
    }
    // PATH is replaced, not extended. Otherwise an xdg-open installed on the machine would be
    // found, and the test without an opener would launch it.
    setenv("PATH", dir.c_str(), 1);
  }
  // The environment belongs to the whole process, so the old value has to return before the next
  // test runs.
  ~PathScope() { setenv("PATH", old_.c_str(), 1); }

 private:
  std::string old_;
};

// Drives the menu by button index and checks where it lands through screen_state: button 3 of the
// menu opens the extras (4), and button 0 there opens the options (7). The open helpers assert the
// new state and settle before returning, so a test can click straight away. They return void
// because ASSERT_EQ needs that, and a failed assert leaves only the helper, not the calling test.
class SideScreens : public Menu {
 protected:
  SideScreens() = default;
  explicit SideScreens(const std::string& ini) : Menu(ini) {}

  // A click at a point of the 1024 x 768 layout.
  void click_layout(int x, int y) {
    // Layout points become window pixels, rounded to the nearest: at a scale of 1.25, x = 512 is
    // clicked at 640. Tests can therefore use the same coordinates at whatever size the window
    // has.
    click(static_cast<int>(std::lround(x * ui_scale_x)),
          static_cast<int>(std::lround(y * ui_scale_y)));
  }
  void open_extras() {
    click_button(3);
    ASSERT_EQ(screen_state, 4);
    settle();
  }
  void open_options() {
    open_extras();
    click_button(0);
    ASSERT_EQ(screen_state, 7);
    settle();
  }
  void esc() {
    // A frame runs while the key is down and another after it is up, so the game sees both states
    // and a later call counts as a new press.
    g.key_down(kEscVk, kEscScan);
    g.tick(0.02);
    g.key_up(kEscVk, kEscScan);
    g.tick(0.02);
  }
  // Reads the file from disk on each call, so a text taken before a click can be compared with one
  // taken after it.
  std::string ini() const { return test::read_file(g.dir.file("Ini/Game.ini")); }
};

TEST_F(SideScreens, SlidersTakeTheirBandsAndSetTheirValues) {
  open_options();
  // The wanted values fit (x - 256) / 5.12, rounded and held to 0..100: x = 700 gives 86.7, so 87,
  // and x = 300 gives 8.6, so 9. Each band is centred on its y and the four lie 90 apart; for the
  // first, 251 and 279 still hit while 250 and 280 miss.
  const struct {
    int x, y;
    int32_t* setting;
    int32_t want;  // -1: the click misses every band
  } cases[] = {
      {200, 265, &cfg_amblight, 0},    {512, 265, &cfg_amblight, 50},
      {900, 265, &cfg_amblight, 100},  {512, 250, &cfg_amblight, -1},
      {512, 280, &cfg_amblight, -1},   {700, 251, &cfg_amblight, 87},
      {700, 279, &cfg_amblight, 87},   {300, 355, &cfg_diflight, 9},
      {400, 445, &cfg_volsound, 28},   {900, 535, &cfg_volmusic, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    *c.setting = 33;
    // Each case starts from the value 33, which no case wants, and with Save disabled, so both
    // checks below can only be met by this click.
    enable_button(1, false);
    click_layout(c.x, c.y);
    EXPECT_EQ(*c.setting, c.want < 0 ? 33 : c.want);
    EXPECT_EQ(buttons[1].bolenabled != 0, c.want >= 0) << "Save settings";
    EXPECT_EQ(screen_state, 7);
  }
}

TEST_F(SideScreens, EachSliderChangesTheRunningGame) {
  open_options();
  playerdata.clock = 12;  // the updates after the click keep the noon light the slider sets
  // Black ambient light first, so that the match with the noon colour has to come from the click.
  g2::set_ambient(0);
  click_layout(512, 265);
  EXPECT_EQ(g2::ambient(), daylight_color(12));

  ASSERT_TRUE(soundsystem);
  g2::Sound* fx = sound_slot(SFX_FIRST_SLOT);
  ASSERT_NE(fx, nullptr);
  // The far right sets full volume as the reference; the click at x = 400 then sets 28, which must
  // be quieter.
  click_layout(900, 445);
  const int loud = fx->volume();
  click_layout(400, 445);
  EXPECT_LT(fx->volume(), loud) << "the effects take the new volume";

  g2::Sound* music = sound_slot(MUSIC_SLOT);
  ASSERT_NE(music, nullptr);
  // Taken before the click, so exactly one restart can be told from none or several.
  const int plays = music->play_count();
  click_layout(600, 535);
  // (600 - 256) / 5.12 is 67.2, so the music plays at 67.
  EXPECT_EQ(music->volume(), 67);
  EXPECT_EQ(music->play_count(), plays + 1) << "the music starts again at the new volume";
  EXPECT_TRUE(music->is_playing());
  EXPECT_EQ(logged(g), "");
}

TEST_F(SideScreens, SavingWritesTheFourValuesAndKeepsTheRest) {
  open_options();
  // The expected file is this text with four values exchanged. A changed comment, key order or
  // line ending elsewhere in the file would fail the comparison.
  const std::string before = ini();
  // These three are set in memory only. The fourth goes through its slider, because a hit on a
  // slider is what enables the Save button.
  cfg_diflight = 11, cfg_volsound = 22, cfg_volmusic = 33;
  click_layout(512, 265);
  click_button(1);  // "Save settings"
  EXPECT_FALSE(buttons[1].bolenabled);
  std::string want = before;
  for (const auto& [key, value] : {std::pair{"AmbLight=", "50"}, {"DifLight=", "11"},
                                   {"VolSound=", "22"}, {"VolMusic=", "33"}}) {
    const size_t at = want.find(key);
    ASSERT_NE(at, std::string::npos) << key;
    // The value ends at the first CR or LF, so either kind of line ending survives. On a last line
    // without one, end is npos and replace stops at the end of the text.
    const size_t end = want.find_first_of("\r\n", at);
    want.replace(at, end - at, std::string(key) + value);
  }
  EXPECT_EQ(ini(), want);
  EXPECT_EQ(logged(g), "");
}

TEST_F(SideScreens, AGameIniThatCannotBeWrittenKeepsSaveEnabled) {
  open_options();
  // A folder where the file was: no user (root included) can write it.
  fs::remove(g.dir.file("Ini/Game.ini"));
  // The file has to go first, since a folder cannot take the name of an existing file.
  fs::create_directory(g.dir.file("Ini/Game.ini"));
  click_layout(512, 265);
  click_button(1);
  // Save is disabled only after a successful write, so the player can press it again.
  EXPECT_TRUE(buttons[1].bolenabled);
  EXPECT_NE(logged(g).find("Error writing settings"), std::string::npos);
  EXPECT_EQ(screen_state, 7);
}

TEST_F(SideScreens, TheJoystickButtonSwitchesTheStickAndItsCaption) {
  open_options();
  ASSERT_FALSE(cfg_joystick);
  // The caption is spread over two strings. Joining them keeps the test independent of where the
  // break falls, and the lambda reads the button anew on each call.
  const auto caption = [] { return buttons[2].sCaption + buttons[2].sCaption2; };
  EXPECT_EQ(caption(), "Joystick is off");
  click_button(2);
  EXPECT_TRUE(cfg_joystick);
  EXPECT_EQ(caption(), "Joystick is on");
  click_button(2);
  EXPECT_FALSE(cfg_joystick);
  EXPECT_EQ(caption(), "Joystick is off");
  EXPECT_EQ(ini().find("Joystick=1"), std::string::npos) << "the switch is for this run only";
  click_button(0);  // "Main Menu"
  EXPECT_EQ(screen_state, 1);
}

TEST_F(SideScreens, EachExtrasButtonOpensItsScreen) {
  const PathScope path(g.dir.file("bin"), true);
  // Button 4 is left out because it opens a web page instead of a screen; the next test covers it.
  const struct {
    int32_t button;
    int screen;
  } cases[] = {{0, 7}, {1, 6}, {2, 23}, {3, 5}, {5, 24}, {6, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    open_extras();
    // Cleared so that the 1 expected for the file browser must have been set by this click.
    prev_screen = 0;
    click_button(c.button);
    EXPECT_EQ(screen_state, c.screen);
    EXPECT_TRUE(timer_enabled());
    if (c.button == 5) {
      EXPECT_EQ(last_name, "*.bui");
      EXPECT_EQ(prev_screen, 1) << "the browser offers sending";
      ASSERT_EQ(button_count, 3);
      EXPECT_EQ(buttons[2].stext, "Upload");
      EXPECT_EQ(screentexts[500], "Select a file to save") << "the list was read";
    }
    // No key leaves the options; the other screens leave on Esc.
    if (screen_state == 7) click_button(0);
    else if (screen_state != 1) esc();
    ASSERT_EQ(screen_state, 1);
    settle();
  }
  // None of these buttons may have called the opener, though one is available.
  EXPECT_TRUE(g2::urls_opened().empty());
  EXPECT_EQ(logged(g), "");
}

TEST_F(SideScreens, TheWebButtonOpensThePageOfTheLanguageAndKeepsTheScreen) {
  const PathScope path(g.dir.file("bin"), true);
  open_extras();
  for (const auto& [lang, page] : {std::pair{0, "/index-en.html"}, {1, "/index.html"}}) {
    cfg_lang = lang;
    // A successful click minimises the window. Restoring it each round keeps the check below from
    // passing on the state the previous round left.
    g2::window::restore();
    click_button(4);
    ASSERT_FALSE(g2::urls_opened().empty());
    EXPECT_EQ(g2::urls_opened().back(), std::string("http://verdanix.example") + page);
    EXPECT_TRUE(g2::window::minimized());
    EXPECT_EQ(screen_state, 4);
  }
  EXPECT_EQ(logged(g), "");
}

TEST_F(SideScreens, TheMenuUpdateButtonOpensTheDownloadPageOfTheLanguage) {
  const PathScope path(g.dir.file("bin"), true);
  for (const auto& [lang, page] : {std::pair{0, "/download-en.html"}, {1, "/download-de.html"}}) {
    cfg_lang = lang;
    // With this online version the menu is built with six buttons, the update button at index 4.
    online_version = "0.9.9999";
    // The button ends the game with the timer off and the window minimised; the next round
    // starts again.
    g2::reset_quit();
    g2::window::restore();
    timer_on();
    start_menu(false, true);
    settle();
    ASSERT_EQ(button_count, 6);
    click_button(4);  // "Quit Game & Open Website for Update"
    ASSERT_FALSE(g2::urls_opened().empty());
    EXPECT_EQ(g2::urls_opened().back(), std::string("http://verdanix.example") + page);
  }
}

TEST_F(SideScreens, WithoutABrowserTheWebButtonLogsAndTheGameRunsOn) {
  // The folder stays empty and is the whole PATH, so starting the opener must fail.
  const PathScope path(g.dir.file("empty"), false);
  open_extras();
  click_button(4);
  EXPECT_FALSE(g2::window::minimized());
  EXPECT_TRUE(timer_enabled());
  EXPECT_EQ(screen_state, 4);
  EXPECT_NE(logged(g).find("xdg-open could not be started"), std::string::npos);
  // Counted after the failed launch, so a higher number shows that frames are still being drawn.
  const uint64_t renders = g.renders();
  g.run(0.2, 0.02);
  EXPECT_GT(g.renders(), renders);
}

// The credits and help pages close by themselves, sooner when the attract cycle opened them.
TEST_F(SideScreens, CreditsAndHelpReturnAfterTheirTime) {
  const struct {
    void (*open)();
    int screen;
    bool attract;
    double seconds;
  } cases[] = {
      {start_credits, 5, false, 40}, {start_credits, 5, true, 20},
      {start_help, 6, false, 50},    {start_help, 6, true, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.screen) + (c.attract ? " attract" : ""));
    c.open();
    // The open function is called directly instead of through a button, so the test sets the
    // screen state itself, along with the flag that marks a page opened by the attract cycle.
    screen_state = static_cast<uint8_t>(c.screen);
    screen_flags[2] = c.attract;
    // The limit is bracketed by half a second on each side: for 40 s the page must still be open
    // at 39.5 and closed at 40.5.
    g.run(c.seconds - 0.5, 0.25);
    EXPECT_EQ(screen_state, c.screen);
    g.run(1.0, 0.25);
    EXPECT_EQ(screen_state, 1);
  }
}

TEST_F(SideScreens, CreditsAndHelpLeaveOnEscAndOnAnyClick) {
  for (const int screen : {5, 6}) {
    for (const bool by_key : {false, true}) {
      SCOPED_TRACE(std::to_string(screen) + (by_key ? " Esc" : " click"));
      open_extras();
      // In the extras, button 3 opens the credits and button 1 the help.
      click_button(screen == 5 ? 3 : 1);
      ASSERT_EQ(screen_state, screen);
      settle();
      if (by_key) esc();
      else click_layout(900, 100);  // far from the button
      EXPECT_EQ(screen_state, 1);
      settle();
    }
  }
  EXPECT_EQ(logged(g), "");
}

// The idle menu opens a side screen after a while; each comes back by itself.
TEST_F(SideScreens, TheIdleMenuComesBackFromEachAttractScreen) {
  // Half-second steps until the screen changes; the seconds that took.
  const auto wait_while_on = [&](int screen, double limit) {
    // Counts game time, not real time. The result is a multiple of 0.5 and can be up to one step
    // late; the limit ends the wait if the screen never changes.
    double t = 0;
    while (screen_state == screen && t < limit) g.run(0.5, 0.5), t += 0.5;
    return t;
  };
  std::vector<int> seen;
  // No order of the screens is assumed. Rounds go on until three different ones have been seen,
  // twelve at most.
  for (int round = 0; round < 12 && seen.size() < 3; ++round) {
    EXPECT_NEAR(wait_while_on(1, 45), 40, 1.1);
    const int s = screen_state;
    // The encyclopedia may turn up as well. Its time is checked, but it does not count towards the
    // three.
    if (s == 23) {
      EXPECT_NEAR(wait_while_on(s, 35), 30.5, 0.6) << "the encyclopedia";
    } else {
      ASSERT_TRUE(s == 5 || s == 6 || s == 11) << s;
      if (std::find(seen.begin(), seen.end(), s) == seen.end()) seen.push_back(s);
      // These are the attract times of the test above, 30 s for help and 20 s for the credits,
      // plus one half-second step; the high scores stay as long as the credits.
      EXPECT_NEAR(wait_while_on(s, 35), s == 6 ? 30.5 : 20.5, 0.6) << s;
    }
    ASSERT_EQ(screen_state, 1) << "back from " << s;
  }
  EXPECT_EQ(seen.size(), 3u) << "credits, help and the high scores";
  EXPECT_EQ(logged(g), "");
}

// A player's round of the menu's side screens, each step by the window's events.
TEST_F(SideScreens, ARoundOfTheSideScreensSavesTheLightSetting) {
  open_options();
  click_layout(512, 265);  // the first slider, half way
  click_button(1);         // "Save settings"
  click_button(0);         // "Main Menu"
  ASSERT_EQ(screen_state, 1);
  settle();
  open_extras();
  click_button(3);  // "Credits"
  ASSERT_EQ(screen_state, 5);
  settle();
  // This point is away from any button the test uses; a click anywhere closes the credits.
  click_layout(100, 700);
  ASSERT_EQ(screen_state, 1);
  settle();
  click_button(2);  // "Highscores"
  ASSERT_EQ(screen_state, 11);
  settle();
  click_button(1);  // "Main Menu"
  EXPECT_EQ(screen_state, 1);
  // Read at the end of the round, so the saved value must also have outlasted the visits to the
  // other screens.
  EXPECT_NE(ini().find("AmbLight=50"), std::string::npos);
  EXPECT_EQ(logged(g), "");
}

// ---- high scores ----

class HighScores : public SideScreens {
 protected:
  HighScores() = default;
  explicit HighScores(const std::string& ini) : SideScreens(ini) {}
  void open_high() {
    click_button(2);  // "Highscores"
    ASSERT_EQ(screen_state, 11);
    settle();
  }
};

TEST_F(HighScores, AFreshInstallShowsTenEmptyRows) {
  open_high();
  const auto rows = shown_score_rows();
  for (size_t r = 0; r < rows.size(); ++r) {
    // Positions are padded to two digits: row 0 shows "01", row 9 shows "10".
    EXPECT_EQ(rows[r].position, pad_zeros(std::to_string(r + 1), 2));
    EXPECT_EQ(rows[r].name, "");
    EXPECT_EQ(rows[r].score, "000000");
  }
  EXPECT_EQ(rows[9].position, "10");
  EXPECT_FALSE(buttons[0].bolenabled) << "online use is off as shipped";
  // A click on the disabled button must leave the screen as it is.
  click_button(0);
  EXPECT_EQ(screen_state, 11);
  click_button(1);  // "Main Menu"
  EXPECT_EQ(screen_state, 1);
  EXPECT_EQ(logged(g), "");
}

TEST_F(HighScores, AScoreFileShowsItsRowsInOrder) {
  // The file has a fixed size, with record r starting at r * highscore_image_size. Bytes that no
  // record writes stay zero.
  std::vector<uint8_t> file(score_file_size, 0);
  for (size_t r = 0; r < local_score_count; ++r) {
    THighscore h;
    // Scores fall from 9000 by 100 a row, so row 9 holds 8100 and the file is already in the order
    // the screen should show.
    h.score = static_cast<int32_t>(9000 - 100 * r);
    h.name = "P" + std::to_string(r);
    h.rank = "Miner";
    h.level = static_cast<uint8_t>(r + 3);
    write_highscore(file.data() + r * highscore_image_size, h);
  }
  test::write_file(g.dir.file("Verdanix.HSC"), std::string(file.begin(), file.end()));
  // The load must come after the file is written and before the screen opens, as the rows come
  // from the loaded scores.
  LoadLocalScores();
  open_high();
  const auto rows = shown_score_rows();
  EXPECT_EQ(rows[0].name, "P0");
  EXPECT_EQ(rows[0].score, "009000");
  EXPECT_EQ(rows[0].level, "3") << "the day the score was reached";
  EXPECT_EQ(rows[0].rank, "Miner");
  EXPECT_EQ(rows[9].name, "P9");
  EXPECT_EQ(rows[9].score, "008100");
  esc();
  EXPECT_EQ(screen_state, 1);
}

// Holds the server in a base class of its own. Bases are constructed in the order they are listed,
// so with Peer ahead of HighScores the host is known when the ini text is put together.
struct Peer {
  HttpPeer peer;
};

class OnlineHighScores : public Peer, public HighScores {
 protected:
  OnlineHighScores()
      : HighScores("IgnoreOnline=0\nScoreHost=" + peer.host() + "\nScoreSalt=xq417\n") {
    peer.route("/highscore/getversion.php", {200, "0.9.0520\n"});
    // Serves 120 entries, more than the hundred the screen pages through, so the surplus has to be
    // dropped.
    peer.route("/highscore/requestscoresall.php", {200, list(120)});
  }
  static std::string list(int n) {
    // Fields are parted by _COL_ and each entry ends with _ROW_. Entry i is named "N" plus i and
    // scores 20000 - i, so a row's name and score both tell which entry it shows.
    std::string s;
    for (int i = 1; i <= n; ++i)
      s += "N" + std::to_string(i) + "_COL_World_COL_Miner_COL_" + std::to_string(20000 - i) +
           "_COL_1_COL_1_COL_1_COL_Full0.9.0520_COL_0_COL_2024-05-03_ROW_\r\n";
    return s;
  }
};

TEST_F(OnlineHighScores, PagesWrapAroundTheHundredEntries) {
  open_high();
  ASSERT_TRUE(buttons[0].bolenabled);
  click_button(0);  // "ONLINE HIGH"
  ASSERT_EQ(screen_state, 12);
  EXPECT_EQ(list_page, 0);
  settle();
  EXPECT_EQ(shown_score_rows()[0].name, "N1");
  click_button(0);  // "Prev" on page 0
  // Ten pages of ten: going back from page 0 lands on page 9, which holds entries 91 to 100. The
  // last one scores 20000 - 100, shown as "019900".
  EXPECT_EQ(list_page, 9);
  auto rows = shown_score_rows();
  EXPECT_EQ(rows[0].position, "91");
  EXPECT_EQ(rows[0].name, "N91");
  EXPECT_EQ(rows[9].position, "100");
  EXPECT_EQ(rows[9].score, "019900");
  ASSERT_NE(sound_slot(MUSIC_SLOT), nullptr);
  const int plays = sound_slot(MUSIC_SLOT)->play_count();
  click_button(1);  // "Next" on page 9
  EXPECT_EQ(list_page, 0);
  EXPECT_EQ(shown_score_rows()[0].position, "01");
  EXPECT_EQ(sound_slot(MUSIC_SLOT)->play_count(), plays + 1) << "a page turn restarts the music";
  esc();
  EXPECT_EQ(screen_state, 1);
  EXPECT_EQ(logged(g), "");
}

// ---- controls, in a game ----

class Controls : public test::InGame {
 protected:
  void open() {
    // Opens the screen without going through the game's own way in, so the state is set by hand;
    // the second of frames lets it run before any input.
    start_Controls();
    screen_state = 28;
    game->run(1.0, 0.02);
  }
  void release_at(int layout_x) {
    // Only the release is sent, without a press before it. The height is fixed at 300, as the
    // tests vary just the column.
    const int x = static_cast<int>(std::lround(layout_x * ui_scale_x));
    game->mouse_up(0, x, 300);
    game->tick(0.02);
  }
};

TEST_F(Controls, AReleaseInTheTextColumnTogglesEveryFirstVisitHint) {
  open();
  ASSERT_TRUE(show_hints);
  release_at(100);
  EXPECT_FALSE(show_hints);
  for (bool h : screenhints) EXPECT_FALSE(h);
  // 100 and 499 both lie in the text column and 600 lies outside. The first release switches the
  // hints off, this one switches them on again.
  release_at(499);
  EXPECT_TRUE(show_hints);
  for (size_t i = 0; i < screenhints.size(); ++i)
    EXPECT_EQ(screenhints[i], i != 13) << i << " (13 is the arcade game's)";
  release_at(600);
  EXPECT_TRUE(show_hints) << "right of the column nothing changes";
  EXPECT_EQ(screen_state, 28);
}

TEST_F(Controls, QuitControlsGoesBackToTheGameAndItsTalk) {
  for (const bool talking : {false, true}) {
    SCOPED_TRACE(talking);
    open();
    npc_talk = talking;
    talk_npc = talking ? 31 : 0;
    ASSERT_EQ(button_count, 1);
    const RButton& b = buttons[0];
    // Clears a hover that the previous round may have left behind.
    hovered_button = -1;
    int hx = -1, hy = -1;
    // The button covers 256 x 128 layout units times its scale. The loops search that box in
    // window pixels, two at a time, for a point the hit test accepts, so the test needs no
    // knowledge of the zone's shape.
    const int y_end = int((b.y + 128 * b.scale) * ui_scale_y);
    const int x_end = int((b.x + 256 * b.scale) * ui_scale_x);
    for (int y = int(b.y * ui_scale_y); y < y_end && hx < 0; y += 2)
      for (int x = int(b.x * ui_scale_x); x < x_end; x += 2)
        if (button_zone_hit(0, float(x), float(y))) {
          hx = x, hy = y;
          break;
        }
    // hx is still -1 when no point was accepted, and clicking there would prove nothing.
    ASSERT_GE(hx, 0);
    game->mouse_move(hx, hy, 0, 0);
    game->mouse_down(0, hx, hy);
    game->tick(0.02);
    EXPECT_EQ(screen_state, 8);
    // The talk's own buttons ("Talk", "Quest", "Trade", "Quit") are back when it was open.
    const bool talk_reopened = button_count == 4 && buttons[3].stext == "Quit";
    // A talk that was open has to return with its four buttons; without one they must not appear.
    EXPECT_EQ(talk_reopened, talking);
    npc_talk = false;
  }
  EXPECT_EQ(errorlog(), "");
}

}  // namespace
}  // namespace vdx
