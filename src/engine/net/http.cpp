/*
 * Makes blocking HTTP requests with libcurl and keeps a record of them. Each request function
 * first records its request, then hands perform a Sink that says where the reply goes, a string or
 * an open file; curl feeds the bytes to on_data, which enforces the size cap. perform judges the
 * transfer and the status together, and its callers throw away whatever arrived when it fails. The
 * limits and the record are shared by the whole process, and reset puts both back.
 */
#include "engine/net/http.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdio>
#include <mutex>

#include "engine/backend.h"

namespace g2::net {

namespace {

Limits current;
std::vector<Request> recorded;

// curl_global_init must come before the first easy handle; call_once lets it run once even if two
// threads make their first request together.
void global_init() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Sink {
  std::string* text = nullptr;
  std::FILE* file = nullptr;
  size_t got = 0;
  size_t cap = 0;
  bool over = false;
};

size_t on_data(char* p, size_t size, size_t n, void* user) {
  auto* s = static_cast<Sink*>(user);
  const size_t len = size * n;
  // The chunk that would pass the cap is refused whole: with a cap of 100 and 90 bytes stored, a
  // chunk of 11 fails and one of 10 fits.
  if (s->got + len > s->cap) {
    s->over = true;
    return 0;  // curl stops the transfer with a write error
  }
  s->got += len;
  if (s->text) s->text->append(p, len);
  if (s->file && std::fwrite(p, 1, len, s->file) != len) return 0;
  return len;
}

// Headless runs may only reach the loopback address, whatever the URL or a redirect names.
curl_socket_t open_loopback_only(void*, curlsocktype, curl_sockaddr* a) {
  if (a->family != AF_INET) return CURL_SOCKET_BAD;
  const auto* in = reinterpret_cast<const sockaddr_in*>(&a->addr);
  if (ntohl(in->sin_addr.s_addr) != INADDR_LOOPBACK) return CURL_SOCKET_BAD;
  return ::socket(a->family, a->socktype, a->protocol);
}

// One request; true when a whole 2xx reply arrived.
bool perform(const std::string& url, const std::string* post, Sink& sink, int32_t& status) {
  global_init();
  status = 0;
  CURL* c = curl_easy_init();
  if (!c) return false;
  curl_slist* headers = curl_slist_append(nullptr, "Cache-Control: no-cache");
  if (post)
    headers = curl_slist_append(headers, "Content-Type: application/x-www-form-urlencoded");
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_USERAGENT, "MyApp");
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, long{current.max_redirects});
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long{current.connect_ms});
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long{current.total_ms});
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  // curl takes whole seconds here: 5000 ms gives 5, and 200 ms is rounded up to 1, since 0 would
  // switch the idle check off.
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, long{(current.idle_ms + 999) / 1000});
  // Turns away a reply whose announced length is over the cap; on_data catches one that announces
  // none.
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(current.max_reply));
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, on_data);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
  if (post) {
    // The explicit size lets a body with zero bytes in it go out whole. curl does not copy the
    // body, so it must stay alive until the transfer ends.
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(post->size()));
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, post->c_str());
  }
  curl_slist* loopback = nullptr;
  if (headless()) {
    // Every host name goes to 127.0.0.1 unresolved, through no proxy.
    loopback = curl_slist_append(nullptr, "::127.0.0.1:");
    curl_easy_setopt(c, CURLOPT_CONNECT_TO, loopback);
    curl_easy_setopt(c, CURLOPT_PROXY, "");
    curl_easy_setopt(c, CURLOPT_OPENSOCKETFUNCTION, open_loopback_only);
  }
  sink.cap = current.max_reply;
  const CURLcode rc = curl_easy_perform(c);
  long code = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &code);
  // Set even when the transfer failed, so a reply cut short can have status 200 with ok false.
  status = static_cast<int32_t>(code);
  curl_easy_cleanup(c);
  curl_slist_free_all(headers);
  curl_slist_free_all(loopback);
  return rc == CURLE_OK && !sink.over && code >= 200 && code <= 299;
}

}  // namespace

Limits& limits() { return current; }

Reply get(const std::string& url) {
  recorded.push_back({"GET", url, ""});
  Reply r;
  Sink s;
  s.text = &r.body;
  r.ok = perform(url, nullptr, s, r.status);
  if (!r.ok) r.body.clear();
  return r;
}

bool get_to_file(const std::string& url, const std::string& path) {
  recorded.push_back({"GET", url, ""});
  const std::string part = path + ".part";
  std::FILE* f = std::fopen(part.c_str(), "wb");
  if (!f) return false;
  Sink s;
  s.file = f;
  int32_t status = 0;
  bool ok = perform(url, nullptr, s, status);
  // fclose stands first so that the file is closed in either case; a failure to write its last
  // buffered bytes also fails the download.
  ok = std::fclose(f) == 0 && ok;
  if (ok) ok = std::rename(part.c_str(), path.c_str()) == 0;
  if (!ok) std::remove(part.c_str());
  return ok;
}

Reply post_form(const std::string& url, const std::string& body) {
  recorded.push_back({"POST", url, body});
  Reply r;
  Sink s;
  s.text = &r.body;
  r.ok = perform(url, &body, s, r.status);
  if (!r.ok) r.body.clear();
  return r;
}

const std::vector<Request>& requests() { return recorded; }

void reset() {
  current = Limits();
  recorded.clear();
}

}  // namespace g2::net
