#pragma once
// Which backend the engine runs on. Headless: no display, no GL, no sound device; every call
// is accepted and counted, so screens and whole games run in tests.
namespace g2 {

enum class Backend { Headless, SdlGl };

Backend backend();
void set_backend(Backend b);
inline bool headless() { return backend() == Backend::Headless; }

}  // namespace g2
