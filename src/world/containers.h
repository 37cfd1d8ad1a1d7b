#pragma once
// Side tables that give some cells a record of their own: containers (chests, cupboards,
// commodes, the trader's stock in record 0) and named portals. Both are fixed arrays saved raw
// with the world and searched linearly.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "character/inventory.h"
#include "shell/records.h"

namespace vdx {

struct TContainer {
  int32_t kind = 0;  // block value; 0 = free record
  int32_t spare = 0;
  int32_t x = 0, y = 0;
  std::array<TItemSlot, 49> slots = {};  // entry 7 * column + row
};
constexpr size_t container_size = 408;
constexpr int32_t CONTAINER_COUNT = 300;
extern std::array<TContainer, CONTAINER_COUNT> containers;
void read_container(const uint8_t* p, TContainer& c);
void write_container(uint8_t* p, const TContainer& c);

extern int32_t opened_container;  // -1 none
extern int32_t container_cols, container_rows;

// First free record from 1: kind and cell set, slots emptied, loot unless bolEmpty. -1 (and
// a message) when every record is taken.
int32_t add_container(int32_t x, int32_t y, int32_t kind, bool bolEmpty);
// opened_container := the record of the cell (also one row above), else a new one with loot.
void open_container(int32_t x, int32_t y);
void set_containersize();
bool is_containerempty(int32_t x, int32_t y);
void drop_container(int32_t x, int32_t y);  // the cell's records one row down
void clear_containers();                    // kinds to 0

struct TPortal {
  ShortString<20> name;  // empty = free record
  int32_t x = 0, y = 0;
  uint8_t known = 0;
};
constexpr size_t portal_size = 36;
constexpr int32_t PORTAL_COUNT = 100;
extern std::array<TPortal, PORTAL_COUNT> portals;
extern int32_t known_portals;
extern std::array<int32_t, 2> portal_target;
// The player's portal travel is pending (the beam runs).
extern bool portal_beam;
// The portal block whose name is being typed.
extern int32_t new_portal_x, new_portal_y;
void read_portal(const uint8_t* p, TPortal& r);
void write_portal(uint8_t* p, const TPortal& r);

void clear_portals();
// Registers a named portal (an empty name becomes "Portal n"); a name already taken or a full
// table registers nothing. With bolSetBlock the cell gets 118 (known) or 119 either way.
void add_portal(int32_t x, int32_t y, const std::string& sName, bool bolSetBlock, bool bolKnown);
void find_portal(const std::string& sName);  // portal_target := its cell (case ignored)
void discover_portals(int32_t x, int32_t y);  // every portal within 4 cells both ways
void discover_portal(const std::string& sName);

// Whole-table images for the world files.
constexpr size_t containers_image_size = container_size * CONTAINER_COUNT;
constexpr size_t portals_image_size = portal_size * PORTAL_COUNT;
void write_containers(std::span<uint8_t, containers_image_size> out);
void read_containers(std::span<const uint8_t, containers_image_size> in);
void write_portals(std::span<uint8_t, portals_image_size> out);
void read_portals(std::span<const uint8_t, portals_image_size> in);

void reset_containers();

}  // namespace vdx
