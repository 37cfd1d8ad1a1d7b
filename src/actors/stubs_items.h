#pragma once
// Stand-ins for the actors the item rules touch, until the actors' own land.
#include <array>
#include <cstdint>
#include <vector>

namespace vdx {

enum TRicht : int32_t { oben, unten, links, rechts, keine };
// Only the states the item rules set or read.
enum TStatus : int32_t { Stehen, trinken, sterben };

// The running values of the player actor that item use changes.
struct MeshPlayer {
  float x = 0, y = 0, z = 0;
  float nenergy = 0, nEndurance = 0, nMana = 0, nFood = 0, nPoison = 0;
  float nleuchten = 0;  // glow time
  TStatus status = Stehen;
};
extern MeshPlayer* player;  // nullptr outside a game
extern bool no_spawn;
// Spell effect timers in seconds; entry 4 is the power-up.
extern std::array<float, 7> buff_timers;

void set_playeranim(bool boolneu);
// A dropped item of `amount` pieces at (nx, ny) moving in `newricht`.
void add_item(float nx, float ny, int32_t typ, int32_t amount, TRicht newricht);

namespace stubs {
struct Drop {
  float x, y;
  int32_t typ, amount;
  TRicht richt;
};
extern std::vector<Drop> drops;
extern int32_t anim_starts;
void reset_actor_stubs();
}  // namespace stubs

}  // namespace vdx
