#pragma once
// The intro cut-scene: its script and side files, written with the game's own record writers,
// and the meshes, pictures and bounds files it names.
#include <filesystem>

namespace gen {

// Writes below `data` (the program folder's "Data/"); false when a file could not be written.
bool write_intro(const std::filesystem::path& data);

}  // namespace gen
