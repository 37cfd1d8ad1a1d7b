#pragma once
// Input state as the game tests it: keys by DirectInput scan code, mouse buttons by number
// (0 left, 1 right, 2 middle), the joystick as raw axes 0..65535 (centre near 32767).
namespace g2 {

bool key_held(int scan);  // scan code 0 is never held
void set_key_held(int scan, bool held);
bool mouse_held(int button);
void set_mouse_held(int button, bool held);
int joy_x();
int joy_y();
void set_joy(int x, int y);
// The pointer's position in client pixels, from the latest mouse event.
int pointer_x();
int pointer_y();
void set_pointer(int x, int y);
void reset_input();

// SDL scan code -> DirectInput scan code, and -> Windows virtual-key code; 0 when none.
int dik_from_sdl(int sdl_scancode);
int vk_from_sdl(int sdl_scancode);

}  // namespace g2
