#pragma once
// Screenshots ("Screen" + n + ".jpg") and video clips ("Clip" + n + ".avi") in the program
// folder, n the first free number.
#include <string>

namespace vdx {

extern float clip_time;  // seconds since the last start or stop of a recording

// The first free name "<stem><n><ext>" in the program folder, without the folder.
std::string next_free_name(const std::string& stem, const std::string& ext);
void save_screenshot();
void toggle_video_recording();
// Every frame of a screen with the two keys: one screenshot per press of the screenshot key
// (holding it does not fill the disk), the video key toggles at most once a second.
void capture_keys();

void reset_capture();

}  // namespace vdx
