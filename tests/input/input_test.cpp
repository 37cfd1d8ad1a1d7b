// The movement tests over both key sets, the input modes and the joystick thresholds.
#include <gtest/gtest.h>

#include "engine/input.h"
#include "engine/joystick.h"
#include "shell/input.h"
#include "shell/settings.h"

using namespace vdx;

namespace {

// Checks the four direction queries, input_left, input_right, input_up and input_down, against
// simulated keys and a simulated stick. A test sets bindings, modes or the joystick switch, feeds
// held scancodes or a stick position through g2, then asks a query for a player number. Settings
// and input are global, so both are reset before and after each test, and a joystick counts as
// present unless a test takes it away.
class Movement : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_settings();
    g2::reset_input();
    g2::set_test_joystick(true);
  }
  void TearDown() override {
    reset_settings();
    g2::reset_input();
    g2::set_test_joystick(false);
  }
};

// The bindings are held as pointers, so a test reads the scancode in force after SetUp has reset
// the settings, not a copy from program start.
struct Direction {
  const char* name;
  bool (*test)(int32_t);
  int32_t* key1;
  int32_t* key2;
};

const Direction directions[] = {
    {"left", input_left, &key_left1, &key_left2},
    {"right", input_right, &key_right1, &key_right2},
    {"up", input_up, &key_up1, &key_up2},
    {"down", input_down, &key_down1, &key_down2},
};

TEST_F(Movement, EitherKeySetMovesEitherPlayer) {
  for (const Direction& d : directions) {
    for (int32_t* key : {d.key1, d.key2}) {
      g2::reset_input();
      EXPECT_FALSE(d.test(1)) << d.name;
      g2::set_key_held(*key, true);
      EXPECT_TRUE(d.test(1)) << d.name << " scan " << *key;
      EXPECT_TRUE(d.test(2)) << d.name << " scan " << *key;
      // Only its own direction answers.
      for (const Direction& other : directions) {
        if (&other != &d) {
          EXPECT_FALSE(other.test(1)) << d.name << " held, " << other.name;
        }
      }
      g2::set_key_held(*key, false);
      EXPECT_FALSE(d.test(1)) << d.name;
    }
  }
}

TEST_F(Movement, BothSetsOnOneKey) {
  // Virtual key 87 is W and its scancode is 17, so the queries below also check that conversion.
  // With both bindings replaced, no other key can answer for up.
  key_up1 = key_up2 = vdx::vk_to_scancode(87);
  g2::set_key_held(17, true);
  EXPECT_TRUE(input_up(1));
  g2::set_key_held(17, false);
  EXPECT_FALSE(input_up(1));
}

TEST_F(Movement, UnboundKeyIsNeverHeld) {
  key_left1 = 0;
  // Scancode 0 means no key is bound, so it must not move the player even when it is reported as
  // held.
  g2::set_key_held(0, true);
  EXPECT_FALSE(input_left(1));
}

TEST_F(Movement, NonKeyboardModeLeavesOnlyTheJoystick) {
  cfg_inputpl1 = 1;
  for (const Direction& d : directions) {
    // Every bound key is down, so a false answer below can only come from the player's input mode.
    g2::set_key_held(*d.key1, true);
    g2::set_key_held(*d.key2, true);
  }
  for (const Direction& d : directions) {
    EXPECT_FALSE(d.test(1)) << d.name;
    EXPECT_TRUE(d.test(2)) << d.name;  // player 2 still on the keyboard
  }
  cfg_inputpl2 = 2;
  for (const Direction& d : directions) EXPECT_FALSE(d.test(2)) << d.name;
  cfg_joystick = true;
  // This is the lower left corner. The keys are still held, so false for right and up shows that
  // only the stick counts.
  g2::set_joy(0, 65535);
  EXPECT_TRUE(input_left(1));
  EXPECT_TRUE(input_down(1));
  EXPECT_FALSE(input_right(1));
  EXPECT_FALSE(input_up(1));
}

TEST_F(Movement, JoystickThresholds) {
  const struct {
    int x, y;
    bool left, right, up, down;
  } cases[] = {
      {32767, 32767, false, false, false, false},
      {18999, 32767, true, false, false, false},
      {19000, 32767, false, false, false, false},
      {48000, 32767, false, false, false, false},
      {48001, 32767, false, true, false, false},
      {32767, 18999, false, false, true, false},
      {32767, 19000, false, false, false, false},
      {32767, 48000, false, false, false, false},
      {32767, 48001, false, false, false, true},
      {0, 65535, true, false, false, true},
      {65535, 0, false, true, true, false},
  };
  // With the joystick switched off, each position must give false, the extremes included. The
  // limits are exclusive: 18999 is left but 19000 is not, and 48001 is right but 48000 is not.
  for (const bool on : {false, true}) {
    cfg_joystick = on;
    for (const auto& c : cases) {
      g2::set_joy(c.x, c.y);
      EXPECT_EQ(input_left(1), on && c.left) << c.x << "," << c.y;
      EXPECT_EQ(input_right(1), on && c.right) << c.x << "," << c.y;
      EXPECT_EQ(input_up(1), on && c.up) << c.x << "," << c.y;
      EXPECT_EQ(input_down(1), on && c.down) << c.x << "," << c.y;
    }
  }
}

TEST_F(Movement, KeyOrJoystick) {
  cfg_joystick = true;
  g2::set_joy(65535, 32767);  // stick right
  g2::set_key_held(key_left1, true);
  // Opposite directions from two devices do not cancel out; both queries answer true.
  EXPECT_TRUE(input_left(1));
  EXPECT_TRUE(input_right(1));
}

// Switched on with no device, the stick reads 0, 0; that must not hold left and up. A device
// plugged in later counts.
TEST_F(Movement, JoystickOnWithoutDeviceMovesNoOne) {
  g2::set_test_joystick(false);
  cfg_joystick = true;
  g2::set_joy(0, 0);
  EXPECT_FALSE(input_left(1) || input_right(1) || input_up(1) || input_down(1));
  // The position is not set again: the same 0, 0 starts to count once a device is present.
  g2::set_test_joystick(true);
  EXPECT_TRUE(input_left(1));
  EXPECT_TRUE(input_up(1));
}

}  // namespace
