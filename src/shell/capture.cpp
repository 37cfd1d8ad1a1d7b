/*
 * Turns two polled keys into numbered screenshot and video files and sets a message about each.
 * capture_keys has to run every frame, because it finds a new press by comparing with the key
 * state of the previous call. The video key has no such memory and relies on clip_time instead.
 */
#include "shell/capture.h"

#include "engine/gfx/render.h"
#include "engine/gfx/video.h"
#include "engine/input.h"
#include "shell/messages.h"
#include "shell/errorlog.h"
#include "shell/paths.h"
#include "shell/settings.h"

namespace vdx {

float clip_time = 0;

namespace {
bool shot_key_down = false;  // the screenshot key was held on the last frame
}

std::string next_free_name(const std::string& stem, const std::string& ext) {
  // Counts up from 0 on each call, so a deleted file's number is used again.
  for (int n = 0;; ++n) {
    std::string name = stem + std::to_string(n) + ext;
    if (!file_exists(app_dir + name)) return name;
  }
}

void save_screenshot() {
  const std::string name = next_free_name("Screen", ".jpg");
  g2::gfx::save_screenshot(app_dir + name);
  msg_line1 = translate("Saved a screenshot:") + " " + name.substr(0, name.size() - 4);
  msg_timer = 5.0f;
}

void toggle_video_recording() {
  // A held key calls this every frame; without the wait, recording would start and stop
  // repeatedly.
  if (clip_time < 1.0f) return;
  clip_time = 0;
  std::string clip;
  if (!g2::video::recording()) {
    const std::string name = next_free_name("Clip", ".avi");
    clip = name.substr(0, name.size() - 4);
    g2::video::start_recording(app_dir + name, 0, 0, 6000);
  } else {
    g2::video::stop_recording();
  }
  if (g2::video::recording())
    msg_line1 = translate("Began recording a video clip - Press \"V\" to end: " + clip);
  else
    msg_line1 = translate("Stopped recording");
  msg_timer = 5.0f;
}

void capture_keys() {
  const bool shot = g2::key_held(keytable[2]);
  if (shot && !shot_key_down) save_screenshot();
  shot_key_down = shot;
  if (g2::key_held(keytable[22])) toggle_video_recording();
}

void reset_capture() {
  clip_time = 0;
  shot_key_down = false;
  if (g2::video::recording()) g2::video::stop_recording();
}

}  // namespace vdx
