#pragma once
// The boxes the contact tests work with, drawn as translucent boxes into the 3D pass: a tool
// for looking at fights. Nothing in the game calls them.
#include <cstdint>

#include "actors/sprite.h"

namespace g2 {
class MeshInst;
}

namespace vdx {

// The box of a posed mesh under a placement (scaling, turn about x, then y; rz unused).
void DrawBBFight(g2::MeshInst* M, float x, float y, float z, float sx, float sy, float sz,
                 float rx, float ry, float rz);
// The boxes of a creature or of the player and what they hold; other actors draw nothing.
void DrawBBSprite(MSSprite* A, float x, float y, float z);
// The boxes of every actor near the player.
void render_boxes();
// The blow and strike boxes of one creature against the player.
void render_fightboxes(TG2GroupItem* spriteself);

// The throttle clock of the drawn blow boxes; the fight's own clock is never touched.
extern double fightbox_check_time;

}  // namespace vdx
