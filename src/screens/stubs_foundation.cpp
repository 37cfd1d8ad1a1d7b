/*
 * Gives these screens a frame that only clears and presents, through one shared helper; start_high
 * and the reset are empty because no state is kept here.
 */
#include "screens/stubs_foundation.h"

#include "shell/stubs_settings.h"

#include "shell/stubs_foundation.h"

namespace vdx {

void start_high() {}

void do_extras() { clear_and_present(); }
void do_credits() { clear_and_present(); }
void do_help() { clear_and_present(); }
void do_options() { clear_and_present(); }
void do_high() { clear_and_present(); }
void do_highonline() { clear_and_present(); }
void do_Controls() { clear_and_present(); }
void do_Confirm() { clear_and_present(); }

void reset_screen_stubs() {}

}  // namespace vdx
