#pragma once
// Input and window events as the engine hands them on. The backend fills `scan` (DirectInput
// scan code) and `vk` (Windows virtual key) from one physical key, so a key press reaches both
// the application's key event and the main window's key event.
#include <cstdint>
#include <functional>
#include <string>

namespace g2 {

enum Mod : int { MOD_SHIFT = 1, MOD_CTRL = 2, MOD_ALT = 4 };

struct InputEvent {
  enum Kind {
    KeyDown,      // scan, vk, mods, repeat
    KeyUp,        // scan, vk, mods
    Char,         // ch: one typed character, Windows-1252
    MouseDown,    // button (0 left, 1 right, 2 middle), x, y, mods
    MouseUp,      // button, x, y, mods
    MouseMove,    // x, y (client pixels), dx, dy (movement since the last move)
    Wheel,        // wheel: steps, positive away from the user
    DoubleClick,  // x, y
    Restore,      // the window was restored from the task bar
    Activate,     // the window got the focus
    Minimize,
    Quit,         // the window is being closed
  };
  Kind kind = KeyDown;
  int scan = 0;
  int vk = 0;
  int mods = 0;
  bool repeat = false;
  char ch = 0;
  int button = 0;
  int x = 0, y = 0;
  int dx = 0, dy = 0;
  int wheel = 0;
};

// The main window's own events, which the screens handle (virtual keys, client positions).
struct WindowEvents {
  std::function<void(int vk, int mods)> key_down;  // also on auto-repeat
  std::function<void(int vk, int mods)> key_up;
  std::function<void(char ch)> key_press;          // the typed character
  std::function<void(int button, int mods, int x, int y)> mouse_down;
  std::function<void(int button, int mods, int x, int y)> mouse_up;
  std::function<void(int mods, int x, int y)> mouse_move;
  std::function<void()> dbl_click;
  std::function<void()> close;    // the window is closing (before the loop ends)
  std::function<void()> restore;  // restored or activated
};

void set_window_events(WindowEvents ev);
WindowEvents& window_events();

// The application's exception event: what the loop does with an exception that nothing
// caught. Without a handler the message goes to stderr.
void set_exception_handler(std::function<void(const std::string& message)> h);
// Hands an exception's message to that event.
void report_exception(const std::string& message);

// Hands one event to the application and the main window, keeping the held-key and
// mouse-button state of input.h up to date. window::process_messages calls it for each queued
// event and hands an exception of a handler to the exception event, then goes on with the
// next event.
void dispatch(const InputEvent& e);

}  // namespace g2
