#pragma once
// PNG and JPEG pictures to and from RGBA pixels, top row first.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace g2 {

struct Image {
  int32_t width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

// Decodes a PNG or JPEG file by its first bytes; false when it is neither or is damaged.
bool decode_image(std::span<const uint8_t> data, Image& out);
bool load_image_file(const std::string& path, Image& out);
// Writes a JPEG (quality 0..100) or a PNG; false on failure.
bool save_jpeg(const std::string& path, const Image& img, int quality = 90);
bool save_png(const std::string& path, const Image& img);
// A JPEG into memory; false on failure.
bool encode_jpeg(const Image& img, int quality, std::vector<uint8_t>& out);

bool read_file_bytes(const std::string& path, std::vector<uint8_t>& out);

}  // namespace g2
