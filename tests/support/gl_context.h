#pragma once
// A hidden window with an OpenGL 3.3 core context for the drawing tests.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/backend.h"
#include "engine/gfx/render.h"

struct GlContext {
  SDL_Window* win = nullptr;
  SDL_GLContext ctx = nullptr;
  bool ok = false;
  bool open(int w, int h) {
    if (!std::getenv("DISPLAY")) return false;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    win = SDL_CreateWindow("gfx test", 0, 0, w, h, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!win) return false;
    ctx = SDL_GL_CreateContext(win);
    if (!ctx) return false;
    g2::set_backend(g2::Backend::SdlGl);
    ok = g2::gfx::init(w, h);
    return ok;
  }
  void close() {
    g2::gfx::shutdown();
    g2::set_backend(g2::Backend::Headless);
    if (ctx) SDL_GL_DeleteContext(ctx);
    if (win) SDL_DestroyWindow(win);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ctx = nullptr;
    win = nullptr;
  }
};

#define REQUIRE_DISPLAY(glc, w, h)                                    \
  do {                                                                \
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: drawing test skipped"; \
    ASSERT_TRUE((glc).open(w, h)) << SDL_GetError();                  \
  } while (0)
