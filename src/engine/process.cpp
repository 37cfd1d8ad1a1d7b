/*
 * Starts child processes with posix_spawnp, passing the arguments as a vector. run_program blocks
 * until its child ends, while open_url leaves the waiting to a detached thread. Both record their
 * request before trying it, so the lists also hold those that failed.
 */
#include "engine/process.h"

#include <spawn.h>
#include <sys/wait.h>

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "engine/backend.h"

extern char** environ;

namespace g2 {

namespace {
std::vector<std::vector<std::string>> runs;
std::vector<std::string> urls;

constexpr const char* kOpener = "xdg-open";

bool on_path(const char* name) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string_view rest(path);
  while (true) {
    const size_t colon = rest.find(':');
    std::string dir(rest.substr(0, colon));
    // An empty entry in PATH means the current directory: "/usr/bin::/opt" is tried as /usr/bin,
    // then ., then /opt.
    if (dir.empty()) dir = ".";
    if (access((dir + "/" + name).c_str(), X_OK) == 0) return true;
    if (colon == std::string_view::npos) return false;
    rest.remove_prefix(colon + 1);
  }
}
}  // namespace

bool open_url(const std::string& url) {
  urls.push_back(url);
  if (headless()) return on_path(kOpener);
  std::string prog = kOpener;
  char* args[] = {prog.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number itself and 0 on success, so errno is not looked at.
  if (posix_spawnp(&pid, kOpener, nullptr, nullptr, args, environ) != 0) return false;
  // The opener may run as long as the browser does; a detached waiter reaps it.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

const std::vector<std::string>& urls_opened() { return urls; }
void reset_urls_opened() { urls.clear(); }

int run_program(const std::vector<std::string>& argv) {
  runs.push_back(argv);
  if (argv.empty()) return -1;
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  // The list must end in a null pointer; the strings still belong to argv, which outlives the
  // spawn.
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  // A child ended by a signal has no exit code and gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const std::vector<std::vector<std::string>>& programs_run() { return runs; }
void reset_programs_run() { runs.clear(); }

}  // namespace g2
