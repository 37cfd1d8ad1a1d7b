#pragma once
// Item stacks: the inventory, the item held at the pointer, and the routines through which
// every rule counts, finds, removes and adds items.
#include <array>
#include <cstdint>
#include <span>

namespace vdx {

// One stack. Empty when the count is below 1; the id may still hold the last item.
struct TItemSlot {
  int32_t id = 0;
  int32_t count = 0;
  bool operator==(const TItemSlot&) const = default;
};
constexpr size_t item_slot_size = 8;

constexpr int32_t inventory_slots = 100;   // 0..9 the action bar
constexpr int32_t stack_limit = 999;       // stacking keeps a stack below this
extern std::array<TItemSlot, 101> itemslots;  // entry 100 only completes the saved image
extern TItemSlot cursor_item;                 // not saved

// The ".slo" image: 101 slots of {id, count}.
constexpr size_t itemslots_image_size = 808;

// Pieces of an item at hand: inventory 0..99 plus the cursor item (positive counts only).
int32_t item_total(int32_t id);
// First inventory entry holding the item, 100 when none.
int32_t find_item_slot(int32_t id);
// Takes up to `amount` pieces: from the equipment slots in slot order, then the inventory,
// then the cursor item for what is still missing. Returns the pieces taken.
int32_t remove_items(int32_t id, int32_t amount);
// Puts pieces into the inventory (hearts, skulls and coins are used at once). With
// `alwaysFound`, pieces that find no room are dropped beside the player and count as placed.
bool add_itemslot(int32_t typ, int32_t anz, bool allowcursor, bool alwaysFound);
// Puts pieces into the open container's grid; nothing is dropped.
bool add_containerslot(int32_t typ, int32_t anz);
// Moves everything of the open container into the inventory.
void take_containeritems();
// Puts the cursor item back into the inventory.
void return_cursoritem();

// Block variants stored under one id (mud 1..4 -> 1, grass 16 -> 15, door 210 -> 104).
int32_t merge_item_variant(int32_t id);

// Record images. A slot read from a file keeps only an id in 0..4999 and a count of at least
// 0; anything else becomes an empty slot.
void read_itemslot(const uint8_t* p, TItemSlot& s);
void write_itemslot(uint8_t* p, const TItemSlot& s);
TItemSlot sane_slot(TItemSlot s);
// False (and nothing changed) when the image is shorter than 808 bytes.
bool read_itemslots(std::span<const uint8_t> image);
bool write_itemslots(std::span<uint8_t> image);

// The hot-bar slot chosen (0..9, -1 none), the slot being used (-1 none) and its delay.
extern int32_t selected_slot;
extern int32_t use_slot;
extern float slot_delay;

void reset_inventory();

}  // namespace vdx
