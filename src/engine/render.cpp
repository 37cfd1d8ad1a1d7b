/*
 * Runs a frame's render pass on the chosen backend and counts start, stop and present, even when
 * rendering is refused.
 */
#include "engine/render.h"

#include "engine/gfx/render.h"
#include "engine/gfx/video.h"
#include "engine/platform.h"

namespace g2::render {

namespace {
bool in_pass_ = false;
}  // namespace

bool start() {
  ++gfx::stats().starts;
  if (!platform().can_render()) return false;
  in_pass_ = platform().begin_pass();
  return in_pass_;
}

void stop() {
  ++gfx::stats().stops;
  gfx::flush();
  // Skipped when no pass was opened, so the backend sees no end without a begin.
  if (in_pass_) platform().end_pass();
  in_pass_ = false;
}

void present() {
  ++gfx::stats().presents;
  gfx::flush();
  video::on_present();
  platform().present();
}

bool can_render() { return platform().can_render(); }
bool in_pass() { return in_pass_; }

}  // namespace g2::render
