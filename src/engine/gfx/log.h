#pragma once
// The engine's own log: one line per event, with a category. Kept in memory (tests read it)
// and echoed to stderr unless quiet.
#include <string>
#include <string_view>
#include <vector>

namespace g2 {

void engine_log(std::string_view category, std::string_view text);
const std::vector<std::string>& engine_log_lines();
void reset_engine_log();
void set_engine_log_quiet(bool quiet);

}  // namespace g2
