#pragma once
// Stand-ins for the shell services that are built elsewhere (asset loading, engine modules):
// the least start-up and the frame loop need.
#include <array>
#include <cstdint>
#include <string>

#include "shell/buttons.h"
#include "shell/capture.h"
#include "shell/kit2d.h"
#include "shell/loading.h"
#include "shell/sound.h"

namespace vdx {

// One frame that clears and presents: what a screen's frame method does until it is drawn.
void clear_and_present();

// Engine modules and assets.
void request_engine_modules();
void release_engine_modules();
void set_point_lights(int32_t count);
void particles3d_update();
void particles3d_clear();

void reset_shell_stubs();

}  // namespace vdx
