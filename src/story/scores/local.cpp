/*
 * Keeps the ten-entry local score table in memory and converts it to and from fixed 144-byte
 * records on disk. Play compares the running score with the table to announce a rank; the end of a
 * game inserts the score, saves the file, may send it online and switches to the score screen.
 * Placing a score relies on the table being sorted best first, an order the insertion preserves
 * but loading does not check.
 */
#include "story/scores/local.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "character/player.h"
#include "screens/hud.h"
#include "screens/side_screens.h"
#include "shell/messages.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/paths.h"
#include "shell/settings.h"
#include "story/scores/server.h"
#include "world/level.h"
#include "world/worldfiles.h"

namespace vdx {

std::array<THighscore, local_score_count> local_scores;
std::array<THighscore, online_score_count> online_scores;
// 0 means nothing has been announced yet, as real ranks start at 1.
int32_t announced_rank = 0;

namespace {

// Field offsets of one record.
enum : size_t {
  // The strings are packed without gaps, each one byte longer than its capacity: name fills 4 to
  // 24, info 25 to 57. Bytes 89 to 91 and 133 to 135 belong to no field and align the values after
  // them.
  o_score = 0, o_name = 4, o_info = 25, o_rank = 58, o_skill = 92, o_quest = 96, o_vers = 100,
  o_level = 131, o_difficulty = 132, o_date = 136
};
static_assert(o_date + 8 == highscore_image_size);
static_assert(o_name + decltype(THighscore::name)::size == o_info);
static_assert(o_info + decltype(THighscore::info)::size == o_rank);
static_assert(o_vers + decltype(THighscore::vers)::size == o_level);

std::string score_file() { return app_dir + "Verdanix.HSC"; }

// The stored score runs 666 above the shown one, so 766 stands for 100. The local table holds
// shown values, whereas enterscore tests and sends the stored value; its limit of 676 is a shown
// score of 10.
int32_t shown_score() { return playerdata.score - 666; }

}  // namespace

void read_highscore(const uint8_t* p, THighscore& h) {
  h.score = get_i32(p + o_score);
  h.name.read(p + o_name);
  h.info.read(p + o_info);
  h.rank.read(p + o_rank);
  h.skill = get_i32(p + o_skill);
  h.quest = get_i32(p + o_quest);
  h.vers.read(p + o_vers);
  h.level = get_u8(p + o_level);
  h.difficulty = get_u8(p + o_difficulty);
  h.date = get_f64(p + o_date);
}

void write_highscore(uint8_t* p, const THighscore& h) {
  std::fill(p, p + highscore_image_size, uint8_t{0});
  put_i32(p + o_score, h.score);
  h.name.write(p + o_name);
  h.info.write(p + o_info);
  h.rank.write(p + o_rank);
  put_i32(p + o_skill, h.skill);
  put_i32(p + o_quest, h.quest);
  h.vers.write(p + o_vers);
  put_u8(p + o_level, h.level);
  put_u8(p + o_difficulty, h.difficulty);
  put_f64(p + o_date, h.date);
}

void LoadLocalScores() {
  const std::string path = score_file();
  if (!file_exists(path)) return;
  std::ifstream f(path, std::ios::binary);
  std::vector<uint8_t> img(score_file_size);
  // The whole image is read before any record is decoded, so a short file cannot leave the table
  // half replaced. Bytes beyond 1440 are ignored.
  if (!f || !f.read(reinterpret_cast<char*>(img.data()), std::streamsize(img.size()))) {
    write_errorlog("Error loading scores");
    return;
  }
  for (size_t k = 0; k < local_score_count; ++k)
    read_highscore(img.data() + k * highscore_image_size, local_scores[k]);
}

bool SaveLocalScores() {
  std::vector<uint8_t> img(score_file_size);
  for (size_t k = 0; k < local_score_count; ++k)
    write_highscore(img.data() + k * highscore_image_size, local_scores[k]);
  // Written beside the old file and renamed over it, so a failed write never leaves a cut one.
  const std::string path = score_file();
  const std::string tmp = path + ".tmp";
  bool ok = false;
  if (std::FILE* f = std::fopen(tmp.c_str(), "wb")) {
    ok = std::fwrite(img.data(), 1, img.size(), f) == img.size();
    // Closing flushes buffered data and can fail by itself, so its result counts too. It stands
    // before "&& ok" so that the file is closed even after a failed write.
    ok = std::fclose(f) == 0 && ok;
    ok = ok && std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(tmp.c_str());
  }
  if (!ok) write_errorlog("Error saving scores");
  return ok;
}

void CheckLocalScore() {
  try {
    const int32_t s = shown_score();
    // While another status message is showing, this leaves before announced_rank changes, so the
    // rank can still be announced on a later call. Passing the score test also guarantees that the
    // search below stops at index 9 or earlier.
    if (s < local_scores[9].score || status_timer > 0) return;
    int32_t i = 0;
    while (i < 10 && local_scores[size_t(i)].score > s) ++i;
    const int32_t rank = i + 1;
    if (rank == announced_rank) return;
    announced_rank = rank;
    status_message = translate("New local highscore entry:") + " " + std::to_string(rank);
    status_timer = 4.0f;
  } catch (...) {
    write_errorlog("Error checking score");
  }
}

// A tie goes ahead of the equal entries, since only higher scores are skipped. With p = 2 and the
// name's old entry at 5, entries 2 to 4 move to 3 to 5, overwriting the old one. An unknown name
// gives n = 10, and the last entry drops out.
void InsertLocalScore() {
  const int32_t s = shown_score();
  if (s >= local_scores[9].score) {
    size_t p = 0;
    while (p < 10 && local_scores[p].score > s) ++p;
    size_t n = 0;
    while (n < 10 && !(local_scores[n].name == char_name)) ++n;
    // A name that already holds a better entry keeps it: one entry a name, nobody else's lost.
    if (n >= p) {
      const size_t m = n < 10 ? n : 9;
      // Runs from the bottom up so that each entry is copied before it is overwritten.
      for (size_t k = m; k > p; --k) {
        THighscore& to = local_scores[k];
        const THighscore& from = local_scores[k - 1];
        to.score = from.score;
        to.name = from.name;
        to.info = from.info;
        to.rank = from.rank;
        to.skill = from.skill;
        to.level = from.level;
      }
      THighscore& e = local_scores[p];
      e.score = s;
      e.name = char_name;
      e.info = "";
      e.rank = playerdata.title.str();
      e.skill = playerdata.level;
      // Only the low 8 bits of the day fit: day 300 is stored as 44.
      e.level = static_cast<uint8_t>(playerdata.day);
    }
  }
  SaveLocalScores();
}

void enterscore() {
  files_save = false;
  CheckLocalScore();
  InsertLocalScore();
  if (!cfg_ignoreonline && playerdata.score > 676)
    SendOnlineHi(char_name, world_name, playerdata.title.str(), playerdata.score,
                 playerdata.level, playerdata.day, 1);
  start_high();
  screen_state = SCREEN_HIGHSCORES;
  timer_on();
}

// Clears the tables in memory only; the score file is not touched.
void reset_local_scores() {
  local_scores = {};
  online_scores = {};
  announced_rank = 0;
}

}  // namespace vdx
