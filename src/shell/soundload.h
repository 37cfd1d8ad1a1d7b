#pragma once
// Loading the effect sets ("SoundFX\<set>.ini"), the music ("Musix\") and the cut-scene
// volumes ("Ini\Volume.ini").
#include <cstdint>
#include <string>

namespace vdx {

// The voice set that replaces "Player" in the effect names: PlayerM1, PlayerM2 (male wizard),
// PlayerW1 (female), PlayerW2 (female wizard).
std::string voice_set(int32_t gender, int32_t cls);
// The player's set "SoundFX.ini" (152 slots) in the current character's voice.
void load_player_sfx();
// Rebuilds the effect slots from a set file: entries 0 to n - 2 become slots 2 to n. The
// music slots are made on the first call and kept.
void load_sfx_set(const std::string& set, const std::string& placeholder,
                  const std::string& replacement, int32_t n);
// Applies the set's volumes and frequencies again (after the effect volume changed).
void reload_sfx_volumes(const std::string& set, int32_t n);
// Loads "Musix\<file>" (or the same name as ".mp3") into a slot; does not start it.
bool load_music(const std::string& file, int32_t slot);
// The volume of a cut-scene sound, from "Ini\Volume.ini", scaled by the effect volume.
int32_t read_volume(const std::string& name);

// The path of a set file below the program folder.
std::string sfx_set_path(const std::string& set);

}  // namespace vdx
