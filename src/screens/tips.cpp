/*
 * Picks a gameplay tip and writes it, translated, into screentexts 65 and 66. pick_tip tries its
 * sources in a fixed order: beginner tips tied to the scene time, then a progress or hall-of-fame
 * line, then a draw from the tables. hall_of_fame builds its lines from the online score data,
 * while the table tips go through show. Both text slots are shared with the code that draws the
 * message line, so they are cleared at the start of each pick and the timer is restarted with
 * them.
 */
#include "screens/tips.h"

#include "character/player.h"
#include "shell/buttons.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/random.h"
#include "story/scores/server.h"
#include "world/level.h"

namespace vdx {

float tip_timer = 0;
bool tip_flag = false;

// Leaves screentexts 65 and 66 alone; a text picked earlier stays there until the next pick_tip.
void reset_tips() {
  tip_timer = 0;
  tip_flag = false;
}

namespace {

// Points at untranslated string literals, so nothing here is owned or freed; show passes them to
// translate when the tip is picked.
struct Tip {
  const char* line1;
  const char* line2;  // nullptr: one line
};

// The order is the teaching order: pick_tip walks it by index, one entry for each ten seconds of
// scene time. Its loop has the length 5 written out, so both must change together.
const Tip kEarly[5] = {
    {"Move your player using cursor keys or or WASD key and the mouse for using the interaction "
     "cursor.", nullptr},
    {"Just click the action slot you want to select in the game or press the displayed F key top "
     "of it.", nullptr},
    {"Left click to use your first action and sometimes you may also right click to use a second "
     "action. The cursor shows what action you may perform.", nullptr},
    {"Press Space for the overview. It leads you to the map, inventory, character equipment and "
     "skill setup etc.", nullptr},
    {"You should build a house first and be sure to put a working bench into it.", nullptr},
};

// Used only to replace a progress or hall-of-fame line. The size must match the Random(10) in
// pick_tip, or entries are missed or the index leaves the table.
const Tip kGeneral[10] = {
    {"There is a manual included, you can open it from windows start menu or configuration tool.",
     nullptr},
    {"If you encounter problems, sent a email with errorlog to the support with the configuration "
     "tool.", nullptr},
    {"You can change lighting settings under Extras / Options if it is too bright or too dark for "
     "you.", nullptr},
    {"You can archieve these ranks: Grave Robber, Pathfinder, Cave tourist, Cave explorer, Cave "
     "expert,",
     "Archaeology novice, Archaeology expert, Archaeology master, Dr. of Archaeology, Prof of "
     "Archaeology"},
    {"Find a shrine to level up and improve your character if you got enough skill points.",
     nullptr},
    {"You can move through Jump boards from top of them or under them.",
     "Use them to create staircases or floor walls you can jump and move through."},
    {"Portals are extremly useful! Buy them from a magician or craft them.",
     "Quick travel to important places or place them in your home or other useful places."},
    {"Keep in mind swinging a weapon or a tool a long time costs a lot of endurance.",
     "Same goes for climbing. Try to rest for a while or enhance the endurance to the maximum."},
    {"You can change your equipment, armor or clothing in the dress scene. And of course Weapons "
     "or staffs.",
     "Open it from icon in the overview."},
    {"You have many options to get materials and stuff you need:",
     "Craft it yourself, buy it somewhere, and most things you can find in your environment, in "
     "chests or closets..."},
};

// Shown to characters above level 3 now and then.
const Tip kSeasoned[8] = {
    {"Keep in mind it is also more effective to attack monsters with weapons than with tools or "
     "bricks.", nullptr},
    {"Keep an eye in the sky, you might also find interesting areas and places there...", nullptr},
    {"Keep an eye open in the deeper underground, there is plenty of useful stuff down there...",
     nullptr},
    {"If you build your first portal you will be able to visit some interesting locations...",
     nullptr},
    {"Press B any time to create a screenshot which is saved in the verdanix directory.", nullptr},
    {"Always have some stone blocks or dirt blocks handy to build yourself a staircase.", nullptr},
    {"Enhancing the endurance is a good idea in the beginning.",
     "Mining works a lot better and you can swing weapons much longer, climb higher etc."},
    {"Every time you create a new character all potions recipes will be different.", nullptr},
};

// Indexed by j - 8 for j = 8..18.
const Tip kCommon[11] = {
    {"Always have a healing potion or a healing spell in your action slots so you can heal any "
     "time using F1-F10 key.", nullptr},
    {"If you die, you will lose all experience you made in your latest skill level.",
     "But this experience is banished in a skull item where you died, so you can pick it up "
     "again."},
    {"You can turn off these hints in the control help which you can open from the overview "
     "(Press Space to open it).", nullptr},
    {"Craft a bed and put it into your house. When you use a bed to sleep it sets the spawn point "
     "to it and saves the game.", nullptr},
    {"If you carry too heavy armor and weapon this will slow you down. You can check the weight "
     "in the character screen.",
     "If you improve your power, this will let you carry more weight without slowing down."},
    {"Did you know you can craft your own weapons tools and armor by using your anvil? ",
     "Of course you can also buy some of that stuff from one of the blacksmiths..."},
    {"If flying monsters like giant bees attack it sometimes help to cover down.", nullptr},
    {"Remember you can always buy tools from merchants, weapons and armor from the blacksmith or "
     "magic stuff from wizards.", nullptr},
    {"You can put a torch into the left or right click slot to carry it in your hands to "
     "illuminate the area.", nullptr},
    {"If you are stuck somewhere or lost in the darkness you can kill your character with the "
     "\"die here\" icon in the overview.",
     "Of course you will loose the current experience and leave a skull item like when you die "
     "any other way."},
    {"Remember you can change your armor, dress and tools and weapons in the equipment scene "
     "accessible from the overview.",
     "If you want to improve your character it is important you improve his equipment and "
     "arming, too."},
};

// Stands in for j = 0..7 in pick_tip's last draw, 8 chances in 19, which makes it by far the most
// frequent tip there.
const Tip kOverviewTip = {
    "Press Space for the actions overview. It leads you to the map, inventory, character and "
    "skill setup etc.", nullptr};

// Writes both slots even for a one-line tip: the second becomes empty, so the second line of a
// text that is being replaced cannot stay behind.
void show(const Tip& t) {
  screentexts[65] = translate(t.line1);
  screentexts[66] = t.line2 ? translate(t.line2) : std::string();
}

std::string tr(const char* s) { return translate(s); }

// The hall-of-fame line; false when the list has nothing for the drawn kind.
bool hall_of_fame() {
  // References to the shared slots. Each path that returns false does so before writing to them,
  // so the caller can go on to another tip with both lines still empty.
  std::string& a = screentexts[65];
  std::string& b = screentexts[66];
  // A ranked player with more than 1 experience gets this line each time; the random kinds below
  // are only for the others.
  if (online_rank > 0 && playerdata.experience > 1) {
    a = tr("Your adventurer is now mentioned in the historical databases.");
    b = tr("You can take a look in the hall of fame at his position:") + " " +
        std::to_string(online_rank);
    return true;
  }
  const auto& n = online_top_names;
  // An empty first name means no top list is at hand, and the three kinds that quote it then
  // report false.
  const bool top = !n[0].empty();
  // Draws 0..5 for five kinds; 5 ends in the default and gives no line.
  switch (Random(6)) {
    case 0:
      if (!top) return false;
      a = tr("The legendary All-Time adventurer is") + " " + n[0] + " " +
          tr("with an unbelievable Score of") + " " + std::to_string(online_top_scores[0]);
      b = tr("Try to beat him and become the legend yourself.");
      return true;
    case 1:
      if (!top) return false;
      // A zero score is replaced by 50 in the shared variable itself, so later calls quote 50 too
      // until something else sets it.
      if (online_score0 == 0) online_score0 = 50;
      a = tr("To get into the Database of the legendary top 1000 adventurers you need a Score of") +
          " " + std::to_string(online_score0);
      // Names three adventurers only when the second and third are filled as well, so that no gap
      // shows between the commas.
      if (!n[1].empty() && !n[2].empty())
        b = tr("Do it just like these legendary adventurers") + " " + n[0] + ", " + n[1] + ", " +
            n[2] + "...";
      else
        b = tr("Good luck adventurer!");
      return true;
    case 2:
      if (!top) return false;
      a = tr("Mankind was saved by brave heroes, one name always mentioned is the legendary") +
          " " + n[0] + ".";
      b = tr("But there are also other legendary adventurers, their names shall not be forgotten. "
             "Names like") +
          " " + n[1] + ", " + n[2] + "...";
      return true;
    case 3: {
      const auto& r = online_random_names;
      if (r[0].empty()) return false;
      a = tr("Some adventurers names are not often mentioned in the historical Databases.");
      b = tr("But sometimes you still read their names in more detailed documents. Names like") +
          " " + r[0] + ", " + r[1] + ", " + r[2] + "...";
      return true;
    }
    case 4:
      if (online_latest_name.empty()) return false;
      a = tr("The latest adventurer who got mentioned in the historical databases is") + " " +
          online_latest_name + ".";
      b = tr("Congratulations to him! He got a great Score of") + " " +
          std::to_string(online_latest_score);
      return true;
    default: return false;
  }
}

}  // namespace

void pick_tip() {
  // Set before any return, so the timer runs for 10 on each path through the pick.
  tip_timer = 10;
  screentexts[65].clear();
  screentexts[66].clear();
  const double t = scene_time;
  for (int32_t k = 0; k < 5; ++k) {
    // The first test makes entry k certain once reached in time; the second lets an entry whose
    // time has passed come back in one case out of ten. At t = 25, entries 0 and 1 each have that
    // chance, and otherwise entry 2 is shown because 25 < 30. From t = 50 on only the chances are
    // left, and about 59 percent of picks (0.9 to the fifth power) go on below.
    if (t < 10.0 * (k + 1) || Random(10) == 0) {
      show(kEarly[k]);
      return;
    }
  }
  const TPlayerData& p = playerdata;
  bool filled = false;
  // The draws are made one after another, each only if the branch before it failed. With the
  // workbench built, the first Random is skipped; the shrine line then needs a 1 in 4 draw and
  // enough experience for the next level, and failing either leads to the 1 in 3 draw for the hall
  // of fame.
  if (!built_workbench && Random(4) == 0) {
    screentexts[65] = tr("Build a workbench to craft tools and materials. You only need some wood "
                         "to build it. Build a house around it.");
    filled = true;
  } else if (Random(4) == 0 && p.experience >= p.next_level) {
    screentexts[65] = tr("Find a shrine to pray to the gods in order to enhance you abilities and "
                         "magic powers.");
    filled = true;
  } else if (Random(3) == 0) {
    // A false result leaves filled unset, so the pick falls through to the tables.
    filled = hall_of_fame();
  }
  // A progress or hall-of-fame line gives way to a general tip half the time, so that both
  // are seen; either keeps its own second line.
  if (filled) {
    if (Random(2) == 0) show(kGeneral[Random(10)]);
    return;
  }
  // One draw serves both tables below: 0..7 fits kSeasoned, and 8..18 fits kCommon after taking
  // off 8.
  const int32_t j = Random(19);
  // Above level 3, a third of the picks stays with the seasoned tips: j = 4 shows the screenshot
  // tip. The return keeps the common tips out of that third, and both lines stay empty when j is 8
  // or more.
  if (p.level > 3 && Random(3) == 0) {
    if (j < 8) show(kSeasoned[j]);
    return;
  }
  // j = 13 shows kCommon[5], the anvil tip; j = 18 reaches the last entry, index 10.
  show(j >= 8 ? kCommon[j - 8] : kOverviewTip);
}

}  // namespace vdx
