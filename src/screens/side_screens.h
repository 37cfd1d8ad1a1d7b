#pragma once
// The side screens of the menu: extras, credits, help, options, controls and high scores.
// Clicks come in layout units (1024 x 768).
#include <array>
#include <cstdint>
#include <string>

namespace vdx {

void start_extras();
void start_credits();
void start_help();
void start_options();
void start_high();
void start_onlinehigh();
void start_Controls();

void do_extras();      // 4
void do_credits();     // 5
void do_help();        // 6
void do_options();     // 7
void do_high();        // 11
void do_highonline();  // 12
void do_Controls();    // 28
// The controls picture into the current frame.
void draw_controls();

// The press branches of the screens.
void extras_mouse_down();
void credits_help_mouse_down();  // 5 and 6: any click goes back to the menu
void options_mouse_down(int32_t x, int32_t y);
void high_mouse_down();
void highonline_mouse_down();
void controls_mouse_down();

// A row of a high-score list as shown: position and score padded with zeros, the level being
// the day the score was reached.
struct ScoreRow {
  std::string position, name, level, rank, score;
};
// The ten rows the open high-score screen shows: the local list, or the online page.
std::array<ScoreRow, 10> shown_score_rows();

// Opens a page of the product's web site ("http://" + the web host + path) in the desktop's
// browser; false, and logged, when no browser could be started.
bool open_web_page(const std::string& path);

}  // namespace vdx
