#pragma once
// Start-up and shut-down: the main window's creation and close, the engine application of the
// game, and the application's exception and restore events.
#include <cstdint>
#include <string>

#include "engine/app.h"

namespace vdx {

class TMyApp : public g2::App {
 public:
  ~TMyApp() override;  // runs Finalize, as freeing the engine application does

  void OnRender() override;
  void OnUpdate() override;
  void OnKeyDown(int scan) override;
  void OnKeyUp(int scan) override;
  void OnMouseDown(int button) override;
  void OnMouseUp(int button) override;
  void OnMouseMove(int dx, int dy) override;
  void OnWheelMove(int delta) override;
  void Initialize() override;
  void Finalize() override;

  bool AppClose = false;
  int32_t backbuffer_format = 23;  // Direct3D 9 format number from the bpp setting

 private:
  bool finalized_ = false;
};

// The one engine application (nullptr before FormCreate and after FormClose).
extern TMyApp* App;

// When not empty, FormCreate takes this folder as app_dir instead of the binary's (tests).
extern std::string startup_app_dir;

extern bool starting_up;
extern int32_t loadstep_count;
extern std::string close_hint_caption, label_equipped, label_this;
extern uint32_t color_better, color_worse;

// "1024x768" -> 1024, 768; "1280x" -> 1280, 768; anything else 1024 x 768.
void parse_resolution(const std::string& text, int32_t& width, int32_t& height);

// Routes the main window's events to the screens' handlers and the application events to
// on_app_exception and on_app_restore.
void install_window_events();

void FormCreate();
void FormClose();
void on_app_exception(const std::string& message);
void on_app_restore();
// The sound environment; there is none to set on this platform, so it always succeeds.
void set_eax();

// The main block: window, FormCreate, message loop until the window closes. Returns the
// program's exit code.
int run_main_block();

// The engine modules and the assets of start-up (the asset tables point into the managers:
// they go together).
void request_engine_modules();
void release_engine_modules();

void reset_startup();

}  // namespace vdx
