#pragma once
// Vectors and matrices in the game's convention: row vectors, so in A * B the transform A acts
// first; left-handed, z grows away from the camera.
#include <cmath>
#include <cstdint>

namespace g2 {

struct Vec2 {
  float x = 0, y = 0;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  bool operator==(const Vec3&) const = default;
};

inline float dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 cross(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float length(const Vec3& a) { return std::sqrt(dot(a, a)); }
inline Vec3 normalize(const Vec3& a) {
  float l = length(a);
  return l > 1e-20f ? a * (1.0f / l) : Vec3{};
}

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  bool operator==(const Quat&) const = default;
};

Quat quat_normalize(const Quat& q);
Quat quat_slerp(const Quat& a, const Quat& b, float t);

struct Mat4 {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  static Mat4 identity() { return {}; }
  static Mat4 zero();
  static Mat4 scaling(float x, float y, float z);
  static Mat4 translation(float x, float y, float z);
  static Mat4 rotation_x(float a);
  static Mat4 rotation_y(float a);
  static Mat4 rotation_z(float a);
  static Mat4 rotation_quat(const Quat& q);
  // Left-handed look-at view matrix.
  static Mat4 look_at(const Vec3& eye, const Vec3& at, const Vec3& up);
  // Left-handed perspective: field of view in radians along y, depth mapped to 0..1.
  static Mat4 perspective(float fov, float aspect, float znear, float zfar);
  // Scaling, rotation about x, y, z, then translation: the game's order for world matrices.
  static Mat4 world(const Vec3& scale, const Vec3& rot, const Vec3& pos);

  Mat4 operator*(const Mat4& b) const;
  bool operator==(const Mat4&) const = default;
  Vec3 transform_point(const Vec3& p) const;
  Vec3 transform_dir(const Vec3& d) const;
  // The point through the whole matrix, divided by w (for projections).
  Vec3 transform_coord(const Vec3& p) const;
  Vec3 translation_part() const { return {m[3][0], m[3][1], m[3][2]}; }
  Mat4 inverse() const;
  Mat4 transposed() const;
  // Splits into scale, rotation and translation (scale * rotation * translation); false when
  // the matrix has a zero scale.
  bool decompose(Vec3& scale, Quat& rot, Vec3& trans) const;
  static Mat4 compose(const Vec3& scale, const Quat& rot, const Vec3& trans);
};

// 32-bit ARGB, alpha in the top byte.
using Color = uint32_t;
inline constexpr Color argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
  return (a & 255) << 24 | (r & 255) << 16 | (g & 255) << 8 | (b & 255);
}
inline float color_a(Color c) { return float(c >> 24 & 255) / 255.0f; }
inline float color_r(Color c) { return float(c >> 16 & 255) / 255.0f; }
inline float color_g(Color c) { return float(c >> 8 & 255) / 255.0f; }
inline float color_b(Color c) { return float(c & 255) / 255.0f; }

// A box as a centre and three half-axes.
struct Box {
  Vec3 c, vx, vy, vz;
};

}  // namespace g2
