// The score server as the game reaches it: start-up, the menu's high scores and the score
// entry, with online use off (as shipped) and on, against a server on the loopback address.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "character/player.h"
#include "engine/net/http.h"
#include "shell/buttons.h"
#include "shell/frameloop.h"
#include "story/scores/server.h"
#include "support/harness.h"
#include "support/http_peer.h"
#include "world/level.h"

namespace vdx::test {
namespace {

// Plays the game from start-up to the menu with its score server set to a local HttpPeer, then
// clicks and enters scores as a player would. What matters is which requests arrive: the peer
// records them and answers by its routes, which must be set before start because start-up already
// asks.
class OnlineGame : public ::testing::Test {
 protected:
  void start(const std::string& ini) {
    // Host and salt are set in both tests, so only the IgnoreOnline line decides whether the
    // server is used. The text passed in must end with a newline or be empty.
    game = std::make_unique<Game>(ini + "ScoreHost=" + peer.host() + "\nScoreSalt=xq417\n");
    game->start();
    game->tick();
    ASSERT_EQ(screen_state, 1);
    // Fifty steps of 0.02. click_button reads the buttons' current positions, so they should have
    // arrived by then.
    game->run(1.0, 0.02);  // the buttons slide in
  }
  // Scans the button's 256x128 rectangle, scaled, on a two-pixel grid for the first point the hit
  // zone accepts, since a point of the rectangle need not lie in the zone. The tick after the
  // release lets the game act on the click.
  void click_button(int32_t i) {
    ASSERT_LT(i, button_count);
    const RButton& b = buttons[size_t(i)];
    for (int y = int(b.y); y < int(b.y + 128 * b.scale); y += 2)
      for (int x = int(b.x); x < int(b.x + 256 * b.scale); x += 2)
        if (button_zone_hit(i, float(x), float(y))) {
          game->mouse_move(x, y, 0, 0);
          game->mouse_down(0, x, y);
          game->mouse_up(0, x, y);
          game->tick(0.02);
          return;
        }
    FAIL() << "no point inside button " << i;
  }
  void enter_a_score() {
    char_name = "Hilda";
    world_name = "Far";
    playerdata.score = 666 + 500;
    enterscore();
  }

  HttpPeer peer;
  std::unique_ptr<Game> game;
};

TEST_F(OnlineGame, AsShippedNothingIsAsked) {
  start("");
  click_button(2);  // Highscores
  EXPECT_EQ(screen_state, 11);
  enter_a_score();
  EXPECT_EQ(screen_state, 11);
  // The client's own log shows that nothing was attempted, the peer's that nothing arrived.
  EXPECT_TRUE(g2::net::requests().empty());
  EXPECT_TRUE(peer.requests().empty());
  EXPECT_EQ(online_version, "0");
}

TEST_F(OnlineGame, WithOnlineUseOnTheGameTalksToTheServer) {
  peer.route("/highscore/getversion.php", {200, "0.9.0600\n"});
  peer.route("/highscore/requestscoresall.php", {200, "Ann_COL_w_COL_r_COL_900_ROW_"});
  peer.route("/highscore/newscore.php", {200, "Rank 1"});
  peer.route("/highscore/getrank.php", {200, "Rank 1"});
  start("IgnoreOnline=0\n");
  // Start-up has just loaded the list; with the wait at 0 the menu click loads it a second time.
  score_reload_wait = 0;
  EXPECT_EQ(online_version, "0.9.0600");
  EXPECT_EQ(peer.requests_to("/highscore/requestscoresall.php").size(), 1u);
  click_button(2);
  EXPECT_EQ(screen_state, 11);
  EXPECT_EQ(peer.requests_to("/highscore/requestscoresall.php").size(), 2u);
  EXPECT_EQ(read_file(game->dir.file("Highscoreliste.html")), "Ann_COL_w_COL_r_COL_900_ROW_");
  enter_a_score();
  EXPECT_EQ(peer.requests_to("/highscore/newscore.php").size(), 1u);
  // The reply's number plus one: "Rank 1" gives 2.
  EXPECT_EQ(online_rank, 2);
  EXPECT_EQ(online_scores[0].name, "Ann");
  // rfind from position 0 can match only at the start, so this is a prefix test on each address
  // requested.
  for (const auto& r : g2::net::requests())
    EXPECT_EQ(r.url.rfind("http://" + peer.host() + "/highscore/", 0), 0u) << r.url;
}

}  // namespace
}  // namespace vdx::test
