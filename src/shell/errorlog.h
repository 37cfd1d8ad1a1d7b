#pragma once
// The error log ("Errorlog.txt" in the program folder) and the translation of texts.
#include <string>
#include <string_view>

namespace vdx {

// One line in the error log; at most 999 writes a run.
void write_errorlog(std::string_view msg);
// As write_errorlog, but a message equal to the previous one is skipped (and still counts).
void log_error(std::string_view msg);

// The text in the current language; a missing key is written back with the English text.
std::string translate(std::string_view english);

}  // namespace vdx
