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
  const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const BlendMode before = blend_mode();
  // Regrouped quads must not hide each other: they test the depth but leave it.
  const bool wrote_depth = depth_write();
  set_depth_write(false);
  for (auto* b : list) {
    set_blend_factors(b->blend[0], b->blend[1], b->blend[2], b->blend[3]);
    float s = b->m_Scale * 0.5f, cs = std::cos(b->m_Rotation) * s, sn = std::sin(b->m_Rotation) * s;
    Vec3 r = right * cs + up * sn, u = up * cs - right * sn;
    Vec3 c{b->m_X, b->m_Y, b->m_Z};
    Vec3 q[4] = {c - r + u, c + r + u, c + r - u, c - r - u};
    detail::add_world_quad_mixed(q, b->m_Color, b->texture, uv);
  }
  gfx::stats().particles += list.size();
  set_depth_write(wrote_depth);
  set_blend_mode(before);
}

}  // namespace g2
