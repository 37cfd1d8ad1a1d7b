#pragma once
// Stand-in for the pointer's position on the screen (not the window), until the window code
// offers it.
namespace g2 {

void pointer_screen_pos(int& x, int& y);
void set_pointer_screen_pos(int x, int y);  // what the stand-in answers

}  // namespace g2
