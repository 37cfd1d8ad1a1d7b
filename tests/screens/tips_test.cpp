// The gameplay tips chosen with the one random generator.
#include <gtest/gtest.h>

#include <set>

#include "character/player.h"
#include "screens/tips.h"
#include "shell/buttons.h"
#include "shell/frameloop.h"
#include "shell/random.h"
#include "story/awards.h"
#include "story/codex.h"
#include "story/cutscenes/player.h"
#include "story/history.h"
#include "story/map.h"
#include "story/quests.h"
#include "story/scores/local.h"
#include "story/scores/server.h"
#include "story/talk.h"
#include "support/harness.h"
#include "world/level.h"

namespace vdx::test {
namespace {

// Compared with the shown tip as a whole, so a change to the game's wording has to be repeated
// here.
const char* const kMove =
    "Move your player using cursor keys or or WASD key and the mouse for using the interaction "
    "cursor.";
const char* const kSlot =
    "Just click the action slot you want to select in the game or press the displayed F key top "
    "of it.";
const char* const kHall = "Your adventurer is now mentioned in the historical databases.";

// The tip depends on globals: the player's data, the online rank, the scene time and the random
// seed. SetUp gives them a known start and TearDown resets what would otherwise leak into the next
// test.
class Tips : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_game_state();
    reset_playerdata();
    playerdata.next_level = 100;
    playerdata.level = 1;
    built_workbench = true;
    online_rank = 0;
  }
  void TearDown() override {
    built_workbench = false;
    online_rank = 0;
    reset_game_state();
  }
  // Setting the seed and the time right before the choice makes the result repeatable, whatever
  // was drawn earlier.
  void pick(uint32_t seed, double t) {
    randseed = seed;
    scene_time = t;
    pick_tip();
  }
};

TEST_F(Tips, RightAfterAScreenChangeTheFirstTipComesWithoutADraw) {
  tip_timer = 0;
  randseed = 4242;
  scene_time = 0;
  pick_tip();
  EXPECT_EQ(screentexts[65], kMove);
  EXPECT_EQ(screentexts[66], "");
  // An unchanged seed shows that the generator was not used.
  EXPECT_EQ(randseed, 4242u);
  EXPECT_EQ(tip_timer, 10);
}

TEST_F(Tips, EarlyTipsFollowTheSeededDraws) {
  int first = 0, second = 0;
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    randseed = seed;
    // Makes the same first draw that pick_tip will make and so predicts its branch. This draw
    // advances the seed, which pick then sets back.
    const bool lucky = Random(10) == 0;  // the 1-in-10 chance of the first tip
    pick(seed, 15);
    EXPECT_EQ(screentexts[65], lucky ? kMove : kSlot) << seed;
    (lucky ? first : second)++;
  }
  EXPECT_GT(first, 0);
  EXPECT_GT(second, 0);
}

TEST_F(Tips, TheSameSeedGivesTheSameTip) {
  pick(777, 120);
  const std::string a = screentexts[65], b = screentexts[66];
  // The seed afterwards is compared too, so both runs must have made the same draws, not just
  // reached the same text.
  const uint32_t after = randseed;
  pick(777, 120);
  EXPECT_EQ(screentexts[65], a);
  EXPECT_EQ(screentexts[66], b);
  EXPECT_EQ(randseed, after);
}

TEST_F(Tips, AFreshCharacterAlwaysGetsATip) {
  std::set<std::string> seen;
  // The texts are not cleared between picks; the set collects the different first lines that 400
  // seeds bring.
  for (uint32_t seed = 1; seed <= 400; ++seed) {
    pick(seed, 100);
    EXPECT_FALSE(screentexts[65].empty()) << seed;
    seen.insert(screentexts[65]);
  }
  EXPECT_GT(seen.size(), 10u);  // early, general and common tips all come up
}

TEST_F(Tips, HallOfFameLinesKeepTheirOwnSecondLine) {
  online_rank = 7;
  playerdata.experience = 5;
  bool hall = false, general_instead = false;
  // Searches the seeds until both kinds of tip have come up. Picks follow one another on the same
  // texts, so a second line left over from a hall of fame tip would show under a one-line tip.
  for (uint32_t seed = 1; seed <= 2000 && !(hall && general_instead); ++seed) {
    pick(seed, 100);
    if (screentexts[65] == kHall) {
      hall = true;
      EXPECT_EQ(screentexts[66], "You can take a look in the hall of fame at his position: 7");
    }
    if (screentexts[65] == "There is a manual included, you can open it from windows start menu "
                           "or configuration tool.") {
      general_instead = true;
      EXPECT_EQ(screentexts[66], "");  // a one-line tip does not keep another's second line
    }
  }
  EXPECT_TRUE(hall);
  EXPECT_TRUE(general_instead);
}

TEST_F(Tips, TheEntryScoreOfTheListIsAtLeastFifty) {
  online_top_names = {"Ann", "Bo", "Cy"};
  // Starts below the minimum: the tip must name 50 instead of 0, and the raised value is also
  // stored back.
  online_score0 = 0;
  bool seen = false;
  for (uint32_t seed = 1; seed <= 4000 && !seen; ++seed) {
    pick(seed, 100);
    // rfind with position 0 tests only the start of the text, so it finds the tip whatever score
    // follows.
    if (screentexts[65].rfind("To get into the Database", 0) == 0) {
      seen = true;
      EXPECT_EQ(screentexts[65], "To get into the Database of the legendary top 1000 adventurers "
                                 "you need a Score of 50");
      EXPECT_EQ(screentexts[66], "Do it just like these legendary adventurers Ann, Bo, Cy...");
    }
  }
  EXPECT_TRUE(seen);
  EXPECT_EQ(online_score0, 50);
}

}  // namespace
}  // namespace vdx::test
