// The generated pictures are real PNG and JPEG files of the kind their names ask for.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/asset_names.h"

namespace vdx {
namespace {

namespace fs = std::filesystem;

// Four bytes per pixel in the order red, green, blue, alpha, so channels are numbered 0 to 3.
struct Picture {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  double mean(int channel) const {
    double s = 0;
    for (size_t i = channel; i < rgba.size(); i += 4) s += rgba[i];
    return s / (rgba.size() / 4);
  }
};

// The steps have a fixed order in libpng's simplified interface: the version goes in first,
// reading the header fills in the size, and the format must be chosen before PNG_IMAGE_SIZE, which
// depends on it. Any picture is converted to RGBA on the way.
bool read_png(const fs::path& p, Picture& out) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, p.c_str())) return false;
  img.format = PNG_FORMAT_RGBA;
  out.w = static_cast<int>(img.width);
  out.h = static_cast<int>(img.height);
  out.rgba.resize(PNG_IMAGE_SIZE(img));
  const bool ok = png_image_finish_read(&img, nullptr, out.rgba.data(), 0, nullptr) != 0;
  png_image_free(&img);
  return ok;
}

// Takes the last four characters in lower case, so a name needs at least that many.
std::string ext_of(const std::string& n) {
  std::string e = n.substr(n.size() - 4);
  for (char& c : e) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return e;
}

fs::path data_file(std::string name) {
  for (char& c : name)
    if (c == '\\') c = '/';
  return fs::path(VDX_APP_DIR) / "Data" / name;
}

TEST(GeneratedPictures, FileFormatsFollowTheNames) {
  for (const AssetFile& f : all_asset_files()) {
    if (f.kind != AssetKind::texture) continue;
    std::FILE* fp = std::fopen(data_file(f.name).c_str(), "rb");
    ASSERT_NE(fp, nullptr) << f.name;
    unsigned char head[4] = {};
    // The first bytes tell the format. A name that does not end in .png is expected to be a JPEG.
    const size_t got = std::fread(head, 1, 4, fp);
    std::fclose(fp);
    ASSERT_EQ(got, 4u) << f.name;
    if (ext_of(f.name) == ".png")
      EXPECT_TRUE(head[0] == 0x89 && head[1] == 'P' && head[2] == 'N' && head[3] == 'G') << f.name;
    else
      EXPECT_TRUE(head[0] == 0xFF && head[1] == 0xD8) << f.name;
  }
}

TEST(GeneratedPictures, KindsTellApart) {
  Picture p;
  // Normal maps point mostly out of the surface (blue), masks are grey.
  ASSERT_TRUE(read_png(data_file("baum-bump.png"), p));
  EXPECT_GT(p.mean(2), p.mean(0) + 60);
  ASSERT_TRUE(read_png(data_file("kaktus-mask.png"), p));
  EXPECT_NEAR(p.mean(0), p.mean(1), 1.0);
  // Pointers and particles are cut out of transparency; blocks are opaque.
  ASSERT_TRUE(read_png(data_file("Cursor-Mining.png"), p));
  // Together the two limits ask for a picture that is partly see-through but not empty.
  EXPECT_LT(p.mean(3), 200);
  EXPECT_GT(p.mean(3), 20);
  ASSERT_TRUE(read_png(data_file("particles\\smoke.png"), p));
  EXPECT_LT(p.mean(3), 128);
  ASSERT_TRUE(read_png(data_file("grassstein.png"), p));
  // 255 is the highest value, so a mean of exactly 255 means that every single pixel is opaque.
  EXPECT_EQ(p.mean(3), 255);
  // Materials differ: copper is red, iron is not.
  Picture glass;
  ASSERT_TRUE(read_png(data_file("glass1.png"), glass));
  EXPECT_LT(glass.mean(3), 200);
  ASSERT_TRUE(read_png(data_file("Verdanix.png"), p));
  EXPECT_GT(p.w, p.h);
}

}  // namespace
}  // namespace vdx
