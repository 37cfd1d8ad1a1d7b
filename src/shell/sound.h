#pragma once
// Sound effects and music on the game's side. Every sound lives in one slot list of
// `soundsystem`: slot 0 the music, slot 1 the fight music, effect k in slot k + 2.
#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "engine/sound/sound.h"

namespace vdx {

constexpr int32_t MUSIC_SLOT = 0;
constexpr int32_t FIGHT_MUSIC_SLOT = 1;
constexpr int32_t SFX_FIRST_SLOT = 2;
constexpr int32_t SFX_BASE_COUNT = 300;

// Null until start-up creates it (and after a failed start): then every routine here does
// nothing.
extern std::unique_ptr<g2::SoundSystem> soundsystem;
// The volume of each slot as loaded; `play_sfx` attenuates from it.
extern std::array<int32_t, SFX_BASE_COUNT> sfx_base_volumes;

// The sound in a slot; nullptr without a sound system or such a slot.
g2::Sound* sound_slot(int32_t slot);
// Whether a slot is sounding; false when it does not exist.
bool slot_playing(int32_t slot);
// Whether effect k (slot k + 2) is sounding.
bool sfx_playing(int32_t k);

// Plays effect k once at (x, y, z), quieter with distance from the listener; effects at x = 0
// (the menus') keep their slot's volume.
void play_sfx(int32_t k, float x, float y, float z);
// Stops effect k; -1 stops every effect and the fight music.
void stop_sfx(int32_t k);
// Plays a music slot at the music volume.
void play_music(int32_t slot, bool loop);
// Stops slot 0.
void stop_music();
// sfx_base_volumes[i] := the volume of slot i, for every slot.
void store_sfx_volumes();

// Frees the sound system and clears the volumes (tests).
void reset_sound();


}  // namespace vdx
