/*
 * Supplies the real clock from steady_clock unless set_clock has put another source in its place.
 */
#include "engine/clock.h"

#include <chrono>

namespace g2 {

namespace {

class SystemClock final : public ClockSource {
 public:
  bool hires_available() override { return true; }
  // Nanoseconds since this object was made, plus 1 so that a reading is never zero.
  uint64_t counter() override {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                     std::chrono::steady_clock::now() - start_)
                                     .count()) +
           1;
  }
  uint64_t frequency() override { return 1000000000ull; }
  // The cast wraps after 2^32 ms, about 49.7 days.
  uint32_t millis() override { return static_cast<uint32_t>(counter() / 1000000ull); }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

SystemClock system_clock;
ClockSource* current = nullptr;

}  // namespace

void set_clock(ClockSource* c) { current = c; }
ClockSource& clock() { return current ? *current : system_clock; }

}  // namespace g2
