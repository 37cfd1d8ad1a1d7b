/*
 * Holds the shared message, hint and notice globals, and one reset that empties, clears or zeroes
 * them; a new one needs its own line there.
 */
#include "shell/messages.h"

namespace vdx {

std::string msg_line1, msg_line2;
float msg_timer = 0;
std::string status_message;
std::string hover_text;
std::array<bool, 17> screenhints = {};
std::array<std::string, 4> hint_lines;
float hurt_energy, quest_timer, award_timer, notice_timer;

void reset_messages() {
  msg_line1.clear();
  msg_line2.clear();
  msg_timer = 0;
  status_message.clear();
  hover_text.clear();
  screenhints.fill(false);
  for (auto& l : hint_lines) l.clear();
  hurt_energy = quest_timer = award_timer = notice_timer = 0;
}

}  // namespace vdx
