/*
 * Builds, combines and applies 4x4 matrices and quaternions that place and project geometry.
 * Vectors are rows, so translation sits in row 3 and a product reads left to right in the order
 * the transforms act. Most builders start from the identity that a new Mat4 holds and write only
 * the entries that differ. compose and decompose are a pair that goes through Quat, so the signs
 * in rotation_quat and in the branches of decompose have to change together.
 */
#include "engine/gfx/math.h"

#include <algorithm>

namespace g2 {

Quat quat_normalize(const Quat& q) {
  float l = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  // A quaternion with almost no length has no direction to keep, so it becomes the identity (0, 0,
  // 0, 1) instead of being divided by nearly zero.
  if (l < 1e-20f) return {};
  return {q.x / l, q.y / l, q.z / l, q.w / l};
}

Quat quat_slerp(const Quat& a, const Quat& b0, float t) {
  Quat b = b0;
  // For unit inputs this is the cosine of half the angle between the rotations. q and -q are the
  // same rotation, so a negative value means that -b lies nearer to a.
  float c = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  if (c < 0) {  // the short way round
    c = -c;
    b = {-b.x, -b.y, -b.z, -b.w};
  }
  float k0, k1;
  // Near 1 the sine below goes to 0 and cannot be divided by, so the blend turns linear and the
  // final normalize restores the length. Otherwise, c = 0.5 gives om = 60 degrees, and t = 0.5
  // then gives k0 = k1 = 0.5 / 0.866 = 0.577.
  if (c > 0.9999f) {
    k0 = 1 - t;
    k1 = t;
  } else {
    float om = std::acos(std::min(c, 1.0f));
    float s = std::sin(om);
    k0 = std::sin((1 - t) * om) / s;
    k1 = std::sin(t * om) / s;
  }
  return quat_normalize({a.x * k0 + b.x * k1, a.y * k0 + b.y * k1, a.z * k0 + b.z * k1,
                         a.w * k0 + b.w * k1});
}

Mat4 Mat4::zero() {
  Mat4 r;
  for (auto& row : r.m)
    for (float& v : row) v = 0;
  return r;
}

Mat4 Mat4::scaling(float x, float y, float z) {
  Mat4 r;
  r.m[0][0] = x;
  r.m[1][1] = y;
  r.m[2][2] = z;
  return r;
}

Mat4 Mat4::translation(float x, float y, float z) {
  Mat4 r;
  r.m[3][0] = x;
  r.m[3][1] = y;
  r.m[3][2] = z;
  return r;
}

Mat4 Mat4::rotation_x(float a) {
  Mat4 r;
  float c = std::cos(a), s = std::sin(a);
  r.m[1][1] = c;
  r.m[1][2] = s;
  r.m[2][1] = -s;
  r.m[2][2] = c;
  return r;
}

// The sine has the opposite sign to a y turn in rotation_quat: rotation_y(a) equals the quaternion
// (0, sin(-a/2), 0, cos(a/2)). Negate the angle when going from one to the other.
Mat4 Mat4::rotation_y(float a) {
  Mat4 r;
  float c = std::cos(a), s = std::sin(a);
  // The game's turn about y carries x to (cos, 0, sin) and z to (-sin, 0, cos).
  r.m[0][0] = c;
  r.m[0][2] = s;
  r.m[2][0] = -s;
  r.m[2][2] = c;
  return r;
}

Mat4 Mat4::rotation_z(float a) {
  Mat4 r;
  float c = std::cos(a), s = std::sin(a);
  r.m[0][0] = c;
  r.m[0][1] = s;
  r.m[1][0] = -s;
  r.m[1][1] = c;
  return r;
}

// q must have length 1: nothing here divides by its length, so another length distorts the axes.
Mat4 Mat4::rotation_quat(const Quat& q) {
  Mat4 r;
  float x = q.x, y = q.y, z = q.z, w = q.w;
  r.m[0][0] = 1 - 2 * (y * y + z * z);
  r.m[0][1] = 2 * (x * y + z * w);
  r.m[0][2] = 2 * (x * z - y * w);
  r.m[1][0] = 2 * (x * y - z * w);
  r.m[1][1] = 1 - 2 * (x * x + z * z);
  r.m[1][2] = 2 * (y * z + x * w);
  r.m[2][0] = 2 * (x * z + y * w);
  r.m[2][1] = 2 * (y * z - x * w);
  r.m[2][2] = 1 - 2 * (x * x + y * y);
  return r;
}

// Gives the inverse of the camera's placement: its axes fill the columns, and row 3 is the eye
// measured along them, negated. With the eye at (0, 0, -5), looking at the origin with up (0, 1,
// 0), the origin lands at z = 5. up must not be parallel to the line of sight, or x and y become
// zero vectors.
Mat4 Mat4::look_at(const Vec3& eye, const Vec3& at, const Vec3& up) {
  Vec3 z = normalize(at - eye);
  Vec3 x = normalize(cross(up, z));
  Vec3 y = cross(z, x);
  Mat4 r;
  r.m[0][0] = x.x; r.m[0][1] = y.x; r.m[0][2] = z.x;
  r.m[1][0] = x.y; r.m[1][1] = y.y; r.m[1][2] = z.y;
  r.m[2][0] = x.z; r.m[2][1] = y.z; r.m[2][2] = z.z;
  r.m[3][0] = -dot(x, eye);
  r.m[3][1] = -dot(y, eye);
  r.m[3][2] = -dot(z, eye);
  return r;
}

Mat4 Mat4::perspective(float fov, float aspect, float zn, float zf) {
  // Not the identity: m[3][3] has to be 0 so that w is exactly the view-space z.
  Mat4 r = zero();
  float ys = 1.0f / std::tan(fov / 2);
  float xs = ys / aspect;
  r.m[0][0] = xs;
  r.m[1][1] = ys;
  // With zn = 1 and zf = 5, this is 1.25 and m[3][2] is -1.25: z = 1 gives 0 / 1 = 0, and z = 5
  // gives 5 / 5 = 1. zn and zf must differ.
  r.m[2][2] = zf / (zf - zn);
  r.m[2][3] = 1;
  r.m[3][2] = -zn * zf / (zf - zn);
  return r;
}

Mat4 Mat4::world(const Vec3& s, const Vec3& rot, const Vec3& p) {
  // Translation comes last so that scale and turns leave it alone: scale 2, no turn and position
  // (10, 0, 0) take (1, 0, 0) to (12, 0, 0).
  return scaling(s.x, s.y, s.z) * rotation_x(rot.x) * rotation_y(rot.y) * rotation_z(rot.z) *
         translation(p.x, p.y, p.z);
}

Mat4 Mat4::operator*(const Mat4& b) const {
  Mat4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      r.m[i][j] = m[i][0] * b.m[0][j] + m[i][1] * b.m[1][j] + m[i][2] * b.m[2][j] +
                  m[i][3] * b.m[3][j];
  return r;
}

Vec3 Mat4::transform_point(const Vec3& p) const {
  return {p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0] + m[3][0],
          p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1] + m[3][1],
          p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2] + m[3][2]};
}

// Leaves out row 3, so a direction is turned and scaled but not moved. The result is not
// normalized.
Vec3 Mat4::transform_dir(const Vec3& d) const {
  return {d.x * m[0][0] + d.y * m[1][0] + d.z * m[2][0],
          d.x * m[0][1] + d.y * m[1][1] + d.z * m[2][1],
          d.x * m[0][2] + d.y * m[1][2] + d.z * m[2][2]};
}

Vec3 Mat4::transform_coord(const Vec3& p) const {
  Vec3 r = transform_point(p);
  float w = p.x * m[0][3] + p.y * m[1][3] + p.z * m[2][3] + m[3][3];
  // A point whose w is almost 0 has no finite projection and comes back undivided.
  return std::fabs(w) > 1e-30f ? r * (1.0f / w) : r;
}

Mat4 Mat4::transposed() const {
  Mat4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r.m[i][j] = m[j][i];
  return r;
}

Mat4 Mat4::inverse() const {
  const float* a = &m[0][0];
  float inv[16];
  // a[4 * i + j] is m[i][j]. The entries of inv are the cofactors already transposed, so dividing
  // them by the determinant finishes the inverse.
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Mat4 r;
  // A matrix that is singular or nearly so yields the identity, and the caller gets no other sign
  // of it.
  if (std::fabs(det) < 1e-30f) return r;
  det = 1.0f / det;
  for (int i = 0; i < 16; ++i) (&r.m[0][0])[i] = inv[i] * det;
  return r;
}

bool Mat4::decompose(Vec3& s, Quat& q, Vec3& t) const {
  t = translation_part();
  Vec3 r0{m[0][0], m[0][1], m[0][2]}, r1{m[1][0], m[1][1], m[1][2]}, r2{m[2][0], m[2][1], m[2][2]};
  s = {length(r0), length(r1), length(r2)};
  // On false, s and t are still filled in and q is the identity.
  if (s.x == 0 || s.y == 0 || s.z == 0) {
    q = {};
    return false;
  }
  // A mirrored matrix keeps its mirror in the scale.
  if (dot(cross(r0, r1), r2) < 0) s.x = -s.x;
  // Dividing by the signed s.x leaves a pure rotation in the rows. scaling(2, -3, 4) comes out as
  // scale (-2, 3, 4) with a half turn about z, which compose multiplies back to the same matrix.
  r0 = r0 * (1 / s.x);
  r1 = r1 * (1 / s.y);
  r2 = r2 * (1 / s.z);
  // Rotation matrix (rows) to quaternion, matching rotation_quat.
  float tr = r0.x + r1.y + r2.z;
  // Each branch divides by a component known to be large: a positive trace means w is above 0.5,
  // otherwise the largest diagonal entry selects x, y or z. Using the first formula throughout
  // would divide by 0 at a half turn.
  if (tr > 0) {
    float k = std::sqrt(tr + 1) * 2;
    q.w = 0.25f * k;
    q.x = (r1.z - r2.y) / k;
    q.y = (r2.x - r0.z) / k;
    q.z = (r0.y - r1.x) / k;
  } else if (r0.x > r1.y && r0.x > r2.z) {
    float k = std::sqrt(1 + r0.x - r1.y - r2.z) * 2;
    q.w = (r1.z - r2.y) / k;
    q.x = 0.25f * k;
    q.y = (r1.x + r0.y) / k;
    q.z = (r2.x + r0.z) / k;
  } else if (r1.y > r2.z) {
    float k = std::sqrt(1 + r1.y - r0.x - r2.z) * 2;
    q.w = (r2.x - r0.z) / k;
    q.x = (r1.x + r0.y) / k;
    q.y = 0.25f * k;
    q.z = (r2.y + r1.z) / k;
  } else {
    float k = std::sqrt(1 + r2.z - r0.x - r1.y) * 2;
    q.w = (r0.y - r1.x) / k;
    q.x = (r2.x + r0.z) / k;
    q.y = (r2.y + r1.z) / k;
    q.z = 0.25f * k;
  }
  q = quat_normalize(q);
  return true;
}

Mat4 Mat4::compose(const Vec3& s, const Quat& q, const Vec3& t) {
  return scaling(s.x, s.y, s.z) * rotation_quat(q) * translation(t.x, t.y, t.z);
}

}  // namespace g2
