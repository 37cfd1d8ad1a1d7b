#pragma once
// Stand-in for the screen state the world set-up clears, until the in-game screens land.
namespace vdx {

extern bool portal_beam;  // the player's portal travel is pending

}  // namespace vdx
