#pragma once
// The engine application: the game derives from it and receives render, update, key, mouse
// and wheel events. One exists at a time; the message loop ticks its timer.
#include <cstdint>

#include "engine/timer.h"

namespace g2 {

class App {
 public:
  App();
  virtual ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  virtual void OnRender() {}
  virtual void OnUpdate() {}
  virtual void OnKeyDown(int scan) { (void)scan; }  // DirectInput scan code
  virtual void OnKeyUp(int scan) { (void)scan; }
  virtual void OnMouseDown(int button) { (void)button; }  // 0 left, 1 right, 2 middle
  virtual void OnMouseUp(int button) { (void)button; }
  virtual void OnMouseMove(int dx, int dy) { (void)dx, (void)dy; }
  virtual void OnWheelMove(int delta) { (void)delta; }
  // The engine's own start: the device on the main window. Derived classes call it.
  virtual void Initialize();
  // The engine's own end. Derived classes call it; the destructor of a derived class runs
  // its Finalize (the engine calls it when the application is freed).
  virtual void Finalize();

  bool initialized() const { return initialized_; }

  // The engine's own per-update work (derived OnUpdate calls it first).
  void engine_update() {}

  Timer timer;

  // Width and height the engine renders at (taken from the client area).
  int32_t width = 1024;
  int32_t height = 768;
  bool fullscreen = false;

 private:
  bool initialized_ = false;
};

// The application that exists now, or nullptr.
App* current_app();

// The main window's message loop: pumps events and ticks the application's timer until the
// window is closed (or SIGTERM/SIGINT arrive, which close it the same way).
void run_message_loop();
// Asks the loop to end after the current pass (what closing the window does).
void request_quit();
bool quit_requested();
// SIGTERM and SIGINT close the window like the player would; call early in main, before the
// window exists (the loop installs it too).
void install_quit_signals();
// Clears the quit request (tests run several loops in one process).
void reset_quit();

}  // namespace g2
