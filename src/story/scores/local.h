#pragma once
// The score record shared by the local list and the online list, the local high-score file
// "Verdanix.HSC" (ten records, no header), the rank announcement during play and the score
// entry at the end of a game.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "shell/records.h"

namespace vdx {

struct THighscore {
  int32_t score = 0;  // shown score
  ShortString<20> name;
  ShortString<32> info;  // online: the world; local: empty
  ShortString<30> rank;  // the character's title
  int32_t skill = 0;     // the character's level
  int32_t quest = 0;     // online only
  ShortString<30> vers;  // online only
  uint8_t level = 0;     // the day reached, low 8 bits
  uint8_t difficulty = 0;  // online only
  double date = 0;       // online only: days since 30 December 1899
};

constexpr size_t highscore_image_size = 144;
constexpr size_t local_score_count = 10;
constexpr size_t online_score_count = 1000;
constexpr size_t score_file_size = highscore_image_size * local_score_count;

void read_highscore(const uint8_t* p, THighscore& h);
// The alignment bytes are written as zeros.
void write_highscore(uint8_t* p, const THighscore& h);

extern std::array<THighscore, local_score_count> local_scores;  // best first
extern std::array<THighscore, online_score_count> online_scores;  // index + 1 = online rank
// The local rank last announced; kept for the whole run.
extern int32_t announced_rank;

// Reads the first 1440 bytes of the score file over the table; a missing file leaves it. A
// shorter or unreadable file logs "Error loading scores" and leaves the table.
void LoadLocalScores();
// Writes the table through a temporary file renamed over the old one. False (and "Error
// saving scores" logged) when it could not; the old file then stays whole.
bool SaveLocalScores();
// Announces on the status line the local rank the current score would take.
void CheckLocalScore();
// Puts the current score under the character's name into the table and saves the file.
void InsertLocalScore();
// The end-of-game score entry: the local list, the score server, screen 11 with the timer on.
void enterscore();

void reset_local_scores();

}  // namespace vdx
