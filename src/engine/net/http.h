#pragma once
// Plain HTTP for the score server: a GET into text or into a file, and a form POST. Every
// request carries time-outs, a reply cap and a redirect limit, and speaks http only; a status
// outside 2xx or a cut reply is a failure. The environment's proxy is used. Headless, every
// host name is taken for 127.0.0.1 (no proxy, no name look-up), so a test never leaves the
// machine.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace g2::net {

struct Limits {
  int32_t connect_ms = 5000;  // to connect
  int32_t idle_ms = 5000;     // with no data arriving (counted in whole seconds, rounded up)
  int32_t total_ms = 20000;   // the whole request
  size_t max_reply = size_t{1} << 20;
  int32_t max_redirects = 5;
};
// The limits of every request; tests shorten them.
Limits& limits();

struct Reply {
  bool ok = false;   // a whole 2xx reply arrived
  int32_t status = 0;  // the last HTTP status, 0 when none came
  std::string body;  // the reply's bytes; empty unless ok
};

Reply get(const std::string& url);
// The reply goes to `path` through a temporary file beside it, renamed into place only when
// the whole reply has arrived; on failure `path` is left as it was.
bool get_to_file(const std::string& url, const std::string& path);
// `body` is sent as it stands with "application/x-www-form-urlencoded".
Reply post_form(const std::string& url, const std::string& body);

// Every request made, in order, for tests.
struct Request {
  std::string method, url, body;
};
const std::vector<Request>& requests();
void reset();  // limits back to their defaults, the record emptied

}  // namespace g2::net
