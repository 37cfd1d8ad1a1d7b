#pragma once
// Block values of the layers and the value sets the cell tests and rules use. Placeable items
// and the blocks they become share one id.
#include <cstdint>

#include "shell/helpers.h"

namespace vdx {

// levelmap values with a fixed role in the rules.
enum Block : uint8_t {
  BLOCK_EMPTY = 0,
  BLOCK_EARTH = 1,          // 1..4 earth; 2 and 3 richer
  BLOCK_EARTH_RICH = 2,
  BLOCK_EARTH_RICHER = 3,
  BLOCK_EARTH_PACKED = 4,   // under trees and buildings
  BLOCK_STONE = 5,
  BLOCK_COAL = 6,           // 6..10 ores
  BLOCK_COPPER = 7,
  BLOCK_IRON = 8,
  BLOCK_SILVER = 9,
  BLOCK_GOLD = 10,
  BLOCK_SAND = 11,
  BLOCK_ICE = 12,
  BLOCK_ORGANIC = 13,
  BLOCK_ORGANIC_WALL = 14,
  BLOCK_GRASS = 15,         // 15, 16
  BLOCK_GRASS_CAVE = 16,
  BLOCK_BRIDGMANIT = 17,    // unbreakable: world border, moon floor
  BLOCK_SAND_WALL = 18,
  BLOCK_ICE_WALL = 19,
  BLOCK_STONE_BRICK = 20,   // 20..27 bricks
  BLOCK_WOOD_BRICK = 21,
  BLOCK_SAND_BRICK = 23,
  BLOCK_MOON = 28,
  BLOCK_WOOD_BLOCK = 29,
  BLOCK_STAIR_LEFT = 30,    // 30..34 passed heading left
  BLOCK_STAIR_RIGHT = 35,   // 35..39 passed heading right
  BLOCK_METAL_GRID = 50,
  BLOCK_MAGMA = 65,
  BLOCK_MAGMA_MUSHROOM = 66,
  BLOCK_MUD_WALL = 67,
  BLOCK_DUNGEON = 68,
  BLOCK_SAW = 70,           // 70..79 traps
  BLOCK_SPIKES = 71,
  BLOCK_ARROW_TRAP = 84,
  BLOCK_SHRINE_ENERGY = 90, // 90..94 shrines
  BLOCK_SHRINE_ABANDONED = 95,
  BLOCK_WORKBENCH = 102,
  BLOCK_DOOR = 104,
  BLOCK_CUPBOARD = 106,
  BLOCK_ANVIL = 107,
  BLOCK_COMMODE = 108,
  BLOCK_TANNIC = 109,
  BLOCK_FURNACE = 110,
  BLOCK_ENCHANTER = 111,
  BLOCK_WOODEN_CHEST = 112,
  BLOCK_OINTMENT_VASE = 113,
  BLOCK_COOKING_CAULDRON = 114,
  BLOCK_MAGIC_CAULDRON = 115,
  BLOCK_JUMP_BOARD = 116,   // one-way platform
  BLOCK_LOOM = 117,
  BLOCK_PORTAL = 118,
  BLOCK_PORTAL_OFF = 119,
  BLOCK_MYSTIC_SHELF = 120,
  BLOCK_BOOK_SHELF = 122,
  BLOCK_SNOWMAN = 123,
  BLOCK_MYSTIC_SHRINE = 127,
  BLOCK_CHEST = 128,
  BLOCK_ALTAR = 131,
  BLOCK_CHANDELIER = 135,
  BLOCK_FERN = 170,         // 170..177 potion plants
  BLOCK_HOSTENSIA = 174,
  BLOCK_CRYSTAL = 178,      // 178..182 crystals
  BLOCK_LIANA = 190,
  BLOCK_SPIDERWEB = 191,
  BLOCK_TORCH = 200,
  BLOCK_FIRE_BASIN = 201,
  BLOCK_GLOW_MUSHROOM = 203,
  BLOCK_GLOW_DEEP = 204,
  BLOCK_TORCH2 = 205,
  BLOCK_DOOR_OPEN = 210,
  BLOCK_COIN = 240,
  BLOCK_SPAWN_DEEP = 241,
  BLOCK_SPAWN_SURFACE = 242,
  BLOCK_SPAWN_TOMB = 243,
  BLOCK_ARENA_GATE = 246,
  BLOCK_REMOVABLE_WALL = 247,
  BLOCK_COIN_JAR = 248,
  BLOCK_TREASURE = 249,
};

// levelback values beyond the materials.
enum BackValue : uint8_t {
  BACK_ARENA = 50,
  BACK_TRUNK_BASE = 220,  // 220..223 trunk
  BACK_TRUNK = 221,
  BACK_CROWN = 224,
  BACK_MUSHROOM_STEM = 226,
  BACK_MUSHROOM_CAP = 227,
  BACK_CACTUS_BASE = 230,  // 230..232 cactus
  BACK_CACTUS_TOP = 233,
};

constexpr uint8_t WATER_FULL = 150;  // 150..159
constexpr uint8_t LAVA_FULL = 160;   // 160..169

// Blocks every free-space test.
constexpr bool is_blocking(int v) {
  return in_range(v, 1, 69) || in_range(v, 80, 83) || in_range(v, 85, 89) || v == BLOCK_DOOR;
}
// Blocks the cell above it (the gate only during an arena fight).
constexpr bool blocks_above(int v, bool arena) {
  return v == BLOCK_DOOR || (arena && v == BLOCK_ARENA_GATE);
}
constexpr bool is_standing_ground(int v) { return in_range(v, 1, 69); }
constexpr bool is_natural_ground(int v) { return in_range(v, 1, 22); }
constexpr bool is_climbable(int v) { return in_range(v, 1, 29); }
constexpr bool is_workable(int v) {
  return in_range(v, 1, 16) || in_range(v, 18, 39) || in_range(v, 51, 59) ||
         in_range(v, 70, 89) || v == BLOCK_SPIDERWEB;
}
constexpr bool is_interactive_front(int v) { return in_range(v, 170, 189); }
constexpr bool is_interactive_back(int v) { return in_range(v, 220, 239); }
constexpr bool is_left_stair(int v) { return in_range(v, 30, 34); }
constexpr bool is_right_stair(int v) { return in_range(v, 35, 39); }
constexpr bool is_stair(int v) { return in_range(v, 30, 39); }
constexpr bool is_trap(int v) { return in_range(v, 70, 79); }
constexpr bool is_door(int v) { return v == BLOCK_DOOR || v == BLOCK_DOOR_OPEN; }
constexpr bool is_craft_station(int v) {
  return v == 102 || v == 107 || v == 109 || v == 110 || v == 117;
}
constexpr bool is_enchant_station(int v) { return v == 111; }
constexpr bool is_cooking_station(int v) { return v == 114 || v == 115; }
constexpr bool is_container_block(int v) { return v == 106 || v == 108 || v == 112 || v == 128; }
constexpr bool is_portal_block(int v) { return v == BLOCK_PORTAL || v == BLOCK_PORTAL_OFF; }
// Light sources of the front layer; cells holding liquid glow as well.
constexpr bool is_light_block(int v) {
  return v == 118 || v == 135 || in_range(v, 178, 182) || in_range(v, 200, 209);
}
constexpr bool is_water(int l) { return in_range(l, 150, 159); }
constexpr bool is_lava(int l) { return in_range(l, 160, 169); }
constexpr bool is_liquid(int l) { return in_range(l, 150, 169); }

}  // namespace vdx
