// The awards, quests and history screens drawn by the real backend over the game's world,
// saved by the game's own screenshot key for a look.
#include <gtest/gtest.h>

#include <string>

#include "character/player.h"
#include "engine/backend.h"
#include "engine/gfx/render.h"
#include "shell/overlays.h"
#include "shell/messages.h"
#include "story/awards.h"
#include "story/history.h"
#include "story/quests.h"
#include "story/talk.h"
#include "screens/game_start.h"
#include "shell/buttons.h"
#include "../screens/real_game_fixture.h"

namespace vdx::test {
namespace {

class StoryScreens : public RealGame {
 protected:
  // The screen opened, its buttons settled, one shot kept as `name`.
  void shoot_screen(uint8_t screen, void (*open)(), const std::string& name) {
    open();
    screen_state = screen;
    reset_scene_clock();
    EXPECT_GT(shoot(name, 1.5), 20000u) << name;
  }
};

TEST_F(StoryScreens, AwardsQuestsAndHistory) {
  ASSERT_EQ(g2::backend(), g2::Backend::SdlGl);
  playerdata.clock = 12.0f;
  for (int32_t b : {0, 1, 3, 6, 15, 27, 28}) playerdata.award_flags[size_t(b)] = 1;
  auto& q = playerdata.quest_flags;
  q[0] = q[3] = 1;                  // Nicola: first stage solved
  q[8] = q[9] = q[10] = q[11] = 1;  // Igor: done
  q[27] = 1;                        // Arn: talked to
  playerdata.day = 5;
  for (int32_t d = 1; d <= 5; ++d)
    for (int32_t c = 0; c < 14; ++c) dayhistory[size_t(d)][size_t(c)] = (d * 7 + c * 3) % 30;
  dayhistory[4][0] = -40;         // a broken file's values stay inside the chart
  dayhistory[5][1] = 2000000000;
  screenhints[10] = screenhints[11] = screenhints[12] = false;
  shoot_screen(21, start_awards, "vdx_screen21_awards.jpg");
  shoot_screen(22, start_quests, "vdx_screen22_quests.jpg");
  shoot_screen(27, init_history_screen, "vdx_screen27_history.jpg");
  // The first visit's hint over the history.
  screenhints[10] = true;
  shoot_screen(27, init_history_screen, "vdx_screen27_hint.jpg");
  // The healer's talk over the game, on its menu and its quest page.
  screenhints[5] = screenhints[7] = screenhints[13] = false;
  shoot_screen(8, [] {
    start_game(false);
    talk_npc = 33;
    start_talk(false);
    npc_talk = true;
  }, "vdx_talk_menu.jpg");
  shoot_screen(8, [] {
    hovered_button = 1;
    talk_mouse_down();
  }, "vdx_talk_quest.jpg");
  EXPECT_EQ(errorlog(), "");
}

}  // namespace
}  // namespace vdx::test
