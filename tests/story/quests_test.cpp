// Quests: every stage's check, take and pay, the talk overlay's quest buttons and the
// journal's rows.
#include <string>
#include <utility>
#include <vector>

#include "story_fixture.h"
#include "shell/messages.h"

namespace vdx::test {
namespace {

using Items = std::vector<std::pair<int32_t, int32_t>>;  // id, count

// Adds to the talk fixture an inventory of known content and the clicks that hand it in. A quest
// byte is found as 4 * group + stage: stages 0 to 2 take the first three of a giver's four bytes,
// and the fourth can mark him as talked to.
class Quests : public Story {
 public:
  void give(const Items& items) {
    reset_inventory();
    // Slots fill from 10 on in list order, which lets a test give ids out of order and tell taking
    // by id from taking by slot.
    size_t k = 10;
    for (const auto& [id, n] : items) itemslots[k++] = {id, n};
  }
  void solve(int32_t kind) {
    // Both clicks hit button 1, but it changes meaning: on the menu it opens the quest page, and
    // there it hands in. The menu must be opened first, since talk() sets the page back to 0.
    talk(kind);
    press(1);  // the quest page
    press(1);  // "Solve quest"
  }
};

TEST_F(Quests, EveryStageAsksForWhatItsTextSaysAndPays) {
  const struct {
    int32_t kind, stage;
    Items items;
    int32_t pay;
    const char* thanks;
  } cases[] = {
      {33, 0, {{174, 5}}, 250, "Thanks!"},       {33, 1, {{177, 10}}, 500, "Thanks!"},
      {33, 2, {{172, 15}}, 1000, "Thanks!"},     {32, 0, {{1003, 5}}, 250, "Thanks!"},
      {32, 1, {{1027, 5}}, 500, "Thanks!"},      {32, 2, {{1021, 10}}, 1000, "Thanks!"},
      {30, 0, {{1006, 5}}, 250, "Thanks!"},      {30, 1, {{1008, 10}}, 500, "Thanks!"},
      {30, 2, {{1009, 15}}, 1000, "Thanks!"},    {35, 0, {{1009, 5}}, 250, "Thanks!"},
      {35, 1, {{1013, 5}}, 500, "Thanks!"},      {35, 2, {{1013, 10}}, 1000, "Thanks!"},
      {40, 0, {{1005, 5}}, 250, "Thanks!"},      {40, 1, {{1006, 10}}, 500, "Thanks!"},
      {40, 2, {{1007, 15}}, 1000, "Thanks!"},    {38, 0, {{179, 2}}, 500, "Thanks!"},
      {38, 1, {{115, 1}}, 1000, "Thanks!"},
      {38, 2, {{181, 4}}, 2000, "Thanks - you may use the underhall portal now!"},
      {39, 0, {{111, 1}}, 250, "Thanks!"},       {39, 1, {{118, 1}}, 500, "Thanks!"},
      {39, 2, {{80, 1}}, 1000, "Thanks - you may use the skyhall portal now!"},
      {37, 0, {{145, 3}}, 500, "Thank you!"},    {37, 1, {{135, 2}}, 1000, "Thank you!"},
      {37, 2, {{114, 1}, {115, 1}}, 2000, "Thanks - you may use the skyhall portal now!"},
      {36, 0, {{1151, 1}}, 500, "Well done!"},   {36, 1, {{1152, 1}}, 1000, "Well done!"},
      {36, 2, {{1150, 1}}, 2000,
       "Well done - you may use the outer space portal to the moon now!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " stage " << c.stage + 1);
    const QuestGiver& g = *quest_giver(c.kind);
    playerdata.quest_flags = {};
    // Marks the earlier stages solved, so the stage under test is the open one. Kind 33 has group
    // 0, so its stage 2 sets bytes 0 and 1 and leaves byte 2 for the solve.
    for (int32_t s = 0; s < c.stage; ++s) playerdata.quest_flags[size_t(4 * g.group + s)] = 1;
    // One piece short: no hand-in.
    Items short_by_one = c.items;
    // Just the last item of the list falls short: the two-item stage of kind 37 then has its 114
    // but no 115, which shows that one of the pair is not enough.
    short_by_one.back().second -= 1;
    give(short_by_one);
    EXPECT_FALSE(check_quest(c.kind));
    give(c.items);
    EXPECT_TRUE(check_quest(c.kind));
    playerdata.money = playerdata.experience = 0;
    // A score that starts above zero shows that the pay is added and not assigned: 666 + 250 gives
    // 916.
    playerdata.score = 666;
    solve(c.kind);
    EXPECT_EQ(talk_page, 2);
    for (const auto& [id, n] : c.items) EXPECT_EQ(held(id), 0) << id;
    EXPECT_EQ(playerdata.quest_flags[size_t(4 * g.group + c.stage)], 1);
    EXPECT_EQ(playerdata.money, c.pay);
    EXPECT_EQ(playerdata.experience, c.pay);
    EXPECT_EQ(playerdata.score, 666 + c.pay);
    const std::string v = std::to_string(c.pay);
    EXPECT_EQ(msg_line1, "Quest completed - you receive " + v + " Skill points and " + v +
                             " coins and " + v + " score");
    EXPECT_EQ(quest_timer, 5);
    EXPECT_EQ(screentexts[107], c.thanks);
    EXPECT_FALSE(buttons[1].bolenabled);
  }
}

// Some stages count several ids towards one number and use up the lowest id before the next. Kind
// 38 wants 2 from 178 and 179: with 1 and 3 held, the single 178 goes and one 179 makes up the
// rest, leaving 0 and 2.
TEST_F(Quests, SharedCountsTakeTheFirstIdFirst) {
  const struct {
    int32_t kind;
    Items held, left;
  } cases[] = {
      {38, {{178, 1}, {179, 3}}, {{178, 0}, {179, 2}}},                // one of each
      {38, {{178, 5}, {179, 3}}, {{178, 3}, {179, 3}}},                // small ones first
      {37, {{140, 1}, {143, 5}}, {{140, 0}, {143, 3}}},                // paintings
      {37, {{145, 2}, {141, 1}, {144, 9}}, {{141, 0}, {144, 7}, {145, 2}}},
      {33, {{175, 7}, {174, 2}}, {{174, 0}, {175, 4}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    playerdata.quest_flags = {};
    // One row puts 145 in the slot before 141 and 144, yet kind 37 takes its 3 as one 141 and two
    // 144: the order is by id, not by slot.
    give(c.held);
    solve(c.kind);
    for (const auto& [id, n] : c.left) EXPECT_EQ(held(id), n) << id;
  }
}

TEST_F(Quests, TheSkyKingsHeadsComeInOrder) {
  give({{1150, 1}});  // Rocky's head first does not help
  EXPECT_FALSE(check_quest(36));
  give({{1150, 1}, {1152, 1}, {1151, 1}});
  for (int32_t head : {1151, 1152, 1150}) {
    EXPECT_TRUE(check_quest(36));
    solve(36);
    EXPECT_EQ(held(head), 0) << head;
  }
  // With three stages solved, the stage number runs one past the last, which is 2.
  EXPECT_EQ(current_stage(36), 3);
}

// A third stage also opens a portal. Kind 38 pays with 180 here and with 181 in the stage table
// above, since both ids count for it.
TEST_F(Quests, ThirdStagesMakeTheirPortalKnown) {
  const struct {
    int32_t kind;
    Items items;
    const char* portal;
  } cases[] = {{38, {{180, 4}}, "UnderHall"},
               {39, {{80, 1}}, "SkyHall"},
               {37, {{114, 1}, {115, 1}}, "SkyHall"},
               {36, {{1150, 1}}, "OuterSpace"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    reset_containers();
    add_portal(10, 10, "UnderHall", false, false);
    add_portal(20, 10, "SkyHall", false, false);
    add_portal(30, 10, "OuterSpace", false, false);
    const QuestGiver& g = *quest_giver(c.kind);
    playerdata.quest_flags = {};
    playerdata.quest_flags[size_t(4 * g.group)] = playerdata.quest_flags[size_t(4 * g.group + 1)] = 1;
    give(c.items);
    solve(c.kind);
    for (const TPortal& p : portals)
      if (!p.name.empty()) {
        EXPECT_EQ(bool(p.known), p.name.str() == c.portal) << p.name.str();
      }
  }
}

TEST_F(Quests, TheAwardsAreCheckedBeforeTheReward) {
  playerdata.trees_felled = 10;  // an award waiting for its check
  give({{174, 5}});
  solve(33);
  EXPECT_EQ(playerdata.award_flags[27], 1);
  EXPECT_EQ(playerdata.skill_points, 1);
  // The award's notice came first: the completion message is the one on the line.
  EXPECT_EQ(msg_line1.rfind("Quest completed", 0), 0u) << msg_line1;
  // The award's timer still runs although its text was replaced, which shows that its notice was
  // raised at all.
  EXPECT_EQ(award_timer, 8);
}

TEST_F(Quests, SolvingTestsTheItemsAgain) {
  give({{174, 5}});
  talk(33);
  press(1);
  ASSERT_TRUE(buttons[1].bolenabled);
  remove_items(174, 1);  // used up meanwhile, by an F key say
  press(1);
  EXPECT_EQ(held(174), 4);
  EXPECT_EQ(playerdata.quest_flags[0], 0);
  EXPECT_EQ(playerdata.money, 0);
  EXPECT_EQ(playerdata.experience, 0);
  EXPECT_EQ(quest_timer, 0);
  EXPECT_FALSE(buttons[1].bolenabled);
  solve_quest(31);  // no stages: nothing happens
  EXPECT_EQ(playerdata.money, 0);
}

TEST_F(Quests, AGiverDoneLosesItsQuestButton) {
  // Two solved stages leave the third open, the one that asks for 15; solving it too takes away
  // the button's text and switches it off.
  playerdata.quest_flags[0] = playerdata.quest_flags[1] = 1;
  talk(33);
  EXPECT_EQ(screentexts[104], "Quest");
  EXPECT_EQ(screentexts[107], "Bring me 15 plants: Abandoned mushroom.");
  playerdata.quest_flags[2] = 1;
  talk(33);
  EXPECT_EQ(screentexts[104], "");
  EXPECT_FALSE(buttons[1].bolenabled);
  EXPECT_FALSE(check_quest(33));
}

TEST_F(Quests, TheJournalShowsEachGiversState) {
  // Byte 4 * group + 3 is the talked-to mark and the three before it are the stages. Arn's 27 is
  // in group 6, so his stages are 24 to 26; Arthus has group 9 with 36 to 39.
  auto& f = playerdata.quest_flags;
  f[27] = 1;                          // Arn: talked to, first stage open
  f[39] = f[36] = 1;                  // Arthus: talked to, second stage open
  f[8] = f[9] = f[10] = 1;            // Igor: all solved, never talked to
  f[3] = 1, f[0] = 1;                 // Nicola: second stage
  f[31] = 0;                          // Roman: never opened
  start_quests();
  EXPECT_EQ(screentexts[0], "Quests");
  const struct {
    size_t name;
    const char* who;
    const char* line;  // nullptr: a name-only row
  } rows[] = {
      {10, "Arn, Wizard", "Be so kind: I need 2 small crystals."},
      {11, "Arthus, Skyking",
       "I need the head of the Icer monster boss to create the magic portal to the moon. You "
       "find him on the snowy surface somewhere."},
      {12, "Igor, Blacksmith", "All quests solved"},
      {13, "Merchant", nullptr},
      {14, "Toby, Tanner", "No quest right now"},
      {15, "Nicola, Healer", "Bring me 10 flowers: Glockina Napalutensis."},
      {16, "A Knight", nullptr},
      {17, "Kevin, Goldsmith", "No quest right now"},
      {18, "Damian, Underking", "No quest right now"},
      {19, "Roman, Wizard", "No quest right now"},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(screentexts[r.name], r.who);
    // A giver's line lies 20 texts after his name, so Arn's name in 10 has its line in 30. Igor's
    // mark in byte 11 stays 0, yet he shows as solved: finished stages count before the talked-to
    // mark.
    EXPECT_EQ(screentexts[r.name + 20], r.line ? r.line : "") << r.who;
  }
  EXPECT_EQ(screentexts[50], "Quit Quest");
  ASSERT_EQ(button_count, 1);
  EXPECT_EQ(buttons[0].xto, 430);
  EXPECT_EQ(buttons[0].yto, 646);
  EXPECT_EQ(hovered_button, -1);
}

}  // namespace
}  // namespace vdx::test
