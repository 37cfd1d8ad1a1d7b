#pragma once
// The error log ("Errorlog.txt" in the program folder) and the translation of texts.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

namespace vdx {

// A message longer than errorlog_max_line characters is cut there and marked; the log stops
// growing at errorlog_max_bytes.
constexpr size_t errorlog_max_line = 1000;
constexpr const char* errorlog_cut_mark = " ...(cut)";
constexpr uintmax_t errorlog_max_bytes = 10u << 20;

// One line in the error log; at most 999 writes a run.
void write_errorlog(std::string_view msg);
// The same line with a detail after its "=" (why a file was refused), kept on that line.
void write_errorlog(std::string_view msg, std::string_view detail);
// As write_errorlog, but a message equal to the previous one is skipped (and still counts).
void log_error(std::string_view msg);

// "<class>: <message>" of a caught exception, the class name readable: the form log lines
// name a failure in.
std::string exception_text(const std::exception& e);

// The text in the current language; a missing key is written back with the English text.
std::string translate(std::string_view english);

// Calls so far of each writer, and the message log_error wrote last.
extern int32_t errorlog_count;
extern int32_t logerror_count;
extern std::string last_logged;

// The key under which a message is stored: line breaks, "=", a leading "[" or ";", edge
// blanks and "%" become %XX, so every message stays one line of its own in the file.
std::string errorlog_key(std::string_view msg);

// The language codes by `cfg_lang`; "" for any other value.
std::string language_code(int32_t lang);

// Counters, last message and the translation cache back to their start.
void reset_errorlog();
void reset_translation();

}  // namespace vdx
