/*
 * Names actors by kind, and clears `player` when its actor is destroyed; destroying a copy leaves
 * it.
 */
#include "actors/sprite.h"

#include "actors/player.h"

namespace vdx {

std::string MSSprite::describe() const { return "actor " + std::to_string(nart); }

MeshPlayer::~MeshPlayer() {
  if (player == this) player = nullptr;
}

}  // namespace vdx
