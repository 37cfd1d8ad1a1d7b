#pragma once
// Every creature that is not the player: its creation from a kind, its per-update decisions
// and movement, the NPC records saved with the world, and the crowd queries over the group.
#include <array>
#include <cstdint>

#include "actors/sprite.h"

namespace vdx {

// One NPC of the world, 16 bytes in the world file.
struct TNpcSpawn {
  float x = 0, y = 0;  // where it was asked for
  int32_t spare = 0;
  int32_t kind = 0;  // 0 = free record
};
// Only the first 100 records are filled or read; the whole table is the ".npc" image.
extern std::array<TNpcSpawn, 200> npcs;

// Monsters alive, for the spawn limit; raised by creation, lowered by monster_leave.
extern int32_t monster_count;
// Seconds until a boss may start the next arena fight.
extern float arena_timer;

// Creates a creature of kind typ asked for at (nx, ny); it may be placed elsewhere and become
// another kind. bolAddNPC records an NPC in npcs; bolReload skips settling on the ground.
void add_monster(float nx, float ny, uint8_t typ, bool bolAddNPC, bool bolReload);

// The one way a creature leaves the world: marked dead, and the count lowered once for a
// creature that raised it.
void monster_leave(MeshMonster& m);

// The facing rule: direction and target yaw together.
void face(MeshMonster& m, TRicht r);
// Faces the player when toplayer is set and he stands to the right, else faces left.
void face_player(MeshMonster* m, bool toplayer);
// Whether a creature at cell (mx, my) counts as able to reach the player.
bool monster_can_reach_player(int32_t mx, int32_t my, int32_t kind);

// Whether the random spawning may put a monster at the cell.
bool check_addmonster(float nx, float ny);
// Whether another creature walks or stands on c's spot the same way.
bool check_Monster_Overlap(MeshMonster* c);
// The monster nearest to the player on the side of x (any side for oben, unten, keine).
MeshMonster* find_nearestmonster(TRicht side, float x, float y);

// A creature's animation range for its status; boolneu restarts it.
void set_monsteranim(MSSprite* sprite, bool boolneu);
// The status that follows when an animation has run out and no end event took it.
void check_monsteranim(MeshMonster* m);

// Spawning: the time to the next spawn and wander, and the world's monster density.
extern float spawn_timer, wander_timer;
extern int32_t monster_density;

void reset_monsters();

}  // namespace vdx
