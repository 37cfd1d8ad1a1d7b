// The real backend: SDL2 for the window and input, OpenGL 3.3 core (through libepoxy) for the
// device, libpng for the splash picture.
#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <png.h>

#include <cstdio>
#include <vector>

#include "engine/input.h"
#include "engine/joystick.h"
#include "engine/platform.h"

namespace g2 {

namespace {

// SDL has separate bits for the left and right key, and the KMOD masks cover both, so either Shift
// gives MOD_SHIFT. Num Lock and Caps Lock are left out.
int mods_of(uint16_t m) {
  int r = 0;
  if (m & KMOD_SHIFT) r |= MOD_SHIFT;
  if (m & KMOD_CTRL) r |= MOD_CTRL;
  if (m & KMOD_ALT) r |= MOD_ALT;
  return r;
}

// SDL numbers the middle button 2 and the right one 3, while the events here use 1 for right and 2
// for middle. Other buttons give -1, which translate drops.
int button_of(uint8_t b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

// UTF-8 text of one text-input event -> Windows-1252 bytes; characters outside it are dropped.
void utf8_to_cp1252(const char* s, std::vector<char>& out) {
  // Unicode values of the bytes 0x80 to 0x9F, where Windows-1252 differs from Latin-1. The five
  // bytes it leaves undefined stand for themselves.
  static const char16_t hi[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                  0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
  const auto* p = reinterpret_cast<const unsigned char*>(s);
  while (*p) {
    char32_t u;
    int n;
    if (*p < 0x80) u = *p, n = 1;
    else if ((*p & 0xE0) == 0xC0) u = *p & 0x1F, n = 2;
    else if ((*p & 0xF0) == 0xE0) u = *p & 0x0F, n = 3;
    else u = *p & 0x07, n = 4;
    // Each continuation byte adds six bits: E2 82 AC starts as 2, becomes 0x82 and then 0x20AC,
    // which is found at hi[0] and written as 0x80.
    int i = 1;
    for (; i < n && (p[i] & 0xC0) == 0x80; ++i) u = (u << 6) | (p[i] & 0x3F);
    // Moves past the bytes used so far, even for a sequence cut short. The terminating zero is no
    // continuation byte, so the loop above cannot run over it.
    p += i;
    if (i < n) continue;
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
      out.push_back(static_cast<char>(u));
      continue;
    }
    for (int k = 0; k < 32; ++k)
      if (hi[k] == u) out.push_back(static_cast<char>(0x80 + k));
  }
}

// Owns the game window, its GL context and the splash window. Methods that need the game window
// test win_ first, so a call before create_window or after destroy_window does nothing or yields
// zero or false.
class SdlPlatform final : public Platform {
 public:
  bool create_window(const std::string& caption, int32_t w, int32_t h) override {
    // A second call keeps the existing window; the new caption and size are not applied.
    if (win_) return true;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_JOYSTICK) != 0) {
      std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
      return false;
    }
    // These must be set before SDL_CreateWindow, which picks the pixel format from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    win_ = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                            h, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!win_) {
      std::fprintf(stderr, "SDL_CreateWindow: %s\n", SDL_GetError());
      // A failure from here on undoes what was started and leaves win_ null, so a later call can
      // try again.
      SDL_Quit();
      return false;
    }
    ctx_ = SDL_GL_CreateContext(win_);
    if (!ctx_) {
      std::fprintf(stderr, "SDL_GL_CreateContext: %s\n", SDL_GetError());
      SDL_DestroyWindow(win_);
      win_ = nullptr;
      SDL_Quit();
      return false;
    }
    SDL_GL_MakeCurrent(win_, ctx_);
    SDL_GL_SetSwapInterval(0);  // the timer paces the frames
    joystick_init();
    return true;
  }

  void destroy_window() override {
    // The splash and the joystick are closed while SDL still runs, and the context goes before its
    // window. SDL_Quit runs only with a window, because create_window has already called it when
    // it failed to make one.
    close_splash();
    joystick_shutdown();
    if (ctx_) SDL_GL_DeleteContext(ctx_);
    ctx_ = nullptr;
    if (win_) {
      SDL_DestroyWindow(win_);
      SDL_Quit();
    }
    win_ = nullptr;
  }

  bool window_exists() const override { return win_ != nullptr; }

  void set_caption(const std::string& c) override {
    if (win_) SDL_SetWindowTitle(win_, c.c_str());
  }

  void set_client_size(int32_t w, int32_t h) override {
    if (!win_ || w <= 0 || h <= 0) return;
    SDL_SetWindowSize(win_, w, h);
    SDL_SetWindowPosition(win_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }

  void client_size(int32_t& w, int32_t& h) const override {
    w = h = 0;
    if (win_) SDL_GetWindowSize(win_, &w, &h);
  }

  void set_fullscreen(bool on) override {
    // The desktop variant keeps the monitor's mode and spreads the window over the screen, so
    // client_size can change; the viewport follows at the next begin_pass.
    if (win_) SDL_SetWindowFullscreen(win_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  }

  void show() override {
    if (win_) SDL_ShowWindow(win_);
  }

  void set_cursor_visible(bool on) override { SDL_ShowCursor(on ? SDL_ENABLE : SDL_DISABLE); }
  void minimize() override {
    if (win_) SDL_MinimizeWindow(win_);
  }
  void restore() override {
    if (win_) SDL_RestoreWindow(win_);
  }
  bool minimized() const override {
    return win_ && (SDL_GetWindowFlags(win_) & SDL_WINDOW_MINIMIZED) != 0;
  }
  void raise() override {
    if (win_) SDL_RaiseWindow(win_);
  }
  void pointer_screen_pos(int32_t& x, int32_t& y) const override {
    x = y = 0;
    if (win_) SDL_GetGlobalMouseState(&x, &y);
  }

  bool show_splash(const std::string& path) override {
    close_splash();
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    png_image img = {};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) return false;
    img.format = PNG_FORMAT_RGBA;
    splash_pixels_.assign(PNG_IMAGE_SIZE(img), 0);
    if (!png_image_finish_read(&img, nullptr, splash_pixels_.data(), 0, nullptr)) {
      png_image_free(&img);
      return false;
    }
    const int w = static_cast<int>(img.width), h = static_cast<int>(img.height);
    splash_ = SDL_CreateWindow("Verdanix", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP |
                                   SDL_WINDOW_SKIP_TASKBAR);
    if (!splash_) return false;
    // The surface borrows splash_pixels_ without copying, so it is freed below while the vector is
    // still filled; w * 4 is the row length in bytes.
    SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormatFrom(splash_pixels_.data(), w, h, 32, w * 4,
                                                          SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* dst = SDL_GetWindowSurface(splash_);
    if (pic && dst) {
      // Transparent parts of the picture blend onto this black.
      SDL_FillRect(dst, nullptr, SDL_MapRGB(dst->format, 0, 0, 0));
      SDL_BlitSurface(pic, nullptr, dst, nullptr);
      SDL_UpdateWindowSurface(splash_);
    }
    if (pic) SDL_FreeSurface(pic);
    keep_context();
    return true;
  }

  void close_splash() override {
    if (splash_) SDL_DestroyWindow(splash_);
    splash_ = nullptr;
    splash_pixels_.clear();
    keep_context();
  }

  void poll(std::vector<InputEvent>& out) override {
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) translate(ev, out);
    joystick_update();
  }

  void wait_event(int ms) override {
    // With a null event SDL leaves what arrived in the queue, so the next poll still gets it.
    if (SDL_WasInit(SDL_INIT_EVENTS)) SDL_WaitEventTimeout(nullptr, ms);
  }

  bool begin_pass() override {
    if (!can_render()) return false;
    // Set at each pass, so a resized or full-screen window is drawn at its full size.
    viewport();
    return true;
  }
  void end_pass() override {}
  void present() override {
    if (win_ && ctx_) SDL_GL_SwapWindow(win_);
  }
  bool can_render() const override { return win_ && ctx_ && !minimized(); }

 private:
  void viewport() {
    // The drawable is measured in pixels and can be larger than the window size on a high-density
    // screen, so the size from client_size would not do here.
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(win_, &w, &h);
    glViewport(0, 0, w, h);
  }

  // Keeps events of the splash window out; its coordinates would be mistaken for the game's.
  bool is_main(uint32_t window_id) const { return win_ && SDL_GetWindowID(win_) == window_id; }

  void translate(const SDL_Event& ev, std::vector<InputEvent>& out) {
    InputEvent e;
    switch (ev.type) {
      case SDL_QUIT:
        e.kind = InputEvent::Quit;
        out.push_back(e);
        break;
      case SDL_WINDOWEVENT:
        if (!is_main(ev.window.windowID)) break;
        switch (ev.window.event) {
          case SDL_WINDOWEVENT_CLOSE: e.kind = InputEvent::Quit; break;
          case SDL_WINDOWEVENT_RESTORED: e.kind = InputEvent::Restore; break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: e.kind = InputEvent::Activate; break;
          case SDL_WINDOWEVENT_MINIMIZED: e.kind = InputEvent::Minimize; break;
          // Leaves the function, not just the inner switch, so the push below is skipped for
          // moves, resizes and the like.
          default: return;
        }
        out.push_back(e);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        e.kind = ev.type == SDL_KEYDOWN ? InputEvent::KeyDown : InputEvent::KeyUp;
        // A key missing from the key map is still reported, with 0 for both codes.
        e.scan = dik_from_sdl(ev.key.keysym.scancode);
        e.vk = vk_from_sdl(ev.key.keysym.scancode);
        e.mods = mods_of(ev.key.keysym.mod);
        e.repeat = ev.key.repeat != 0;
        out.push_back(e);
        // The window's typed-character event also carries these control characters.
        if (ev.type == SDL_KEYDOWN) {
          // SDL sends no text event for these keys, so the character is made here, after the
          // KeyDown; a held key repeats it, as its repeats are key-down events too.
          char c = 0;
          switch (ev.key.keysym.scancode) {
            case SDL_SCANCODE_BACKSPACE: c = 8; break;
            case SDL_SCANCODE_TAB: c = 9; break;
            case SDL_SCANCODE_RETURN:
            case SDL_SCANCODE_KP_ENTER: c = 13; break;
            case SDL_SCANCODE_ESCAPE: c = 27; break;
            default: break;
          }
          if (c) {
            InputEvent ch;
            ch.kind = InputEvent::Char;
            ch.ch = c;
            out.push_back(ch);
          }
        }
        break;
      }
      case SDL_TEXTINPUT: {
        std::vector<char> chars;
        utf8_to_cp1252(ev.text.text, chars);
        // One text event can hold several characters, and each becomes its own Char event. Bytes
        // from 0x80 up are negative where char is signed.
        for (char c : chars) {
          InputEvent ch;
          ch.kind = InputEvent::Char;
          ch.ch = c;
          out.push_back(ch);
        }
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        int b = button_of(ev.button.button);
        if (b < 0 || !is_main(ev.button.windowID)) break;
        e.button = b;
        e.x = ev.button.x;
        e.y = ev.button.y;
        // SDL's mouse button events carry no modifiers, so they are taken from the keyboard state
        // at the time of translation.
        e.mods = mods_of(static_cast<uint16_t>(SDL_GetModState()));
        // The second press gives DoubleClick and then an ordinary MouseDown, so presses and
        // releases stay paired. A third quick click counts 3 and is a plain press.
        if (ev.type == SDL_MOUSEBUTTONDOWN && b == 0 && ev.button.clicks == 2) {
          InputEvent d;
          d.kind = InputEvent::DoubleClick;
          d.x = e.x;
          d.y = e.y;
          out.push_back(d);
        }
        e.kind = ev.type == SDL_MOUSEBUTTONDOWN ? InputEvent::MouseDown : InputEvent::MouseUp;
        out.push_back(e);
        break;
      }
      case SDL_MOUSEMOTION:
        if (!is_main(ev.motion.windowID)) break;
        e.kind = InputEvent::MouseMove;
        e.x = ev.motion.x;
        e.y = ev.motion.y;
        e.dx = ev.motion.xrel;
        e.dy = ev.motion.yrel;
        e.mods = mods_of(static_cast<uint16_t>(SDL_GetModState()));
        out.push_back(e);
        break;
      case SDL_MOUSEWHEEL:
        e.kind = InputEvent::Wheel;
        e.wheel = ev.wheel.y * 120;  // one notch, as the Windows mouse reports it
        out.push_back(e);
        break;
      default:
        break;
    }
  }

  SDL_Window* win_ = nullptr;
  SDL_GLContext ctx_ = nullptr;
  // The splash window's surface can take the current context away from the game's window.
  void keep_context() {
    if (win_ && ctx_) SDL_GL_MakeCurrent(win_, ctx_);
  }

  SDL_Window* splash_ = nullptr;
  std::vector<uint8_t> splash_pixels_;
};

SdlPlatform sp;

}  // namespace

Platform& sdl_platform() { return sp; }

}  // namespace g2
