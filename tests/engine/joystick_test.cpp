// The joystick through SDL, driven by SDL's virtual devices, so no hardware is needed.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/input.h"
#include "engine/joystick.h"

namespace {

TEST(JoyAxis, SdlRangeBecomesRawRange) {
  const std::pair<int, int> cases[] = {{-32768, 0},     {-13768, 19000}, {0, 32768},
                                       {15232, 48000},  {32767, 65535},  {-40000, 0},
                                       {40000, 65535}};
  for (const auto& [sdl, raw] : cases) EXPECT_EQ(g2::joy_axis(sdl), raw) << sdl;
}

class Joystick : public ::testing::Test {
 protected:
  void SetUp() override {
    g2::reset_input();
    ASSERT_TRUE(g2::joystick_init()) << SDL_GetError();
    if (SDL_NumJoysticks() > 0) GTEST_SKIP() << "a real joystick is connected";
  }
  void TearDown() override {
    for (int i = SDL_NumJoysticks() - 1; i >= 0; --i)
      if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
    g2::joystick_shutdown();
    g2::reset_input();
  }
  // Attaches a virtual device and returns a handle of our own to move its axes.
  SDL_Joystick* attach(SDL_JoystickType type, int axes) {
    const int index = SDL_JoystickAttachVirtual(type, axes, 4, 0);
    EXPECT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* j = SDL_JoystickOpen(index);
    EXPECT_NE(j, nullptr) << SDL_GetError();
    return j;
  }
  void move(SDL_Joystick* j, int axis, int16_t v) {
    ASSERT_EQ(SDL_JoystickSetVirtualAxis(j, axis, v), 0) << SDL_GetError();
  }
};

TEST_F(Joystick, NoDeviceReadsZeroZero) {
  g2::joystick_update();
  EXPECT_FALSE(g2::joystick_present());
  EXPECT_EQ(g2::joy_x(), 0);
  EXPECT_EQ(g2::joy_y(), 0);
}

TEST_F(Joystick, PlainJoystickReportsItsFirstTwoAxes) {
  SDL_Joystick* j = attach(SDL_JOYSTICK_TYPE_UNKNOWN, 2);
  ASSERT_NE(j, nullptr);
  const struct {
    int16_t x, y;
    int raw_x, raw_y;
  } cases[] = {{0, 0, 32768, 32768}, {-32768, 32767, 0, 65535}, {32767, -32768, 65535, 0}};
  for (const auto& c : cases) {
    move(j, 0, c.x);
    move(j, 1, c.y);
    g2::joystick_update();
    EXPECT_TRUE(g2::joystick_present());
    EXPECT_EQ(g2::joy_x(), c.raw_x);
    EXPECT_EQ(g2::joy_y(), c.raw_y);
  }
  SDL_JoystickClose(j);
}

TEST_F(Joystick, GameControllerReportsItsLeftStickByName) {
  // A pad whose first raw axis is its left stick's Y: read as a plain joystick it would
  // steer sideways with that, so this tells the two ways of reading apart.
  SDL_VirtualJoystickDesc desc;
  SDL_zero(desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = 2;
  desc.nbuttons = 4;
  desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_LEFTY) | (1u << SDL_CONTROLLER_AXIS_RIGHTX);
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(index, 0) << SDL_GetError();
  if (!SDL_IsGameController(index)) GTEST_SKIP() << "SDL gives the virtual pad no mapping";
  SDL_Joystick* j = SDL_JoystickOpen(index);
  ASSERT_NE(j, nullptr);
  move(j, 0, 32767);   // left stick down
  move(j, 1, -32768);  // right stick left: does not steer
  g2::joystick_update();
  EXPECT_EQ(g2::joy_x(), 32768);
  EXPECT_EQ(g2::joy_y(), 65535);
  SDL_JoystickClose(j);
}

TEST_F(Joystick, DeviceWithOneAxisKeepsYCentred) {
  SDL_Joystick* j = attach(SDL_JOYSTICK_TYPE_UNKNOWN, 1);
  ASSERT_NE(j, nullptr);
  move(j, 0, -32768);
  g2::joystick_update();
  EXPECT_EQ(g2::joy_x(), 0);
  EXPECT_EQ(g2::joy_y(), 32768);
  SDL_JoystickClose(j);
}

TEST_F(Joystick, PulledOutDeviceLeavesTheStickCentred) {
  SDL_Joystick* j = attach(SDL_JOYSTICK_TYPE_UNKNOWN, 2);
  ASSERT_NE(j, nullptr);
  move(j, 0, -32768);
  move(j, 1, -32768);
  g2::joystick_update();
  ASSERT_EQ(g2::joy_x(), 0);
  SDL_JoystickClose(j);
  ASSERT_EQ(SDL_JoystickDetachVirtual(0), 0) << SDL_GetError();
  g2::joystick_update();
  EXPECT_FALSE(g2::joystick_present());
  EXPECT_EQ(g2::joy_x(), 32767);
  EXPECT_EQ(g2::joy_y(), 32767);
  // Plugged in again, it is taken up.
  j = attach(SDL_JOYSTICK_TYPE_UNKNOWN, 2);
  move(j, 0, 32767);
  g2::joystick_update();
  EXPECT_TRUE(g2::joystick_present());
  EXPECT_EQ(g2::joy_x(), 65535);
  SDL_JoystickClose(j);
}

}  // namespace
