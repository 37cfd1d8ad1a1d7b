#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/gfx/internal.h"

namespace g2 {

void Particles3D::add(std::unique_ptr<Particle3D> p) {
  if (p) items_.push_back(std::move(p));
}

void Particles3D::update() {
  for (size_t i = 0; i < items_.size(); ++i)
    if (!items_[i]->dead()) items_[i]->update();  // may add more particles
  std::erase_if(items_, [](const std::unique_ptr<Particle3D>& p) { return p->dead(); });
}

void Particles3D::check() {
  std::erase_if(items_, [](const std::unique_ptr<Particle3D>& p) { return p->dead(); });
}

namespace {

// A blend whose result does not depend on the order of drawing: the destination is kept
// whole (factor one) and the source factor reads nothing of the destination.
bool order_free(const uint8_t b[4]) {
  auto src_ok = [](uint8_t f) { return f < 7 || f > 10; };
  return b[1] == 2 && b[3] == 2 && src_ok(b[0]) && src_ok(b[2]);
}

uint32_t blend_key(const uint8_t b[4]) {
  return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3];
}

// The texels a quad under a blend record must cover: where a texel leaves the destination as
// it is, so does the quad's pixel. The alpha box when the source factors read only the source
// alpha (or nothing) and the destination ones keep it whole at alpha 0, as the alpha blend
// does; the box of texels not all zero when the destination factors keep it whole at a zero
// source, as the additive blends do; else all. A record with a number outside the list is
// drawn as the alpha blend.
const Texture2D::Box* needed_box(const Texture2D& t, const uint8_t b[4]) {
  if (!t.boxes_known) return nullptr;
  for (int i = 0; i < 4; ++i)
    if (b[i] < 1 || b[i] > 11) return &t.alpha_box;
  auto reads_alpha_only = [](uint8_t f) { return f == 1 || f == 5 || f == 11; };
  auto keeps_at_alpha0 = [](uint8_t f) { return f == 2 || f == 6; };
  auto keeps_at_zero = [](uint8_t f) { return f == 2 || f == 4 || f == 6; };
  if (reads_alpha_only(b[0]) && reads_alpha_only(b[2]) && keeps_at_alpha0(b[1]) &&
      keeps_at_alpha0(b[3]))
    return &t.alpha_box;
  if (keeps_at_zero(b[1]) && keeps_at_zero(b[3])) return &t.ink_box;
  return nullptr;
}

// Texels of margin around a box: the filter reaches out about one texel of the mip level it
// reads, and a level's texel spans as many of the texture's as the texture has per pixel.
float box_margin(float texels_per_pixel) { return 1 + std::max(1.0f, texels_per_pixel); }

}  // namespace

void Particles3D::render() {
  const Mat4& v = transforms.applied_view();
  Vec3 right{v.m[0][0], v.m[1][0], v.m[2][0]}, up{v.m[0][1], v.m[1][1], v.m[2][1]};
  Vec3 fwd{v.m[0][2], v.m[1][2], v.m[2][2]};
  std::vector<Particle3DBillboard*>& list = scratch_;
  list.clear();
  list.reserve(items_.size());
  for (auto& p : items_)
    if (auto* b = dynamic_cast<Particle3DBillboard*>(p.get()); b && !b->dead()) list.push_back(b);
  // Blends that depend on the order (the alpha blend) first, each group in the order added:
  // the unsorted ones, then the sorted ones back to front. Then the order-free ones (additive),
  // gathered by blend record and texture. A run of one record is one draw for up to 16
  // textures; the alpha-blended kinds use fewer than that.
  auto free_begin = std::stable_partition(list.begin(), list.end(),
                                          [](auto* b) { return !order_free(b->blend); });
  auto first_sorted = std::stable_partition(list.begin(), free_begin,
                                            [](auto* b) { return !b->m_Sorted; });
  std::stable_sort(first_sorted, free_begin, [&](auto* a, auto* b) {
    return dot({a->m_X, a->m_Y, a->m_Z}, fwd) > dot({b->m_X, b->m_Y, b->m_Z}, fwd);
  });
  std::stable_sort(free_begin, list.end(), [](auto* a, auto* b) {
    const uint32_t ka = blend_key(a->blend), kb = blend_key(b->blend);
    return ka != kb ? ka < kb : std::less<Texture2D*>()(a->texture, b->texture);
  });
  const Mat4& pr = transforms.applied_proj();
  const float half_h = float(std::max(1, detail::current_state().viewport.h)) * 0.5f;
  const BlendMode before = blend_mode();
  // Regrouped quads must not hide each other: they test the depth but leave it.
  const bool wrote_depth = depth_write();
  set_depth_write(false);
  size_t drawn = 0;
  for (auto* b : list) {
    // Texture coordinates of the part drawn; the quad's corners follow them.
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    Vec3 c{b->m_X, b->m_Y, b->m_Z};
    if (const Texture2D* t = b->texture) {
      if (const Texture2D::Box* box = needed_box(*t, b->blend)) {
        if (box->empty()) continue;  // nothing of it shows
        // The quad's height in pixels, from its depth in the view.
        const float w = (c.x * v.m[0][2] + c.y * v.m[1][2] + c.z * v.m[2][2] + v.m[3][2]) *
                            pr.m[2][3] + pr.m[3][3];
        const float px = std::abs(b->m_Scale * pr.m[1][1] / (w != 0 ? w : 1)) * half_h;
        const float tw = float(t->width), th = float(t->height);
        const float m = box_margin(std::max(tw, th) / std::max(px, 1e-3f));
        u0 = std::max(0.0f, (float(box->x0) - m) / tw);
        v0 = std::max(0.0f, (float(box->y0) - m) / th);
        u1 = std::min(1.0f, (float(box->x1) + m) / tw);
        v1 = std::min(1.0f, (float(box->y1) + m) / th);
      }
    }
    set_blend_factors(b->blend[0], b->blend[1], b->blend[2], b->blend[3]);
    float s = b->m_Scale * 0.5f, cs = std::cos(b->m_Rotation) * s, sn = std::sin(b->m_Rotation) * s;
    Vec3 r = right * cs + up * sn, u = up * cs - right * sn;
    // Texture coordinate (x, y) sits at c + r (2x - 1) + u (1 - 2y).
    const float a0 = 2 * u0 - 1, a1 = 2 * u1 - 1, e0 = 1 - 2 * v0, e1 = 1 - 2 * v1;
    Vec3 q[4] = {c + r * a0 + u * e0, c + r * a1 + u * e0, c + r * a1 + u * e1,
                 c + r * a0 + u * e1};
    const Vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    detail::add_world_quad_mixed(q, b->m_Color, b->texture, uv);
    ++drawn;
  }
  gfx::stats().particles += drawn;
  set_depth_write(wrote_depth);
  set_blend_mode(before);
}

}  // namespace g2
