#include "shell/errorlog.h"

#include <cstdio>

namespace vdx {

// Interim forms until the real log and language files land.
void write_errorlog(std::string_view msg) {
  std::fprintf(stderr, "log: %.*s\n", static_cast<int>(msg.size()), msg.data());
}
void log_error(std::string_view msg) { write_errorlog(msg); }
std::string translate(std::string_view english) { return std::string(english); }

}  // namespace vdx
