#pragma once
// Video clips: motion-JPEG AVI files at a fixed 25 frames a second. While recording, each
// presented frame is grabbed from the back buffer; a frame that stays up longer is repeated,
// so the clip plays at the speed it was recorded.
#include <cstdint>
#include <string>

#include "engine/gfx/image.h"

namespace g2::video {

// Width or height 0 takes the window's client size. The quality is the game's value; it maps
// to JPEG quality quality / 100 (1 to 100). False when the file cannot be written.
bool start_recording(const std::string& path, int32_t width, int32_t height, int32_t quality);
// Writes the index and closes the file.
void stop_recording();
bool recording();
// The presented frame, `seconds` after the start (the window's present calls it with the
// time since start_recording).
void add_frame(const Image& img, double seconds);
// Called by the present: grabs the back buffer when recording.
void on_present();
int32_t frames_written();
constexpr int32_t kFps = 25;

}  // namespace g2::video
