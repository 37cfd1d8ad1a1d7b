// A blueprint (".bui") read and stamped into the world. The first byte picks how the rest is
// used: 0 as the file's bytes, 1 cut or filled to the file's size, so most inputs get past the
// size check.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "world/buildings.h"
#include "world/worldfiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vdx;
  fuzz::prepare_app_dir();
  const fuzz::Choice c = fuzz::choose({data, size}, 2);
  if (c.which == 0)
    fuzz::write_app_file("Buildings\\fuzz.bui", c.rest);
  else
    fuzz::write_app_file("Buildings\\fuzz.bui", fuzz::fit(c.rest, blueprint_file_size));
  load_building("fuzz");
  int32_t x = 500, y = 300;
  add_building(x, y, 5, "fuzz");
  return 0;
}
