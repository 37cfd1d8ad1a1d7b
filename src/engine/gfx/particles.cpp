#include <algorithm>
#include <cmath>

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

void Particles3D::render() {
  const Mat4& v = transforms.applied_view();
  Vec3 right{v.m[0][0], v.m[1][0], v.m[2][0]}, up{v.m[0][1], v.m[1][1], v.m[2][1]};
  Vec3 fwd{v.m[0][2], v.m[1][2], v.m[2][2]};
  std::vector<Particle3DBillboard*> list;
  for (auto& p : items_)
    if (auto* b = dynamic_cast<Particle3DBillboard*>(p.get()); b && !b->dead()) list.push_back(b);
  // Sorted ones back to front, after the unsorted, each group in the order added.
  std::stable_partition(list.begin(), list.end(), [](auto* b) { return !b->m_Sorted; });
  auto first_sorted = std::find_if(list.begin(), list.end(), [](auto* b) { return b->m_Sorted; });
  std::stable_sort(first_sorted, list.end(), [&](auto* a, auto* b) {
    return dot({a->m_X, a->m_Y, a->m_Z}, fwd) > dot({b->m_X, b->m_Y, b->m_Z}, fwd);
  });
  const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const BlendMode before = blend_mode();
  for (auto* b : list) {
    set_blend_factors(b->blend[0], b->blend[1], b->blend[2], b->blend[3]);
    float s = b->m_Scale * 0.5f, cs = std::cos(b->m_Rotation) * s, sn = std::sin(b->m_Rotation) * s;
    Vec3 r = right * cs + up * sn, u = up * cs - right * sn;
    Vec3 c{b->m_X, b->m_Y, b->m_Z};
    Vec3 q[4] = {c - r + u, c + r + u, c + r - u, c - r - u};
    detail::add_world_quad(q, b->m_Color, b->texture, uv);
    ++gfx::stats().particles;
  }
  set_blend_mode(before);
}

}  // namespace g2
