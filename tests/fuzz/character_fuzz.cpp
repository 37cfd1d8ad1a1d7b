// The character files as a load reads them. The first byte picks the file the rest fills
// (0 ".sav", 1 ".slo", 2 ".mag", 3 ".his", cut or filled to its size); the others are left
// empty images, so the load gets past its size checks.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "world/level.h"
#include "world/worldfiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vdx;
  fuzz::prepare_app_dir();
  const fuzz::Choice c = fuzz::choose({data, size}, 4);
  struct File {
    const char* ext;
    size_t size;
  };
  static const File files[4] = {{".sav", char_file_size},
                                {".slo", slots_file_size},
                                {".mag", uniques_file_size},
                                {".his", history_file_size}};
  for (size_t i = 0; i < 4; ++i)
    fuzz::write_app_file(std::string("Character\\fuzz") + files[i].ext,
                         fuzz::fit(i == c.which ? c.rest : std::span<const uint8_t>(),
                                   files[i].size));
  char_name = "fuzz";
  load_char();
  return 0;
}
