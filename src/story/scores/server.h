#pragma once
// The maker's score server over plain HTTP: the latest version, the online list and the
// submission of a score with the rank it reaches. Every request blocks the one thread, with
// the limits of the engine's HTTP client; a failed request is no reply and changes nothing.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "story/scores/local.h"
#include "story/scores/online_list.h"

namespace vdx {

extern std::string online_version;  // "0" when none was read
extern int32_t online_rank;         // -1 none, 0 right after start-up
extern std::array<std::string, 3> online_top_names;
extern std::array<int32_t, 3> online_top_scores;  // the first is rank 1's
extern int32_t online_score0;                     // the score of the list's last place
extern std::array<std::string, 3> online_random_names;
extern std::string online_latest_name;
extern int32_t online_latest_score;

// Seconds SendOnlineHi waits before reloading the list; tests shorten it.
extern double score_reload_wait;

// "http://" + the configured host + path.
std::string score_url(std::string_view path_and_query);

bool IsConnectedtoInternet();
// The reply's text; nothing when the request failed.
std::optional<std::string> ReadUrlToString(const std::string& url);
// True when the whole reply was stored in the file; on failure the file stays as it was.
bool DownloadUrlToFile(const std::string& url, const std::string& file);
bool DownloadToFile(const std::string& url, const std::string& file);
std::string HashMD5Lower(std::string_view text);

// Sets online_version from "Version.html": its last non-empty line, "0" when unreadable.
void ReadVersionFile();
// The start-up version check: "Version.html" fetched, then read; "0" with online use off.
void check_online_version();
void LoadOnlineHighscores(bool find_player);
void SendOnlineHi(const std::string& name, const std::string& info, const std::string& rank,
                  int32_t stored_score, int32_t skill, int32_t level, int32_t quest);

// Form encoding of one value: every byte but A-Z a-z 0-9 - . _ ~ as %XX.
std::string form_encode(std::string_view value);
// The rank a submission or rank reply reports: its digits read as one number v below 1000
// give v + 1; an empty reply gives 1; a reply without digits or with v >= 1000 gives nothing.
std::optional<int32_t> reply_rank(std::string_view reply);

void reset_score_server();

}  // namespace vdx
