#pragma once
// Talking to the NPCs: the overlay's texts and buttons by NPC kind, the trader's stock in
// container record 0, the effects of the buttons, and the hostile NPCs turning on the player.
#include <cstdint>

namespace vdx {

// Kind 30..45 of the NPC talked to (set by CheckNPC), 0 or less none.
extern int32_t talk_npc;
// 0 menu, 1 quest page, 2 after a solved quest, 10 talk page.
extern int32_t talk_page;
// Arena fights started plus wins taken since the game started; odd while a fight is owed.
extern int32_t arena_battles;

// Sets the overlay up for talk_npc; with bolSpeak the NPC's voice plays and the talk counts.
void start_talk(bool bolSpeak);
// The first guardian or witch NPC within 12 cells of (x, y) becomes an attacker.
void provoke_hostile_npc(float x, float y);
// A click on the overlay: the hovered button's effect. True when a button took the click.
bool talk_mouse_down();

void reset_talk();

}  // namespace vdx
