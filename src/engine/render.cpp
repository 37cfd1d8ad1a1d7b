#include "engine/render.h"

#include "engine/gfx/render.h"
#include "engine/gfx/video.h"
#include "engine/platform.h"

namespace g2::render {

namespace {
Stats stats_;
bool in_pass_ = false;
}  // namespace

Stats& mutable_stats() { return stats_; }
const Stats& stats() { return stats_; }
void reset_stats() { stats_ = Stats(); }

void clear(bool color, bool depth, uint32_t argb) {
  ++stats_.clears;
  gfx::flush();  // collected draws belong before the clear
  platform().clear(color, depth, argb);
}

bool start() {
  ++stats_.starts;
  if (!platform().can_render()) return false;
  in_pass_ = platform().begin_pass();
  return in_pass_;
}

void stop() {
  ++stats_.stops;
  gfx::flush();
  if (in_pass_) platform().end_pass();
  in_pass_ = false;
}

void present() {
  ++stats_.presents;
  gfx::flush();
  video::on_present();
  platform().present();
}

bool can_render() { return platform().can_render(); }
bool in_pass() { return in_pass_; }

int32_t max_lights() { return 8; }

}  // namespace g2::render
