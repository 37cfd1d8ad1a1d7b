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

}  // namespace vdx
