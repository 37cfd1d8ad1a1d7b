#pragma once
// Stand-in for the character record the world set-up touches, until the character lands.
#include <cstdint>
#include <string>

namespace vdx {

struct TPlayerData {
  float clock = 0;  // hours of the day
  std::string world;
  int32_t level = 0;
};
extern TPlayerData playerdata;

// Sets the character record up for a game; here only what the world relies on: the record
// takes the current world's name.
void init_playerdata(bool bolNew, bool bolCheat);

void reset_character_stubs();

}  // namespace vdx
