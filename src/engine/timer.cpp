#include "engine/timer.h"

#include "engine/clock.h"

namespace g2 {

uint64_t Timer::now() { return perf_available() ? perf_counter() : time_ms(); }

uint64_t Timer::freq() {
  if (!perf_available()) return 1000;
  uint64_t f = perf_frequency();
  return f == 0 ? 1 : f;
}

void Timer::set_enabled(bool on) {
  if (on && !enabled_) {
    base_ = now();
    periods_ = 0;
    fps_ref_ = base_;
    fps_frames_ = 0;
    ++generation_;
  }
  enabled_ = on;
}

void Timer::tick() {
  if (!enabled_) return;
  const uint64_t f = freq();
  const uint64_t t = now();
  // The reference is base_ + periods_ x f / 50, kept as a count so no rounding piles up.
  const uint64_t elapsed = t >= base_ ? t - base_ : 0;
  const uint64_t due_total = static_cast<uint64_t>(
      static_cast<unsigned __int128>(elapsed) * updates_per_second / f);
  const uint32_t gen = generation_;
  for (uint64_t due = due_total > periods_ ? due_total - periods_ : 0; due > 0; --due) {
    ++periods_;
    ++updates_;
    if (on_update) on_update();
    // Switched off (or off and on again, which set new references) inside the update.
    if (!enabled_ || generation_ != gen) return;
  }
  ++renders_;
  ++fps_frames_;
  if (on_render) on_render();
  const uint64_t t2 = now();
  if (t2 >= fps_ref_ + f) {
    fps_ = static_cast<int32_t>(static_cast<double>(fps_frames_) * static_cast<double>(f) /
                                    static_cast<double>(t2 - fps_ref_) +
                                0.5);
    fps_frames_ = 0;
    fps_ref_ = t2;
  }
}

}  // namespace g2
