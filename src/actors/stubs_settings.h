#pragma once
// Stand-in for the player actor until the actor classes land: the fields the engine's key and
// mouse events read and write.
#include <cstdint>

namespace vdx {

enum class TStatus : uint8_t {
  Gehen, rennen, Stehen, fallen, keiner, sterben, ducken, entducken, feuern, springen,
  hecheln, fliegen, reinkommen, rausgehen, schmerz, schmerzschild, rollen, klettern,
  schwimmen, losschlagen, schlagen, sprungschlagen, entschlagen, zurueckgehen, stechenhoch,
  stechenseite, stechenunten, verteidigen, graben, faellen, abbauen, bauen, trinken, schweben
};
enum class TRicht : uint8_t { oben, unten, links, rechts, keine };

struct MeshPlayer {
  float x = 0, y = 0, z = 0;
  TStatus status = TStatus::Stehen;
  TRicht richt = TRicht::unten;
  float nrotateto = 0;
  float nmousex = 0, nmousey = 0;  // aim point in cells from the player, y up
  float isLeftClicked = 0, isRightClicked = 0, isFClicked = 0;
  float nenergy = 0, nEndurance = 0, nMana = 0, nFood = 0, nPoison = 0;
  float nleuchten = 0;  // glow time
  float nfallspeed = 0;
  int32_t anim_resets = 0;  // counts set_playeranim calls
  void set_playeranim(bool boolneu) {
    (void)boolneu;
    ++anim_resets;
  }
};

// The one player of a running game; null outside a game.
extern MeshPlayer* player;

}  // namespace vdx
