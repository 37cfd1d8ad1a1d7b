#pragma once
// The game's .x reader behind a cache of what each file's bytes gave. Every test starts the
// game anew, and reading the same generated models again under the sanitizers was most of
// a start's time. The same bytes give the same mesh and the same loader log lines; a file
// the reader refuses is read anew each time.
namespace vdx::test {

// Puts the cached reader in the .x reader's place (or first in line); idempotent.
void use_mesh_cache();

}  // namespace vdx::test
