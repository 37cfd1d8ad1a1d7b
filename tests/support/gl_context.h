/*
 * Moves the engine to its SDL/GL backend and opens a window for one test, putting the headless
 * backend back if that fails or when close() is called.
 */
#pragma once
// A hidden window of the engine's SDL/GL backend for the drawing tests.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/backend.h"
#include "engine/gfx/render.h"
#include "engine/window.h"

struct GlContext {
  bool ok = false;
  bool open(int w, int h) {
    if (!std::getenv("DISPLAY")) return false;
    g2::set_backend(g2::Backend::SdlGl);
    ok = g2::window::create("gfx test", w, h) && g2::gfx::gl_active();
    if (!ok) close();
    return ok;
  }
  void close() {
    g2::window::destroy();
    g2::set_backend(g2::Backend::Headless);
    ok = false;
  }
};

// GTEST_SKIP and ASSERT_TRUE return from the enclosing function, so this has to stand in the test
// body itself.
#define REQUIRE_DISPLAY(glc, w, h)                                    \
  do {                                                                \
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: drawing test skipped"; \
    ASSERT_TRUE((glc).open(w, h)) << "no GL window (see the engine's message above)"; \
  } while (0)
