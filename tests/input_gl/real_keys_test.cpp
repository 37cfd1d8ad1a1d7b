// Real key presses sent to the real window by xdotool (./check runs this under Xvfb): both key
// sets move the player while held. Skipped without a display or without xdotool.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/backend.h"
#include "engine/events.h"
#include "engine/input.h"
#include "engine/window.h"
#include "shell/input.h"
#include "shell/settings.h"

namespace {

bool have_xdotool() { return std::system("command -v xdotool >/dev/null 2>&1") == 0; }

// Sends one xdotool action to the game's window, found by its caption.
bool xdo(const std::string& action, const std::string& key) {
  const std::string cmd = "xdotool search --sync --name '^Verdanix Keys$' windowfocus --sync " +
                          action + " " + key + " >/dev/null 2>&1";
  for (int attempt = 0; attempt < 3; ++attempt)
    if (std::system(cmd.c_str()) == 0) return true;
  return false;
}

// Pumps the window's messages until the test holds or a second has passed.
template <class F>
bool pump_until(F f) {
  for (int i = 0; i < 100; ++i) {
    g2::window::process_messages();
    if (f()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

class RealKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: real key presses are not tested";
    if (!have_xdotool()) GTEST_SKIP() << "no xdotool";
    g2::set_backend(g2::Backend::SdlGl);
    g2::reset_input();
    vdx::reset_settings();
    ASSERT_TRUE(g2::window::create("Verdanix Keys", 320, 240));
    g2::window::show();
    g2::window::process_messages();
  }
  void TearDown() override {
    g2::window::destroy();
    g2::set_window_events({});
    g2::set_backend(g2::Backend::Headless);
    g2::reset_input();
  }
};

TEST_F(RealKeys, BothKeySetsMoveThePlayerWhileHeld) {
  const struct {
    const char* key;
    bool (*test)(int32_t);
  } cases[] = {
      {"Left", vdx::input_left}, {"Right", vdx::input_right}, {"Up", vdx::input_up},
      {"Down", vdx::input_down}, {"a", vdx::input_left},      {"d", vdx::input_right},
      {"w", vdx::input_up},      {"s", vdx::input_down},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    ASSERT_TRUE(xdo("keydown", c.key));
    EXPECT_TRUE(pump_until([&] { return c.test(1); }));
    ASSERT_TRUE(xdo("keyup", c.key));
    EXPECT_TRUE(pump_until([&] { return !c.test(1); }));
  }
}

}  // namespace
