// A paused game frame drawn by the real backend: the world, the HUD and the pause box, saved
// by the game's own screenshot key for a look and checked by its size.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/backend.h"
#include "engine/events.h"
#include "engine/gfx/image.h"
#include "screens/game_start.h"
#include "screens/hud.h"
#include "screens/selection.h"
#include "screens/hints.h"
#include "shell/overlays.h"
#include "shell/messages.h"
#include "shell/buttons.h"
#include "shell/kit2d.h"
#include "shell/loading.h"
#include "character/inventory.h"
#include "../screens/real_game_fixture.h"
#include "support/gl_assets.h"
#include "engine/app.h"

namespace vdx::test {
namespace {

using RealInGame = RealGame;

TEST_F(RealInGame, APausedFrameShowsTheWorldAndThePauseBox) {
  ASSERT_EQ(g2::backend(), g2::Backend::SdlGl);
  playerdata.clock = 12.0f;
  game->run(1.1);  // the quit key waits a second into the scene
  hold(kEscKey, 0.02);
  ASSERT_TRUE(paused);
  EXPECT_GT(shoot("vdx_frame_paused.jpg", 0.05), 20000u);
  EXPECT_EQ(errorlog(), "");
}

// The first game's hints with the game's own font: every line inside the window, the two
// lines of a button caption apart and inside their button, the HUD's labels clear of the
// score line, the message box with its bottom edge; saved for a look.
TEST_F(RealInGame, TheFirstHintsTextsFitTheWindow) {
  start_game(false);
  show_hints = true;
  enable_screenhints(true);
  tutorial = false;
  itemslots[1] = {2001, 1};  // a pickaxe in the second slot
  msg_line1 = screentexts[101] + " " + screentexts[101];  // a line wider than the window
  msg_timer = 5;
  game->run(0.3);
  for (const bool arcade : {false, true}) {
    SCOPED_TRACE(arcade);
    arcademode = arcade;
    enable_screenhints(true);
    hint_lines = {};
    game->run(0.1);
    probe::placed.clear();
    probe::record_texts = true;
    const uint64_t r = game->renders();
    while (game->renders() < r + 2) game->tick(0.01);
    probe::record_texts = false;
    g2::save_png(arcade ? "/tmp/vdx_hint_arcade.png" : "/tmp/vdx_hint_first.png",
                 g2::gfx::back_buffer());
    ASSERT_FALSE(probe::placed.empty());
    for (const auto& t : probe::placed) {
      if (t.text.empty()) continue;
      EXPECT_GE(t.x, 0.0f) << t.text;
      EXPECT_LE(t.x + t.w, 1024.0f) << t.text;
      EXPECT_LE(t.y + t.h, 768.0f) << t.text;
      EXPECT_NE(t.text.rfind(label_score, 0), 0u) << "the score under the HUD's labels";
    }
    const LayoutRect box = message_box_layout(msg_line1).box;
    EXPECT_LE(box.y2 + 32, 768) << "the message box's bottom edge";
    EXPECT_GE(box.x1, 0);
    EXPECT_LE(box.x2 + 32, 1024);
    ASSERT_GE(button_count, 1);
    const RButton& b = buttons[0];
    ASSERT_FALSE(b.sCaption2.empty()) << b.stext;
    const CaptionPlacement l1 = caption_placement(0, 0, gamefont);
    const CaptionPlacement l2 = caption_placement(0, 1, gamefont);
    EXPECT_GE(l2.y - l1.y, 0.85f * gamefont->text_height(l1.size)) << "the caption's lines apart";
    for (int line = 0; line < 2; ++line) {
      const CaptionPlacement c = line == 0 ? l1 : l2;
      const float w = gamefont->text_width(c.size, line == 0 ? b.sCaption : b.sCaption2);
      EXPECT_GE(c.x, b.x) << line;
      EXPECT_LE(c.x + w, b.x + 256 * b.scale) << line;
    }
  }
  arcademode = false;
}

// An item's icon stays inside its action-bar slot: a frame with a pickaxe in the second slot
// differs from one without only there.
TEST_F(RealInGame, ActionBarIconsStayInTheirSlots) {
  start_game(false);
  enable_screenhints(false);
  show_hints = false;
  tutorial = false;
  playerdata.clock = 12.0f;
  game->run(0.5);
  const auto frame = [&] {  // the HUD alone, over a plain background
    g2::gfx::clear(true, 0xFF406080u);
    g2::set_depth_test(false);
    draw_actiongui();
    g2::gfx::flush();
    return g2::gfx::back_buffer();
  };
  struct Case {
    int32_t id;
    const char* shot;
  };
  for (const Case c : {Case{2001, "/tmp/vdx_slot_pickaxe.png"}, Case{2011, "/tmp/vdx_slot_axe.png"},
                       Case{5, "/tmp/vdx_slot_block.png"}}) {
    SCOPED_TRACE(c.id);
    itemslots[1] = {};
    const g2::Image without = frame();
    itemslots[1] = {c.id, 1};
    const g2::Image with = frame();
    g2::save_png(c.shot, with);
    const int x0 = 470 + 54 - 4, x1 = 470 + 54 + 48 + 4, y0 = 16 - 4, y1 = 16 + 48 + 4;
    int outside = 0, inside = 0;
    for (int y = 0; y < 140; ++y)
      for (int x = 380; x < 700; ++x) {
        if (pixel(with, x, y) == pixel(without, x, y)) continue;
        if (x >= x0 && x < x1 && y >= y0 && y < y1) ++inside;
        else ++outside;
      }
    EXPECT_GT(inside, 20) << "the icon is drawn";
    EXPECT_EQ(outside, 0) << "nothing of it outside its slot";
  }
}

// Every button caption of the main menu and of the character panel, with the game's own
// font: inside its button, and two lines apart.
TEST(RealMenu, ButtonCaptionsFitTheirButtons) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: drawing test skipped";
  Game g;
  g2::set_backend(g2::Backend::SdlGl);
  g.start();
  g.run(0.2);
  ASSERT_EQ(screen_state, 1);
  const auto check = [&](const char* shot) {
    g.run(1.5, 0.02);  // the buttons slide into place
    g2::save_png(shot, g2::gfx::back_buffer());
    ASSERT_GT(button_count, 2);
    for (int32_t i = 0; i < button_count; ++i) {
      const RButton& b = buttons[size_t(i)];
      SCOPED_TRACE(b.stext);
      const CaptionPlacement l1 = caption_placement(i, 0, gamefont);
      for (int line = 0; line < 2; ++line) {
        const std::string& text = line == 0 ? b.sCaption : b.sCaption2;
        if (text.empty()) continue;
        const CaptionPlacement c = caption_placement(i, line, gamefont);
        const float w = gamefont->text_width(c.size, text);
        EXPECT_GE(c.x, b.x) << text;
        EXPECT_LE(c.x + w, b.x + 256 * b.scale) << text;
        if (line == 1) {
          EXPECT_GE(c.y - l1.y, 0.85f * gamefont->text_height(l1.size)) << text;
        }
      }
    }
  };
  check("/tmp/vdx_menu.png");
  const auto click_button = [&](int32_t i) {
    const RButton& b = buttons[size_t(i)];
    int x = 0, y = 0;
    for (int py = int(b.y); py < int(b.y + 128 * b.scale) && !x; py += 2)
      for (int px = int(b.x); px < int(b.x + 256 * b.scale) && !x; px += 2)
        if (button_zone_hit(i, float(px), float(py))) x = px, y = py;
    ASSERT_NE(x, 0);
    // The real window's queue is the system's: the events are handed over as it hands them.
    g2::dispatch({.kind = g2::InputEvent::MouseMove, .x = x, .y = y, .dx = 1, .dy = 1});
    g2::dispatch({.kind = g2::InputEvent::MouseDown, .button = 0, .x = x, .y = y});
    g2::dispatch({.kind = g2::InputEvent::MouseUp, .button = 0, .x = x, .y = y});
    g.tick(0.02);
  };
  click_button(0);
  ASSERT_EQ(screen_state, 2);
  g.run(1.0, 0.02);
  click_button(2);  // New Character: the looks' buttons
  ASSERT_TRUE(new_character);
  check("/tmp/vdx_new_character.png");
}

}  // namespace
}  // namespace vdx::test
