#pragma once
// The side screens of the menu: extras, credits, help, options, controls and high scores.
namespace vdx {

void start_extras();
void start_credits();
void start_help();
void start_high();

void do_extras();      // 4
void do_credits();     // 5
void do_help();        // 6
void do_options();     // 7
void do_high();        // 11
void do_highonline();  // 12
void do_Controls();    // 28
// The controls picture into the current frame.
void draw_controls();

// Screens whose module has not landed: a set-up notes where the screen was opened from, the
// frame shows its title, and Esc or a click (standin_leave, true when the screen was one of
// them) goes back there.
void standin_opened();
void draw_standin();
bool standin_leave();

void reset_side_screens();

}  // namespace vdx
