#pragma once
// The names of the music tracks below "Musix/". Header-only so the sound generator makes the
// same tracks the game loads.
#include <array>

namespace vdx {

inline constexpr std::array<const char*, 21> music_tracks = {
    "Menu.ogg",       "BattleMiniLoop.ogg", "BattleArena.ogg",  "DeepSpace1.ogg",
    "DeepSpace2.ogg", "Space1.ogg",         "Space2.ogg",       "Sky1.ogg",
    "Sky2.ogg",       "Underworld1.ogg",    "Underworld2.ogg",  "TheMine.ogg",
    "TheLightsInTheDark.ogg", "FromDusk.ogg", "Night1.ogg",     "SunshineForStrings.ogg",
    "Day1.ogg",       "Day2.ogg",           "GameOver.ogg",     "DayOfTheDead.ogg",
    "Highscore.ogg",
};

}  // namespace vdx
