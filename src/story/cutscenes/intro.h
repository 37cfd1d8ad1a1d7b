#pragma once
// The intro's file names, shared by the content generators and their tests.
#include <array>

namespace vdx::intro {

inline constexpr const char* kScene = "VerIntro.scn";
// Key 0 a quiet real file (the first loaded sound is never played by its key), key 1 the
// music bed (played at the start), key 2 the pilot's line.
inline constexpr std::array<const char*, 3> kSounds = {"Intro_quiet.wav", "Intro_music.ogg",
                                                       "Intro_pilot1.wav"};
inline constexpr const char* kSkyMesh = "skysphere.x";
inline constexpr const char* kSkyTexture = "space.png";
inline constexpr const char* kLogoOverlay = "Verdanix.png";
inline constexpr int kLength = 10;

}  // namespace vdx::intro
