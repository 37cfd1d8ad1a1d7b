/*
 * Formats each event as "[category] text", stores it in one shared list and echoes it to stderr.
 */
#include "engine/gfx/log.h"

#include <cstdio>

namespace g2 {
namespace {
std::vector<std::string> lines;
bool quiet = false;
}  // namespace

void engine_log(std::string_view category, std::string_view text) {
  std::string l = "[" + std::string(category) + "] " + std::string(text);
  // Past 10000 lines nothing more is stored, though echoing goes on.
  if (lines.size() < 10000) lines.push_back(l);
  if (!quiet) std::fprintf(stderr, "%s\n", l.c_str());
}
const std::vector<std::string>& engine_log_lines() { return lines; }
void reset_engine_log() { lines.clear(); }
void set_engine_log_quiet(bool q) { quiet = q; }

}  // namespace g2
