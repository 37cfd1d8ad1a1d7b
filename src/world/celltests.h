#pragma once
// The questions actors, tools, liquids and the generator ask the grid, and the two routines
// that settle a walking or falling actor against it.
#include <cstdint>

#include "actors/sprite.h"

namespace vdx {

// Free-space tests: true when a mover may occupy the cell. Cells outside the grid are free.
bool check_leer(int32_t x, int32_t y, TStatus status, TRicht richt);
bool check_leerspeziellboden(int32_t x, int32_t y, TStatus status, TRicht richt);
bool check_leerwasser(int32_t x, int32_t y);
bool check_empty(int32_t x, int32_t y);  // liquid may flow in: no natural ground 1..22
// Empty and standing on ground 1..69. Outside 0..14999 x 1..2999 the answer is "not free".
bool check_leermitboden(int32_t x, int32_t y);

bool is_interactivecell(int32_t x, int32_t y);
int32_t get_workableblock(int32_t x, int32_t y);  // the workable block value, else 0
// The free row above the first non-empty cell found scanning down from y + 4; 1 at row 0.
int32_t get_groundheight(int32_t x, int32_t y);

// The front block under a position, rounding halves to even; 0 outside the grid.
uint8_t map_at_pos(float a, float b);

// Landing, falling and gliding along stairs; sets landed when it lands or starts a fall.
void check_heightonground(float& x, float& y, TRicht& richt, TStatus& status, bool& landed,
                          bool isPlayer);
// Lifts a walker onto stairs it walks into.
void set_heightonground(float& x, float& y, TRicht& richt, TStatus& status, bool& landed,
                        bool isPlayer);

}  // namespace vdx
