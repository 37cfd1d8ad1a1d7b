// The local high-score file: read over the table, written back and read again.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "story/scores/local.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vdx;
  fuzz::prepare_app_dir();
  fuzz::write_app_file("Verdanix.HSC", {data, size});
  reset_local_scores();
  LoadLocalScores();
  SaveLocalScores();
  LoadLocalScores();
  return 0;
}
