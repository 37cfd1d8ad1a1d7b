/*
 * Defines the calls through which the engine drives a window, its splash picture, input events and
 * the drawing device without knowing which backend does the work. A frame goes through begin_pass,
 * end_pass and present, in that order.
 */
#pragma once
// What a backend implements; window.cpp and render.cpp pick the backend of g2::backend().
#include <cstdint>
#include <string>
#include <vector>

#include "engine/events.h"

namespace g2 {

class Platform {
 public:
  // Virtual, so that a backend deleted through a Platform pointer is destroyed whole.
  virtual ~Platform() = default;
  virtual bool create_window(const std::string& caption, int32_t w, int32_t h) = 0;
  virtual void destroy_window() = 0;
  virtual bool window_exists() const = 0;
  virtual void set_caption(const std::string& c) = 0;
  virtual void set_client_size(int32_t w, int32_t h) = 0;
  virtual void client_size(int32_t& w, int32_t& h) const = 0;
  virtual void set_fullscreen(bool on) = 0;
  virtual void show() = 0;
  virtual void set_cursor_visible(bool on) = 0;
  virtual void minimize() = 0;
  virtual void restore() = 0;
  virtual bool minimized() const = 0;
  virtual void raise() = 0;
  virtual void pointer_screen_pos(int32_t& x, int32_t& y) const = 0;
  virtual bool show_splash(const std::string& png_path) = 0;
  virtual void close_splash() = 0;
  // Moves pending events into `out`.
  virtual void poll(std::vector<InputEvent>& out) = 0;
  virtual void wait_event(int ms) = 0;

  // False means that no pass was opened; render::stop then leaves end_pass out.
  virtual bool begin_pass() = 0;
  virtual void end_pass() = 0;
  virtual void present() = 0;
  virtual bool can_render() const = 0;
};

Platform& platform();
Platform& headless_platform();
Platform& sdl_platform();

}  // namespace g2
