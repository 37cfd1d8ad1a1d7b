// The score record, the local high-score file, insertions and the rank announcements.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "character/player.h"
#include "screens/hud.h"
#include "shell/overlays.h"
#include "shell/messages.h"
#include "shell/paths.h"
#include "story/scores/local.h"
#include "support/harness.h"
#include "world/level.h"

namespace vdx::test {
namespace {

// Runs the score code against a temporary folder: app_dir points there, so the score file and
// Errorlog.txt are both written and read in it. The table, the player and the status line are
// globals, which is why the state is reset before and after each test.
class LocalScores : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_game_state();
    app_dir = dir.path();
  }
  void TearDown() override { reset_game_state(); }

  // Empty while no log exists, so a test can compare with "" to show that nothing was logged.
  std::string errorlog() const {
    return file_exists(dir.file("Errorlog.txt")) ? read_file(dir.file("Errorlog.txt")) : "";
  }
  std::string score_file() const { return dir.file("Verdanix.HSC"); }

  // Destroyed after TearDown has run, so the folder still exists during the last reset.
  TempDir dir;
};

TEST_F(LocalScores, RecordImageOffsetsAndRoundTrip) {
  THighscore h;
  h.score = 123456;
  h.name = "Hilda";
  h.info = "Far Lands";
  h.rank = "Wizard Master";
  h.skill = 37;
  h.quest = -5;
  h.vers = "Full0.9.0520";
  h.level = 200;
  h.difficulty = 3;
  h.date = 45000.75;
  uint8_t img[highscore_image_size];
  // The filler makes a byte the writer skips visible: the alignment bytes checked below must come
  // out as 0, not 0xEE.
  std::memset(img, 0xEE, sizeof img);
  write_highscore(img, h);
  const struct {
    size_t off;
    int32_t value;
  } ints[] = {{0, 123456}, {92, 37}, {96, -5}};
  for (const auto& f : ints) EXPECT_EQ(get_i32(img + f.off), f.value) << "offset " << f.off;
  // Strings are a length byte followed by the characters. The name's field spans 4 to 24, one
  // length byte and 20 characters; the rank's spans 58 to 88, one and 30.
  const struct {
    size_t off;
    const char* text;
  } texts[] = {{4, "Hilda"}, {25, "Far Lands"}, {58, "Wizard Master"}, {100, "Full0.9.0520"}};
  for (const auto& t : texts) {
    EXPECT_EQ(img[t.off], std::strlen(t.text)) << "offset " << t.off;
    EXPECT_EQ(0, std::memcmp(img + t.off + 1, t.text, std::strlen(t.text))) << t.text;
  }
  EXPECT_EQ(img[131], 200);
  EXPECT_EQ(img[132], 3);
  // The double sits at a multiple of 8, which is why bytes 133 to 135 are padding; 89 to 91
  // likewise bring the next integer to 92. The record ends at 136 + 8 = 144, and ten of them make
  // the file's 1440 bytes.
  EXPECT_EQ(get_f64(img + 136), 45000.75);
  for (size_t pad : {89, 90, 91, 133, 134, 135}) EXPECT_EQ(img[pad], 0) << "alignment " << pad;

  THighscore back;
  read_highscore(img, back);
  // Starts with whatever the stack held, so equality below also means the writer sets each byte of
  // the record.
  uint8_t again[highscore_image_size];
  write_highscore(again, back);
  EXPECT_EQ(0, std::memcmp(img, again, sizeof img));
  EXPECT_EQ(back.name, "Hilda");
  EXPECT_EQ(back.date, 45000.75);

  // A length byte beyond the field is clamped on read.
  img[4] = 255;
  // Taken at its word, a length of 255 would read far past the name's field into the following
  // ones.
  read_highscore(img, back);
  EXPECT_EQ(back.name.str().size(), 20u);
}

// Loading and saving the file in its four states.
TEST_F(LocalScores, ScoreFileStates) {
  auto image_with = [](int32_t first_score, size_t extra) {
    // Everything after the first record stays zero, which reads as entries without name or score.
    std::vector<uint8_t> img(score_file_size + extra, 0);
    THighscore h;
    h.score = first_score;
    h.name = "Ann";
    write_highscore(img.data(), h);
    return std::string(img.begin(), img.end());
  };
  // Fresh: no file; start-up reads and writes straight back.
  LoadLocalScores();
  EXPECT_TRUE(SaveLocalScores());
  // An empty table is written as zeros throughout, strings and dates included.
  EXPECT_EQ(read_file(score_file()), std::string(score_file_size, '\0'));

  // Long: the first 1440 bytes count.
  write_file(score_file(), image_with(77, 100));
  LoadLocalScores();
  EXPECT_EQ(local_scores[0].score, 77);
  EXPECT_EQ(local_scores[0].name, "Ann");
  // Surplus bytes are not treated as an error.
  EXPECT_EQ(errorlog(), "");

  // Short: logged, and the table keeps what it held.
  write_file(score_file(), image_with(99, 0).substr(0, 1000));
  LoadLocalScores();
  // The first record was complete within the 1000 bytes, yet its 99 is not taken: a short file
  // changes no entry at all.
  EXPECT_EQ(local_scores[0].score, 77);
  EXPECT_NE(errorlog().find("Error loading scores"), std::string::npos);

  // Unwritable: logged, and the old file stays whole.
  const std::string before = read_file(score_file());
  // A directory under the temporary file's name makes the save fail before the real file is
  // replaced.
  std::filesystem::create_directory(score_file() + ".tmp");
  // Changes the table, so a save that did reach the file would show in the comparison with its old
  // contents.
  local_scores[0].score = 5;
  EXPECT_FALSE(SaveLocalScores());
  EXPECT_NE(errorlog().find("Error saving scores"), std::string::npos);
  EXPECT_EQ(read_file(score_file()), before);
}

struct Row {
  const char* name;
  int32_t score;
};

// Checks insertion as a whole-table change: fill sets the entries, InsertLocalScore works on the
// globals, and table reads back the used entries in order.
class Insertions : public LocalScores {
 protected:
  // Clears the table first so no entry of an earlier case survives. There must be no more rows
  // than the table has entries.
  void fill(std::initializer_list<Row> rows) {
    local_scores = {};
    size_t k = 0;
    for (const Row& r : rows) {
      local_scores[k].score = r.score;
      local_scores[k].name = r.name;
      local_scores[k].rank = "old";
      ++k;
    }
  }
  std::vector<std::pair<std::string, int32_t>> table() const {
    std::vector<std::pair<std::string, int32_t>> out;
    // An entry counts as used if it has a name or a score, so a named entry with score 0 is kept,
    // as the fresh list case needs.
    for (const THighscore& h : local_scores)
      if (!h.name.empty() || h.score) out.emplace_back(h.name.str(), h.score);
    return out;
  }
};

// A new score goes above the first entry that is not higher, and a name keeps only its better
// entry. G with 85 goes between B 90 and C 80 and its old 40 is removed, so J stays in tenth
// place. B with 45 changes nothing because its 90 is better.
TEST_F(Insertions, OneEntryANameAndNoOtherPlayerLost) {
  using T = std::vector<std::pair<std::string, int32_t>>;
  const std::initializer_list<Row> ten = {{"A", 100}, {"B", 90}, {"C", 80}, {"D", 70}, {"E", 60},
                                          {"F", 50},  {"G", 40}, {"H", 30}, {"I", 20}, {"J", 10}};
  const struct {
    const char* what;
    std::initializer_list<Row> before;
    const char* name;
    int32_t score;
    T after;
  } cases[] = {
      {"fresh list: rank 1", {}, "New", 0, {{"New", 0}}},
      {"equal score goes above, the last drops out", ten, "New", 10,
       {{"A", 100}, {"B", 90}, {"C", 80}, {"D", 70}, {"E", 60}, {"F", 50}, {"G", 40}, {"H", 30},
        {"I", 20}, {"New", 10}}},
      {"equal score in the middle", ten, "New", 70,
       {{"A", 100}, {"B", 90}, {"C", 80}, {"New", 70}, {"D", 70}, {"E", 60}, {"F", 50},
        {"G", 40}, {"H", 30}, {"I", 20}}},
      {"below the last: unchanged", ten, "New", 9,
       {{"A", 100}, {"B", 90}, {"C", 80}, {"D", 70}, {"E", 60}, {"F", 50}, {"G", 40}, {"H", 30},
        {"I", 20}, {"J", 10}}},
      {"same name better: its old entry goes", ten, "G", 85,
       {{"A", 100}, {"B", 90}, {"G", 85}, {"C", 80}, {"D", 70}, {"E", 60}, {"F", 50}, {"H", 30},
        {"I", 20}, {"J", 10}}},
      {"same name, same place", ten, "D", 75,
       {{"A", 100}, {"B", 90}, {"C", 80}, {"D", 75}, {"E", 60}, {"F", 50}, {"G", 40}, {"H", 30},
        {"I", 20}, {"J", 10}}},
      {"same name worse: the better entry stays", ten, "B", 45,
       {{"A", 100}, {"B", 90}, {"C", 80}, {"D", 70}, {"E", 60}, {"F", 50}, {"G", 40}, {"H", 30},
        {"I", 20}, {"J", 10}}},
      {"21 characters: cut, and never matching", {{"ABCDEFGHIJKLMNOPQRST", 50}},
       "ABCDEFGHIJKLMNOPQRSTU", 60, {{"ABCDEFGHIJKLMNOPQRST", 60}, {"ABCDEFGHIJKLMNOPQRST", 50}}},
  };
  // In the last case the full 21 characters are compared with a stored name of 20, so they differ
  // and both entries stay, though the stored names then look the same.
  for (const auto& c : cases) {
    fill(c.before);
    // The name is the character's; the shared entry buffer holds whatever was typed last.
    char_name = c.name;
    edit_text = "Portal 7";
    // The score that counts is the player's minus 666, so 676 enters the table as 10.
    playerdata.score = 666 + c.score;
    InsertLocalScore();
    EXPECT_EQ(table(), c.after) << c.what;
  }
}

TEST_F(Insertions, TheEntryCarriesTheCharacterAndIsSaved) {
  char_name = "Hilda";
  playerdata.score = 666 + 42;
  playerdata.title = "Miner Greenhorn";
  playerdata.level = 7;
  playerdata.day = 300;
  InsertLocalScore();
  const THighscore& e = local_scores[0];
  EXPECT_EQ(e.score, 42);
  EXPECT_EQ(e.name, "Hilda");
  EXPECT_EQ(e.info, "");
  EXPECT_EQ(e.rank, "Miner Greenhorn");
  // The character's level is stored as skill, while the entry's level takes the day.
  EXPECT_EQ(e.skill, 7);
  // 300 - 256 = 44, as the field is a single byte.
  EXPECT_EQ(e.level, 44) << "day 300 keeps its low 8 bits";
  const std::string f = read_file(score_file());
  ASSERT_EQ(f.size(), score_file_size);
  // Offset 4 holds the length, 5, and the name follows. The escape ends at the H, which is no hex
  // digit.
  EXPECT_EQ(f.substr(4, 6), std::string("\x05Hilda"));
}

// The status line over two games of one run.
TEST_F(LocalScores, AnnouncementsOverTwoGames) {
  for (size_t k = 0; k < 10; ++k) local_scores[k].score = 100 - 10 * int32_t(k);  // 100 .. 10
  // The steps share one memory of the rank last announced, so their order matters. 82 beats 80 and
  // announces 3, and 85 repeats it silently. 95 reaches rank 2 while another message is showing,
  // which must not count as announced, so 96 still reports it. 30 ties with the eighth entry and
  // ranks above it.
  const struct {
    int32_t score;
    float timer_before;
    const char* shown;  // "" nothing new
  } steps[] = {
      {5, 0, ""},                                      // below the list
      {82, 0, "New local highscore entry: 3"},         // first reaches rank 3
      {85, 0, ""},                                     // still rank 3
      {95, 2.0f, ""},                                  // another message on screen
      {96, 0, "New local highscore entry: 2"},         // after it ended: the rank then reached
      // a second game
      {97, 0, ""},                                     // rank 2 again: shown before
      {30, 0, "New local highscore entry: 8"},
      {92, 0, "New local highscore entry: 2"},          // 2 again, after 8 was announced
      {93, 0, ""},
  };
  for (const auto& s : steps) {
    // Emptied before each step, so an empty message afterwards means this step announced nothing.
    status_message.clear();
    status_timer = s.timer_before;
    playerdata.score = 666 + s.score;
    CheckLocalScore();
    EXPECT_EQ(status_message, s.shown) << s.score;
    if (*s.shown) {
      EXPECT_EQ(status_timer, 4.0f);
    }
  }
}

}  // namespace
}  // namespace vdx::test
