#pragma once
// Placeholder pictures by file name, and the PNG and JPEG writers.
#include <cstdint>
#include <string>
#include <vector>

namespace gen {

struct Image {
  int w = 0, h = 0;
  std::vector<uint8_t> px;  // RGBA rows, top first
  Image() = default;
  Image(int w_, int h_) : w(w_), h(h_), px(static_cast<size_t>(w_) * h_ * 4, 0) {}
};

// The picture for a texture name of the asset tables (or the splash).
Image make_texture(const std::string& name);

bool write_png(const std::string& path, const Image& img);
bool write_jpeg(const std::string& path, const Image& img, int quality = 85);

}  // namespace gen
