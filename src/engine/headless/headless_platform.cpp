/*
 * Stands in for a window system with plain variables, so the engine runs without a display. Window
 * calls only change the stored size and flags, and drawing and waiting calls return at once. Input
 * comes from a queue that tests fill through headless_control and poll empties. Both sides share
 * the single object hp, which is why its queue and desktop size are public.
 */
#include <deque>
#include <filesystem>
#include <system_error>

#include "engine/headless/headless.h"
#include "engine/platform.h"
#include "engine/gfx/render.h"

namespace g2 {

namespace {

class HeadlessPlatform final : public Platform {
 public:
  bool create_window(const std::string&, int32_t w, int32_t h) override {
    exists_ = true;
    w_ = w;
    h_ = h;
    minimized_ = false;
    fullscreen_ = false;
    return true;
  }
  void destroy_window() override { exists_ = false; }
  bool window_exists() const override { return exists_; }
  void set_caption(const std::string&) override {}
  // In full screen only the windowed size changes. From 800 x 600 made full screen at 1280 x 1024,
  // setting 1024 x 768 keeps 1280 x 1024 until full screen ends, then gives 1024 x 768.
  void set_client_size(int32_t w, int32_t h) override {
    win_w_ = w;
    win_h_ = h;
    if (!fullscreen_) {
      w_ = w;
      h_ = h;
    }
  }
  void client_size(int32_t& w, int32_t& h) const override {
    w = exists_ ? w_ : 0;
    h = exists_ ? h_ : 0;
  }
  void set_fullscreen(bool on) override {
    fullscreen_ = on;
    if (on) {
      win_w_ = w_;
      win_h_ = h_;
      w_ = desk_w;
      h_ = desk_h;
    } else if (win_w_ > 0) {
      w_ = win_w_;
      h_ = win_h_;
    }
  }
  void show() override {}
  void set_cursor_visible(bool) override {}
  void minimize() override { minimized_ = true; }
  void restore() override {
    // Restoring a window that is not minimized queues no event.
    if (!minimized_) return;
    minimized_ = false;
    queue.push_back(InputEvent{.kind = InputEvent::Restore});
  }
  bool minimized() const override { return minimized_; }
  void raise() override {}
  void pointer_screen_pos(int32_t& x, int32_t& y) const override { x = y = 0; }
  bool show_splash(const std::string& png_path) override { return file_exists_(png_path); }
  void close_splash() override {}
  // Appends in the order queued and leaves what out already holds.
  void poll(std::vector<InputEvent>& out) override {
    while (!queue.empty()) {
      out.push_back(queue.front());
      queue.pop_front();
    }
  }
  void wait_event(int) override {}
  bool begin_pass() override { return true; }
  void end_pass() override {}
  void present() override {}
  bool can_render() const override { return exists_ && !minimized_; }

  std::deque<InputEvent> queue;
  int32_t desk_w = 1280, desk_h = 1024;

 private:
  static bool file_exists_(const std::string& p) {
    // With an error code a bad path gives false instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
  }
  bool exists_ = false;
  bool minimized_ = false;
  bool fullscreen_ = false;
  int32_t w_ = 0, h_ = 0, win_w_ = 0, win_h_ = 0;
};

HeadlessPlatform hp;

}  // namespace

Platform& headless_platform() { return hp; }

namespace headless_control {

void push_event(const InputEvent& e) { hp.queue.push_back(e); }
size_t queued_events() { return hp.queue.size(); }
// Leaves a window already in full screen at its size; the next set_fullscreen(true) reads the new
// values.
void set_desktop_size(int32_t w, int32_t h) {
  hp.desk_w = w;
  hp.desk_h = h;
}
void reset() {
  hp.destroy_window();
  hp.queue.clear();
  hp.desk_w = 1280;
  hp.desk_h = 1024;
  gfx::reset_stats();
}

}  // namespace headless_control

}  // namespace g2
