#pragma once
// The loading screen (screen 9): loading runs with the engine timer off, so each step draws
// its own frame. Also the four labels other screens print.
#include <array>
#include <string>

namespace vdx {

extern std::string loading_text;
extern std::array<std::string, 6> loadhelp_lines;
extern std::string label_rank, label_score, label_esc_exit, label_esc_continue;

void start_loading();
void do_loadstep();
void do_loadingscene();
void set_loadhelp();
void load_BasicText();
// Frames of the loading screen drawn so far (tests).
extern int32_t loadingscene_frames;

void reset_loading();

}  // namespace vdx
