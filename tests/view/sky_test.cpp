#include <gtest/gtest.h>

#include <algorithm>

#include "actors/player.h"
#include "character/player.h"
#include "engine/gfx/render.h"
#include "shell/frameloop.h"
#include "shell/reset_all.h"
#include "view_fixture.h"
#include "world/gameview.h"
#include "world/sky.h"
#include "world/weather.h"

namespace vdx {
namespace {

class Sky : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_all();
    g2::gfx::set_client_size(1024, 768);
    airoll = 9999;  // no twinkling
    frametime = 0;  // no fading or drift unless asked for
  }
  int32_t in_use() const {
    return int32_t(std::count_if(skysprites.begin(), skysprites.end(),
                                 [](const TSkySprite& s) { return s.texture >= 0; }));
  }
  int32_t clouds() const {
    return int32_t(std::count_if(skysprites.begin(), skysprites.end(), [](const TSkySprite& s) {
      return s.texture >= 0 && s.cloud;
    }));
  }
  test::FakeTables tables_;  // pictures of a size, so sprites leave the window by it
};

// Clouds by day below row 2400, stars at the hours 6 and 22 themselves and high up.
TEST_F(Sky, NewSpritesByHourAndHeight) {
  struct Case {
    float hour, row;
    bool cloud;
  } cases[] = {
      {12, 1000, true}, {6.01f, 1000, true}, {6, 1000, false}, {22, 1000, false},
      {23, 1000, false}, {12, 2399, true}, {12, 2400, false}, {12, 4500, false},
  };
  for (const Case& c : cases) {
    SetUp();
    playerdata.clock = c.hour;
    for (int i = 0; i < 20; ++i) add_skysprite(c.row);
    EXPECT_EQ(in_use(), 20);
    EXPECT_EQ(clouds(), c.cloud ? 20 : 0) << c.hour << " " << c.row;
    for (int i = 0; i < 20; ++i) {
      const TSkySprite& s = skysprites[size_t(i)];
      EXPECT_EQ(s.alpha, 1.0f);
      EXPECT_TRUE(s.fading);
      EXPECT_GE(s.texture, c.cloud ? 13 : 17);
      EXPECT_LE(s.texture, c.cloud ? 16 : 24);
    }
  }
}

TEST_F(Sky, AFullLayerTakesNoMoreAndAClearedWorldStartsWithStars) {
  playerdata.clock = 12;
  clear_skysprites();
  init_skysprites(4500);
  EXPECT_EQ(in_use(), kSkySprites);
  EXPECT_EQ(clouds(), 0);
  for (const TSkySprite& s : skysprites) {
    EXPECT_GE(s.x, 0);
    EXPECT_LT(s.x, 1024);
  }
  const auto before = skysprites;
  add_skysprite(1000);
  for (size_t i = 0; i < skysprites.size(); ++i) EXPECT_EQ(skysprites[i].x, before[i].x);
}

// Stars fade out by day, clouds after 22:00; at 6 and 22 themselves nothing fades.
TEST_F(Sky, FadingOutByHour) {
  struct Case {
    float hour;
    bool cloud;
    float alpha_after;
  } cases[] = {
      {12, false, 154}, {6, false, 254}, {22, false, 254}, {22, true, 100}, {22.5f, true, 0},
      {3, false, 254},
  };
  for (const Case& c : cases) {
    SetUp();
    playerdata.clock = c.hour;
    frametime = 1.0;
    TSkySprite& s = skysprites[5];
    s = {};
    s.x = 100, s.y = 100, s.texture = c.cloud ? 13 : 17, s.cloud = c.cloud;
    s.alpha = c.cloud ? 100 : 254;
    s.fading = false;
    update_skysprites(0, 0, 1000);
    if (c.alpha_after > 0) {
      EXPECT_NEAR(skysprites[5].alpha, c.alpha_after, 1e-3f) << c.hour << c.cloud;
    } else {
      // Faded out: the record is freed and a new sprite takes the first free one.
      EXPECT_LT(skysprites[5].texture, 0) << c.hour << c.cloud;
      EXPECT_EQ(in_use(), 1);
      EXPECT_EQ(skysprites[0].alpha, 1.0f);
    }
  }
}

// The layer moves four pixels the other way for each cell the view moves, and clouds that
// climb above row 2400 are stars from then on.
TEST_F(Sky, SpritesFollowTheViewAndHighUpAllAreStars) {
  playerdata.clock = 12;
  for (int i = 0; i < 10; ++i) add_skysprite(1000);
  for (int i = 0; i < 10; ++i) skysprites[size_t(i)].x = 400, skysprites[size_t(i)].y = 300;
  render_sky(7500, 1000);
  render_sky(7501, 1001);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(skysprites[size_t(i)].x, 396) << i;
    EXPECT_EQ(skysprites[size_t(i)].y, 296) << i;
  }
  EXPECT_EQ(sky_last_x, 7501);
  EXPECT_EQ(sky_last_y, 1001);
  EXPECT_EQ(clouds(), 10);
  render_sky(7501, 2401);
  EXPECT_EQ(clouds(), 0);
}

// A sprite that leaves the window makes room for a new one at once.
TEST_F(Sky, SpritesThatLeaveAreRecycled) {
  playerdata.clock = 2;
  init_skysprites(1000);
  ASSERT_EQ(in_use(), kSkySprites);
  // A jump of 400 cells to the right carries every sprite off the window's left side.
  update_skysprites(-400, 0, 1000);
  EXPECT_EQ(in_use(), kSkySprites);
  int32_t fresh = 0;
  for (const TSkySprite& s : skysprites) fresh += s.alpha == 1.0f && s.fading;
  EXPECT_EQ(fresh, kSkySprites);
  for (const TSkySprite& s : skysprites) EXPECT_GE(s.x, -80.0f);  // stars: within reach
}

}  // namespace
}  // namespace vdx
