#pragma once
// Running another program by argument vector: no shell sees the arguments, so no text of the
// game can change what is run. The caller waits for the program to end.
#include <string>
#include <vector>

namespace g2 {

// Runs argv[0], found along PATH, with the arguments as given, and waits for it. Returns its
// exit code, or -1 when it could not be started or did not exit normally.
int run_program(const std::vector<std::string>& argv);

// Hands a web address to the desktop's opener ("xdg-open" with the address as its one
// argument) and does not wait; the child is reaped when it ends, so none is left behind.
// Headless nothing is started: the address is recorded, and the opener must still be found
// along PATH. False when the opener could not be started.
bool open_url(const std::string& url);
const std::vector<std::string>& urls_opened();
void reset_urls_opened();

// The argument vectors run, in order, for tests.
const std::vector<std::vector<std::string>>& programs_run();
void reset_programs_run();

}  // namespace g2
