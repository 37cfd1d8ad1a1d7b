#pragma once
// The engine's time source: a high-resolution counter (with its frequency) and a millisecond
// timer. Tests put a fake clock in its place, so the timer and the game's clocks run on
// simulated time.
#include <cstdint>

namespace g2 {

class ClockSource {
 public:
  virtual ~ClockSource() = default;
  virtual bool hires_available() = 0;  // the high-resolution counter exists
  virtual uint64_t counter() = 0;      // high-resolution counter value
  virtual uint64_t frequency() = 0;    // its ticks per second (0 when unknown)
  virtual uint32_t millis() = 0;       // the millisecond timer, wrapping at 2^32
};

// nullptr restores the system clock. The caller keeps the object alive while it is set.
void set_clock(ClockSource* c);
ClockSource& clock();

inline bool perf_available() { return clock().hires_available(); }
inline uint64_t perf_counter() { return clock().counter(); }
inline uint64_t perf_frequency() { return clock().frequency(); }
inline uint32_t time_ms() { return clock().millis(); }

}  // namespace g2
