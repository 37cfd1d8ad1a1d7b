#pragma once
// The one main window. On the real backend it is an SDL window with an OpenGL 3.3 core
// context that is current from create() on; headless it only keeps its state.
#include <cstdint>
#include <string>

namespace g2::window {

// Creates the main window, hidden, with its GL context. False when no window can be made.
bool create(const std::string& caption, int32_t width = 1024, int32_t height = 768);
void destroy();
bool exists();

void set_caption(const std::string& caption);
std::string caption();
void set_client_size(int32_t width, int32_t height);
int32_t client_width();
int32_t client_height();
// Full screen at the desktop's size; the client size follows.
void set_fullscreen(bool on);
bool fullscreen();
void show();
bool visible();
void set_cursor_visible(bool on);  // the system pointer
bool cursor_visible();
void minimize();
void restore();
bool minimized();
void raise();  // bring to the front
// The pointer position in screen coordinates (not relative to the window).
void pointer_screen_pos(int32_t& x, int32_t& y);

// The splash picture: a borderless window the picture's size, centred, on top. False (and
// nothing shown) when the file is missing or no PNG.
bool show_splash(const std::string& png_path);
void close_splash();
bool splash_visible();

// Processes the pending window messages: every queued event is dispatched.
void process_messages();
// Waits up to `ms` milliseconds for an event (the loop's idle wait).
void wait_event(int ms);

}  // namespace g2::window
