#pragma once
// Contact between the player and the other actors: the box tests on posed meshes, blows, body
// contact and the point queries of the cursor (declared with the group).
#include <cstdint>

#include "actors/sprite.h"
#include "engine/gfx/math.h"

namespace g2 {
class MeshInst;
}

namespace vdx {

// An axis-aligned box in world space.
struct BoxAabb {
  g2::Vec3 lo, hi;
};
// The box around a mesh instance's posed box (centre and half-axes) under a world matrix.
BoxAabb posed_box(g2::MeshInst& m, const g2::Mat4& world);
// Overlap on all three axes; touching faces count.
bool boxes_overlap(const BoxAabb& a, const BoxAabb& b);

// Position, scale and rotation of one mesh in a contact test.
struct Placement {
  g2::Vec3 pos, scale, rot;
};
// An actor's own placement with its scale multiplied by (kx, ky, kz).
Placement placement_of(const MSSprite& s, float kx, float ky, float kz);

// Whether two actors' posed meshes touch, scaled and placed, no rotation; in game B is put at
// A's depth.
bool MeshCollision(MSSprite* A, MSSprite* B);
// Whether two posed meshes touch under the placements (only the y rotation counts).
bool CustomMeshCollision(g2::MeshInst* M1, g2::MeshInst* M2, const Placement& p1,
                         const Placement& p2);

// The five statuses in which a blow lands.
bool strike_state(TStatus s);
// Whether the blow test may run again since `last` at a frame rate (sooner when faster).
bool blow_throttle_open(double last, int32_t fps);

// Every contact of an actor with the player and what follows; true when the player was hit.
bool check_player(MSSprite* S);
// Whether a fireball of the player hit the creature.
bool CheckBullets(MeshMonster* m);

// The player fights (weapons drawn), fights in the arena, waits for the next spell.
extern bool fightmode;
extern bool arenafight;
extern float spell_cooldown;

namespace probe {
// Calls of MeshMonster::Hit and the amount of the last one.
extern int32_t monster_hits;
extern float last_monster_hit;
}  // namespace probe

void reset_combat();

}  // namespace vdx
