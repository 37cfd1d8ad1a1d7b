/*
 * Carries window events to the current App and to the window's own handlers, and runs the main
 * loop around them. Each pass pumps the event queue, which reaches the handlers through dispatch,
 * then checks for a quit, then ticks the App's timer or idles. A quit comes from a window event or
 * request_quit through quit_flag, or from a signal through signal_quit. Exceptions from these
 * steps end in report_exception, so one failing handler does not stop the loop.
 */
#include "engine/app.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <string>

#include <unistd.h>

#include "engine/events.h"
#include "engine/input.h"
#include "engine/render.h"
#include "engine/window.h"

namespace g2 {

namespace {

// Not owned: set by the App constructor, cleared by its destructor, and read by the signal handler
// too.
App* the_app = nullptr;
WindowEvents win_events;
std::function<void(const std::string&)> exception_handler;
bool quit_flag = false;
volatile std::sig_atomic_t signal_quit = 0;

// Nonzero only inside run_message_loop; on_quit_signal reads it to choose between a polite close
// and an immediate exit.
volatile std::sig_atomic_t loop_running = 0;

// In the message loop with the timer on, a quit signal closes the window like the player
// would. Before the loop, or inside a routine that blocks with the timer off (loading, a
// world being made), nothing would see it for minutes: the program ends at once.
extern "C" void on_quit_signal(int sig) {
  signal_quit = 1;
  App* a = the_app;
  // The exit code is 128 plus the signal number: SIGINT (2) gives 130, SIGTERM (15) gives 143.
  // _exit skips destructors and exit handlers, which must not run from a signal handler.
  if (!loop_running || !a || !a->timer.enabled()) ::_exit(128 + sig);
}

}  // namespace

void report_exception(const std::string& msg) {
  // A handler that throws is caught here and the message falls through to stderr, so nothing
  // escapes to the caller.
  if (exception_handler) {
    try {
      exception_handler(msg);
      return;
    } catch (...) {
    }
  }
  std::fprintf(stderr, "unhandled exception: %s\n", msg.c_str());
}

namespace {

template <typename F>
void guarded(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    report_exception(e.what());
  } catch (...) {
    report_exception("unknown exception");
  }
}

}  // namespace

void install_quit_signals() {
  struct sigaction sa = {};
  sa.sa_handler = on_quit_signal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
}

App::App() { the_app = this; }

App::~App() {
  // An older App that dies after a newer one was made must not unregister the newer one.
  if (the_app == this) the_app = nullptr;
}

void App::Initialize() {
  if (window::exists()) {
    width = window::client_width();
    height = window::client_height();
  }
  // The callbacks capture this and call virtual methods, so they reach the derived class. The
  // timer is not switched on here.
  timer.on_update = [this] { OnUpdate(); };
  timer.on_render = [this] { OnRender(); };
  initialized_ = true;
}

void App::Finalize() {
  timer.set_enabled(false);
  initialized_ = false;
}

App* current_app() { return the_app; }

void set_window_events(WindowEvents ev) { win_events = std::move(ev); }
WindowEvents& window_events() { return win_events; }

void set_exception_handler(std::function<void(const std::string&)> h) {
  exception_handler = std::move(h);
}

// Held-key, button and pointer state is updated before the handlers run, so a handler that queries
// it sees the new state.
void dispatch(const InputEvent& e) {
  App* a = the_app;
  WindowEvents& w = win_events;
  switch (e.kind) {
    case InputEvent::KeyDown:
      if (e.scan > 0) {
        set_key_held(e.scan, true);
        // The engine reports a press once; only the window sees the auto-repeat.
        if (a && !e.repeat) a->OnKeyDown(e.scan);
      }
      if (e.vk > 0 && w.key_down) w.key_down(e.vk, e.mods);
      break;
    case InputEvent::KeyUp:
      if (e.scan > 0) {
        set_key_held(e.scan, false);
        if (a) a->OnKeyUp(e.scan);
      }
      if (e.vk > 0 && w.key_up) w.key_up(e.vk, e.mods);
      break;
    case InputEvent::Char:
      if (w.key_press) w.key_press(e.ch);
      break;
    case InputEvent::MouseDown:
      set_pointer(e.x, e.y);
      set_mouse_held(e.button, true);
      if (a) a->OnMouseDown(e.button);
      if (w.mouse_down) w.mouse_down(e.button, e.mods, e.x, e.y);
      break;
    case InputEvent::MouseUp:
      set_pointer(e.x, e.y);
      set_mouse_held(e.button, false);
      if (a) a->OnMouseUp(e.button);
      if (w.mouse_up) w.mouse_up(e.button, e.mods, e.x, e.y);
      break;
    case InputEvent::MouseMove:
      set_pointer(e.x, e.y);
      // A move without movement still reaches the window's handler.
      if (a && (e.dx != 0 || e.dy != 0)) a->OnMouseMove(e.dx, e.dy);
      if (w.mouse_move) w.mouse_move(e.mods, e.x, e.y);
      break;
    case InputEvent::Wheel:
      if (a && e.wheel != 0) a->OnWheelMove(e.wheel);
      break;
    case InputEvent::DoubleClick:
      if (w.dbl_click) w.dbl_click();
      break;
    case InputEvent::Restore:
    case InputEvent::Activate:
      if (w.restore) w.restore();
      break;
    case InputEvent::Minimize:
      break;
    case InputEvent::Quit:
      quit_flag = true;
      break;
  }
}

void request_quit() { quit_flag = true; }
bool quit_requested() { return quit_flag || signal_quit != 0; }
void reset_quit() {
  quit_flag = false;
  signal_quit = 0;
}

void run_message_loop() {
  install_quit_signals();
  loop_running = 1;
  // Clears the flag on each way out, so a signal after the loop ends the program at once.
  struct Leave {
    ~Leave() { loop_running = 0; }
  } leave;
  for (;;) {
    if (!quit_requested()) guarded([] { window::process_messages(); });
    if (quit_requested()) {
      // Closing the window: the close handler runs once, then the loop ends.
      if (win_events.close) guarded([] { win_events.close(); });
      return;
    }
    // Read afresh each pass, because a handler may have replaced or destroyed the App.
    App* a = the_app;
    if (a && a->timer.enabled()) {
      guarded([a] { a->timer.tick(); });
      window::wait_event(1);  // the timer's 1 ms period
    } else {
      window::wait_event(5);
    }
  }
}

}  // namespace g2
