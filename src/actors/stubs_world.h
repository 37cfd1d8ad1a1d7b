#pragma once
// Stand-ins for the actor services the world uses, until the actors land.
#include <array>
#include <cstdint>

namespace vdx {

enum TStatus : uint8_t {
  Gehen, rennen, Stehen, fallen, keiner, sterben, ducken, entducken, feuern, springen,
  hecheln, fliegen, reinkommen, rausgehen, schmerz, schmerzschild, rollen, klettern,
  schwimmen, losschlagen, schlagen, sprungschlagen, entschlagen, zurueckgehen, stechenhoch,
  stechenseite, stechenunten, verteidigen, graben, faellen, abbauen, bauen, trinken, schweben
};
enum TRicht : uint8_t { oben, unten, links, rechts, keine };

// The least of the player the cell rules touch.
struct MeshPlayer {
  float x = 0, y = 0, z = 0;
  TStatus status = Stehen;
  TRicht richt = keine;
  float nfallspeed = 0;
  int32_t anim_resets = 0;  // counts set_playeranim calls
  void set_playeranim(bool boolneu);
};
extern MeshPlayer* player;  // nil outside a game

extern bool no_spawn;  // while set, no actor is created

// One NPC of the world, 16 bytes in the world file.
struct TNpcSpawn {
  float x = 0, y = 0;
  int32_t spare = 0;
  int32_t kind = 0;  // 0 = free record
};
extern std::array<TNpcSpawn, 200> npcs;

// Records an NPC kind (20..49) with bolAddNPC in the first free of npcs[0..99]; creates no
// actor yet.
void add_monster(float nx, float ny, uint8_t typ, bool bolAddNPC, bool bolReload);

// The actor group: whether it exists and holds an actor, and freeing all its actors.
bool engine_has_actors();
void engine_free_items();

void reset_actor_stubs();

}  // namespace vdx
