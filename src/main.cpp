/*
 * Selects the SDL/OpenGL backend, then returns the main block's result.
 */
#include "engine/backend.h"
#include "shell/startup.h"

int main() {
  g2::set_backend(g2::Backend::SdlGl);
  return vdx::run_main_block();
}
