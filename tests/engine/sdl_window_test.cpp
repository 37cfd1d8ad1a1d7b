// The real backend inside a display (./check runs the tests under Xvfb); skipped without one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/harness.h"

#include "engine/app.h"
#include "engine/backend.h"
#include "engine/events.h"
#include "engine/gfx/render.h"
#include "engine/render.h"
#include "engine/window.h"

namespace {

class SdlWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp leaves out the test body, but TearDown still runs, so destroy is also called
    // when no window was made.
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: the real window is not tested";
    g2::set_backend(g2::Backend::SdlGl);
  }
  void TearDown() override {
    // The window is destroyed before the backend changes, so that the call goes to the backend
    // that created it.
    g2::window::destroy();
    g2::set_window_events({});
    g2::set_backend(g2::Backend::Headless);
  }
};

TEST_F(SdlWindowTest, OpensAWindowWithAContextThatClearsAndPresents) {
  ASSERT_TRUE(g2::window::create("Verdanix", 640, 480));
  EXPECT_TRUE(g2::window::exists());
  g2::window::set_client_size(800, 600);
  g2::window::show();
  g2::window::set_cursor_visible(false);
  // The window system may report the new size through messages, so they are handled before the
  // size is read.
  g2::window::process_messages();
  EXPECT_EQ(g2::window::client_width(), 800);
  EXPECT_EQ(g2::window::client_height(), 600);
  ASSERT_TRUE(g2::render::can_render());
  // Drops whatever was counted while the window opened, so that exactly the three presents of the
  // loop remain.
  g2::gfx::reset_stats();
  for (int i = 0; i < 3; ++i) {
    g2::gfx::clear(true, 0xFF2050A0u, true, 1.0f, true);
    EXPECT_TRUE(g2::render::start());
    g2::render::stop();
    g2::render::present();
    g2::window::process_messages();
  }
  EXPECT_EQ(g2::gfx::stats().presents, 3u);
  EXPECT_FALSE(g2::window::show_splash("/nonexistent.png"));
  // A 1 x 1 picture.
  const std::string png(
      "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01"
      "\x00\x00\x00\x01\x08\x06\x00\x00\x00\x1f\x15\xc4\x89\x00\x00\x00\x0d\x49\x44\x41"
      "\x54\x78\xda\x63\x64\xf8\xcf\x50\x0f\x00\x03\x86\x01\x80\x5a\x34\x7d\x6b\x00\x00"
      "\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
      70);
  vdx::test::TempDir dir;
  vdx::test::write_file(dir.file("VerdanixStart3.png"), png);
  EXPECT_TRUE(g2::window::show_splash(dir.file("VerdanixStart3.png")));
  EXPECT_TRUE(g2::window::splash_visible());
  g2::window::process_messages();
  g2::window::close_splash();
  EXPECT_FALSE(g2::window::splash_visible());
  vdx::test::write_file(dir.file("bad.png"), "not a picture");
  // This file exists but cannot be decoded, a different failure from the missing file above; both
  // give false.
  EXPECT_FALSE(g2::window::show_splash(dir.file("bad.png")));
  // TearDown destroys the window a second time, so destroy has to accept that none is left.
  g2::window::destroy();
  EXPECT_FALSE(g2::render::can_render());
}

TEST_F(SdlWindowTest, TheMessageLoopEndsWhenTheWindowIsClosed) {
  ASSERT_TRUE(g2::window::create("Verdanix"));
  int closed = 0;
  g2::WindowEvents w;
  w.close = [&] { ++closed; };
  g2::set_window_events(w);
  // The request is made before the loop starts, and the loop must still run the close handler,
  // once.
  g2::request_quit();  // what the window manager's close leads to
  g2::run_message_loop();
  // The request is global and would otherwise end the next message loop in this process.
  g2::reset_quit();
  EXPECT_EQ(closed, 1);
}

}  // namespace
