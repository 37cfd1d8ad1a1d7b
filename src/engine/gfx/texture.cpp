/*
 * Turns pictures into device textures and keeps them by name. Pixels from a file or from memory
 * are checked for size, scanned for the boxes of visible texels and then handed to detail::gl;
 * render targets and depth surfaces start without pixels and skip the scan. The manager owns what
 * it creates and hands out raw pointers, which dangle after its clear() or destructor. Destroying
 * an object releases its device side through gl_id.
 */
#include "engine/gfx/texture.h"

#include <algorithm>

#include "engine/gfx/internal.h"

namespace g2 {

namespace {

// The box of the texels that pass: rows from the top and the bottom, then columns within
// them, each scan stopping at its first find, so an opaque texture costs only its edges.
template <typename Pass>
Texture2D::Box box_of(const Image& img, Pass pass) {
  const int32_t w = img.width, h = img.height;
  auto at = [&](int32_t x, int32_t y) { return img.rgba.data() + (size_t(y) * w + x) * 4; };
  auto row = [&](int32_t y) {
    for (int32_t x = 0; x < w; ++x)
      if (pass(at(x, y))) return true;
    return false;
  };
  // With only texel (2, 1) of a 4 x 4 image passing, y0 stops at 1 and y1 at 2, then x0 at 2 and
  // x1 at 3, giving {2, 1, 3, 2}.
  Texture2D::Box b;
  int32_t y0 = 0, y1 = h;
  while (y0 < h && !row(y0)) ++y0;
  // Leaving here lets the three later scans run without a bounds check, since a passing texel is
  // sure to stop them. An image of zero width or height leaves here too.
  if (y0 == h) return b;  // none
  while (!row(y1 - 1)) --y1;
  auto column = [&](int32_t x) {
    for (int32_t y = y0; y < y1; ++y)
      if (pass(at(x, y))) return true;
    return false;
  };
  int32_t x0 = 0, x1 = w;
  while (!column(x0)) ++x0;
  while (!column(x1 - 1)) --x1;
  return {x0, y0, x1, y1};
}

void find_boxes(Texture2D& t, const Image& img) {
  t.alpha_box = box_of(img, [](const uint8_t* p) { return p[3] != 0; });
  t.ink_box = box_of(img, [](const uint8_t* p) { return (p[0] | p[1] | p[2] | p[3]) != 0; });
  t.boxes_known = true;
}

}  // namespace

Texture2D::~Texture2D() { detail::gl::delete_texture(gl_id); }
DepthSurface::~DepthSurface() { detail::gl::delete_renderbuffer(gl_id); }

void Texture2D::generate_mipmaps() {
  if (render_target) return;
  detail::gl::generate_mipmaps(*this);
}
void Texture2D::upload(const Image& img) {
  width = img.width;
  height = img.height;
  // The scan would read past the end of a buffer too short for its size, so the boxes then become
  // unknown instead of staying those of the old pixels.
  if (img.rgba.size() >= size_t(width) * size_t(height) * 4) find_boxes(*this, img);
  else boxes_known = false;
  detail::gl::upload_texture(*this, img, mip_levels);
}

Texture2D* TextureMgr::find_texture(const std::string& name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second.get();
}

Texture2D* TextureMgr::create_texture2d_from_image(const std::string& name, const Image& img,
                                                   int32_t mips) {
  if (img.width <= 0 || img.height <= 0 ||
      img.rgba.size() < size_t(img.width) * size_t(img.height) * 4)
    return nullptr;
  auto t = std::make_unique<Texture2D>();
  t->name = name;
  t->width = img.width;
  t->height = img.height;
  t->mip_levels = mips;
  find_boxes(*t, img);
  detail::gl::upload_texture(*t, img, mips);
  Texture2D* raw = t.get();
  // A name already in use gets a further entry, so pointers handed out earlier stay valid.
  textures_.emplace(name, std::move(t));
  return raw;
}

Texture2D* TextureMgr::create_texture2d_from_file(const std::string& name,
                                                  const std::string& path, int32_t mips,
                                                  int32_t) {
  Image img;
  if (!load_image_file(path, img)) return nullptr;
  return create_texture2d_from_image(name, img, mips);
}

Texture2D* TextureMgr::create_texture2d_rt(const std::string& name, int32_t w, int32_t h) {
  auto t = std::make_unique<Texture2D>();
  t->name = name;
  t->width = w > 0 ? w : gfx::client_width();
  t->height = h > 0 ? h : gfx::client_height();
  t->render_target = true;
  detail::gl::create_render_target(*t);
  Texture2D* raw = t.get();
  textures_.emplace(name, std::move(t));
  return raw;
}

DepthSurface* TextureMgr::create_depth_surface(const std::string& name, int32_t w, int32_t h) {
  auto d = std::make_unique<DepthSurface>();
  d->name = name;
  d->width = std::max(1, w);
  d->height = std::max(1, h);
  detail::gl::create_depth_surface(*d);
  DepthSurface* raw = d.get();
  depths_.emplace(name, std::move(d));
  return raw;
}

void TextureMgr::clear() {
  textures_.clear();
  depths_.clear();
}

}  // namespace g2
