#pragma once
// A scripted HTTP server on 127.0.0.1 (a free port), on a thread of its own, for the score
// server's client: each path answers with its status, body, delay, cut-off or redirect, and
// every request is recorded. It stops with the object, or takes no more connections after
// `lifetime` seconds.
#include <atomic>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vdx::test {

class HttpPeer {
 public:
  struct Route {
    Route(int s = 200, std::string b = "", double d = 0, size_t cut = std::string::npos,
          std::string to = "")
        : status(s), body(std::move(b)), delay(d), cut_at(cut), redirect(std::move(to)) {}
    int status = 200;
    std::string body;
    double delay = 0;              // seconds before the reply
    size_t cut_at = std::string::npos;  // bytes of the body sent before the connection drops
    std::string redirect;          // a path of this server (or a whole URL) to send the client to
  };
  struct Seen {
    std::string method, target, headers, body;  // target: path and query
  };

  explicit HttpPeer(double lifetime = 60);
  ~HttpPeer();
  HttpPeer(const HttpPeer&) = delete;
  HttpPeer& operator=(const HttpPeer&) = delete;

  int port() const { return port_; }
  std::string host() const;  // "127.0.0.1:port"
  std::string url(const std::string& target) const { return "http://" + host() + target; }
  // Unscripted paths answer 404.
  void route(const std::string& path, Route r);
  std::vector<Seen> requests() const;
  // The requests to one path (the target before its "?").
  std::vector<Seen> requests_to(const std::string& path) const;

 private:
  void serve(double lifetime);
  void answer(int fd);

  int listen_fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex mu_;
  std::map<std::string, Route> routes_;
  std::vector<Seen> seen_;
  std::thread thread_;
  std::vector<std::thread> connections_;  // guarded by mu_ while the server runs
};

// Decodes one form field value (%XX and "+").
std::string form_decode(const std::string& v);
// The fields of a form body, decoded, in order.
std::vector<std::pair<std::string, std::string>> form_fields(const std::string& body);

// A stand-in "xdg-email" first on PATH: it records its arguments and exits with the code set.
// `installed` false leaves PATH holding no mail program at all.
class FakeMailer {
 public:
  explicit FakeMailer(bool installed = true);
  ~FakeMailer();
  FakeMailer(const FakeMailer&) = delete;
  FakeMailer& operator=(const FakeMailer&) = delete;

  void exit_with(int code);
  // The argument vectors of the calls so far (without the program name).
  std::vector<std::vector<std::string>> calls() const;

 private:
  std::string dir_, old_path_;
};

}  // namespace vdx::test
