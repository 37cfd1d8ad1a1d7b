#pragma once
// The application's timer: each tick runs as many fixed updates as whole update periods have
// passed, then one render. Time spent switched off is never caught up.
#include <cstdint>
#include <functional>

namespace g2 {

class Timer {
 public:
  static constexpr int32_t updates_per_second = 50;

  std::function<void()> on_update;
  std::function<void()> on_render;

  // Switching on takes now as the new reference for updates and the frame rate.
  void set_enabled(bool on);
  bool enabled() const { return enabled_; }

  // One timer message: the updates that are due (stopping when an update switches the timer
  // off), the remainder carried to the next tick, then one render. Nothing while off.
  void tick();

  // Rendered frames per second, measured over the last whole second.
  int32_t fps() const { return fps_; }

  // Totals since creation, for tests and statistics.
  uint64_t update_count() const { return updates_; }
  uint64_t render_count() const { return renders_; }

 private:
  static uint64_t now();
  static uint64_t freq();

  bool enabled_ = false;
  uint32_t generation_ = 0;  // raised by every switch-on
  uint64_t base_ = 0;        // counter value at the last switch-on
  uint64_t periods_ = 0;     // update periods consumed since base_
  uint64_t fps_ref_ = 0;
  int32_t fps_frames_ = 0;
  int32_t fps_ = 0;
  uint64_t updates_ = 0;
  uint64_t renders_ = 0;
};

}  // namespace g2
