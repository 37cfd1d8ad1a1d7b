#pragma once
// Stand-ins for the shell services that are built elsewhere (loading screen, buttons, 2D kit,
// sound, asset loading, engine modules): the least start-up and the frame loop need.
#include <array>
#include <cstdint>
#include <string>

#include "shell/buttons.h"
#include "shell/sound.h"

namespace vdx {

// One frame that clears and presents: what a screen's frame method does until it is drawn.
void clear_and_present();

// Loading screen and basic texts.
extern std::string loading_text;
void start_loading();
void do_loadingscene();
void load_BasicText();


// 2D kit and recording.
extern float fade_value;
extern float clip_time;


// Engine modules and assets.
void request_engine_modules();
void release_engine_modules();
void set_point_lights(int32_t count);
void particles3d_update();
void particles3d_clear();

void reset_shell_stubs();

}  // namespace vdx
