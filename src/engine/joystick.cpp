/*
 * Polls one joystick through SDL and passes its first two axes, or a controller's left stick, to
 * set_joy. joystick_init must succeed before joystick_update does anything; each update then drops
 * a detached device, looks for another and reports.
 */
#include "engine/joystick.h"

#include <SDL2/SDL.h>

#include "engine/input.h"

namespace g2 {

namespace {

bool started = false;
SDL_GameController* controller = nullptr;
SDL_Joystick* stick = nullptr;  // the device itself (also the controller's)
bool had_device = false;
bool test_stick = false;

void close_device() {
  // The controller owns its stick, so closing the controller is enough; closing the stick as well
  // would release it twice.
  if (controller) SDL_GameControllerClose(controller);
  else if (stick) SDL_JoystickClose(stick);
  controller = nullptr;
  stick = nullptr;
}

bool open_first() {
  const int n = SDL_NumJoysticks();
  for (int i = 0; i < n; ++i) {
    if (SDL_IsGameController(i)) {
      controller = SDL_GameControllerOpen(i);
      if (controller) {
        stick = SDL_GameControllerGetJoystick(controller);
        return true;
      }
    }
    // Also reached when a controller fails to open: the device is then tried as a plain joystick.
    stick = SDL_JoystickOpen(i);
    if (stick) return true;
  }
  return false;
}

void report() {
  if (!stick) {
    // Never a device: 0, 0 says so. A device lost on the way: centred.
    if (had_device) set_joy(32767, 32767);
    else set_joy(0, 0);
    return;
  }
  int x = 0, y = 0;
  if (controller) {
    x = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX);
    y = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY);
  } else {
    const int axes = SDL_JoystickNumAxes(stick);
    if (axes > 0) x = SDL_JoystickGetAxis(stick, 0);
    if (axes > 1) y = SDL_JoystickGetAxis(stick, 1);
  }
  set_joy(joy_axis(x), joy_axis(y));
}

}  // namespace

// Shifts SDL's signed range to 0..65535: -32768 gives 0, 0 gives 32768 and 32767 gives 65535.
int joy_axis(int v) {
  if (v < -32768) v = -32768;
  if (v > 32767) v = 32767;
  return v + 32768;
}

bool joystick_init() {
  set_joy(0, 0);
  if (!started) {
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0) return false;
    started = true;
  }
  joystick_update();
  return true;
}

void joystick_update() {
  if (!started) return;
  SDL_JoystickUpdate();
  // Closing comes before the search, so a replacement can be opened in the same update.
  if (stick && !SDL_JoystickGetAttached(stick)) close_device();
  if (!stick && open_first()) had_device = true;
  report();
}

void joystick_shutdown() {
  // The device must be closed while its SDL subsystem still runs.
  close_device();
  if (started) SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
  started = false;
  had_device = false;
  set_joy(0, 0);
}

bool joystick_present() { return stick != nullptr || test_stick; }
void set_test_joystick(bool attached) { test_stick = attached; }

}  // namespace g2
