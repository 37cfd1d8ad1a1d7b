#pragma once
// Emptying a world, its base terrain, and the generation phases that make it playable.
#include <array>
#include <cstdint>

namespace vdx {

// Generation parameters the menu resets; [2] and [3] are cleared before each background world.
extern std::array<int32_t, 8> level_params;

// Empties the three layers, the surface heights, portals, containers and sky sprites.
void clear_level();
// All that clear_level empties but the three layers (a load reads those whole).
void clear_level_but_layers();
// A new world's values, zones, sky codes and base terrain (ground, ores, markers, back walls).
void init_LevelEmpty();
// A new world: init_LevelEmpty, then the generation phases.
void init_level();

// The phases one by one, for tests and the benchmark; init_level runs them in order.
void gen_phase_holes();         // 1: holes and ditches
void gen_phase_caves();         // 2: webs, floors, ores, rooms, tombs, veins
void gen_phase_surface();       // 2: snowmen, crystals, shrines, markers, trees
void gen_phase_liquids();       // 3: ponds and lava pools
void gen_phase_plants();        // 4: crystals, liquid clean-up, lianas
void gen_phase_border();        // 5: the end of the world
void gen_phase_moon();          // 6: outer space and the moon
void gen_phase_bands();         // 7: mushroom band and deep band with their halls

// Single structures of phases 2 and 3 at a cell, with the zone and surface of its column and
// the shared generator; near the grid's edges only the cells inside it are written.
void gen_small_room(int32_t x, int32_t y);
void gen_tomb(int32_t x, int32_t y);
void gen_vein(int32_t x, int32_t y);
void gen_pond(int32_t x, int32_t y);
void gen_lava_pool(int32_t x, int32_t y);

// Where the deep band's top row may wander: it starts at 750 and is held within
// DEEP_BAND_MIN .. DEEP_BAND_MAX + 1.
constexpr int32_t DEEP_BAND_MIN = 700;
constexpr int32_t DEEP_BAND_MAX = 800;

}  // namespace vdx
