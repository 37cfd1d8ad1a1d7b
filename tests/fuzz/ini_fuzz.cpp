// The ini reader as the settings use it. The first byte picks the file: 0 "Ini/Game.ini"
// (read, then written back as the options screen does), 1 "Ini/Monster.ini", 2 "Stats.ini"
// (the last game's name read and written).
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "screens/selection.h"
#include "shell/settings.h"
#include "shell/startup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vdx;
  fuzz::prepare_app_dir();
  const fuzz::Choice c = fuzz::choose({data, size}, 3);
  static const char* const files[3] = {"Ini\\Game.ini", "Ini\\Monster.ini", "Stats.ini"};
  for (size_t i = 0; i < 3; ++i) fuzz::write_app_file(files[i], i == c.which ? c.rest : std::span<const uint8_t>());
  reset_settings();
  if (c.which == 2) {
    load_continueinfo();
    save_continueinfo();
    load_continueinfo();
  } else {
    load_settings();
    int32_t w = 0, h = 0;
    parse_resolution(cfg_resolution, w, h);
    if (c.which == 0) save_settings();
    load_settings();
  }
  return 0;
}
