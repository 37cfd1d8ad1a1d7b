#pragma once
// What the fuzz targets share: a program folder of their own, file writes into it, and the
// split of one input into a choice byte and a file's bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vdx::fuzz {

// Makes (once) a temporary program folder with the game's subfolders, points `app_dir` at it
// and silences the engine log. The folder is removed when the program ends.
void prepare_app_dir();

// Writes `data` to the program folder's relative path ("Ini\Game.ini"), replacing the file;
// missing folders on the way are made.
void write_app_file(const std::string& rel, std::span<const uint8_t> data);

// The input's first byte picks one of `n` files; the rest is that file's bytes.
struct Choice {
  size_t which = 0;
  std::span<const uint8_t> rest;
};
Choice choose(std::span<const uint8_t> in, size_t n);

// `in` cut or filled with zeros to exactly `size` bytes, the fixed size of a record file.
std::vector<uint8_t> fit(std::span<const uint8_t> in, size_t size);

}  // namespace vdx::fuzz
