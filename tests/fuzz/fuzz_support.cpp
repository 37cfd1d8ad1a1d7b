/*
 * Gives fuzz targets a scratch folder on disk and shapes an input into the files the loaders read.
 * The folder lasts for the whole process, so a file written for one input stays for the next
 * unless overwritten.
 */
#include "fuzz_support.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/gfx/log.h"
#include "shell/paths.h"

namespace fs = std::filesystem;

namespace vdx::fuzz {
namespace {

struct Folder {
  std::string path;
  Folder() {
    std::string tmpl = (fs::temp_directory_path() / "vdx-fuzz-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs the string's own writable buffer.
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path = tmpl + "/";
    for (const char* d : {"Ini", "Data", "Worlds", "Character", "Buildings"})
      fs::create_directories(path + d);
  }
  ~Folder() {
    // With an error code, a failed removal cannot throw out of the destructor.
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

}  // namespace

void prepare_app_dir() {
  static Folder folder;
  app_dir = folder.path;
  g2::set_engine_log_quiet(true);
}

void write_app_file(const std::string& rel, std::span<const uint8_t> data) {
  const fs::path path = app_path(rel);
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

Choice choose(std::span<const uint8_t> in, size_t n) {
  if (in.empty()) return {0, in};
  // n must not be zero; with n = 4, a first byte of 6 picks 2.
  return {in[0] % n, in.subspan(1)};
}

std::vector<uint8_t> fit(std::span<const uint8_t> in, size_t size) {
  std::vector<uint8_t> v(size, 0);
  std::copy_n(in.begin(), std::min(size, in.size()), v.begin());
  return v;
}

}  // namespace vdx::fuzz
