/*
 * Keeps the window's caption and flags in file-level state and forwards the real work to the
 * platform backend. create() has to run before anything is drawn, because it also starts the
 * drawing layer, and destroy() takes both down again. Size changes are passed on to the drawing
 * layer, and process_messages() feeds queued input to dispatch().
 */
#include "engine/window.h"

#include <exception>
#include <vector>

#include "engine/backend.h"
#include "engine/gfx/render.h"
#include "engine/platform.h"
#include "engine/render.h"

namespace g2 {

// The choice is made on each call, so a change of the headless setting redirects every later
// window call.
Platform& platform() { return headless() ? headless_platform() : sdl_platform(); }

}  // namespace g2

namespace g2::window {

namespace {
std::string caption_;
bool fullscreen_ = false;
bool visible_ = false;
bool cursor_ = true;
bool splash_ = false;
}  // namespace

bool create(const std::string& caption, int32_t width, int32_t height) {
  caption_ = caption;
  fullscreen_ = false;
  visible_ = false;
  cursor_ = true;
  if (!platform().create_window(caption, width, height)) return false;
  // The drawing layer lives on the window's context.
  return gfx::init(client_width(), client_height());
}

void destroy() {
  close_splash();
  // The drawing layer goes first, while the GL context it lives on still exists.
  gfx::shutdown();
  platform().destroy_window();
  visible_ = false;
}

bool exists() { return platform().window_exists(); }

void set_caption(const std::string& c) {
  caption_ = c;
  platform().set_caption(c);
}
std::string caption() { return caption_; }

void set_client_size(int32_t w, int32_t h) {
  platform().set_client_size(w, h);
  // The size is read back from the platform, so drawing follows what the window really got, not
  // what was asked for.
  gfx::set_client_size(client_width(), client_height());
}

int32_t client_width() {
  int32_t w = 0, h = 0;
  platform().client_size(w, h);
  return w;
}

int32_t client_height() {
  int32_t w = 0, h = 0;
  platform().client_size(w, h);
  return h;
}

void set_fullscreen(bool on) {
  fullscreen_ = on;
  platform().set_fullscreen(on);
  // Drawing fills the new size, not the old window's corner.
  gfx::set_client_size(client_width(), client_height());
}
bool fullscreen() { return fullscreen_; }

void show() {
  visible_ = true;
  platform().show();
}
bool visible() { return visible_ && exists(); }

void set_cursor_visible(bool on) {
  cursor_ = on;
  platform().set_cursor_visible(on);
}
bool cursor_visible() { return cursor_; }

void minimize() { platform().minimize(); }
void restore() { platform().restore(); }
bool minimized() { return platform().minimized(); }
void raise() { platform().raise(); }
void pointer_screen_pos(int32_t& x, int32_t& y) { platform().pointer_screen_pos(x, y); }

bool show_splash(const std::string& png_path) {
  splash_ = platform().show_splash(png_path);
  if (splash_) ++gfx::stats().splashes;
  return splash_;
}

void close_splash() {
  // The flag makes repeated calls harmless; destroy() calls this whether or not a splash is up.
  if (splash_) platform().close_splash();
  splash_ = false;
}
bool splash_visible() { return splash_; }

void process_messages() {
  ++gfx::stats().pumps;
  // A local list keeps this loop intact should a handler pump messages again.
  std::vector<InputEvent> evs;
  platform().poll(evs);
  for (const auto& e : evs) {
    // Caught per event, so one failing handler does not drop the events behind it.
    try {
      dispatch(e);
    } catch (const std::exception& ex) {
      report_exception(ex.what());
    } catch (...) {
      report_exception("unknown exception");
    }
  }
}

void wait_event(int ms) { platform().wait_event(ms); }

}  // namespace g2::window
