/*
 * Keeps the one backend setting of the process, Headless until changed.
 */
#include "engine/backend.h"

namespace g2 {

static Backend current = Backend::Headless;

Backend backend() { return current; }
void set_backend(Backend b) { current = b; }

}  // namespace g2
