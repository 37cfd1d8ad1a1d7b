/*
 * Answers HTTP requests over loopback from a table of scripted routes, and stands in for a mail
 * program with a shell script placed on PATH. One thread accepts connections and gives each its
 * own thread, which reads a single request, records it, looks up its route and writes the reply.
 * Routes, recorded requests and the list of connection threads share one mutex, while the stop
 * flag cuts short the polling and delay loops. The mail part keeps its state in files, because the
 * script runs in another process.
 */
#include "support/http_peer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/harness.h"

namespace vdx::test {

namespace {

using Clock = std::chrono::steady_clock;

// A send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client that hung up
// into an error return instead of a SIGPIPE that would end the test program.
void send_all(int fd, const std::string& s) {
  size_t off = 0;
  while (off < s.size()) {
    const ssize_t n = ::send(fd, s.data() + off, s.size() - off, MSG_NOSIGNAL);
    if (n <= 0) return;
    off += size_t(n);
  }
}

std::string reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

}  // namespace

HttpPeer::HttpPeer(double lifetime) {
  listen_fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, which getsockname reads back below. The socket
  // already listens before the thread starts, so a client may connect as soon as the constructor
  // returns.
  a.sin_port = 0;
  if (listen_fd_ >= 0 && ::bind(listen_fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      ::listen(listen_fd_, 16) == 0) {
    socklen_t len = sizeof a;
    ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
  }
  thread_ = std::thread([this, lifetime] { serve(lifetime); });
}

HttpPeer::~HttpPeer() {
  // The accepting thread is joined first: after that connections_ can no longer grow and is walked
  // without the lock. The listening socket closes last because serve() polls it.
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  for (std::thread& t : connections_) t.join();
  if (listen_fd_ >= 0) ::close(listen_fd_);
}

std::string HttpPeer::host() const { return "127.0.0.1:" + std::to_string(port_); }

void HttpPeer::route(const std::string& path, Route r) {
  std::lock_guard<std::mutex> l(mu_);
  routes_[path] = std::move(r);
}

std::vector<HttpPeer::Seen> HttpPeer::requests() const {
  std::lock_guard<std::mutex> l(mu_);
  return seen_;
}

std::vector<HttpPeer::Seen> HttpPeer::requests_to(const std::string& path) const {
  std::vector<Seen> out;
  for (const Seen& s : requests())
    if (s.target.substr(0, s.target.find('?')) == path) out.push_back(s);
  return out;
}

void HttpPeer::serve(double lifetime) {
  const auto end = Clock::now() + std::chrono::duration<double>(lifetime);
  while (!stop_ && listen_fd_ >= 0 && Clock::now() < end) {
    pollfd p{listen_fd_, POLLIN, 0};
    // The 20 ms limit lets the loop notice stop_ and the end of the lifetime while no client
    // connects.
    if (::poll(&p, 1, 20) <= 0) continue;
    const int fd = ::accept(listen_fd_, nullptr, nullptr);
    if (fd < 0) continue;
    // Each connection on its own thread, so a delayed reply holds up no other request.
    std::lock_guard<std::mutex> l(mu_);
    connections_.emplace_back([this, fd] {
      answer(fd);
      ::close(fd);
    });
  }
}

void HttpPeer::answer(int fd) {
  // The request: headers up to the blank line, then Content-Length bytes of body.
  std::string in;
  char buf[4096];
  const auto give_up = Clock::now() + std::chrono::seconds(5);
  size_t head_end = std::string::npos;
  size_t want = 0;
  while (!stop_ && Clock::now() < give_up) {
    // The 4 is the blank line's "\r\n\r\n": with headers ending at 60 and a Content-Length of 10,
    // reading stops once 74 bytes are in.
    if (head_end != std::string::npos && in.size() >= head_end + 4 + want) break;
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 20) <= 0) continue;
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    in.append(buf, size_t(n));
    // The whole buffer is searched after each read, since the blank line may arrive split over two
    // of them.
    if (head_end == std::string::npos && (head_end = in.find("\r\n\r\n")) != std::string::npos) {
      std::string lower = in.substr(0, head_end);
      for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
      const size_t cl = lower.find("content-length:");
      if (cl != std::string::npos) want = std::strtoul(lower.c_str() + cl + 15, nullptr, 10);
    }
  }
  // Incomplete headers leave no record and get no reply; a body that stayed short is still
  // recorded as far as it came.
  if (head_end == std::string::npos) return;
  Seen s;
  const std::string first = in.substr(0, in.find("\r\n"));
  std::istringstream line(first);
  line >> s.method >> s.target;
  s.headers = in.substr(0, head_end);
  s.body = in.substr(head_end + 4);
  Route r;
  bool known = false;
  {
    std::lock_guard<std::mutex> l(mu_);
    seen_.push_back(s);
    const auto it = routes_.find(s.target.substr(0, s.target.find('?')));
    // The route is copied so that the lock is free during the delay. The request is already
    // recorded by then, so a test can see it while its reply is pending.
    if (it != routes_.end()) r = it->second, known = true;
  }
  if (!known) r.status = 404, r.body = "<html>Not Found</html>";
  const auto ready = Clock::now() + std::chrono::duration<double>(r.delay);
  while (!stop_ && Clock::now() < ready) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  if (stop_) return;
  std::string out = "HTTP/1.1 " + std::to_string(r.status) + " " + reason(r.status) + "\r\n";
  if (!r.redirect.empty()) {
    out += "Location: " + (r.redirect.rfind("http", 0) == 0 ? r.redirect : url(r.redirect)) + "\r\n";
  }
  // The full body size is announced even when cut_at shortens what is sent: a body of 10 bytes cut
  // at 4 promises 10 and delivers 4, so the client sees a broken transfer.
  out += "Content-Length: " + std::to_string(r.body.size()) + "\r\nConnection: close\r\n\r\n";
  out += r.cut_at < r.body.size() ? r.body.substr(0, r.cut_at) : r.body;
  send_all(fd, out);
}

std::string form_decode(const std::string& v) {
  std::string out;
  for (size_t i = 0; i < v.size(); ++i) {
    if (v[i] == '+') out += ' ';
    else if (v[i] == '%' && i + 2 < v.size()) {
      // For "a%20b" the digits "20" give byte 32, a space, and i skips past them to reach "b".
      out += char(std::strtol(v.substr(i + 1, 2).c_str(), nullptr, 16));
      i += 2;
    } else out += v[i];
  }
  return out;
}

std::vector<std::pair<std::string, std::string>> form_fields(const std::string& body) {
  std::vector<std::pair<std::string, std::string>> out;
  size_t at = 0;
  // With "<=" an empty last field counts too: "a=1&" gives ("a", "1") and ("", ""), and an empty
  // body gives one empty pair.
  while (at <= body.size()) {
    size_t amp = body.find('&', at);
    if (amp == std::string::npos) amp = body.size();
    const std::string f = body.substr(at, amp - at);
    const size_t eq = f.find('=');
    out.emplace_back(form_decode(f.substr(0, eq)),
                     eq == std::string::npos ? "" : form_decode(f.substr(eq + 1)));
    at = amp + 1;
  }
  return out;
}

// ---- the fake mail program ----

FakeMailer::FakeMailer(bool installed) {
  char tmpl[] = "/tmp/vdx-mailer-XXXXXX";
  dir_ = ::mkdtemp(tmpl);
  const char* p = std::getenv("PATH");
  old_path_ = p ? p : "";
  if (installed) {
    const std::string script = dir_ + "/xdg-email";
    // One argument a record, ended by a NUL byte; a call ends with an empty record.
    write_file(script,
               "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\" >> '" + dir_ +
                   "/calls'; done\nprintf '\\0' >> '" + dir_ + "/calls'\nexit $(cat '" + dir_ +
                   "/code')\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    // The script reads its exit code from this file, so it must exist before the first call.
    exit_with(0);
  }
  // The fake first, before any real mail program; without it, a PATH holding none at all.
  ::setenv("PATH", installed ? (dir_ + ":/usr/bin:/bin").c_str() : dir_.c_str(), 1);
}

FakeMailer::~FakeMailer() {
  ::setenv("PATH", old_path_.c_str(), 1);
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

void FakeMailer::exit_with(int code) { write_file(dir_ + "/code", std::to_string(code) + "\n"); }

std::vector<std::vector<std::string>> FakeMailer::calls() const {
  std::ifstream f(dir_ + "/calls", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  // The last vector is the call still being filled. "a\0b\0\0" fills it with a and b, then the
  // empty record opens a new one, which is dropped at the end; with no calls file the result is
  // empty.
  std::vector<std::vector<std::string>> out(1);
  size_t at = 0;
  while (at < all.size()) {
    const size_t z = all.find('\0', at);
    const std::string a = all.substr(at, z - at);
    at = z + 1;
    if (a.empty()) out.emplace_back();
    else out.back().push_back(a);
  }
  out.pop_back();
  return out;
}

}  // namespace vdx::test
