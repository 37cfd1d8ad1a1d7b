#include "engine/process.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

extern char** environ;

namespace g2 {

namespace {
std::vector<std::vector<std::string>> runs;
}

int run_program(const std::vector<std::string>& argv) {
  runs.push_back(argv);
  if (argv.empty()) return -1;
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const std::vector<std::vector<std::string>>& programs_run() { return runs; }
void reset_programs_run() { runs.clear(); }

}  // namespace g2
