/*
 * Turns a font file into one atlas texture holding the glyphs of bytes 32 to 255, and draws text
 * as one textured quad per visible glyph. Font::load does all the FreeType work once, so print and
 * text_width need only the stored metrics. FontMgr owns the fonts and hands out plain pointers to
 * them.
 */
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

#include "engine/gfx/internal.h"
#include "engine/gfx/log.h"
#include "engine/backend.h"
#include "engine/gfx/image.h"

namespace g2 {
namespace {

// Windows-1252 bytes 0x80..0x9F; the rest map to the same code point.
const uint16_t kCp1252High[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                  0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

uint32_t cp1252(uint8_t b) { return b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : b; }

// The library is started once; a failed start is remembered too, so later loads fail quickly
// without trying again.
FT_Library ft() {
  static FT_Library lib = nullptr;
  static bool tried = false;
  if (!tried) {
    tried = true;
    if (FT_Init_FreeType(&lib)) lib = nullptr;
  }
  return lib;
}

}  // namespace

struct Font::Impl {
  // Texture coordinates in the atlas, then size, offsets and advance in pixels at the loaded size.
  struct Glyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    float w = 0, h = 0, left = 0, top = 0, advance = 0;
  };
  Glyph glyphs[256];
  float ascender = 0, line_height = 0;
  Texture2D atlas;
};

Font::~Font() = default;

bool Font::load(const std::string& path, int32_t px) {
  FT_Library lib = ft();
  if (!lib) return false;
  std::vector<uint8_t> bytes;
  if (!read_file_bytes(path, bytes) || bytes.empty()) return false;
  FT_Face face = nullptr;
  // FreeType reads from this memory without copying it, so bytes must outlive the face.
  if (FT_New_Memory_Face(lib, bytes.data(), FT_Long(bytes.size()), 0, &face)) return false;
  if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(std::clamp(px, 4, 200)))) {
    FT_Done_Face(face);
    return false;
  }
  auto im = std::make_unique<Impl>();
  // The requested size is stored, not the clamped one, so shared_font finds the font again by the
  // number it was asked for.
  size = px;
  // FreeType metrics are in 1/64 pixel.
  im->ascender = float(face->size->metrics.ascender) / 64.0f;
  im->line_height = float(face->size->metrics.height) / 64.0f;
  // Glyphs of bytes 32..255 in rows of an atlas.
  const int aw = 1024;
  // Square cells a little larger than a line. With a line height of 19 the cell is 21, a row holds
  // 48 glyphs, 5 rows are needed, and the atlas height doubles up to 128.
  int cell = int(std::ceil(im->line_height)) + 2;
  int per_row = aw / cell;
  int rows = (224 + per_row - 1) / per_row;
  Image img;
  img.width = aw;
  img.height = 1;
  while (img.height < rows * cell) img.height *= 2;
  img.rgba.assign(size_t(img.width) * img.height * 4, 0);
  // All texels are white and only alpha carries the glyph shape, so filtering at the edges brings
  // in no dark fringe and the vertex colour sets the tint.
  for (size_t i = 0; i < img.rgba.size(); i += 4) img.rgba[i] = img.rgba[i + 1] = img.rgba[i + 2] = 255;
  for (int b = 32; b < 256; ++b) {
    // A glyph that fails to load keeps its zero metrics: it draws nothing and takes no width.
    if (FT_Load_Char(face, cp1252(uint8_t(b)), FT_LOAD_RENDER)) continue;
    FT_GlyphSlot g = face->glyph;
    Impl::Glyph& gl = im->glyphs[b];
    gl.advance = float(g->advance.x) / 64.0f;
    gl.left = float(g->bitmap_left);
    gl.top = float(g->bitmap_top);
    // Cut to one less than the cell, which leaves an empty column and row between neighbours.
    int gw = std::min(int(g->bitmap.width), cell - 1), gh = std::min(int(g->bitmap.rows), cell - 1);
    gl.w = float(gw);
    gl.h = float(gh);
    int idx = b - 32, cx = (idx % per_row) * cell, cy = (idx / per_row) * cell;
    for (int y = 0; y < gh; ++y)
      for (int x = 0; x < gw; ++x)
        img.rgba[(size_t(cy + y) * aw + size_t(cx + x)) * 4 + 3] =
            g->bitmap.buffer[y * g->bitmap.pitch + x];
    gl.u0 = float(cx) / float(aw);
    gl.v0 = float(cy) / float(img.height);
    gl.u1 = float(cx + gw) / float(aw);
    gl.v1 = float(cy + gh) / float(img.height);
  }
  FT_Done_Face(face);
  im->atlas.name = name + " atlas";
  im->atlas.mip_levels = 1;
  im->atlas.upload(img);
  impl = std::move(im);
  return true;
}

void Font::print(float x, float y, float sx, float sy, Color c, std::string_view text) {
  ++gfx::stats().texts;
  if (!impl) return;
  float pen = x;
  // y is the top of the line; glyph tops are measured upwards from this baseline.
  float base = y + impl->ascender * sy;
  for (char ch : text) {
    uint8_t b = uint8_t(ch);
    const Impl::Glyph& g = impl->glyphs[b];
    // A space has no bitmap but still moves the pen.
    if (g.w > 0 && g.h > 0) {
      ++gfx::stats().glyphs;
      render2d::Opts o;
      o.u0 = g.u0;
      o.v0 = g.v0;
      o.u1 = g.u1;
      o.v1 = g.v1;
      render2d::draw_rect(pen + g.left * sx, base - g.top * sy, g.w * sx, g.h * sy, c,
                          &impl->atlas, o);
    }
    pen += g.advance * sx;
  }
}

float Font::text_width(float scale, std::string_view text) {
  if (!impl) return 0;
  float w = 0;
  for (char ch : text) w += impl->glyphs[uint8_t(ch)].advance;
  return w * scale;
}

float Font::text_height(float scale) const { return impl ? impl->line_height * scale : 0; }

std::string system_font_path() {
  static const char* const paths[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                      "/usr/share/fonts/TTF/DejaVuSans.ttf",
                                      "/usr/share/fonts/dejavu/DejaVuSans.ttf"};
  for (const char* p : paths) {
    std::vector<uint8_t> b;
    if (read_file_bytes(p, b) && !b.empty()) return p;
  }
  return {};
}

Font* FontMgr::create_font(const std::string& name, const std::string& path, int32_t px) {
  auto f = std::make_unique<Font>();
  f->name = name;
  // A font that fails to load is dropped and never enters the list.
  if (!f->load(path, px)) return nullptr;
  fonts_.push_back(std::move(f));
  return fonts_.back().get();
}

Font* FontMgr::shared_font(const std::string& name, int32_t px) {
  // The same name at another size is a separate font.
  for (auto& f : fonts_)
    if (f->name == name && f->size == px) return f.get();
  std::string p = system_font_path();
  if (p.empty()) {
    engine_log("Gfx", "No system font for " + name);
    return nullptr;
  }
  return create_font(name, p, px);
}

Font* FontMgr::find_font(const std::string& name) const {
  for (auto& f : fonts_)
    if (f->name == name) return f.get();
  return nullptr;
}

}  // namespace g2
