// One physical key press or click reaches the application's event and the main window's
// event; the held-key state follows; closing the window runs its close handler once.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app.h"
#include "engine/backend.h"
#include "engine/events.h"
#include "engine/headless/headless.h"
#include "engine/input.h"
#include "engine/gfx/render.h"
#include "engine/render.h"
#include "engine/window.h"

namespace {

// The application's events and the window's handlers write to this one log, so comparing it checks
// the order between the two sides as well as what each received.
struct RecordingApp : g2::App {
  std::vector<std::string> log;
  void OnKeyDown(int s) override { log.push_back("app down " + std::to_string(s)); }
  void OnKeyUp(int s) override { log.push_back("app up " + std::to_string(s)); }
  void OnMouseDown(int b) override { log.push_back("app mdown " + std::to_string(b)); }
  void OnMouseUp(int b) override { log.push_back("app mup " + std::to_string(b)); }
  void OnMouseMove(int dx, int dy) override {
    log.push_back("app move " + std::to_string(dx) + "," + std::to_string(dy));
  }
  void OnWheelMove(int d) override { log.push_back("app wheel " + std::to_string(d)); }
};

class EventsTest : public ::testing::Test {
 protected:
  // Backend, input state, quit request and window handlers are global to the engine, so they are
  // put in a known state here and again in TearDown. The backend is chosen first, since the window
  // is created through it.
  void SetUp() override {
    g2::set_backend(g2::Backend::Headless);
    g2::headless_control::reset();
    g2::reset_input();
    g2::reset_quit();
    g2::WindowEvents w;
    w.key_down = [this](int vk, int) { app.log.push_back("win down " + std::to_string(vk)); };
    w.key_up = [this](int vk, int) { app.log.push_back("win up " + std::to_string(vk)); };
    w.key_press = [this](char c) { app.log.push_back(std::string("win char ") + c); };
    w.mouse_down = [this](int b, int, int x, int y) {
      app.log.push_back("win mdown " + std::to_string(b) + " " + std::to_string(x) + "," +
                        std::to_string(y));
    };
    w.mouse_up = [this](int b, int, int, int) {
      app.log.push_back("win mup " + std::to_string(b));
    };
    w.mouse_move = [this](int, int x, int y) {
      app.log.push_back("win move " + std::to_string(x) + "," + std::to_string(y));
    };
    w.dbl_click = [this] { app.log.push_back("win dbl"); };
    w.close = [this] { app.log.push_back("win close"); };
    w.restore = [this] { app.log.push_back("win restore"); };
    g2::set_window_events(w);
    ASSERT_TRUE(g2::window::create("Verdanix", 800, 600));
  }
  void TearDown() override {
    // The handlers capture this fixture, which is destroyed after the test; left installed, they
    // would write to a dead log.
    g2::set_window_events({});
    g2::headless_control::reset();
    g2::reset_input();
    g2::reset_quit();
  }
  // Queues one event and handles it at once, so a test can look at the log and the held state as
  // soon as this returns.
  void send(const g2::InputEvent& e) {
    g2::headless_control::push_event(e);
    g2::window::process_messages();
  }
  RecordingApp app;
};

TEST_F(EventsTest, AKeyReachesTheEngineAsScanCodeAndTheWindowAsVirtualKey) {
  // The engine side gets the scan code, 1, and is told first; the window gets the virtual key, 27.
  // The held state goes by the scan code.
  send({.kind = g2::InputEvent::KeyDown, .scan = 1, .vk = 27});
  EXPECT_TRUE(g2::key_held(1));
  send({.kind = g2::InputEvent::KeyDown, .scan = 1, .vk = 27, .repeat = true});
  send({.kind = g2::InputEvent::KeyUp, .scan = 1, .vk = 27});
  EXPECT_FALSE(g2::key_held(1));
  // The auto-repeat reaches only the window, as the window's key event repeats.
  EXPECT_EQ(app.log, (std::vector<std::string>{"app down 1", "win down 27", "win down 27",
                                               "app up 1", "win up 27"}));
}

TEST_F(EventsTest, KeysWithoutACodeReachOnlyTheSideThatHasOne) {
  send({.kind = g2::InputEvent::KeyDown, .scan = 0, .vk = 65});
  send({.kind = g2::InputEvent::KeyDown, .scan = 59, .vk = 0});
  EXPECT_EQ(app.log, (std::vector<std::string>{"win down 65", "app down 59"}));
  // A scan code of 0 means the key has none, so it must not be recorded as held; otherwise all
  // such keys would share one held state.
  EXPECT_FALSE(g2::key_held(0));
}

TEST_F(EventsTest, MouseEventsCarryButtonsMovementAndClientPosition) {
  // One movement is reported in two forms: the application gets the distance moved, 3,-4, and the
  // window the position, 10,20.
  send({.kind = g2::InputEvent::MouseMove, .x = 10, .y = 20, .dx = 3, .dy = -4});
  send({.kind = g2::InputEvent::MouseDown, .button = 1, .x = 10, .y = 20});
  EXPECT_TRUE(g2::mouse_held(1));
  send({.kind = g2::InputEvent::MouseUp, .button = 1, .x = 10, .y = 20});
  EXPECT_FALSE(g2::mouse_held(1));
  // The last three events have one receiver each: the double click and the character go to the
  // window, the wheel to the application.
  send({.kind = g2::InputEvent::DoubleClick, .x = 10, .y = 20});
  send({.kind = g2::InputEvent::Wheel, .wheel = -120});
  send({.kind = g2::InputEvent::Char, .ch = 'a'});
  EXPECT_EQ(app.log,
            (std::vector<std::string>{"app move 3,-4", "win move 10,20", "app mdown 1",
                                      "win mdown 1 10,20", "app mup 1", "win mup 1", "win dbl",
                                      "app wheel -120", "win char a"}));
}

TEST_F(EventsTest, RestoringAMinimisedWindowReachesTheRestoreHandler) {
  g2::window::minimize();
  EXPECT_FALSE(g2::render::can_render());
  g2::window::restore();
  g2::window::process_messages();
  EXPECT_TRUE(g2::render::can_render());
  EXPECT_EQ(app.log, (std::vector<std::string>{"win restore"}));
}

TEST_F(EventsTest, ClosingTheWindowRunsTheCloseHandlerOnceAndEndsTheLoop) {
  app.Initialize();
  app.timer.set_enabled(true);
  // Queued before the loop starts, because run_message_loop returns only when it is told to quit.
  g2::headless_control::push_event({.kind = g2::InputEvent::Quit});
  g2::run_message_loop();
  EXPECT_EQ(app.log, (std::vector<std::string>{"win close"}));
}

TEST_F(EventsTest, AnExceptionInAHandlerReachesTheExceptionEventAndTheLoopGoesOn) {
  std::vector<std::string> caught;
  g2::set_exception_handler([&](const std::string& m) { caught.push_back(m); });
  // Starts from the installed handlers and replaces only key_down, so the close handler still logs
  // and can show that the loop went on.
  g2::WindowEvents w = g2::window_events();
  w.key_down = [](int, int) { throw std::runtime_error("bad key"); };
  g2::set_window_events(w);
  // The failing key comes ahead of the quit. If the exception left the loop, the quit would not be
  // handled and the log would have no "win close".
  g2::headless_control::push_event({.kind = g2::InputEvent::KeyDown, .scan = 0, .vk = 65});
  g2::headless_control::push_event({.kind = g2::InputEvent::Quit});
  g2::run_message_loop();
  // The handler refers to the local list caught, so it has to be removed before the test returns.
  g2::set_exception_handler(nullptr);
  EXPECT_EQ(caught, (std::vector<std::string>{"bad key"}));
  EXPECT_EQ(app.log, (std::vector<std::string>{"win close"}));
}

// SIGTERM in the running game closes the window as the player would; before the loop, or
// while a routine blocks with the timer off (loading), it ends the program at once.
TEST_F(EventsTest, ATermSignalClosesTheGameAndEndsItAtOnceWhileItLoads) {
  app.Initialize();
  g2::WindowEvents w = g2::window_events();
  // The virtual key picks the case: 1 leaves the timer on, as in the running game, and any other
  // key turns it off, as while loading. The signal is then raised from inside the handler.
  w.key_down = [this](int vk, int) {
    app.timer.set_enabled(vk == 1);
    std::raise(SIGTERM);
  };
  g2::set_window_events(w);
  app.timer.set_enabled(true);
  g2::headless_control::push_event({.kind = g2::InputEvent::KeyDown, .scan = 0, .vk = 1});
  // No Quit event is queued, so the signal alone has to end the loop. It must not end the process
  // either, or the checks below would never run.
  g2::run_message_loop();
  EXPECT_EQ(app.log, (std::vector<std::string>{"win close"}));

  // In this style the child process runs the test again from its start up to the death statement,
  // so everything above also happens in the child.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The first part left a quit request behind, which could end the loop below before it handles
  // the key.
  g2::reset_quit();
  // ExitedWithCode wants a normal exit with 128 + SIGTERM, which is 143 where SIGTERM is 15. Being
  // killed by the signal itself does not count, and reaching _Exit(0) gives the wrong code.
  EXPECT_EXIT(
      {
        g2::install_quit_signals();
        std::raise(SIGTERM);  // start-up, before the loop
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(128 + SIGTERM), "");
  // Key 2 turns the timer off, so the program has to end inside the key handler, without returning
  // to the loop.
  EXPECT_EXIT(
      {
        g2::headless_control::push_event({.kind = g2::InputEvent::KeyDown, .scan = 0, .vk = 2});
        g2::run_message_loop();  // the key's handler blocks with the timer off
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(128 + SIGTERM), "");
}

// Runs without the fixture, so it selects the backend and resets the headless state itself, before
// and after.
TEST(HeadlessWindow, KeepsSizeFullScreenAndCountsDeviceCalls) {
  g2::set_backend(g2::Backend::Headless);
  g2::headless_control::reset();
  EXPECT_FALSE(g2::render::can_render());
  ASSERT_TRUE(g2::window::create("Verdanix"));
  g2::window::set_client_size(800, 600);
  EXPECT_EQ(g2::window::client_width(), 800);
  EXPECT_EQ(g2::window::client_height(), 600);
  // Full screen takes its size from the desktop, so this has to be set before the switch. Leaving
  // full screen brings back 800 x 600.
  g2::headless_control::set_desktop_size(1920, 1080);
  g2::window::set_fullscreen(true);
  EXPECT_EQ(g2::window::client_width(), 1920);
  EXPECT_EQ(g2::gfx::client_width(), 1920);  // drawing follows the window
  EXPECT_EQ(g2::gfx::client_height(), 1080);
  g2::window::set_fullscreen(false);
  EXPECT_EQ(g2::window::client_height(), 600);
  EXPECT_EQ(g2::gfx::client_height(), 600);
  // The counts checked below are totals, not differences, so each device call may be made just
  // once in this test.
  g2::gfx::clear(true, 0xFF000000u, true, 1.0f, true);
  EXPECT_TRUE(g2::render::start());
  g2::render::stop();
  g2::render::present();
  EXPECT_EQ(g2::gfx::stats().clears, 1u);
  EXPECT_EQ(g2::gfx::stats().starts, 1u);
  EXPECT_EQ(g2::gfx::stats().stops, 1u);
  EXPECT_EQ(g2::gfx::stats().presents, 1u);
  EXPECT_FALSE(g2::window::show_splash("/nonexistent/VerdanixStart3.png"));
  g2::headless_control::reset();
}

}  // namespace
