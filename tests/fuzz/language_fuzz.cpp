// The language file: texts found, texts missing (written back into the file) and found again.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "shell/errorlog.h"
#include "shell/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vdx;
  fuzz::prepare_app_dir();
  fuzz::write_app_file("Ini\\Language_De.ini", {data, size});
  cfg_lang = 1;
  reset_translation();
  for (const char* t : {"Loading World", "Please wait...", "A text no file has", "Loading World"})
    translate(t);
  reset_translation();
  translate("A text no file has");
  return 0;
}
