#pragma once
// What the worn equipment adds: armour, damage and restore bonuses, weight; and whether the
// character's skills allow an item.
#include <cstdint>

namespace vdx {

int32_t get_Armor();                 // catalogue armour over the armour set
int32_t get_ItemArmor(int32_t id);   // one item, unique bonus included
int32_t get_MagicArmor();            // unique armour bonus over the armour set
int32_t get_MagicAttack();           // unique additional + fire damage over the damage set
int32_t get_MagicEndurancePlus();    // unique restore bonuses over the armour set
int32_t get_MagicEnergyPlus();
int32_t get_MagicmanaPlus();
void get_Weight();                   // stores carried weight and overweight
void set_playerstati();              // refreshes the stored derived values
bool check_item_requirements(int32_t id);

// The names under which the actors know the same sums.
inline int32_t get_ArmorBonus() { return get_MagicArmor(); }
inline int32_t get_DamageBonus() { return get_MagicAttack(); }
inline int32_t get_EnergyRestore() { return get_MagicEnergyPlus(); }
inline int32_t get_ManaRestore() { return get_MagicmanaPlus(); }
inline int32_t get_EnduranceRestore() { return get_MagicEndurancePlus(); }

}  // namespace vdx
