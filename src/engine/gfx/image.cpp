/*
 * Converts between encoded PNG or JPEG bytes and tightly packed 8-bit RGBA pixels, in memory or on
 * disk. Loading reads the whole file, picks a decoder from the leading bytes rather than the file
 * extension, and fills the image only once decoding has succeeded. JPEG work passes through a
 * three-byte RGB stage, since alpha has no place there. Failures come back as false; libjpeg's
 * fatal errors get there by a long jump into the calling function.
 */
#include "engine/gfx/image.h"

#include <csetjmp>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <jpeglib.h>
#include <png.h>

namespace g2 {
namespace {

bool decode_png(std::span<const uint8_t> data, Image& out) {
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&img, data.data(), data.size())) return false;
  // Set after the header read, which fills in the file's own format; libpng then converts whatever
  // is stored to RGBA.
  img.format = PNG_FORMAT_RGBA;
  // Checked before the buffer is allocated, so a header alone cannot demand more than 16384 *
  // 16384 * 4 bytes, which is 1 GiB.
  if (img.width == 0 || img.height == 0 || img.width > 16384 || img.height > 16384) {
    png_image_free(&img);
    return false;
  }
  std::vector<uint8_t> px(PNG_IMAGE_SIZE(img));
  if (!png_image_finish_read(&img, nullptr, px.data(), 0, nullptr)) {
    png_image_free(&img);
    return false;
  }
  out.width = int32_t(img.width);
  out.height = int32_t(img.height);
  out.rgba = std::move(px);
  return true;
}

// mgr must stay the first member: libjpeg hands back only a pointer to it, and jpeg_fail casts
// that to the whole struct to reach jb.
struct JpegErr {
  jpeg_error_mgr mgr;
  std::jmp_buf jb;
};
// libjpeg requires that error_exit does not return, hence the jump; jb must have been set by a
// frame that is still active.
void jpeg_fail(j_common_ptr c) { std::longjmp(reinterpret_cast<JpegErr*>(c->err)->jb, 1); }
void jpeg_quiet(j_common_ptr, int) {}

bool decode_jpeg(std::span<const uint8_t> data, Image& out) {
  jpeg_decompress_struct cinfo;
  JpegErr err;
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = jpeg_fail;
  err.mgr.emit_message = jpeg_quiet;
  std::vector<uint8_t> rgb;
  if (setjmp(err.jb)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, data.data(), static_cast<unsigned long>(data.size()));
  jpeg_read_header(&cinfo, TRUE);
  // Must sit between reading the header, which chooses a default, and starting decompression,
  // which fixes the output layout.
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  int w = int(cinfo.output_width), h = int(cinfo.output_height);
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384 || cinfo.output_components != 3) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  rgb.resize(size_t(w) * h * 3);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = rgb.data() + size_t(cinfo.output_scanline) * w * 3;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  out.width = w;
  out.height = h;
  out.rgba.resize(size_t(w) * h * 4);
  // Widens three bytes to four with opaque alpha: pixel 2 is read from rgb[6..8] and lands in
  // rgba[8..11].
  for (size_t i = 0; i < size_t(w) * h; ++i) {
    out.rgba[i * 4] = rgb[i * 3];
    out.rgba[i * 4 + 1] = rgb[i * 3 + 1];
    out.rgba[i * 4 + 2] = rgb[i * 3 + 2];
    out.rgba[i * 4 + 3] = 255;
  }
  return true;
}

}  // namespace

bool read_file_bytes(const std::string& path, std::vector<uint8_t>& out) {
  // Only a regular file: a folder opens as well, and what it reports as its size is no size.
  std::error_code ec;
  // The error_code overload makes a missing or unreachable path return false instead of throwing.
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  f.seekg(0, std::ios::end);
  auto n = f.tellg();
  if (n < 0) return false;
  f.seekg(0);
  out.resize(size_t(n));
  f.read(reinterpret_cast<char*>(out.data()), n);
  return bool(f) || f.eof();
}

bool decode_image(std::span<const uint8_t> d, Image& out) {
  if (d.size() >= 8 && d[0] == 0x89 && d[1] == 'P' && d[2] == 'N' && d[3] == 'G')
    return decode_png(d, out);
  if (d.size() >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF) return decode_jpeg(d, out);
  return false;
}

bool load_image_file(const std::string& path, Image& out) {
  std::vector<uint8_t> bytes;
  // An empty file reads successfully as zero bytes, then fails in decode_image because no
  // signature fits.
  return read_file_bytes(path, bytes) && decode_image(bytes, out);
}

// The caller must supply width * height * 4 bytes in rgba; the row stride of 0 tells libpng the
// rows are packed without padding.
bool save_png(const std::string& path, const Image& im) {
  if (im.width <= 0 || im.height <= 0) return false;
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  img.width = png_uint_32(im.width);
  img.height = png_uint_32(im.height);
  img.format = PNG_FORMAT_RGBA;
  return png_image_write_to_file(&img, path.c_str(), 0, im.rgba.data(), 0, nullptr) != 0;
}

bool save_jpeg(const std::string& path, const Image& im, int quality) {
  std::vector<uint8_t> bytes;
  // Encoding comes before opening, so an image that can't be encoded leaves an existing file at
  // this path untouched.
  if (!encode_jpeg(im, quality, bytes)) return false;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // Closing comes first in the expression so that it happens even after a short write, and its
  // result counts because buffered data may only fail to reach disk here.
  return std::fclose(f) == 0 && written;
}

bool encode_jpeg(const Image& im, int quality, std::vector<uint8_t>& out) {
  out.clear();
  if (im.width <= 0 || im.height <= 0) return false;
  jpeg_compress_struct cinfo;
  JpegErr err;
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = jpeg_fail;
  std::vector<uint8_t> row(size_t(im.width) * 3);
  unsigned char* buf = nullptr;
  unsigned long size = 0;
  if (setjmp(err.jb)) {
    jpeg_destroy_compress(&cinfo);
    std::free(buf);
    return false;
  }
  jpeg_create_compress(&cinfo);
  // libjpeg allocates buf and may replace it as the output grows; it belongs to this function,
  // which releases it with free.
  jpeg_mem_dest(&cinfo, &buf, &size);
  cinfo.image_width = JDIMENSION(im.width);
  cinfo.image_height = JDIMENSION(im.height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // Defaults depend on in_color_space, so that is set first, and they would overwrite the quality
  // tables if called after jpeg_set_quality.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    const uint8_t* src = im.rgba.data() + size_t(cinfo.next_scanline) * im.width * 4;
    for (int x = 0; x < im.width; ++x) {
      row[size_t(x) * 3] = src[x * 4];
      row[size_t(x) * 3 + 1] = src[x * 4 + 1];
      row[size_t(x) * 3 + 2] = src[x * 4 + 2];
    }
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&cinfo, &r, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  // size is final only after jpeg_finish_compress has flushed the output.
  out.assign(buf, buf + size);
  std::free(buf);
  return true;
}

}  // namespace g2
