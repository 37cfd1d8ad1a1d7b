/*
 * Runs the quest givers from one constant table and keeps their progress in
 * playerdata.quest_flags, four bytes a group: bytes 0 to 2 mark solved stages, byte 3 a giver
 * already talked to. The current stage is not stored but worked out from those bytes whenever the
 * check, the hand-in or the journal needs it. A hand-in repeats the check, takes the items, marks
 * the stage and then pays. The journal's texts are filled when the screen opens and the drawing
 * only reads them, so start_quests has to run before do_quests.
 */
#include "story/quests.h"

#include <algorithm>
#include <climits>
#include <initializer_list>
#include <string>

#include "actors/player.h"
#include "character/inventory.h"
#include "character/player.h"
#include "shell/messages.h"
#include "shell/buttons.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/helpers.h"
#include "shell/kit2d.h"
#include "shell/portraits.h"
#include "shell/sound.h"
#include "story/awards.h"
#include "story/journal.h"
#include "world/containers.h"
#include "world/gameview.h"
#include "world/meshes.h"

namespace vdx {

namespace {

// Slots without an id stay 0, which is what ends the list for take_pool. The array holds six ids;
// since kGivers is constexpr, a seventh would stop the build instead of writing past the end.
constexpr QuestPool pool(int32_t count, std::initializer_list<int32_t> ids) {
  QuestPool p{};
  size_t i = 0;
  for (int32_t id : ids) p.ids[i++] = id;
  p.count = count;
  return p;
}
// Leaving out b gives a pool with count 0, which pool_held counts as met and take_pool passes
// over.
constexpr QuestStage stage(const char* text, QuestPool a, const char* thanks = "Thanks!",
                           const char* portal = nullptr, QuestPool b = {}) {
  return QuestStage{text, {a, b}, thanks, portal};
}

// The texts' counts are what the check and the take ask for, so the player brings what he
// is told.
constexpr std::array<QuestGiver, 9> kGivers = {{
    {33, 0, 250,
     {stage("Bring me 5 flowers: Hostensia Frozitzia.", pool(5, {174, 175})),
      stage("Bring me 10 flowers: Glockina Napalutensis.", pool(10, {176, 177})),
      stage("Bring me 15 plants: Abandoned mushroom.", pool(15, {172, 173}))}},
    {32, 1, 250,
     {stage("I urgently need 5 pieces of fur.", pool(5, {1003})),
      stage("Now I need 5 pieces of leather.", pool(5, {1027})),
      stage("I urgently need 10 pieces of cloth.", pool(10, {1021}))}},
    {30, 2, 250,
     {stage("Bring me 5 ores of copper.", pool(5, {1006})),
      stage("Bring me 10 ores of silver.", pool(10, {1008})),
      stage("Bring me 15 ores of gold.", pool(15, {1009}))}},
    {35, 3, 250,
     {stage("Bring me 5 ores of gold.", pool(5, {1009})),
      stage("Bring me 5 bars of gold.", pool(5, {1013})),
      stage("Bring me 10 bars of gold.", pool(10, {1013}))}},
    {40, 4, 250,
     {stage("Go digging and bring me 5 ores of coal.", pool(5, {1005})),
      stage("Go digging and bring me 10 ores of copper.", pool(10, {1006})),
      stage("Go digging and bring me 15 ores of iron.", pool(15, {1007}))}},
    {38, 6, 500,
     {stage("Be so kind: I need 2 small crystals.", pool(2, {178, 179})),
      stage("Be so kind: I need a new cauldron.", pool(1, {115})),
      stage("Be so kind: I need 4 large crystals.", pool(4, {180, 181}),
            "Thanks - you may use the underhall portal now!", "UnderHall")}},
    {39, 7, 250,
     {stage("Your quest: I need a new arcan enchanter.", pool(1, {111})),
      stage("Your quest: I need a new portal.", pool(1, {118})),
      stage("Be so kind: I need a new magic defense.", pool(1, {80}),
            "Thanks - you may use the skyhall portal now!", "SkyHall")}},
    {37, 8, 500,
     {stage("I would like to have 3 nice paintings for my collection.",
            pool(3, {140, 141, 142, 143, 144, 145}), "Thank you!"),
      stage("Please bring me two chandeliers for my home.", pool(2, {135}), "Thank you!"),
      stage("Please bring me a cooking cauldron and a magic cauldron.", pool(1, {114}),
            "Thanks - you may use the skyhall portal now!", "SkyHall", pool(1, {115}))}},
    {36, 9, 500,
     {stage("I need the head of the Woody monster boss to create the magic portal to the moon. "
            "You find him on the grass surface somewhere.",
            pool(1, {1151}), "Well done!"),
      stage("I need the head of the Icer monster boss to create the magic portal to the moon. "
            "You find him on the snowy surface somewhere.",
            pool(1, {1152}), "Well done!"),
      stage("I need the head of the Rocky monster boss to create the magic portal to the moon. "
            "You find him on the rock surface somewhere.",
            pool(1, {1150}), "Well done - you may use the outer space portal to the moon now!",
            "OuterSpace")}},
}};

// The journal's rows from the top: the giver of each, 0 for a name-only row.
constexpr std::array<int32_t, 10> kRows = {38, 36, 30, 0, 32, 33, 0, 35, 37, 39};

// Adds in 64 bits and clamps, so a rich character stays at the limit instead of wrapping to a
// negative value: 2147483600 + 500 gives 2147483647.
int32_t sat_add(int32_t a, int32_t b) {
  return int32_t(std::clamp<int64_t>(int64_t{a} + b, INT32_MIN, INT32_MAX));
}

// Returns a reference, so callers both read and set the byte through it. Group 6, byte 3 is index
// 27. The index is not checked, so the group has to come from a giver in the table.
uint8_t& flag(int32_t group, int32_t byte) {
  return playerdata.quest_flags[size_t(4 * group + byte)];
}

// The ids are alternatives and their totals add up: three of item 174 and two of 175 meet a count
// of 5. The sum is 64-bit so that several large stacks cannot overflow it.
bool pool_held(const QuestPool& p) {
  if (p.count <= 0) return true;
  int64_t have = 0;
  for (int32_t id : p.ids)
    if (id > 0) have += item_total(id);
  return have >= p.count;
}

// Uses up the first id before touching the next: with a count of 5, three of 174 and four of 175
// held, it removes three and then two. It does not report a shortfall, so pool_held must have been
// true beforehand.
void take_pool(const QuestPool& p) {
  int32_t need = p.count;
  for (int32_t id : p.ids) {
    if (id <= 0 || need <= 0) break;
    const int32_t t = std::min(item_total(id), need);
    if (t > 0) remove_items(id, t);
    need -= t;
  }
}

// Without a player object the sound is played at the origin instead of reading through a null
// pointer.
void sound(int32_t k) {
  if (player) play_sfx(k, player->x, player->y, player->z);
  else play_sfx(k, 0, 0, 0);
}

// Row r sits at y = 130 + 50 * r, so the tenth is at 580. The stage meshes 51 to 53 get their
// positions multiplied by the UI scale here, while the texts are passed unscaled. The solved marks
// come straight from the flags. A nonzero kind in kRows must also be in kGivers, because the
// pointer is used without a null test.
void draw_journal() {
  draw_Border(80, 84, 960, 632);
  set_text(screentexts[0], false, 100, 16, 0.5f);
  for (size_t r = 0; r < kRows.size(); ++r) {
    const float y = float(130 + 50 * r);
    set_text(screentexts[10 + r], false, 100, y, 0.25f);
    if (!kRows[r]) continue;
    set_text(screentexts[30 + r], false, 350, y, 0.25f);
    const QuestGiver* g = quest_giver(kRows[r]);
    for (int32_t s = 0; s < 3; ++s)
      render_2dMesh(int32_t(float(760 + 60 * s) * ui_scale_x), int32_t((y - 50) * ui_scale_y),
                    1.4f, get_mesh(51 + s, 0, 0), flag(g->group, s) == 1, false, 51 + s);
  }
}

}  // namespace

std::span<const QuestGiver> quest_givers() { return kGivers; }

// The pointer leads into the constant table, so it stays valid for the whole run and may be kept.
const QuestGiver* quest_giver(int32_t kind) {
  for (const QuestGiver& g : kGivers)
    if (g.kind == kind) return &g;
  return nullptr;
}

// Finds the first zero among the three solved bytes. The results -1 and 3 are not valid stage
// indices, so callers must rule them out before indexing stages.
int32_t current_stage(int32_t kind) {
  const QuestGiver* g = quest_giver(kind);
  if (!g) return -1;
  for (int32_t s = 0; s < 3; ++s)
    if (flag(g->group, s) == 0) return s;
  return 3;
}

// Kind 40 has stages but is left out here, so mark_talked never sets byte 3 of its group.
int32_t talked_group(int32_t kind) {
  const QuestGiver* g = quest_giver(kind);
  return g && kind != 40 ? g->group : -1;
}

void mark_talked(int32_t kind) {
  if (const int32_t group = talked_group(kind); group >= 0) flag(group, 3) = 1;
}

// The range test also proves that the giver exists, which is why the pointer is used unchecked
// below. Both pools must be met: the last stage of kind 37 needs one of item 114 and one of 115.
// Each pool is counted by itself, so an id listed in both would count twice.
bool check_quest(int32_t kind) {
  const int32_t s = current_stage(kind);
  if (s < 0 || s > 2) return false;
  const QuestStage& st = quest_giver(kind)->stages[size_t(s)];
  return pool_held(st.pools[0]) && pool_held(st.pools[1]);
}

void solve_quest(int32_t kind) {
  // Comes before the check so that the button ends up disabled whether or not the hand-in
  // succeeds.
  enable_button(1, false);
  // The button was enabled when the page opened; the items may have been used since.
  if (!check_quest(kind)) return;
  const QuestGiver& g = *quest_giver(kind);
  // Read before the flag is set; afterwards current_stage would already give the following stage,
  // and both the flag index and the reward would be wrong.
  const int32_t s = current_stage(kind);
  const QuestStage& st = g.stages[size_t(s)];
  for (const QuestPool& p : st.pools) take_pool(p);
  flag(g.group, s) = 1;
  if (st.portal) discover_portal(st.portal);
  check_award();
  // Doubles by shifting: a reward of 250 pays 250, 500 and 1000 over the three stages. The same
  // amount goes to experience, score and money.
  const int32_t n = g.reward << s;
  playerdata.experience = sat_add(playerdata.experience, n);
  playerdata.score = sat_add(playerdata.score, n);
  playerdata.money = sat_add(playerdata.money, n);
  const std::string v = std::to_string(n);
  msg_line1 = translate("Quest completed - you receive " + v + " Skill points and " + v +
                        " coins and " + v + " score");
  quest_timer = 5;
  screentexts[107] = translate(st.thanks);
  sound(141);
}

// Fills the slots draw_journal reads: names from 10, quest texts from 30. kNames runs parallel to
// kRows, so a change of order in one needs the same change in the other. A name-only row leaves
// its quest slot untouched, which is harmless because the drawing skips it.
void start_quests() {
  reset_buttons();
  screen_flags[0] = 0;
  screentexts[0] = translate("Quests");
  screentexts[1] =
      translate("Press Esc to go back to the game, Press Space for the actions overview.");
  static constexpr std::array<const char*, 10> kNames = {
      "Arn, Wizard",  "Arthus, Skyking",  "Igor, Blacksmith", "Merchant",
      "Toby, Tanner", "Nicola, Healer",   "A Knight",         "Kevin, Goldsmith",
      "Damian, Underking", "Roman, Wizard"};
  for (size_t r = 0; r < kRows.size(); ++r) {
    screentexts[10 + r] = translate(kNames[r]);
    if (!kRows[r]) continue;
    const QuestGiver& g = *quest_giver(kRows[r]);
    const int32_t s = current_stage(g.kind);
    // Must be tested first, since a stage of 3 would index past the end of stages in the last
    // branch.
    if (s > 2) screentexts[30 + r] = translate("All quests solved");
    else if (flag(g.group, 3) == 0) screentexts[30 + r] = translate("No quest right now");
    else screentexts[30 + r] = translate(g.stages[size_t(s)].text);
  }
  screentexts[50] = translate("Quit Quest");
  add_button(screentexts[50], -1, true, 0, 0, 0, 430, 646, 0, 0.6f, 0.6f, true);
  hovered_button = -1;
}

void do_quests() { journal_frame(22, 12, "Error in Quests", draw_journal); }

void quests_mouse_down() { journal_mouse_down(12); }

}  // namespace vdx
