#pragma once
// How the human-looking creatures are dressed: head, hair, body skin and clothing per kind,
// filled once at start-up and read by creation, drawing and the talk portraits.
#include <array>
#include <cstdint>

namespace vdx {

struct TNpcLook {
  int32_t head_texture = -1;  // -1: no human look, drawn as a plain monster
  int32_t head = -1;
  int32_t hair = -1;          // drawn only when above 0
  int32_t body_texture = 0;   // player_textures for 30..49, monster_skins for 50 and above
  int32_t armor = -1;         // item ids
  int32_t trousers = -1;      // not above 0: bare legs
  int32_t helmet = 0;         // 0 none
  int32_t shoes = -1;         // 0 and above: shoe mesh with texture 13 + shoes; 0 and below: bare feet
  int32_t gender = 0;         // 0 male, 1 female
};

constexpr int32_t NPCLOOK_COUNT = 110;
extern std::array<TNpcLook, NPCLOOK_COUNT> npclooks;

// Fills the table; kind 41's hair, armour and trousers are drawn from the generator.
void init_npclooks();

// Every entry back to the defaults (tests).
void reset_looks();

}  // namespace vdx
