// The 2D draws of one HUD frame, as the layout gives them.
#include <algorithm>
#include <cmath>

#include "hud_fixture.h"
#include "screens/death.h"
#include "screens/hints.h"
#include "screens/hud.h"
#include "screens/selection.h"
#include "screens/tips.h"
#include "shell/helpers.h"
#include "shell/loading.h"
#include "story/tutorial.h"
#include "actors/combat.h"
#include "shell/messages.h"

namespace vdx::test {
namespace {

class Hud : public ScreensWorld {
 protected:
  void SetUp() override {
    ScreensWorld::SetUp();
    label_score = "Score";
    scene_time = 0;  // blink phase off
    playerdata.score = 666 + 40;
    hurt_energy = hurt_endurance = hurt_food = spell_cooldown = 0;
  }
  std::vector<HudDraw> frame() { return actiongui_draws(); }
  static std::vector<HudDraw> pictures(const std::vector<HudDraw>& d, int32_t tex) {
    std::vector<HudDraw> out;
    for (const auto& e : d)
      if (e.kind == HudDraw::Picture && e.texture == tex) out.push_back(e);
    return out;
  }
  static const HudDraw* text(const std::vector<HudDraw>& d, const std::string& s) {
    for (const auto& e : d)
      if (e.kind == HudDraw::Text && e.text == s) return &e;
    return nullptr;
  }
  static bool has_text_starting(const std::vector<HudDraw>& d, const std::string& s) {
    return std::any_of(d.begin(), d.end(), [&](const HudDraw& e) {
      return e.kind == HudDraw::Text && e.text.rfind(s, 0) == 0;
    });
  }
};

TEST_F(Hud, OneFrameLaysOutBarsLinesClockAndActionBar) {
  playerdata.energy = 12;
  p->nenergy = 7.5f;
  playerdata.money = 30;
  playerdata.experience = 100;  // exactly the next level's
  itemslots[0] = {5, 5};
  itemslots[3] = {1014, 1};
  selected_slot = 0;
  const auto d = frame();

  // Energy row: icons, the maximum bar 8 per point, the current bar, the maximum's number.
  ASSERT_EQ(pictures(d, 35).size(), 1u);
  EXPECT_EQ(pictures(d, 35)[0].x, 100);
  EXPECT_EQ(pictures(d, 35)[0].y, 16);
  EXPECT_EQ(pictures(d, 36).size(), 1u);
  const auto empty_bars = pictures(d, 0);
  ASSERT_EQ(empty_bars.size(), 4u);
  EXPECT_EQ(empty_bars[0].w, 96);
  EXPECT_EQ(empty_bars[0].color, 0xBBFFFFFFu);
  EXPECT_EQ(empty_bars[3].color, 0xBBFF8888u);  // the food maximum is always tinted
  EXPECT_EQ(empty_bars[3].y, 76);
  ASSERT_EQ(pictures(d, 99).size(), 1u);
  EXPECT_FLOAT_EQ(pictures(d, 99)[0].w, 60);
  const HudDraw* twelve = text(d, "12");
  ASSERT_NE(twelve, nullptr);
  EXPECT_EQ(twelve->x, 120 + 96);
  EXPECT_EQ(twelve->y, 13);

  ASSERT_NE(text(d, "Score 40"), nullptr);
  EXPECT_EQ(text(d, "Score 40")->x, 300);
  ASSERT_NE(text(d, "$  30"), nullptr);
  ASSERT_NE(text(d, "XP:100 100%"), nullptr);
  EXPECT_EQ(text(d, "XP:100 100%")->y, 28);

  // The clock: background, face and hand.
  ASSERT_EQ(pictures(d, 25).size(), 1u);
  EXPECT_FLOAT_EQ(pictures(d, 25)[0].rotation, (playerdata.clock + 6) * float(M_PI) / 12);
  EXPECT_EQ(pictures(d, 31).size(), 1u);

  // Ten slots, the selected one gold; a stack of 5 shows "005", a single piece no count.
  EXPECT_EQ(pictures(d, 23).size(), 1u);
  EXPECT_EQ(pictures(d, 23)[0].x, 470);
  EXPECT_EQ(pictures(d, 24).size(), 10u);  // nine slots and the overview icon
  ASSERT_NE(text(d, "005"), nullptr);
  EXPECT_EQ(text(d, "005")->x, 492);
  EXPECT_EQ(text(d, "001"), nullptr);
  EXPECT_EQ(pictures(d, 96).size(), 1u);
  ASSERT_NE(text(d, "F10"), nullptr);
  EXPECT_EQ(text(d, "F10")->x, 474 + 54 * 9);
  const auto icons = std::count_if(d.begin(), d.end(),
                                   [](const HudDraw& e) { return e.kind == HudDraw::Icon; });
  EXPECT_EQ(icons, 2);
  EXPECT_EQ(pictures(d, 43).size(), 1u);  // the overview icon
}

TEST_F(Hud, NoMoneyNoExperienceAndTheStatusLine) {
  status_message = "Saved";
  status_timer = 1;
  const auto d = frame();
  EXPECT_FALSE(has_text_starting(d, "$"));
  EXPECT_FALSE(has_text_starting(d, "XP:"));
  EXPECT_FALSE(has_text_starting(d, "Score"));
  ASSERT_NE(text(d, "Saved"), nullptr);
  EXPECT_EQ(text(d, "Saved")->x, 220);
  EXPECT_FLOAT_EQ(status_timer, 0.98f);
}

TEST_F(Hud, TheOverviewHidesClockAndActionBar) {
  overview = true;
  p->nfire = 0.5f;
  const auto d = frame();
  EXPECT_TRUE(pictures(d, 25).empty());
  EXPECT_TRUE(pictures(d, 24).empty());
  EXPECT_TRUE(pictures(d, 43).empty());
  EXPECT_EQ(pictures(d, 48).size(), 1u);  // the effects stay
}

TEST_F(Hud, RowsBlinkOnlyWhileTheirTimerRuns) {
  scene_time = 0.1;  // round(1) is odd: the blink phase
  hurt_energy = 1;
  auto d = frame();
  EXPECT_TRUE(pictures(d, 36).empty());
  EXPECT_EQ(pictures(d, 38).size(), 1u);
  EXPECT_EQ(pictures(d, 0)[0].color, 0xBBFF8888u);
  EXPECT_EQ(pictures(d, 0)[1].color, 0xBBFFFFFFu);
  EXPECT_EQ(pictures(d, 0).size(), 4u);
  // Hungry: the food maximum bar and icon go in the phase.
  p->nFood = 1;
  d = frame();
  EXPECT_TRUE(pictures(d, 44).empty());
  EXPECT_EQ(pictures(d, 0).size(), 3u);
  scene_time = 0.2;  // out of the phase
  d = frame();
  EXPECT_EQ(pictures(d, 36).size(), 1u);
  EXPECT_EQ(pictures(d, 44).size(), 1u);
}

TEST_F(Hud, EffectIconsLineUpWithTheirIntensity) {
  p->nfire = 0.5f;    // 100
  p->nPoison = 1;     // 500 -> 254
  buff_timers[3] = 2;  // 170
  auto d = frame();
  const auto backs = pictures(d, 32);
  ASSERT_EQ(backs.size(), 3u);
  EXPECT_EQ(backs[0].x, 100);
  EXPECT_EQ(backs[1].x, 130);
  EXPECT_EQ(backs[2].x, 160);
  EXPECT_EQ(backs[0].color, argb(50, 50, 50, 50));
  EXPECT_EQ(pictures(d, 48)[0].color, argb(100, 100, 50, 50));
  EXPECT_EQ(pictures(d, 65)[0].color, argb(170, 85, 170, 85));
  EXPECT_EQ(pictures(d, 65)[0].x, 160);
  // At full strength a hazard's symbol flickers out on every third tenth.
  scene_time = 0.2;  // round(2) mod 3 = 2
  d = frame();
  EXPECT_TRUE(pictures(d, 90).empty());
  EXPECT_EQ(pictures(d, 48).size(), 1u);
  // While the game's first hint is open all eight show.
  screenhints[5] = true;
  d = frame();
  EXPECT_EQ(pictures(d, 32).size(), 8u);
  EXPECT_EQ(pictures(d, 60)[0].color, argb(240, 120, 240, 120));
}

TEST_F(Hud, TheTutorialSlotBlinks) {
  tutorial = true;
  tutorial_step = 7;
  tutorial_slot = 2;
  itemslots[2] = {102, 1};
  const auto d = frame();
  const auto it = std::find_if(d.begin(), d.end(),
                               [](const HudDraw& e) { return e.kind == HudDraw::Icon; });
  ASSERT_NE(it, d.end());
  EXPECT_TRUE(it->blinking);
  EXPECT_EQ(it->x, 464 + 54 * 2);
}

TEST_F(Hud, ARecordWithoutThresholdShowsNoProgress) {
  playerdata.experience = 50;
  playerdata.next_level = 0;
  const auto d = frame();
  EXPECT_NE(text(d, "XP:50 0%"), nullptr);
}

}  // namespace
}  // namespace vdx::test
