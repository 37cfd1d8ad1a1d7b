#pragma once
// The joystick through SDL: the first game controller or plain joystick found, its stick
// reported through set_joy as raw axes 0..65535 (centre near 32767, y growing downward).
// With no device the position is 0, 0: the start-up check reads that as "no joystick".
namespace g2 {

// Starts SDL's joystick and game-controller subsystems (no window needed) and opens the first
// device; false when SDL could not start them (the position then stays 0, 0).
bool joystick_init();
// Once per tick: follows devices coming and going and reports the stick of the open one.
// A device pulled out during the run leaves the stick centred, so nobody keeps walking.
void joystick_update();
void joystick_shutdown();
bool joystick_present();
// Tests: a device counts as attached without one (its stick is set through set_joy).
void set_test_joystick(bool attached);

// An SDL axis value (-32768..32767) as the game's raw axis (0..65535).
int joy_axis(int sdl_value);

}  // namespace g2
