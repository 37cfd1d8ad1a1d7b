#pragma once
// Stand-ins until the start-up and loading-screen modules land.
#include <string>

namespace vdx {

// The loading screen's status line.
extern std::string loading_text;
// The translated caption of a first-visit hint's close button.
extern std::string close_hint_caption;

}  // namespace vdx
