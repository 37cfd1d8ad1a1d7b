#pragma once
// Stand-ins for the screens' services the world files call, until the screens land.
namespace vdx {

// The file browser on screen 13.
void start_showFiles();
// Remembers the character as the last game played.
void save_continueinfo();

}  // namespace vdx
