/*
 * Fetches and sends scores through blocking HTTP requests and keeps the outcome in globals for the
 * version, the rank and some names and scores of the list. SendOnlineHi trims and hashes a score,
 * posts it, asks for its rank, waits and then calls LoadOnlineHighscores, which stores the reply
 * on disk and has it parsed into online_scores. The version check, the list load and the
 * submission each test cfg_ignoreonline before a request; the small download helpers do not.
 */
#include "story/scores/server.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/digest.h"
#include "engine/net/http.h"
#include "engine/window.h"
#include "screens/menu.h"
#include "shell/errorlog.h"
#include "shell/paths.h"
#include "shell/random.h"
#include "shell/settings.h"
#include "world/level.h"

namespace vdx {

std::string online_version = "0";
int32_t online_rank = 0;
std::array<std::string, 3> online_top_names;
std::array<int32_t, 3> online_top_scores{};
int32_t online_score0 = 0;
std::array<std::string, 3> online_random_names;
std::string online_latest_name;
int32_t online_latest_score = 0;
double score_reload_wait = 2.0;

namespace {

// Limits the missing-salt entry in the log to one until reset_score_server clears the flag.
bool no_salt_logged = false;

// Local time now as a day count from 30 December 1899.
double now_datetime() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  const double day = encode_date(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday).value_or(0);
  // The time of day becomes the fraction: 18:00:00 is 64800 seconds, and 64800 / 86400 adds 0.75.
  return day + (tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec) / 86400.0;
}

std::string cut(std::string_view s, size_t n) { return std::string(s.substr(0, n)); }

// True for an empty string too. The cast matters where char is signed: a byte of 128 or more would
// be negative there and pass as blank.
bool blank(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

void drop_first_apostrophe(std::string& s) {
  const size_t a = s.find('\'');
  if (a != std::string::npos) s.erase(a, 1);
}

// The file through a temporary beside it, so a reader never sees half of it.
bool write_whole_file(const std::string& path, const std::string& bytes) {
  const std::string tmp = path + ".tmp";
  bool ok = false;
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    ok = f && f.write(bytes.data(), std::streamsize(bytes.size())) && f.flush();
  }
  // The inner block has closed the stream by now. If writing or renaming fails, the target is
  // untouched and the temporary goes away.
  ok = ok && std::rename(tmp.c_str(), path.c_str()) == 0;
  if (!ok) std::remove(tmp.c_str());
  return ok;
}

// Another name than those in `taken`, drawn from rows 0 .. q - 1; the draws give up when the
// list holds too few different names, and the name stays as it was.
void draw_other_name(std::string& out, int32_t q, std::initializer_list<const std::string*> taken) {
  for (int tries = 0; tries < 100; ++tries) {
    const std::string n = online_scores[size_t(Random(q))].name.str();
    if (std::none_of(taken.begin(), taken.end(), [&](const std::string* t) { return *t == n; })) {
      out = n;
      return;
    }
  }
}

}  // namespace

std::string score_url(std::string_view path_and_query) {
  return "http://" + cfg_score_host + std::string(path_and_query);
}

// Linux reports no such state; the setting alone decides.
bool IsConnectedtoInternet() { return !cfg_ignoreonline; }

std::optional<std::string> ReadUrlToString(const std::string& url) {
  g2::net::Reply r = g2::net::get(url);
  if (!r.ok) return std::nullopt;
  return std::move(r.body);
}

bool DownloadUrlToFile(const std::string& url, const std::string& file) {
  return g2::net::get_to_file(url, file);
}
bool DownloadToFile(const std::string& url, const std::string& file) {
  return DownloadUrlToFile(url, file);
}

std::string HashMD5Lower(std::string_view text) { return g2::md5_hex(text); }

void ReadVersionFile() {
  try {
    std::ifstream f(app_dir + "Version.html", std::ios::binary);
    if (!f) {
      online_version = "0";
      return;
    }
    std::string line, last;
    while (std::getline(f, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!line.empty()) last = line;
    }
    online_version = last.empty() ? "0" : last;
  } catch (...) {
    online_version = "0";
  }
}

void check_online_version() {
  if (cfg_ignoreonline) {
    online_version = "0";
    return;
  }
  const std::string file = app_dir + "Version.html";
  if (!DownloadUrlToFile(score_url("/highscore/getversion.php?ModeID=5"), file))
    log_error("Error downloading version");
  // A failed download leaves the last one, which is read as before.
  if (file_exists(file)) ReadVersionFile();
  else online_version = "0";
}

void LoadOnlineHighscores(bool find_player) {
  // Set before the early returns, so a search that cannot run also ends with -1.
  if (find_player) online_rank = -1;
  if (cfg_ignoreonline) return;
  const g2::net::Reply reply = g2::net::get(score_url("/highscore/requestscoresall.php?ModeID=5"));
  // An error page or a cut reply is no list: the last one stays.
  if (!reply.ok || find_marker(reply.body, "_ROW_") == std::string::npos) {
    write_errorlog("Error downloading Hi-Score");
    return;
  }
  write_whole_file(app_dir + "Highscoreliste.html", reply.body);
  std::string s;
  s.reserve(reply.body.size());
  for (char c : reply.body)
    if (c != '\r' && c != '\n') s += c;
  // One unit of the day count is a day, so the time limit handed over lies 24 hours back.
  const OnlineListParse r = parse_online_list(s, online_scores, now_datetime() - 1.0, char_name);
  for (int32_t i : r.failed) write_errorlog("Error reading online high rank " + std::to_string(i));
  if (find_player && r.player_rank > 0) online_rank = r.player_rank;
  online_latest_name = r.latest_name;
  online_latest_score = r.latest_score;
  for (size_t k = 0; k < 3; ++k) online_top_names[k] = online_scores[k].name.str();
  online_top_scores[0] = online_scores[0].score;
  // Index 999 is place 1000, so online_scores must hold at least 1000 entries.
  online_score0 = online_scores[999].score;
  const int32_t q = r.last_row;
  online_random_names[0] = online_scores[size_t(Random(q))].name.str();
  // The second name keeps its former value when q is 5 or less, the third when q is 6 or less.
  // Each draw shuns the names set before it.
  if (q > 5) draw_other_name(online_random_names[1], q, {&online_random_names[0]});
  if (q > 6)
    draw_other_name(online_random_names[2], q, {&online_random_names[0], &online_random_names[1]});
}

std::string form_encode(std::string_view value) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  for (char ch : value) {
    // isalnum is undefined for negative arguments, and the shift must give a table index of 0 to
    // 15, so the byte is taken as unsigned. Byte 0xC3 becomes "%C3", a space "%20".
    const auto c = static_cast<unsigned char>(ch);
    if (std::isalnum(c) && c < 128) out += ch;
    else if (c == '-' || c == '.' || c == '_' || c == '~') out += ch;
    else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::optional<int32_t> reply_rank(std::string_view reply) {
  if (reply.empty()) return 1;
  int64_t v = 0;
  bool digit = false;
  for (char c : reply) {
    if (c < '0' || c > '9') continue;
    digit = true;
    // The cap stops a long run of digits from overflowing v, and a capped value still lies past
    // the limit of 1000. Other characters are skipped: "a4b1" reads as 41 and gives 42.
    v = std::min<int64_t>(v * 10 + (c - '0'), 1000000);
  }
  if (!digit || v >= 1000) return std::nullopt;
  return static_cast<int32_t>(v) + 1;
}

void SendOnlineHi(const std::string& name, const std::string& info, const std::string& rank,
                  int32_t stored_score, int32_t skill, int32_t level, int32_t quest) {
  if (cfg_ignoreonline) return;
  try {
    // Texts are cut in bytes first, then a blank one gets its default, and the apostrophe goes
    // last; hash and form both use the result.
    std::string Info = cut(info, 30);
    if (blank(Info)) Info = "Statement";
    std::string Name = cut(name, 20);
    if (blank(Name)) Name = "Player1";
    std::string Rank = cut(rank, 30);
    // A stored score carries an offset of 666: 1666 is sent as 1000, and 666 or less as 0.
    const int32_t Score = std::max(0, stored_score - 666);
    const std::string Vers = cut("Full" + program_version, 30);
    const int32_t Difficulty = 0;
    drop_first_apostrophe(Name);
    drop_first_apostrophe(Info);
    drop_first_apostrophe(Rank);
    if (!IsConnectedtoInternet()) return;

    if (cfg_score_salt.empty()) {
      if (!no_salt_logged) write_errorlog("No ScoreSalt set: scores are not sent");
      no_salt_logged = true;
    } else {
      const std::string nums[] = {std::to_string(Score), std::to_string(skill),
                                  std::to_string(level), std::to_string(quest),
                                  std::to_string(Difficulty)};
      // The server hashes the values it decoded, so the hash is over the plain values.
      const std::string hash = HashMD5Lower(Name + Info + Rank + nums[0] + nums[1] + nums[2] +
                                            nums[3] + Vers + nums[4] + cfg_score_salt);
      const std::string form =
          "ModeID=5&Name=" + form_encode(Name) + "&Info=" + form_encode(Info) +
          "&Rank=" + form_encode(Rank) + "&Score=" + nums[0] + "&Skill=" + nums[1] +
          "&Level=" + nums[2] + "&Quest=" + nums[3] + "&Vers=" + form_encode(Vers) +
          "&Difficulty=" + nums[4] + "&Hash=" + hash;
      const g2::net::Reply r = g2::net::post_form(score_url("/highscore/newscore.php"), form);
      if (r.ok)
        if (const auto v = reply_rank(r.body)) online_rank = *v;
    }

    // Asked even when nothing was posted; a readable answer here replaces the rank the submission
    // gave.
    const auto t = ReadUrlToString(score_url("/highscore/getrank.php?ModeID=5&Score=" +
                                             std::to_string(Score)));
    if (!t) write_errorlog("Error setting online hiscores");
    else if (const auto v = reply_rank(*t)) online_rank = *v;

    if (Score > 0 && score_reload_wait > 0)
      std::this_thread::sleep_for(std::chrono::duration<double>(score_reload_wait));
    g2::window::process_messages();
    // With false the rank just received stays; true would first put it back to -1.
    LoadOnlineHighscores(false);
    g2::window::process_messages();
  } catch (...) {
    write_errorlog("Error SendOnlineHi");
  }
}

// Puts back the start-up values; online_scores and the files on disk are left alone.
void reset_score_server() {
  online_version = "0";
  online_rank = 0;
  for (auto& n : online_top_names) n.clear();
  online_top_scores.fill(0);
  online_score0 = 0;
  for (auto& n : online_random_names) n.clear();
  online_latest_name.clear();
  online_latest_score = 0;
  score_reload_wait = 2.0;
  no_salt_logged = false;
}

}  // namespace vdx
