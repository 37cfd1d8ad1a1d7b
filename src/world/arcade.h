#pragma once
// Arcade worlds: a compact dungeon of rooms carved into an empty, flat world; the same room
// builder furnishes the dungeons of ordinary worlds.
#include <array>
#include <cstdint>
#include <vector>

namespace vdx {

// One flag per resident slot of the arcade world being built: set once that resident has a
// room; all cleared when an arcade world is begun.
extern std::array<bool, 10> arcade_resident_flags;

// The whole arcade world; the view point is left at the start room.
void init_levelArcade();
// One room with its lower-left corner at (x, y); ntyp -1 lets the builder pick its kind.
void init_Room(int32_t x, int32_t y, int32_t width, int32_t height, int32_t ntyp);
// One row of small structures of block nwand across a room at row y (ntyp is not used).
void init_RoomRow(int32_t x, int32_t y, int32_t width, int32_t nwand, int32_t ntyp);

// Where the player begins in an arcade world.
constexpr int32_t ARCADE_START_X = 1100, ARCADE_START_Y = 1471;

void reset_arcade();

namespace probe {
// Each room as built: its rectangle, the kind it ended with and the room monsters asked for.
struct ArcadeRoom {
  int32_t x, y, width, height, ntyp, monsters;
};
extern std::vector<ArcadeRoom> arcade_rooms;
}  // namespace probe

}  // namespace vdx
