#pragma once
// The message line, the status and hover texts, the first-visit hints and the timers of the
// HUD's notices: every subsystem writes them, the screens show them.
#include <array>
#include <string>

namespace vdx {

extern std::string msg_line1, msg_line2;
extern float msg_timer;
extern std::string status_message;
extern std::string hover_text;

// First-visit hints: 0 inventory, 1 trade, 2 open container, 3 in-game menu, 4 equipment,
// 5 game controls, 6 character, 7 fight, 8 craft, 9 map, 10 history, 11 awards, 12 quests,
// 13 arcade game, 14 de-craft, 15 enchant, 16 potion.
extern std::array<bool, 17> screenhints;
extern std::array<std::string, 4> hint_lines;  // the open hint; first empty when none

// The HUD's flashes and notices.
extern float hurt_energy, quest_timer, award_timer, notice_timer;

void reset_messages();

}  // namespace vdx
