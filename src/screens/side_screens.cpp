// Stand-in: the side screens' set-ups and frames (they clear and present) and the controls
// picture.
#include "screens/side_screens.h"

#include "shell/frameloop.h"

namespace vdx {

void start_extras() {}
void start_credits() {}
void start_help() {}
void start_high() {}

void do_extras() { clear_and_present(); }
void do_credits() { clear_and_present(); }
void do_help() { clear_and_present(); }
void do_options() { clear_and_present(); }
void do_high() { clear_and_present(); }
void do_highonline() { clear_and_present(); }
void do_Controls() { clear_and_present(); }
void draw_controls() {}

}  // namespace vdx
