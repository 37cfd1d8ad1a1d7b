/*
 * Defines the loading text, empty at first, and the hint's caption.
 */
#include "shell/stubs_sound.h"

namespace vdx {

std::string loading_text;
std::string close_hint_caption = "Close this hint";

}  // namespace vdx
