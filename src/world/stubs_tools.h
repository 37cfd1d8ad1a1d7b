#pragma once
// Stand-ins for what the tool work and the player's needs call of modules still to come: the
// award check, the equipment screen's set-up, the dust and spark particles, the attack shout,
// and the cell of a new portal that the in-game screen keeps while its name is typed.
#include <cstdint>
#include <vector>

namespace vdx {

// Grants every award whose threshold the character has reached (story); counted only.
void check_award();
// Sets the equipment screen up (character); counted only.
void init_equipment_screen();
// One dust particle; only its texture is noted.
void spawn_dust_particle(bool exact, int32_t life_ms, float x, float y, float z, float scale,
                         int32_t tex, bool big);
// One spark particle; counted only.
void spawn_spark_particle(int32_t tex, float x, float y, float z, bool big, bool drift);
// The attack shout of a voice set; noted only.
void play_attacksound(int32_t ntyp);
// A creature's attack shout at its position; noted only.
void play_attacksound(int32_t ntyp, float x, float y, float z);

// The portal block whose name is being typed (the in-game screen's).
extern int32_t new_portal_x, new_portal_y;

namespace stubs {
extern int32_t award_checks, equipment_screens, spark_particles, attack_sounds;
extern std::vector<int32_t> dust_textures;
extern bool award_check_throws;  // tests: the check fails as a faulty one would
void reset_tool_stubs();
}  // namespace stubs

}  // namespace vdx
