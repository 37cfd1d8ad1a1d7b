// The score server's client against a scripted server on the loopback address: the version,
// the list, the submission and the rank replies.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "engine/digest.h"
#include "engine/net/http.h"
#include "character/player.h"
#include "screens/menu.h"
#include "shell/frameloop.h"
#include "shell/paths.h"
#include "shell/settings.h"
#include "story/scores/server.h"
#include "support/harness.h"
#include "support/http_peer.h"
#include "world/level.h"

namespace vdx::test {
namespace {

using Route = HttpPeer::Route;
using Clock = std::chrono::steady_clock;

// Paths without a query: requests_to finds requests by them although the targets carry ?ModeID=5.
constexpr const char* kVersion = "/highscore/getversion.php";
constexpr const char* kList = "/highscore/requestscoresall.php";
constexpr const char* kSubmit = "/highscore/newscore.php";
constexpr const char* kRank = "/highscore/getrank.php";

// Drives the client functions directly against a scripted peer. A test sets a route, calls the
// client, and compares the score globals, the files in the temporary folder and the requests the
// peer recorded. SetUp switches online use on and provides the salt, without which no submission
// is sent.
class ScoreServer : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_game_state();
    app_dir = dir.path();
    cfg_ignoreonline = false;
    cfg_score_host = peer.host();
    cfg_score_salt = "xq417";
    // No pause between loads, as tests here load the list several times in a row.
    score_reload_wait = 0;
    auto& l = g2::net::limits();
    // A request is given up after 1.5 seconds in total, so the replies delayed by 3 seconds below
    // count as failures.
    l.connect_ms = 1000, l.idle_ms = 1000, l.total_ms = 1500;
  }
  void TearDown() override { reset_game_state(); }

  std::string errorlog() const {
    return file_exists(dir.file("Errorlog.txt")) ? read_file(dir.file("Errorlog.txt")) : "";
  }
  // Rows of the list reply: each row's columns joined by "_COL_".
  static std::string rows(const std::vector<std::vector<std::string>>& r) {
    // {"Ann", "x"} becomes "Ann_COL_x_ROW_" and a line break; the break must not end up in the
    // next row's name.
    std::string s;
    for (const auto& row : r) {
      for (size_t k = 0; k < row.size(); ++k) s += (k ? "_COL_" : "") + row[k];
      s += "_ROW_\r\n";
    }
    return s;
  }
  // The list writes the day before the month: 19 December 2025 is 2025-19-12 with dashes and
  // 20251912 without. Either form fits into the 16 bytes.
  static std::string date_of(std::time_t t, bool dashes) {
    std::tm tm{};
    localtime_r(&t, &tm);
    char b[16];
    std::strftime(b, sizeof b, dashes ? "%Y-%d-%m" : "%Y%d%m", &tm);
    return b;
  }

  TempDir dir;
  HttpPeer peer;
};

TEST_F(ScoreServer, Md5IsTheStandardDigestInLowerCase) {
  EXPECT_EQ(g2::md5_hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(g2::md5_hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
  // The three bytes are hashed as they are; converted to UTF-8 first they would be five and give
  // another digest.
  EXPECT_EQ(HashMD5Lower("\xE9t\xE9"), g2::md5_hex(std::string("\xE9t\xE9", 3)));
}

TEST_F(ScoreServer, TheVersionCheck) {
  // After status and body a route takes a delay in seconds and a length at which the body is cut.
  // In the first case the last line that is not blank is the version.
  const struct {
    const char* what;
    Route route;
    const char* version;
    bool newer;
  } cases[] = {
      {"blank lines after the text", {200, "Verdanix\r\n0.9.0600\r\n\r\n\n"}, "0.9.0600", true},
      {"the same version", {200, "0.9.0520\n"}, "0.9.0520", false},
      {"not found", {404, "<html>gone</html>"}, "0", false},
      {"a reply too slow", {200, "0.9.0700", 3.0}, "0", false},
      {"a cut reply", {200, "0.9.0800 and more", 0, 4}, "0", false},
  };
  for (const auto& c : cases) {
    // A failed check falls back to the file of the last good one, so without this the failing
    // cases would report an earlier version instead of "0".
    std::remove(dir.file("Version.html").c_str());
    peer.route(kVersion, c.route);
    const auto t0 = Clock::now();
    check_online_version();
    // The 1.5 second limit plus a second of slack, below the 3 seconds the slow reply takes.
    EXPECT_LT(Clock::now() - t0, std::chrono::milliseconds(2500)) << c.what;
    EXPECT_EQ(online_version, c.version) << c.what;
    EXPECT_EQ(newer_version_online(), c.newer) << c.what;
  }
  const auto seen = peer.requests_to(kVersion);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen[0].target, "/highscore/getversion.php?ModeID=5");
  EXPECT_NE(seen[0].headers.find("User-Agent: MyApp"), std::string::npos);
  EXPECT_NE(seen[0].headers.find("Cache-Control: no-cache"), std::string::npos);

  // A failed download leaves the last file in place, and it is read.
  peer.route(kVersion, {200, "0.9.0521\n"});
  check_online_version();
  peer.route(kVersion, {500, "0.9.9999"});
  check_online_version();
  // The body of a 500 reply must reach neither the version nor the file, although it looks like a
  // newer version.
  EXPECT_EQ(online_version, "0.9.0521");
  EXPECT_EQ(read_file(dir.file("Version.html")), "0.9.0521\n");
}

TEST_F(ScoreServer, RequestsFollowAFewRedirectsAndRefuseOtherSchemesAndBigReplies) {
  // The fifth value is the redirection's target; npos before it means the body is not cut.
  peer.route("/a", {302, "", 0, std::string::npos, "/b"});
  peer.route("/b", {200, "arrived"});
  EXPECT_EQ(ReadUrlToString(peer.url("/a")), "arrived");
  peer.route("/loop", {302, "", 0, std::string::npos, "/loop"});
  EXPECT_FALSE(ReadUrlToString(peer.url("/loop")));
  EXPECT_LE(peer.requests_to("/loop").size(), 6u) << "the first request and five redirections";
  // A redirection must not lead from the web to a local file.
  peer.route("/elsewhere", {302, "", 0, std::string::npos,
                            "file:///etc/hostname"});
  EXPECT_FALSE(ReadUrlToString(peer.url("/elsewhere")));
  // One byte more than 1 MiB, 1048577 in all.
  peer.route("/big", {200, std::string((1 << 20) + 1, 'x')});
  EXPECT_FALSE(ReadUrlToString(peer.url("/big")));
  EXPECT_FALSE(DownloadUrlToFile(peer.url("/big"), dir.file("big.html")));
  EXPECT_FALSE(file_exists(dir.file("big.html")));
  // A refused download leaves neither the finished file nor its partial one.
  EXPECT_FALSE(file_exists(dir.file("big.html.part")));
  // Headless, any host is the loopback address: nothing leaves the machine.
  peer.route("/far", {200, "near"});
  EXPECT_EQ(ReadUrlToString("http://scores.verdanix.example:" + std::to_string(peer.port()) +
                            "/far"),
            "near");
  peer.route("/empty", {200, ""});
  // Failure is the absence of a value, so callers can tell it from a reply of no bytes.
  EXPECT_EQ(ReadUrlToString(peer.url("/empty")), "") << "an empty reply is a reply";
}

class OnlineList : public ScoreServer {
 protected:
  // Sets the reply and loads at once, so a test states only what the server says.
  void load(const std::string& reply, int status = 200) {
    peer.route(kList, {status, reply});
    LoadOnlineHighscores(true);
  }
};

TEST_F(OnlineList, ThreeRowsFillThreeEntries) {
  // An entry far beyond the three rows: a successful load must clear what an earlier, longer list
  // left behind.
  online_scores[500].name = "stale";
  online_scores[500].score = 7;
  online_random_names = {"r0", "r1", "r2"};
  char_name = "Bo";
  // The columns are name, info, rank, score, skill, level, quest, version, difficulty and date.
  // Cy's empty ones must still count as columns, or the score would move to another place.
  load(rows({{"Ann", "World A", "Warrior Master", "300", "12", "9", "1", "Full0.9.0520", "0",
              "2024-05-03"},
             {"Bo", "World B", "Miner Expert", "200", "8", "300", "1", "Full0.9.0520", "2",
              "2024-06-03"},
             {"Cy", "", "", "100", "3", "1", "1", "", "0", "2024-07-03"}}));
  EXPECT_EQ(online_scores[0].name, "Ann");
  EXPECT_EQ(online_scores[0].info, "World A");
  EXPECT_EQ(online_scores[0].rank, "Warrior Master");
  EXPECT_EQ(online_scores[0].score, 300);
  EXPECT_EQ(online_scores[0].skill, 12);
  EXPECT_EQ(online_scores[0].level, 9);
  EXPECT_EQ(online_scores[0].quest, 1);
  EXPECT_EQ(online_scores[0].vers, "Full0.9.0520");
  // The level is kept in one byte, so 300 becomes 44.
  EXPECT_EQ(online_scores[1].level, 300 & 255);
  EXPECT_EQ(online_scores[1].difficulty, 2);
  EXPECT_EQ(online_scores[2].name, "Cy");
  EXPECT_EQ(online_scores[500].name, "");
  EXPECT_EQ(online_scores[500].score, 0);
  // Ranks count from 1, so index 1 is rank 2.
  EXPECT_EQ(online_rank, 2) << "the player's row, by the character's name";
  EXPECT_EQ(online_top_names, (std::array<std::string, 3>{"Ann", "Bo", "Cy"}));
  EXPECT_EQ(online_top_scores[0], 300);
  EXPECT_EQ(online_score0, 0);
  EXPECT_TRUE(online_random_names[0] == "Ann" || online_random_names[0] == "Bo");
  EXPECT_EQ(online_random_names[1], "r1") << "too few rows for a second draw";
  EXPECT_EQ(online_random_names[2], "r2");
  EXPECT_EQ(online_latest_name, "") << "all dated long ago";
  EXPECT_EQ(read_file(dir.file("Highscoreliste.html")).substr(0, 3), "Ann");
  EXPECT_EQ(errorlog(), "");
}

TEST_F(OnlineList, ColumnsThatCannotBeReadAndDates) {
  const std::time_t now = std::time(nullptr);
  // Values no row supplies, so that keeping the old one can be told from setting a default.
  online_scores[1].difficulty = 4;
  online_scores[1].date = 123.5;
  load(rows({{"Old", "", "", "500", "1", "1", "1", "", "0", date_of(now - 5 * 86400, true)},
             {"Abc", "w", "r", "abc", "7", "2", "1", "v", "x", "garbage"},
             {"Eight", "", "", "50", "1", "1", "1", "", "0", "20251912"},
             {"Today", "", "", "40", "1", "1", "1", "", "0", date_of(now, false)},
             {"Later", "", "", "30", "1", "1", "1", "", "0", date_of(now, true)},
             {"Zero", "", "", "0", "1", "1", "1", "", "0", date_of(now, true)}}));
  // An unreadable score becomes 0, unlike difficulty and date, which keep their values.
  EXPECT_EQ(online_scores[1].score, 0);
  EXPECT_EQ(online_scores[1].skill, 7) << "the columns after keep their places";
  EXPECT_EQ(online_scores[1].level, 2);
  EXPECT_EQ(online_scores[1].vers, "v");
  EXPECT_EQ(online_scores[1].difficulty, 4) << "an unreadable difficulty keeps the old one";
  EXPECT_EQ(online_scores[1].date, 123.5) << "and so does an unreadable date";
  EXPECT_EQ(parse_list_date("20251912"), parse_list_date("2025-19-12"));
  // Dates are day counts starting at 30 December 1899, so that day is 0 and still a valid date,
  // distinct from no value at all.
  EXPECT_EQ(parse_list_date("1899-30-12"), 0.0);
  EXPECT_EQ(parse_list_date("2000-01-01"), 36526.0);
  EXPECT_FALSE(parse_list_date("2026-12-19")) << "day 12 of month 19";
  EXPECT_EQ(online_scores[2].date, *parse_list_date("2025-19-12"));
  // Old is five days back and is passed over despite its better place. Today and Later carry the
  // same day in two notations, and the higher row wins.
  EXPECT_EQ(online_latest_name, "Today") << "the best-placed entry of the last 24 hours";
  EXPECT_EQ(online_latest_score, 40);
}

TEST_F(OnlineList, AFailedDownloadLeavesTheListAndItsValues) {
  load(rows({{"Ann", "", "", "300"}, {"Bo", "", "", "200"}}));
  const std::string file = read_file(dir.file("Highscoreliste.html"));
  // A list is accepted only as a whole: a reply with status 200 but without rows is refused just
  // like an error or a cut one.
  const struct {
    const char* what;
    Route route;
  } cases[] = {
      {"no rows", {200, "<html>maintenance</html>"}},
      {"cut", {200, rows({{"X", "", "", "9"}}) + rows({{"Y", "", "", "8"}}), 0, 10}},
      {"server error", {500, rows({{"X", "", "", "9"}})}},
      {"not found", {404, ""}},
  };
  for (const auto& c : cases) {
    peer.route(kList, c.route);
    // A value the failed load must leave alone; a recomputed rank would differ, since no entry
    // carries it.
    online_rank = 5;
    LoadOnlineHighscores(false);
    EXPECT_EQ(online_scores[0].name, "Ann") << c.what;
    EXPECT_EQ(online_scores[1].score, 200) << c.what;
    EXPECT_EQ(online_top_names[0], "Ann") << c.what;
    EXPECT_EQ(online_rank, 5) << c.what;
    // The saved copy is compared too, so a bad reply must not overwrite the last good list on
    // disk.
    EXPECT_EQ(read_file(dir.file("Highscoreliste.html")), file) << c.what;
  }
  EXPECT_NE(errorlog().find("Error downloading Hi-Score"), std::string::npos);
}

// The three names must differ, so a list with one name can fill only the first. The search for a
// second has to give up rather than draw for ever, and r1 and r2 stay.
TEST_F(OnlineList, RandomNamesFromAListOfOneNameEnd) {
  std::vector<std::vector<std::string>> same(20, {"Same", "", "", "10"});
  online_random_names = {"r0", "r1", "r2"};
  load(rows(same));
  EXPECT_EQ(online_random_names[0], "Same");
  EXPECT_EQ(online_random_names[1], "r1");
  EXPECT_EQ(online_random_names[2], "r2");
  // Enough different names: three different ones are drawn.
  std::vector<std::vector<std::string>> many;
  for (int k = 0; k < 20; ++k) many.push_back({"N" + std::to_string(k), "", "", "10"});
  load(rows(many));
  EXPECT_NE(online_random_names[0], online_random_names[1]);
  EXPECT_NE(online_random_names[0], online_random_names[2]);
  EXPECT_NE(online_random_names[1], online_random_names[2]);
  // Shows that the third name was really drawn, as r2 would also differ from the others.
  EXPECT_EQ(online_random_names[2].substr(0, 1), "N");
}

// Checks what a submission puts on the wire and what its reply does to online_rank. sent decodes
// the latest form the peer received and field picks a value from it, so comparisons use what a
// server would see after decoding.
class Submission : public ScoreServer {
 protected:
  // The decoded fields of the last submission.
  std::vector<std::pair<std::string, std::string>> sent() const {
    const auto s = peer.requests_to(kSubmit);
    if (s.empty()) return {};
    // EXPECT is used because ASSERT returns without a value and so cannot stand in a function that
    // returns one.
    EXPECT_EQ(s.back().method, "POST");
    EXPECT_NE(s.back().headers.find("application/x-www-form-urlencoded"), std::string::npos);
    return form_fields(s.back().body);
  }
  static std::string field(const std::vector<std::pair<std::string, std::string>>& f,
                           const std::string& key) {
    for (const auto& [k, v] : f)
      if (k == key) return v;
    // A missing field gives this text rather than "", so it cannot be mistaken for a field sent
    // empty.
    return "<none>";
  }
};

TEST_F(Submission, TheFieldsAndTheServersHash) {
  peer.route(kSubmit, {200, ""});
  // Apostrophes are removed before sending, one a field. Other special characters must survive the
  // form encoding, and an empty or blank value is replaced by a default.
  const struct {
    const char* name;
    const char* info;
    const char* sent_name;
    const char* sent_info;
  } cases[] = {
      {"O'Neil", "World's End", "ONeil", "Worlds End"},
      {"O'Ne'il", "a", "ONe'il", "a"},  // only the first apostrophe goes
      {"A&Score=9", "x=y&z", "A&Score=9", "x=y&z"},
      {"a+b c", "100%", "a+b c", "100%"},
      {"", "  ", "Player1", "Statement"},
  };
  for (const auto& c : cases) {
    SendOnlineHi(c.name, c.info, "Wizard Master", 666 + 250, 14, 33, 1);
    const auto f = sent();
    // An unescaped & in "A&Score=9" would split the name and give a twelfth field.
    ASSERT_EQ(f.size(), 11u) << c.name;
    const char* keys[] = {"ModeID", "Name",  "Info",  "Rank",       "Score", "Skill",
                          "Level",  "Quest", "Vers", "Difficulty", "Hash"};
    for (size_t k = 0; k < 11; ++k) EXPECT_EQ(f[k].first, keys[k]);
    EXPECT_EQ(field(f, "ModeID"), "5");
    EXPECT_EQ(field(f, "Name"), c.sent_name);
    EXPECT_EQ(field(f, "Info"), c.sent_info);
    EXPECT_EQ(field(f, "Rank"), "Wizard Master");
    EXPECT_EQ(field(f, "Score"), "250");
    EXPECT_EQ(field(f, "Skill"), "14");
    EXPECT_EQ(field(f, "Level"), "33");
    EXPECT_EQ(field(f, "Quest"), "1");
    EXPECT_EQ(field(f, "Vers"), "Full0.9.0520");
    EXPECT_EQ(field(f, "Difficulty"), "0");
    // What the server checks: the digest of the values it decoded and its salt.
    std::string joined;
    // Runs from Name to Difficulty and leaves out ModeID and Hash. The first case joins to
    // "ONeilWorlds EndWizard Master25014331Full0.9.05200", so the digest covers the values after
    // apostrophes are gone, in the order sent; changing the order of the fields would change it.
    for (size_t k = 1; k < 10; ++k) joined += f[k].second;
    EXPECT_EQ(field(f, "Hash"), g2::md5_hex(joined + "xq417")) << c.name;
  }
  EXPECT_EQ(errorlog().find("xq417"), std::string::npos) << "the salt is never logged";
}

TEST_F(Submission, CutsAndEmptyValues) {
  SendOnlineHi(std::string(25, 'n'), std::string(40, 'i'), std::string(35, 'r'), 100, 1, 1, 1);
  // The peer records the submission although no route is set for it.
  const auto f = sent();
  EXPECT_EQ(field(f, "Name"), std::string(20, 'n'));
  EXPECT_EQ(field(f, "Info"), std::string(30, 'i'));
  EXPECT_EQ(field(f, "Rank"), std::string(30, 'r'));
  // 100 - 666 is negative and is raised to 0.
  EXPECT_EQ(field(f, "Score"), "0") << "never below 0";
}

TEST_F(Submission, RankReplies) {
  // The number in a reply is the count of places above, so one is added: "Rank 41" gives 42 and an
  // empty reply 1. When the submission is refused, the rank request decides. A reply without a
  // usable number leaves the rank as it was.
  const struct {
    const char* what;
    Route submit, rank;
    int32_t rank_after;
  } cases[] = {
      {"empty reply", {200, ""}, {404, ""}, 1},
      {"Rank 41", {200, "Rank 41"}, {404, ""}, 42},
      {"1234", {200, "1234"}, {404, ""}, 77},
      {"no digits", {200, "thanks"}, {404, ""}, 77},
      {"refused", {500, "12"}, {404, ""}, 77},
      {"the rank request answers", {500, ""}, {200, "Rank 41"}, 42},
      {"the rank request's empty reply", {403, ""}, {200, ""}, 1},
  };
  for (const auto& c : cases) {
    peer.route(kSubmit, c.submit);
    peer.route(kRank, c.rank);
    // None of the replies leads to 77, so seeing it afterwards means the rank was not touched.
    online_rank = 77;
    SendOnlineHi("Ann", "w", "r", 666 + 30, 1, 1, 1);
    EXPECT_EQ(online_rank, c.rank_after) << c.what;
  }
  const auto r = peer.requests_to(kRank);
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(r.back().target, "/highscore/getrank.php?ModeID=5&Score=30");
  EXPECT_EQ(reply_rank("999"), 1000);
  // Three digits are the most that is read: 999 still gives 1000, while a fourth digit makes the
  // reply unusable, however large the number.
  EXPECT_EQ(reply_rank("1000"), std::nullopt);
  EXPECT_EQ(reply_rank("12345678901234567890"), std::nullopt);
}

TEST_F(Submission, AnUnreachableServerGivesNoRankAndReturnsInTime) {
  peer.route(kSubmit, {200, "3", 3.0});
  peer.route(kRank, {200, "3", 3.0});
  peer.route(kList, {200, rows({{"X", "", "", "9"}}), 3.0});
  online_rank = 0;
  const auto t0 = Clock::now();
  SendOnlineHi("Ann", "w", "r", 666 + 30, 1, 1, 1);
  // Three requests, each given up after 1.5 seconds, take 4.5 seconds; the rest is slack.
  EXPECT_LT(Clock::now() - t0, std::chrono::milliseconds(6000));
  EXPECT_EQ(online_rank, 0);
  EXPECT_EQ(online_scores[0].name, "");
  // No server at all.
  cfg_score_host = "127.0.0.1:1";
  SendOnlineHi("Ann", "w", "r", 666 + 30, 1, 1, 1);
  EXPECT_EQ(online_rank, 0);
}

TEST_F(Submission, WithoutASaltNothingIsSentAndThatIsLoggedOnce) {
  cfg_score_salt.clear();
  SendOnlineHi("Ann", "w", "r", 700, 1, 1, 1);
  SendOnlineHi("Ann", "w", "r", 700, 1, 1, 1);
  EXPECT_TRUE(peer.requests_to(kSubmit).empty());
  const std::string log = errorlog();
  const size_t at = log.find("No ScoreSalt set");
  EXPECT_NE(at, std::string::npos);
  // Searching on from just past the first hit shows that the second attempt added no further line.
  EXPECT_EQ(log.find("No ScoreSalt set", at + 1), std::string::npos);
}

TEST_F(Submission, TheScoreEntrySendsAboveTenAndReloadsTheList) {
  peer.route(kSubmit, {200, "4"});
  peer.route(kRank, {200, "4"});
  peer.route(kList, {200, rows({{"Hilda", "Far", "t", "11"}})});
  char_name = "Hilda";
  world_name = "Far";
  playerdata.title = "Wizard Greenhorn";
  // The two scores lie on either side of the limit: one must be above 10 to be sent. The smaller
  // goes first, so the single submission found below must come from 11.
  for (int32_t shown : {10, 11}) {
    playerdata.score = 666 + shown;
    enterscore();
    EXPECT_EQ(screen_state, 11);
  }
  const auto s = peer.requests_to(kSubmit);
  ASSERT_EQ(s.size(), 1u) << "10 stays local, 11 is sent";
  EXPECT_EQ(field(form_fields(s[0].body), "Score"), "11");
  EXPECT_EQ(field(form_fields(s[0].body), "Info"), "Far");
  EXPECT_EQ(field(form_fields(s[0].body), "Rank"), "Wizard Greenhorn");
  // The list is loaded for the score that was sent and not for the one that stayed local.
  EXPECT_EQ(peer.requests_to(kList).size(), 1u);
  EXPECT_EQ(online_scores[0].name, "Hilda");
}

TEST_F(Submission, WithOnlineUseOffNothingIsAsked) {
  // Host and salt are still set, so this switch alone must stop submission, list, version check
  // and score entry.
  cfg_ignoreonline = true;
  SendOnlineHi("Ann", "w", "r", 700, 1, 1, 1);
  LoadOnlineHighscores(true);
  check_online_version();
  playerdata.score = 666 + 500;
  enterscore();
  // Checked at the client as well as at the peer, so an attempt that never arrived would also be
  // caught.
  EXPECT_TRUE(g2::net::requests().empty());
  EXPECT_TRUE(peer.requests().empty());
  EXPECT_EQ(online_version, "0");
  EXPECT_EQ(online_rank, -1);
}

}  // namespace
}  // namespace vdx::test
