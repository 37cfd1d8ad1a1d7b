#pragma once
// Helpers of the drawing tests that look at generated content and read pixels back.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/gfx/image.h"

namespace vdx::test {

// A file of the program folder by name, without regard to case or sub-folder; empty if none.
inline std::string find_asset(const std::string& name) {
  namespace fs = std::filesystem;
  std::string lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
  std::error_code ec;
  for (const auto& e : fs::recursive_directory_iterator(VDX_APP_DIR, ec)) {
    std::string f = e.path().filename().string();
    std::transform(f.begin(), f.end(), f.begin(), ::tolower);
    if (f == lower) return e.path().string();
  }
  return {};
}

// One pixel of a read-back picture as 0xRRGGBB.
inline uint32_t pixel(const g2::Image& im, int x, int y) {
  const uint8_t* p = &im.rgba[(size_t(y) * im.width + x) * 4];
  return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
}

}  // namespace vdx::test
