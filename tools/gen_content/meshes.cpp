// Placeholder models. Sizes follow how the game draws each kind: a level cell is 8 model
// units (blocks, furniture, plants and the player are drawn at scale 0.125), tree pieces
// 6.7 units (scale 0.15), dropped items about 3 units, and the monsters, drawn at 0.35 to
// 0.5, 2 to 5 units. Meshes face +z; cells are centred on the origin, objects stand on
// y = -4.
#include "meshes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>

#include "shell/asset_names.h"

namespace gen {
namespace {

constexpr float kPi = 3.14159265f;

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char can hold. The builders compare the result with lower-case literals, so a file name
// selects its shape whatever its case.
std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
bool has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// ---- geometry --------------------------------------------------------------------------

V3 cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
// A zero-length vector can't be divided by its length, so it becomes +y instead of NaNs. quad and
// tri reach this case when their first three corners lie on one line.
V3 norm(V3 a) {
  const float l = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
  return l > 0 ? a * (1.0f / l) : V3{0, 1, 0};
}

// Appends shapes to one mesh. The mesh is held by reference, so it must not move or die while the
// builder is in use; each model here calls new_mesh once, so no later push_back disturbs it. A
// caller sets bone first, and the vertices that follow take it until it changes.
struct Builder {
  XMesh& mesh;
  int32_t bone = -1;  // frame the next vertices are weighted to

  // The four arrays grow together and share one index, so an entry must never be added to one of
  // them alone. The returned index is what the faces store. Faces don't share vertices, which lets
  // each keep its own normal and texture corners.
  uint32_t vertex(V3 p, V3 n, float u, float v) {
    mesh.pos.push_back(p);
    mesh.nrm.push_back(n);
    mesh.uv.push_back({u, v});
    mesh.vertex_bone.push_back(bone);
    return static_cast<uint32_t>(mesh.pos.size() - 1);
  }

  // A quad a-b-c-d, clockwise seen from its front.
  void quad(V3 a, V3 b, V3 c, V3 d, bool two_sided = false) {
    // The corner order decides which way the normal points. For a = (-1,1,-1), b = (1,1,-1), c =
    // (1,-1,-1) the cross product is (0,0,-4), so the normal is (0,0,-1), out of the front. Corner
    // d isn't used, so a bent quad takes the normal of a, b and c.
    const V3 n = norm(cross(b - a, c - a));
    const uint32_t i0 = vertex(a, n, 0, 0), i1 = vertex(b, n, 1, 0), i2 = vertex(c, n, 1, 1),
                   i3 = vertex(d, n, 0, 1);
    mesh.faces.push_back({i0, i1, i2, i3});
    if (two_sided) {
      // The back needs four vertices of its own because a vertex holds a single normal. Its face
      // lists them in reverse, d to a, so that it runs clockwise when seen from behind.
      const V3 m = n * -1.0f;
      const uint32_t j0 = vertex(a, m, 0, 0), j1 = vertex(b, m, 1, 0), j2 = vertex(c, m, 1, 1),
                     j3 = vertex(d, m, 0, 1);
      mesh.faces.push_back({j3, j2, j1, j0});
    }
  }

  void tri(V3 a, V3 b, V3 c) {
    // Same corner rule as quad: clockwise from the front, or the normal points inwards. The
    // texture is mapped as a triangle whose third corner sits at the middle of the far edge, (0.5,
    // 1).
    const V3 n = norm(cross(b - a, c - a));
    const uint32_t i0 = vertex(a, n, 0, 0), i1 = vertex(b, n, 1, 0), i2 = vertex(c, n, 0.5f, 1);
    mesh.faces.push_back({i0, i1, i2});
  }

  // A box of size s centred at c, placed by t.
  void box(V3 c, V3 s, const M4& t = M4{}) {
    const float hx = s.x / 2, hy = s.y / 2, hz = s.z / 2;
    // The centre c is added before t is applied, so a rotation in t swings the box about the
    // origin and not about its own centre. Pass c as the origin to turn a box in place, as beam
    // and the saw blade do.
    auto P = [&](float x, float y, float z) { return transform(t, c + V3{x, y, z}); };
    // Each face's corners: top-left, top-right, bottom-right, bottom-left from outside.
    quad(P(-hx, hy, -hz), P(hx, hy, -hz), P(hx, -hy, -hz), P(-hx, -hy, -hz));  // front -z
    quad(P(hx, hy, hz), P(-hx, hy, hz), P(-hx, -hy, hz), P(hx, -hy, hz));      // back +z
    quad(P(hx, hy, -hz), P(hx, hy, hz), P(hx, -hy, hz), P(hx, -hy, -hz));      // +x
    quad(P(-hx, hy, hz), P(-hx, hy, -hz), P(-hx, -hy, -hz), P(-hx, -hy, hz));  // -x
    quad(P(-hx, hy, hz), P(hx, hy, hz), P(hx, hy, -hz), P(-hx, hy, -hz));      // top
    quad(P(-hx, -hy, -hz), P(hx, -hy, -hz), P(hx, -hy, hz), P(-hx, -hy, hz));  // bottom
  }

  // A box between two points (its long axis), with thickness w x d.
  void beam(V3 a, V3 b, float w, float d) {
    const V3 dir = b - a;
    const float len = std::sqrt(dir.x * dir.x + dir.y * dir.y + dir.z * dir.z);
    // Rotate +y onto dir.
    const float yaw = std::atan2(dir.x, dir.z);
    // Rounding can push dir.y / len just past 1, where acos gives NaN, hence the clamp. If both
    // points coincide, len is 0 and the division uses 1 instead, which leaves a box of zero
    // height. For dir = (3, 2.6, 0), len is about 3.97, pitch about 0.86 and yaw a quarter turn.
    const float pitch = std::acos(std::clamp(dir.y / (len > 0 ? len : 1), -1.0f, 1.0f));
    // The left factor acts first: tilt away from +y about x, turn about y, then move to the
    // midpoint. With the translation any earlier, the rotations would swing the box away from its
    // two end points.
    const M4 t = mul(mul(rot_x(pitch), rot_y(yaw)), translation((a + b) * 0.5f));
    box({0, 0, 0}, {w, len, d}, t);
  }

  // Two crossed upright quads (plants, vines).
  void cross_quads(float w, float h, float y0) {
    // Each quad runs corner to corner of a w by w square, so it is about 1.41 * w wide: with w =
    // 2.5 the plant fills 2.5 units in x and z, and each quad measures about 3.5. Both are
    // two-sided, since either face can be towards the viewer.
    const float r = w / 2;
    quad({-r, y0 + h, -r}, {r, y0 + h, r}, {r, y0, r}, {-r, y0, -r}, true);
    quad({-r, y0 + h, r}, {r, y0 + h, -r}, {r, y0, -r}, {-r, y0, r}, true);
  }

  // A rough ball from stacked boxes.
  void ball(V3 c, float r) {
    // Three overlapping boxes suggest the round shape: one wide, one tall, and one between them
    // that fills the corners. The first two reach r from c along the axes, so the ball fits a cube
    // of side 2 * r.
    box(c, {2 * r, 1.2f * r, 2 * r});
    box(c, {1.4f * r, 2 * r, 1.4f * r});
    box(c, {1.7f * r, 1.7f * r, 1.1f * r});
  }

  // A low-poly sphere (latitude/longitude).
  void sphere(V3 c, float r, int rings = 6, int segs = 8) {
    // Row i runs from the +y pole (0) to the -y pole (rings) and column j goes round the y axis.
    // The default 6 by 8 grid gives 48 quads and 192 vertices. In the first and last rows two
    // corners meet at the pole, so those quads collapse to triangles.
    auto P = [&](int i, int j) {
      const float th = kPi * i / rings, ph = 2 * kPi * j / segs;
      return V3{c.x + r * std::sin(th) * std::cos(ph), c.y + r * std::cos(th),
                c.z + r * std::sin(th) * std::sin(ph)};
    };
    for (int i = 0; i < rings; ++i)
      for (int j = 0; j < segs; ++j) {
        V3 a = P(i, j), b = P(i, j + 1), cc = P(i + 1, j + 1), d = P(i + 1, j);
        // Taken before the four vertices are added, so base to base + 3 are exactly the corners
        // pushed below. Normals point away from c instead of being flat per face, so neighbouring
        // quads shade smoothly although they share no vertices.
        const uint32_t base = static_cast<uint32_t>(mesh.pos.size());
        for (V3 q : {a, b, cc, d}) {
          vertex(q, norm(q - c), static_cast<float>(j) / segs, static_cast<float>(i) / rings);
        }
        mesh.faces.push_back({base, base + 1, base + 2, base + 3});
      }
  }
};

// The returned reference points at the last element of m.meshes, and adding another mesh may
// invalidate it. Finish building one mesh before asking for the next. The default frame 0 is the
// root, which is the first frame added.
XMesh& new_mesh(XModel& m, const std::string& name, int32_t frame = 0) {
  m.meshes.push_back({});
  m.meshes.back().name = name;
  m.meshes.back().frame = frame;
  return m.meshes.back();
}

std::string mesh_ident(const std::string& file) {
  // Cuts the last two characters, the ".x", and turns anything that isn't a letter or digit into
  // '_': "item-steak.x" becomes "M_item_steak". The prefix makes the name start with a letter even
  // when the file starts with a digit.
  std::string s;
  for (char c : file.substr(0, file.size() - 2))
    s += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return "M_" + s;
}

// A static model: one root frame, one mesh.
XModel static_model(const std::string& file, const std::function<void(Builder&)>& build) {
  XModel m;
  // Root is added first and so becomes frame 0, the frame new_mesh attaches to by default and the
  // parent make_model uses for the torch's flame node. The builder's bone stays -1, so the
  // vertices carry no weight, and neither a skin nor animation is built.
  m.add_frame("Root", -1, M4{});
  Builder b{new_mesh(m, mesh_ident(file))};
  build(b);
  return m;
}

// ---- rigs and animation ----------------------------------------------------------------

struct Pose {
  float rx = 0, ry = 0, rz = 0;  // radians, applied x, y, z
  V3 move{};                     // added to the bind offset
  float scale = 1;
};

using PoseFn = std::function<Pose(const std::string& bone, vdx::Motion, float phase)>;

// Phase p runs from 0 to 1 over a range. With whole cycles the value is 0 at both ends, so a
// looped motion joins without a jump. Called as wave(p * 0.5f) it gives half a sine instead: 0, up
// to 1 in the middle, back to 0, for movements that go out and return once.
float wave(float p, float cycles = 1) { return std::sin(2 * kPi * p * cycles); }

// The humanoid poses: limbs swing about x (negative is forward).
Pose humanoid_pose(const std::string& b, vdx::Motion mo, float p) {
  using enum vdx::Motion;
  Pose r;
  // The prefix of the bone name tells right limbs from left ones. Bones of the trunk get side -1
  // as well, but side is read only for the arm and leg bones, so that has no effect.
  const bool right = b.rfind("AR", 0) == 0 || b.rfind("BR", 0) == 0;
  const float side = right ? 1.0f : -1.0f;
  auto is = [&](const char* n) { return b == n; };
  auto upper_arm = [&] { return is("AR1-10") || is("AL1-30"); };
  auto fore_arm = [&] { return is("AR5-12") || is("AL5-40"); };
  auto thigh = [&] { return is("BR1-5") || is("BL1-5"); };
  auto shin = [&] { return is("BR5-9") || is("BL5-9"); };
  switch (mo) {
    // These motions keep the neutral Pose, which leaves the bones at their bind offsets. Motions
    // that reach the default branch end up the same way.
    case rest: case defend: case roll:
      break;
    case idle:
      if (is("A3")) r.rx = 0.04f * wave(p);
      if (upper_arm()) r.rz = side * (0.08f + 0.03f * wave(p));
      break;
    case walk: {
      // Opposite limbs get opposite signs. At p = 0.25, s is 1: the right thigh goes back by 0.55,
      // the left goes forward by 0.55, and the right arm goes forward with the left leg. max bends
      // only the knee of the forward leg, and fabs lifts the body twice a cycle, once for each
      // step.
      const float s = wave(p);
      if (thigh()) r.rx = 0.55f * s * side;
      if (shin()) r.rx = 0.4f * std::max(0.0f, -s * side);
      if (upper_arm()) r.rx = -0.45f * s * side;
      if (fore_arm()) r.rx = -0.3f;
      if (is("Koerper")) r.move.y = 0.2f * std::fabs(s);
      break;
    }
    case run: {
      const float s = wave(p);
      if (thigh()) r.rx = 0.95f * s * side;
      if (shin()) r.rx = 0.9f * std::max(0.0f, -s * side) + 0.2f;
      if (upper_arm()) r.rx = -0.8f * s * side;
      if (fore_arm()) r.rx = -1.3f;
      if (is("A2")) r.rx = 0.25f;
      if (is("Koerper")) r.move.y = 0.45f * std::fabs(s);
      break;
    }
    case jump: case fall: {
      // A jump starts fully crouched and has straightened by p = 1/3, where 1 - 3p reaches 0; max
      // holds it there. The arms go the other way, from 0 to -2.6. A fall uses a fixed 0.2, so its
      // pose doesn't change with the phase.
      const float crouch = mo == jump ? std::max(0.0f, 1 - p * 3) : 0.2f;
      if (thigh()) r.rx = -0.9f * crouch - 0.4f;
      if (shin()) r.rx = 1.4f * crouch + 0.5f;
      if (upper_arm()) r.rx = -2.6f * (1 - crouch);
      if (is("Koerper")) r.move.y = -1.5f * crouch;
      break;
    }
    case fight_idle: case windup: case strike: case stab_high: case stab_side:
    case stab_down: {
      // Guard stance with the weapon arm working.
      if (thigh()) r.rx = -0.3f * side;
      if (shin()) r.rx = 0.35f;
      if (is("Koerper")) r.move.y = -0.4f;
      if (is("AL1-30")) r.rx = -0.7f;
      if (is("AL5-40")) r.rx = -1.1f;
      // The right arm, elbow and trunk twist are worked out by the branches below and applied
      // after them. windup starts from this guard pose and ends at -2.8, -0.5 and -0.4, which are
      // the values strike starts from. Change one end and the other must follow, or the arm jumps
      // between the two motions.
      float arm = -0.9f, elbow = -0.8f, twist = 0;
      if (mo == fight_idle) {
        arm += 0.08f * wave(p, 2);
        if (is("A3")) r.rx = 0.03f * wave(p, 2);
      } else if (mo == windup) {
        arm = -0.9f - 1.9f * p;
        elbow = -0.8f + 0.3f * p;
        twist = -0.4f * p;
      } else if (mo == strike) {
        arm = -2.8f + 2.5f * p;
        elbow = -0.5f + 0.4f * p;
        twist = -0.4f + 0.9f * p;
      } else if (mo == stab_high) {
        // t goes 0, 1, 0, so the thrust returns to its start within the range. At the middle the
        // elbow factor 1 - t is 0 and the arm is straight; at both ends the elbow is bent by 1.3.
        // The two stabs below work the same way from other shoulder angles.
        const float t = wave(p * 0.5f);
        arm = -1.6f - 0.9f * t;
        elbow = -1.3f * (1 - t);
      } else if (mo == stab_side) {
        const float t = wave(p * 0.5f);
        arm = -1.5f;
        elbow = -1.5f * (1 - t);
        twist = 0.3f * t;
      } else {
        const float t = wave(p * 0.5f);
        arm = -0.6f - 0.4f * t;
        elbow = -1.0f * (1 - t);
        if (is("A2")) r.rx = 0.4f * t;
      }
      if (is("AR1-10")) r.rx = arm;
      if (is("AR5-12")) r.rx = elbow;
      if (is("A3")) r.ry = twist;
      break;
    }
    case fire:
      if (is("AR1-10")) r.rx = -1.5f;
      break;
    case duck: case unduck: {
      // unduck runs the same pose backwards. It begins at d = 1, where duck ended, with the body 3
      // units down, and finishes at the bind pose.
      const float d = mo == duck ? p : 1 - p;
      if (thigh()) r.rx = -1.4f * d;
      if (shin()) r.rx = 2.2f * d;
      if (is("A2")) r.rx = 0.6f * d;
      if (upper_arm()) r.rx = -0.8f * d;
      if (is("Koerper")) r.move.y = -3.0f * d;
      break;
    }
    case climb: {
      // The arms stay overhead at -2.7 and alternate by 0.4 either way. max lets a knee rise only
      // in its own half of the cycle; without it the resting leg would swing backwards and its
      // shin would bend the wrong way.
      const float s = wave(p);
      if (upper_arm()) r.rx = -2.7f + 0.4f * s * side;
      if (fore_arm()) r.rx = -0.3f;
      if (thigh()) r.rx = -0.7f * std::max(0.0f, s * side);
      if (shin()) r.rx = 1.0f * std::max(0.0f, s * side);
      break;
    }
    case pain: case pain_shield: {
      const float t = wave(p * 0.5f);
      if (is("A2")) r.rx = -0.35f * t;
      if (is("A15-22")) r.rx = -0.3f * t;
      if (upper_arm()) r.rz = side * 0.6f * t;
      // Sets rx only, so the left arm keeps the outward rz from the line above while it holds the
      // shield up for the whole range.
      if (mo == pain_shield && is("AL1-30")) r.rx = -1.4f;
      break;
    }
    case swim: {
      const float s = wave(p);
      if (is("Koerper")) r.rx = 1.2f;
      if (upper_arm()) r.rx = -1.6f - 1.2f * s * side;
      if (thigh()) r.rx = 0.35f * s * side;
      break;
    }
    case chop: {
      const float t = wave(p * 0.5f);
      // The trunk twists from 0.9 through to -0.9 at mid-range and back to 0.9, so repeated swings
      // join at the same pose.
      if (is("A3")) r.ry = 0.9f - 1.8f * t;
      if (upper_arm()) r.rx = -1.4f;
      if (fore_arm()) r.rx = -0.4f;
      break;
    }
    case dig: {
      // Shifted into 0 to 1 with two strokes per range: the arms move between -2.8 (raised) and
      // -0.8 (lowered), and the trunk leans forward as they come down.
      const float t = 0.5f + 0.5f * wave(p, 2);
      if (is("AR1-10") || is("AL1-30")) r.rx = -2.8f + 2.0f * t;
      if (is("A2")) r.rx = 0.35f * t;
      if (shin()) r.rx = 0.3f;
      break;
    }
    case drink:
      if (is("AL1-30")) r.rx = -1.1f;
      if (is("AL5-40")) r.rx = -2.1f;
      if (is("A15-22")) r.rx = -0.25f * wave(p * 0.5f);
      break;
    case die:
      if (is("Koerper")) {
        // The factor reaches 1 at p = 2/3, so the fall is over by then and the body lies still for
        // the last third. Tilt and drop use the same factor to stay in step.
        r.rx = -1.5f * std::min(1.0f, p * 1.5f);
        r.move.y = -3.0f * std::min(1.0f, p * 1.5f);
      }
      if (upper_arm()) r.rz = side * 1.2f * p;
      break;
    default:
      break;
  }
  return r;
}

// Poses of the other creatures by bone-name prefix.
Pose creature_pose(const std::string& b, vdx::Motion mo, float p) {
  using enum vdx::Motion;
  Pose r;
  // An 'L' anywhere marks a left bone, as in "WingL". Names starting with "Leg" are excluded
  // because their L says nothing about the side. A new bone name with a stray capital L would have
  // its wing sign turned.
  const bool left = b.find('L') != std::string::npos && b.rfind("Leg", 0) != 0;
  const float side = left ? -1.0f : 1.0f;
  const bool wing = b.rfind("Wing", 0) == 0;
  const bool leg = b.rfind("Leg", 0) == 0;
  // Reads a single digit after "Leg", so "Leg3" gives 3. Legs must therefore be numbered 1 to 9.
  // Other bones get 0.
  const int leg_no = leg && b.size() > 3 ? b[3] - '0' : 0;
  switch (mo) {
    case fly: case idle: case walk: case run: case hover: {
      // Running doubles the beats per range: four wing beats become eight. The factor must stay a
      // whole number so that the waves finish complete cycles and the range still loops.
      const float speed = mo == run ? 2.0f : 1.0f;
      if (wing) r.rz = side * 0.9f * wave(p, 4 * speed);
      // At normal speed there are two cycles per range, so each step of 0.25 in phase is half a
      // cycle. Legs with odd numbers then swing against those with even ones.
      if (leg) r.rx = 0.5f * wave(p + leg_no * 0.25f, 2 * speed);
      if (b == "Body" && (mo == fly || mo == hover)) r.move.y = 0.15f * wave(p, 2);
      if (b == "Body" && mo == walk) r.scale = 1.0f + 0.08f * wave(p, 2);
      // One full turn per range, so the last pose matches the first. The orb's joint lies at the
      // core, which makes this turn carry the stone around it.
      if (b.rfind("Orb", 0) == 0) r.ry = 2 * kPi * p + leg_no;
      if (b == "Jaw") r.rx = 0.3f * std::max(0.0f, wave(p, 2));
      break;
    }
    case bite:
      if (b == "Jaw") r.rx = 0.6f * std::max(0.0f, wave(p, 4));
      if (b == "Skull") r.move.y = 0.3f * wave(p, 2);
      break;
    case hop:
      // Half a sine from take-off to landing: 0 at both ends and 1.2 at the middle. The hind legs
      // use the same curve and so stretch and return with the jump.
      if (b == "Body") r.move.y = 1.2f * std::sin(kPi * p);
      if (b.rfind("Hind", 0) == 0) r.rx = 0.9f * std::sin(kPi * p);
      break;
    case pain:
      if (b == "Body") r.rx = -0.3f * wave(p * 0.5f);
      break;
    case die:
      if (b == "Body") {
        // The body has rolled over by a little more than a quarter turn at p = 2/3 and stays
        // there, while the sinking and the shrinking to 0.7 go on until the end.
        r.rz = 1.6f * std::min(1.0f, p * 1.5f);
        r.move.y = -0.8f * p;
        r.scale = 1.0f - 0.3f * p;
      }
      if (wing) r.rz = side * 0.2f;
      break;
    default:
      break;
  }
  return r;
}

// Key frames: every third frame and both ends of every range a table selects, so each
// range starts and ends on a key.
std::vector<int32_t> key_frames(const std::vector<vdx::AnimRange>& timeline,
                                const std::vector<vdx::AnimRange>& selected) {
  std::vector<int32_t> f;
  // Without this check, back() on an empty timeline below would be undefined. The result then is
  // that animate gives the bones no keys.
  if (timeline.empty()) return f;
  // The last range must also be the one that ends last, because its end bounds the regular keys.
  for (int32_t i = 0; i <= timeline.back().end; i += 3) f.push_back(i);
  for (const auto* list : {&timeline, &selected})
    for (const auto& r : *list) {
      f.push_back(r.start);
      f.push_back(r.end);
    }
  // The lists overlap, and a frame must not get two keys. For a timeline 0 to 10 and a selected
  // range 4 to 8 the frames collected are 0, 3, 6, 9, 0, 10, 4, 8, which become 0, 3, 4, 6, 8, 9,
  // 10.
  std::sort(f.begin(), f.end());
  f.erase(std::unique(f.begin(), f.end()), f.end());
  return f;
}

// The motion and phase at a frame: the first range that contains it, ends counting for the
// earlier range so a boundary frame shows its range's last pose.
std::pair<vdx::Motion, float> motion_at(const std::vector<vdx::AnimRange>& timeline,
                                        int32_t frame) {
  for (const auto& r : timeline)
    if (frame >= r.start && frame <= r.end) {
      // A range of a single frame has length 0; max makes that 1, so its phase is 0 instead of 0 /
      // 0. For a range 10 to 20, frame 15 gives phase 0.5 and frame 20 gives 1.
      const float len = static_cast<float>(std::max(1, r.end - r.start));
      return {r.motion, static_cast<float>(frame - r.start) / len};
    }
  // Frames that fall in a gap between ranges show the rest pose.
  return {vdx::Motion::rest, 0};
}

void animate(XModel& m, const std::vector<vdx::AnimRange>& timeline, const PoseFn& pose,
             const std::vector<std::string>& animated, float move_scale = 1.0f,
             const std::vector<vdx::AnimRange>& selected = {}) {
  m.anim_set = vdx::kAnimName;
  const std::vector<int32_t> frames = key_frames(timeline, selected);
  for (const std::string& bone : animated) {
    const int32_t fi = m.find_frame(bone);
    // Names that aren't in this model are skipped, so a list may hold more bones than the file
    // has.
    if (fi < 0) continue;
    XAnim a;
    a.frame = bone;
    const M4 bind = m.frames[fi].local;
    // Elements 12 to 14 hold the translation. Only that part of the bind matrix goes into the
    // keys, so frames that are to be animated must be bound without rotation or scale, as those
    // built with translation() here are.
    const V3 off{bind.m[12], bind.m[13], bind.m[14]};
    for (int32_t f : frames) {
      auto [mo, ph] = motion_at(timeline, f);
      const Pose p = pose(bone, mo, ph);
      // The order matters: scale, turn about x, y and z, and only then move to the joint. The bone
      // therefore turns about its own joint instead of its parent's origin.
      M4 k = mul(mul(mul(scaling({p.scale, p.scale, p.scale}), rot_x(p.rx)), rot_y(p.ry)),
                 rot_z(p.rz));
      // A key holds the whole local matrix, so the bind offset has to be included. The poses give
      // moves in units of the full-size figure; move_scale shrinks them for smaller ones, so a
      // drop of 3 becomes 0.84 at 0.28.
      k = mul(k, translation(off + p.move * move_scale));
      a.keys.push_back({static_cast<uint32_t>(f * vdx::kTicksPerFrame), k});
    }
    m.anims.push_back(std::move(a));
  }
}

// The humanoid skeleton at a scale, with the gear's tip node where the file has one.
void add_humanoid_frames(XModel& m, float s, const std::string& file) {
  // A parent is looked up among the frames added so far, so the bone table must list it before its
  // children. An empty parent name makes a root.
  for (const vdx::BoneDef& b : vdx::humanoid_bones())
    m.add_frame(b.name, b.parent.empty() ? -1 : m.find_frame(b.parent),
                translation({b.x * s, b.y * s, b.z * s}));
  // The file name is compared exactly, including case, so pass it as the gear table spells it.
  // Tips without a parent bone are left out here.
  for (const vdx::TipBone& t : vdx::gear_tip_bones())
    if (t.mesh == file && !t.parent.empty())
      m.add_frame(t.name, m.find_frame(t.parent), translation({t.x * s, t.y * s, t.z * s}));
}

// Takes the frames present at the moment of the call, so call it after the last add_frame; a frame
// added later would get no keys.
std::vector<std::string> frame_names(const XModel& m) {
  std::vector<std::string> n;
  for (const XFrame& f : m.frames) n.push_back(f.name);
  return n;
}

V3 bind_pos(const XModel& m, const char* bone) {
  // Joints are stored relative to their parents, so the world matrix is needed to place a shape at
  // one. The bone must exist in the model: the -1 of a failed search isn't checked here.
  const M4 w = m.bind_world(m.find_frame(bone));
  return {w.m[12], w.m[13], w.m[14]};
}

// Body parts of a figure with its bones; s scales the whole figure.
struct Figure {
  XModel& m;
  Builder b;
  // Must equal the scale given to add_humanoid_frames. part multiplies its full-size numbers by
  // it, while limb starts from joints that are already scaled and applies it to the thickness
  // only.
  float s;

  void on(const char* bone) { b.bone = m.find_frame(bone); }
  // A limb box from bone a's joint towards bone c's joint, weighted to a.
  void limb(const char* a, const char* c, float w, float grow = 0, float extend = 0.15f) {
    on(a);
    V3 p = bind_pos(m, a), q = bind_pos(m, c);
    // d is taken before either end moves, so both grow by the same amount. With joints 2 units
    // apart and extend 0.15, the box is 2.6 long. The overlap hides the gap that would open at an
    // elbow or knee when it bends. grow adds thickness for clothes worn over the limb.
    const V3 d = q - p;
    p = p - d * extend;
    q = q + d * extend;
    b.beam(p, q, (w + grow) * s, (w + grow) * s);
  }
  // c is a position in the bind pose of the whole figure, not an offset from the bone. The bone
  // only decides which joint the box follows once the figure moves.
  void part(const char* bone, V3 c, V3 size) {
    on(bone);
    b.box(c * s, size * s);
  }

  // g widens the boxes in x and z but leaves their heights alone, so a garment built from the same
  // boxes lies just outside the body and its faces don't coincide with the skin.
  void torso(float g = 0) {
    part("A1", {0, 3.6f, 0}, {2.0f + g, 1.4f, 1.2f + g});
    part("A2", {0, 5.0f, 0}, {1.9f + g, 1.6f, 1.1f + g});
    part("A3", {0, 6.7f, 0}, {2.4f + g, 1.7f, 1.3f + g});
    part("A4", {0, 7.6f, 0}, {2.7f + g, 0.6f, 1.2f + g});
  }
  void upper_arms(float g = 0) {
    limb("AR1-10", "AR5-12", 0.7f, g);
    limb("AL1-30", "AL5-40", 0.7f, g);
  }
  void fore_arms(float g = 0) {
    limb("AR5-12", "AR10-28", 0.6f, g);
    limb("AL5-40", "AL10-48", 0.6f, g);
  }
  void hands() {
    part("AR10-28", {1.45f, 2.5f, 0.1f}, {0.55f, 0.9f, 0.6f});
    part("AL10-48", {-1.45f, 2.5f, 0.1f}, {0.55f, 0.9f, 0.6f});
  }
  void legs(float g = 0) {
    limb("BR1-5", "BR5-9", 0.9f, g, 0.05f);
    limb("BL1-5", "BL5-9", 0.9f, g, 0.05f);
    limb("BR5-9", "BR9-12", 0.75f, g, 0.05f);
    limb("BL5-9", "BL9-12", 0.75f, g, 0.05f);
  }
  void feet(float g = 0) {
    part("BR9-12", {0.75f, -3.8f, 0.35f}, {0.7f + g, 0.4f + g, 1.4f + g});
    part("BL9-12", {-0.75f, -3.8f, 0.35f}, {0.7f + g, 0.4f + g, 1.4f + g});
  }
  void neck() { part("A15-22", {0, 8.35f, 0}, {0.7f, 1.0f, 0.7f}); }
};

XModel humanoid_part(const std::string& file) {
  XModel m;
  // The frames come first because on, limb and part look bones up by name. Each piece of gear
  // carries the complete skeleton, so it plays the same timeline as the body it is worn on.
  add_humanoid_frames(m, 1.0f, file);
  Figure fig{m, Builder{new_mesh(m, mesh_ident(file))}, 1.0f};
  const std::string n = lower(file);
  if (n == "held.x") {
    fig.torso();
    fig.upper_arms();
    fig.fore_arms();
    fig.hands();
    fig.legs();
    fig.feet();
    fig.neck();
  } else if (n == "koerper.x") {
    fig.torso();
  } else if (n == "hals.x") {
    fig.neck();
  } else if (n == "arm_rechts.x") {
    fig.limb("AR1-10", "AR5-12", 0.7f);
    fig.limb("AR5-12", "AR10-28", 0.6f);
  } else if (n == "arm_links.x") {
    fig.limb("AL1-30", "AL5-40", 0.7f);
    fig.limb("AL5-40", "AL10-48", 0.6f);
  } else if (n == "hand_rechts.x") {
    fig.part("AR10-28", {1.45f, 2.5f, 0.1f}, {0.55f, 0.9f, 0.6f});
    fig.part("AR10-28", {1.3f, 2.6f, 0.45f}, {0.25f, 0.5f, 0.25f});  // thumb
  } else if (n == "hand_links.x") {
    fig.part("AL10-48", {-1.45f, 2.5f, 0.1f}, {0.55f, 0.9f, 0.6f});
    fig.part("AL10-48", {-1.3f, 2.6f, 0.45f}, {0.25f, 0.5f, 0.25f});
  } else if (n == "beine.x") {
    fig.legs();
  } else if (n == "fuesse.x") {
    fig.feet();
  } else if (n == "hose.x") {
    // A little larger than the body's box of 2.0 by 1.4 by 1.2 at the same bone, and the legs
    // below are 0.15 thicker than bare ones. Equal sizes would put two surfaces in the same place.
    fig.part("A1", {0, 3.3f, 0}, {2.2f, 1.3f, 1.4f});
    fig.legs(0.15f);
  } else if (n == "schuhe.x") {
    fig.feet(0.15f);
    // The upper part of the shoe follows the shin bone, not the foot, so it stays round the lower
    // leg when the ankle turns.
    fig.part("BR5-9", {0.75f, -3.0f, 0}, {0.95f, 1.3f, 0.95f});
    fig.part("BL5-9", {-0.75f, -3.0f, 0}, {0.95f, 1.3f, 0.95f});
  } else if (n == "oberteil.x") {
    fig.torso(0.2f);
    fig.upper_arms(0.15f);
    // The sleeve ends one unit below the elbow joint. It is a beam of its own because limb would
    // run on to the hand. It is weighted to the lower arm, so it bends with the elbow.
    fig.on("AR5-12");
    fig.b.beam(bind_pos(m, "AR5-12"), bind_pos(m, "AR5-12") + V3{0, -1.0f, 0}, 0.75f, 0.75f);
    fig.on("AL5-40");
    fig.b.beam(bind_pos(m, "AL5-40"), bind_pos(m, "AL5-40") + V3{0, -1.0f, 0}, 0.75f, 0.75f);
  } else if (n == "busen.x") {
    fig.part("A3", {0.45f, 6.7f, 0.75f}, {0.8f, 0.8f, 0.5f});
    fig.part("A3", {-0.45f, 6.7f, 0.75f}, {0.8f, 0.8f, 0.5f});
  } else if (n == "harnisch.x") {
    fig.part("A1", {0, 3.7f, 0}, {2.3f, 0.5f, 1.5f});  // belt
    fig.part("A2", {0, 5.0f, 0}, {2.3f, 1.6f, 1.6f});
    fig.part("A3", {0, 6.7f, 0}, {2.8f, 1.8f, 1.8f});
    fig.part("A3", {0, 6.4f, 0.95f}, {0.3f, 2.0f, 0.2f});  // ridge
  } else if (n == "schulter-links.x") {
    fig.part("AL1-30", {-1.6f, 7.6f, 0}, {1.3f, 0.7f, 1.4f});
  } else if (n == "schulter-rechts.x") {
    fig.part("AR1-10", {1.6f, 7.6f, 0}, {1.3f, 0.7f, 1.4f});
  } else if (n == "schwert.x" || n == "katana.x") {
    const bool katana = n == "katana.x";
    // Held objects are placed from the hand joint in the bind pose and weighted to the hand alone,
    // so they move rigidly with it. They point along +z, at right angles to the hanging arm.
    const V3 h = bind_pos(m, "AR10-28") + V3{0, -0.2f, 0};
    fig.on("AR10-28");
    fig.b.box(h + V3{0, 0, 0.0f}, {0.3f, 0.3f, 1.0f});                    // grip
    fig.b.box(h + V3{0, 0, 0.6f}, {katana ? 0.5f : 1.4f, 0.25f, 0.25f});   // guard
    const float len = katana ? 4.6f : 3.9f;
    // The box is centred, so half its length is added to the 0.7 where it starts, just past the
    // guard: 3.9 reaches from 0.7 to 4.6, and 4.6 reaches to 5.3.
    fig.b.box(h + V3{0, 0, 0.7f + len / 2}, {katana ? 0.12f : 0.2f, katana ? 0.35f : 0.5f, len});
  } else if (n == "zauberstab.x") {
    const V3 h = bind_pos(m, "AR10-28");
    fig.on("AR10-28");
    fig.b.beam(h + V3{0, -1.4f, 0.1f}, h + V3{0, 4.3f, 0.4f}, 0.3f, 0.3f);
    fig.b.ball(h + V3{0, 4.5f, 0.4f}, 0.45f);
  } else if (n == "spitzhacke.x" || n == "axt.x" || n == "hammer.x") {
    const V3 h = bind_pos(m, "AR10-28") + V3{0, -0.2f, 0};
    fig.on("AR10-28");
    fig.b.box(h + V3{0, 0, 1.3f}, {0.25f, 0.25f, 3.4f});  // handle
    // The handle is 3.4 long around 1.3, so it spans -0.4 to 3.0 from the hand. The head at 2.9
    // therefore overlaps its far end.
    const V3 head = h + V3{0, 0, 2.9f};
    if (n == "spitzhacke.x") {
      fig.b.box(head, {0.3f, 2.4f, 0.3f});
      fig.b.box(head + V3{0, 1.1f, -0.2f}, {0.2f, 0.4f, 0.4f});
    } else if (n == "axt.x") {
      fig.b.box(head + V3{0, 0.3f, 0}, {0.15f, 1.3f, 0.9f});
    } else {
      fig.b.box(head, {0.7f, 0.7f, 1.2f});
    }
  } else if (n == "shieldwood.x" || n == "shieldmetal.x") {
    const bool metal = n == "shieldmetal.x";
    fig.part("AL5-40", {-1.5f, 4.0f, 0.7f}, {metal ? 2.0f : 1.8f, metal ? 2.8f : 2.2f, 0.25f});
    fig.part("AL5-40", {-1.5f, 4.0f, 0.9f}, {0.5f, 0.5f, 0.2f});  // boss
  } else {
    fig.torso();
  }
  // Must follow the last box, since a vertex added afterwards would be missing from the skin.
  for (XMesh& me : m.meshes) m.build_skin(me);
  // Passing the required ranges puts a key on both ends of each of them, even where they start or
  // stop inside a range of the timeline.
  animate(m, vdx::humanoid_timeline(), humanoid_pose, frame_names(m), 1.0f,
          vdx::humanoid_required_ranges());
  return m;
}

// Heads, hair and hats are drawn at the head bone, not posed: origin at the neck joint.
XModel head_piece(const std::string& file) {
  // The tests below look for parts of the name and the first match wins. A name that matches none
  // of them is built as a head.
  const std::string n = lower(file);
  return static_model(file, [&](Builder& b) {
    if (has(n, "frisur")) {
      if (has(n, "glatze")) {
        b.box({0, 1.4f, -1.15f}, {2.3f, 0.9f, 0.3f});
        b.box({1.25f, 1.6f, 0}, {0.2f, 0.7f, 2.0f});
        b.box({-1.25f, 1.6f, 0}, {0.2f, 0.7f, 2.0f});
      } else {
        const bool long_hair = n == "frisur1.x" || n == "frisur2.x";
        b.box({0, 2.9f, -0.1f}, {2.65f, 0.6f, 2.65f});
        // The back piece hangs from the top: long hair spans y 2.7 down to -0.5, below the neck
        // joint, and short hair 2.8 down to 1.4.
        b.box({0, long_hair ? 1.1f : 2.1f, -1.2f}, {2.65f, long_hair ? 3.2f : 1.4f, 0.45f});
        b.box({1.3f, 2.2f, -0.3f}, {0.3f, 1.3f, 1.8f});
        b.box({-1.3f, 2.2f, -0.3f}, {0.3f, 1.3f, 1.8f});
        if (n == "frisur2.x") b.box({0, 2.0f, -1.7f}, {0.8f, 2.4f, 0.6f});  // braid
      }
    } else if (has(n, "zauberhut")) {
      const bool straw = has(n, "stroh");
      b.box({0, 2.85f, 0}, {straw ? 4.2f : 3.2f, 0.2f, straw ? 4.2f : 3.2f});  // brim
      float w = 2.5f, y = 3.2f;
      // Each step is 0.72 as wide as the one below: 2.5, 1.8, 1.3, 0.93, 0.67. The steps rise by
      // 0.65 but are 0.7 high, so they overlap and leave no gap. The -0.08 * i bends the point
      // backwards.
      for (int i = 0; i < (straw ? 2 : 5); ++i) {
        b.box({0, y, -0.08f * i}, {w, 0.7f, w});
        w *= 0.72f;
        y += 0.65f;
      }
    } else if (has(n, "helm")) {
      b.box({0, 2.5f, 0}, {2.8f, 1.2f, 2.8f});
      b.box({0, 1.7f, -0.1f}, {2.9f, 0.35f, 2.9f});  // rim
      if (n == "helm2.x") b.box({0, 1.4f, 1.45f}, {0.3f, 1.0f, 0.2f});  // nose guard
      if (n == "mondhelm.x") {
        b.box({0, 3.5f, 0}, {0.3f, 0.9f, 1.6f});
        b.box({0, 4.0f, 0.7f}, {0.3f, 0.6f, 0.4f});
        b.box({0, 4.0f, -0.7f}, {0.3f, 0.6f, 0.4f});
      }
    } else {
      // Heads: a box with nose and ears; the creature heads are wider or rougher.
      float w = 2.4f, h = 2.8f;
      // Later lines override earlier ones, so a name with both "female" and "monster" gets the
      // width 2.8. The ears and the jaw are placed from w and follow the change; "woody" alters
      // the height only.
      if (has(n, "female")) w = 2.2f;
      if (has(n, "monster") || has(n, "ork")) w = 2.8f;
      if (has(n, "woody")) h = 3.4f;
      b.box({0, 1.45f, 0}, {w, h, 2.4f});
      b.box({0, 1.25f, 1.3f}, {0.4f, 0.55f, 0.4f});
      b.box({w / 2 + 0.1f, 1.45f, 0}, {0.2f, 0.6f, 0.5f});
      b.box({-w / 2 - 0.1f, 1.45f, 0}, {0.2f, 0.6f, 0.5f});
      if (has(n, "monster") || has(n, "ork")) {
        b.box({0, 0.4f, 0.9f}, {w * 0.9f, 0.8f, 0.9f});      // jaw
        b.box({0.6f, 0.9f, 1.4f}, {0.2f, 0.6f, 0.2f});       // tusks
        b.box({-0.6f, 0.9f, 1.4f}, {0.2f, 0.6f, 0.2f});
      }
      if (has(n, "rocky")) b.box({0.4f, 2.9f, 0.2f}, {1.2f, 0.6f, 1.4f});
      if (has(n, "icer"))
        for (int i = -1; i <= 1; ++i) b.box({0.8f * i, 3.1f, 0}, {0.3f, 1.0f, 0.3f});
    }
  });
}

// ---- monsters --------------------------------------------------------------------------

XModel monster(int32_t slot, const std::string& file) {
  XModel m;
  std::vector<std::string> anim_bones;
  auto frame = [&](const char* name, const char* parent, V3 at) {
    // at is the offset from the parent, while the boxes below are given in model space. A joint's
    // true place is the sum along its parents: the flyers' head joint is at y 1.2 * s + 0.3 * s =
    // 1.5 * s, which is also the centre of the head box.
    m.add_frame(name, parent ? m.find_frame(parent) : -1, translation(at));
  };
  XMesh& mesh = new_mesh(m, mesh_ident(file));
  Builder b{mesh};
  auto on = [&](const char* bone) { b.bone = m.find_frame(bone); };
  PoseFn pose = creature_pose;
  switch (slot) {
    case 0: case 2: case 8: {
      // Two-legged fighters: the humanoid skeleton at their size.
      const float s = slot == 2 ? 0.3f : 0.28f;
      // In full-size units the figure reaches from -4 at the soles to 11.8 at the top of the head.
      // At 0.28 that is about 4.4 units. The same s must go to the skeleton and to Figure, and the
      // last argument of animate below repeats it.
      add_humanoid_frames(m, s, file);
      Figure fig{m, Builder{mesh}, s};
      fig.torso(slot == 8 ? 0.5f : 0);
      fig.upper_arms();
      fig.fore_arms();
      fig.hands();
      fig.legs();
      fig.feet();
      fig.neck();
      fig.part("A17-23", {0, 10.4f, 0}, {2.6f, 2.8f, 2.4f});
      if (slot == 0)  // spikes on the back
        for (int i = 0; i < 4; ++i) fig.part("A3", {0, 5.0f + i * 0.9f, -1.0f}, {0.3f, 0.3f, 1.2f});
      if (slot == 8) fig.part("A17-23", {0, 12.0f, 0.2f}, {0.4f, 1.0f, 0.4f});
      // Dying uses the creature pose instead of the humanoid one. That function moves a bone
      // called "Body", which this skeleton lacks, so its root is passed under that name and the
      // whole figure rolls over as one piece.
      pose = [](const std::string& bone, vdx::Motion mo, float p) {
        return mo == vdx::Motion::die ? creature_pose(bone == "Koerper" ? "Body" : bone, mo, p)
                                      : humanoid_pose(bone, mo, p);
      };
      break;
    }
    case 1: case 4: case 7: {
      // Flyers: body, head, two wings (and legs for the demon).
      const float s = slot == 1 ? 0.8f : slot == 4 ? 0.7f : 1.0f;
      frame("Body", nullptr, {0, 1.2f * s, 0});
      frame("Head", "Body", {0, 0.3f * s, -0.9f * s});
      frame("WingL", "Body", {-0.4f * s, 0.3f * s, 0});
      frame("WingR", "Body", {0.4f * s, 0.3f * s, 0});
      on("Body");
      b.box({0, 1.2f * s, 0}, {0.9f * s, 0.8f * s, 1.5f * s});
      if (slot == 4)
        for (int i = 0; i < 3; ++i) b.box({0, 1.2f * s, (0.3f + 0.35f * i) * s}, {0.95f * s, 0.85f * s, 0.12f * s});
      on("Head");
      b.box({0, 1.5f * s, -1.0f * s}, {0.7f * s, 0.7f * s, 0.7f * s});
      on("WingL");
      b.quad({-0.4f * s, 1.6f * s, -0.5f * s}, {-2.2f * s, 1.9f * s, -0.2f * s},
             {-2.0f * s, 1.5f * s, 0.7f * s}, {-0.4f * s, 1.5f * s, 0.5f * s}, true);
      on("WingR");
      // The mirrored wing starts at its outer end, so its corners still run the same way round as
      // the left one's. Simply negating x would turn the front to the other side.
      b.quad({2.2f * s, 1.9f * s, -0.2f * s}, {0.4f * s, 1.6f * s, -0.5f * s},
             {0.4f * s, 1.5f * s, 0.5f * s}, {2.0f * s, 1.5f * s, 0.7f * s}, true);
      if (slot == 7) {
        frame("Leg1", "Body", {0.3f * s, -0.4f * s, 0});
        frame("Leg2", "Body", {-0.3f * s, -0.4f * s, 0});
        on("Leg1");
        b.box({0.3f * s, 0.4f * s, 0}, {0.25f * s, 0.9f * s, 0.25f * s});
        on("Leg2");
        b.box({-0.3f * s, 0.4f * s, 0}, {0.25f * s, 0.9f * s, 0.25f * s});
        on("Head");
        b.box({0.25f * s, 2.0f * s, -1.0f * s}, {0.12f * s, 0.5f * s, 0.12f * s});
        b.box({-0.25f * s, 2.0f * s, -1.0f * s}, {0.12f * s, 0.5f * s, 0.12f * s});
      }
      break;
    }
    case 3: {
      // creature_pose finds bones by name, so "Skull" and "Jaw" must keep these spellings to move
      // when biting. The jaw's joint lies at y 1.2 - 0.4 = 0.8, behind the front of the face, so
      // it opens like a hinge.
      frame("Skull", nullptr, {0, 1.2f, 0});
      frame("Jaw", "Skull", {0, -0.4f, -0.4f});
      on("Skull");
      b.box({0, 1.5f, 0}, {1.8f, 1.6f, 1.9f});
      b.box({0.45f, 1.6f, -0.96f}, {0.45f, 0.45f, 0.05f});
      b.box({-0.45f, 1.6f, -0.96f}, {0.45f, 0.45f, 0.05f});
      on("Jaw");
      b.box({0, 0.6f, -0.2f}, {1.4f, 0.45f, 1.5f});
      break;
    }
    case 5: {
      frame("Body", nullptr, {0, 0.8f, 0});
      on("Body");
      b.box({0, 0.9f, 0.3f}, {1.2f, 0.8f, 1.4f});
      b.box({0, 0.85f, -0.7f}, {0.8f, 0.6f, 0.7f});
      for (int i = 0; i < 8; ++i) {
        // Legs 1 to 4 are on the +x side and 5 to 8 on the other, with i % 4 spacing each row from
        // z = -0.4 to 0.65. Each joint sits at y 0.8 + 0.1 = 0.9, where its first beam starts; the
        // second goes down to the ground at y = 0.
        const float side = i < 4 ? 1.0f : -1.0f;
        const float z = -0.4f + 0.35f * (i % 4);
        const std::string name = "Leg" + std::to_string(i + 1);
        m.add_frame(name, m.find_frame("Body"), translation({0.5f * side, 0.1f, z}));
        b.bone = m.find_frame(name);
        b.beam({0.5f * side, 0.9f, z}, {1.3f * side, 1.3f, z}, 0.15f, 0.15f);
        b.beam({1.3f * side, 1.3f, z}, {1.7f * side, 0.0f, z}, 0.12f, 0.12f);
      }
      break;
    }
    case 6: {
      // The joint lies on the ground, not in the middle of the body. Walking pulses the scale
      // between 0.92 and 1.08 about this point, so the body swells upwards and doesn't lift off.
      frame("Body", nullptr, {0, 0, 0});
      on("Body");
      b.box({0, 2.0f, 0}, {5.0f, 4.0f, 4.5f});
      b.box({0, 2.2f, 0}, {4.0f, 4.8f, 3.8f});
      b.box({1.0f, 3.0f, -2.3f}, {0.7f, 0.7f, 0.3f});
      b.box({-1.0f, 3.0f, -2.3f}, {0.7f, 0.7f, 0.3f});
      break;
    }
    case 9: {
      frame("Body", nullptr, {0, 0.6f, 0});
      frame("HindL", "Body", {-0.6f, -0.3f, 0.5f});
      frame("HindR", "Body", {0.6f, -0.3f, 0.5f});
      on("Body");
      b.box({0, 0.9f, 0}, {1.8f, 1.0f, 2.0f});
      b.box({0.45f, 1.5f, -0.7f}, {0.4f, 0.4f, 0.4f});
      b.box({-0.45f, 1.5f, -0.7f}, {0.4f, 0.4f, 0.4f});
      on("HindL");
      b.box({-1.0f, 0.3f, 0.6f}, {0.6f, 0.6f, 1.2f});
      on("HindR");
      b.box({1.0f, 0.3f, 0.6f}, {0.6f, 0.6f, 1.2f});
      break;
    }
    default: {
      // The elementals: a core and four orbiting stones.
      frame("Body", nullptr, {0, 1.8f, 0});
      on("Body");
      b.ball({0, 1.8f, 0}, 1.0f);
      for (int i = 0; i < 4; ++i) {
        const std::string name = "Orb" + std::to_string(i + 1);
        const float a = kPi / 2 * i;
        // The joint has no offset from Body, so it lies at the core while the stone's box is 1.7
        // away. That distance is what turns the joint's rotation into an orbit; a joint inside the
        // stone would only spin it in place.
        m.add_frame(name, m.find_frame("Body"), translation({0, 0, 0}));
        b.bone = m.find_frame(name);
        b.box({1.7f * std::cos(a), 1.8f + 0.5f * std::sin(2 * a), 1.7f * std::sin(a)},
              {0.5f, 0.5f, 0.5f});
      }
      break;
    }
  }
  for (XMesh& me : m.meshes) m.build_skin(me);
  // The last argument shrinks the pose moves to the size of the skeleton and has to agree with s
  // in the first case above. The other creatures' moves are already in their own units, so they
  // use 1.
  animate(m, vdx::monster_timeline(slot), pose, frame_names(m),
          slot == 0 || slot == 8 ? 0.28f : slot == 2 ? 0.3f : 1.0f);
  return m;
}

// The weapons of the two-legged monsters: posed with their skeleton, held in the right hand.
XModel monster_weapon(const std::string& file) {
  XModel m;
  // The scale of slots 0 and 8 in monster(), so the hand joint here falls where theirs does. The
  // weapon has no body of its own: it carries the skeleton, and its boxes are weighted to the
  // right hand.
  const float s = 0.28f;
  add_humanoid_frames(m, s, file);
  Builder b{new_mesh(m, mesh_ident(file))};
  b.bone = m.find_frame("AR10-28");
  const V3 h = bind_pos(m, "AR10-28");
  b.box(h + V3{0, 0, 0.55f}, {0.12f, 0.12f, 1.3f});
  if (has(lower(file), "axt"))
    b.box(h + V3{0, 0.2f, 1.2f}, {0.06f, 0.8f, 0.5f});
  else
    b.box(h + V3{0, 0, 1.2f}, {0.3f, 0.3f, 0.5f});
  m.build_skin(m.meshes.back());
  animate(m, vdx::monster_timeline(8), humanoid_pose, frame_names(m), s);
  return m;
}

// ---- world pieces ------------------------------------------------------------------------

// Furniture and other cell objects: box assemblies standing on y = -4.
void furniture(Builder& b, const std::string& n) {
  const float F = -4.0f;  // floor
  // h is the height of the board's centre above the floor. The legs are h high and end inside the
  // board, leaving no gap, and stand 0.4 in from its edges: table(7, 4, 4, 0.6) puts them at x =
  // 3.1 and z = 1.6 on either side.
  auto table = [&](float w, float h, float d, float top) {
    b.box({0, F + h, 0}, {w, top, d});
    for (float x : {-w / 2 + 0.4f, w / 2 - 0.4f})
      for (float z : {-d / 2 + 0.4f, d / 2 - 0.4f}) b.box({x, F + h / 2, z}, {0.5f, h, 0.5f});
  };
  if (n == "tisch.x" || n == "tisch2.x" || n == "tisch3.x" || n == "steintisch.x") {
    table(7.0f, n == "steintisch.x" ? 3.5f : 4.0f, 4.0f, 0.6f);
  } else if (n == "tafeltisch.x") {
    table(7.8f, 4.0f, 5.0f, 0.5f);
    b.box({0, F + 4.5f, 0}, {6.0f, 0.3f, 4.0f});
  } else if (n == "stuhl.x") {
    table(3.2f, 2.6f, 3.2f, 0.4f);
    b.box({0, F + 4.2f, 1.4f}, {3.2f, 3.2f, 0.4f});
  } else if (n == "werkbank.x") {
    table(7.6f, 3.8f, 4.0f, 0.8f);
    b.box({2.5f, F + 4.8f, 0}, {1.0f, 1.2f, 1.2f});  // vice
    b.box({-2.0f, F + 4.5f, 0.5f}, {1.5f, 0.4f, 0.6f});
  } else if (n == "bett.x") {
    b.box({0, F + 1.0f, 0}, {7.8f, 1.2f, 4.0f});
    b.box({0, F + 1.9f, 0}, {7.4f, 0.6f, 3.8f});
    b.box({-3.0f, F + 2.4f, 0}, {1.6f, 0.5f, 3.0f});  // pillow
    b.box({3.8f, F + 1.8f, 0}, {0.3f, 3.6f, 4.0f});
    b.box({-3.8f, F + 2.4f, 0}, {0.3f, 4.8f, 4.0f});
  } else if (n == "bretter-tuer.x") {
    // Two cells high: the lower cell's floor to the upper cell's top.
    for (int i = 0; i < 4; ++i) b.box({-2.55f + 1.7f * i, F + 8.0f, 0}, {1.6f, 16.0f, 0.8f});
    // The planks' front is at z = -0.4. This bar spans -0.65 to -0.35, so it stands out in front
    // of them and still reaches 0.05 into the wood.
    b.box({0, F + 3.5f, -0.5f}, {6.8f, 0.8f, 0.3f});
    b.box({0, F + 12.5f, -0.5f}, {6.8f, 0.8f, 0.3f});
    b.box({2.6f, F + 7.5f, -0.8f}, {0.4f, 0.4f, 0.5f});  // handle
  } else if (n == "tuerrahmen.x") {
    b.box({-3.6f, F + 8.0f, 0}, {0.8f, 16.0f, 1.6f});
    b.box({3.6f, F + 8.0f, 0}, {0.8f, 16.0f, 1.6f});
    b.box({0, F + 15.6f, 0}, {8.0f, 0.8f, 1.6f});
  } else if (has(n, "schrank") || n == "kommode.x") {
    const bool low = n == "kommode.x";
    const float h = low ? 4.5f : 7.8f;
    b.box({0, F + h / 2, 0.3f}, {6.5f, h, 3.0f});
    const bool empty = has(n, "leer");
    const bool books = has(n, "book");
    const int shelves = low ? 2 : 3;
    for (int i = 1; i <= shelves; ++i) {
      // Dividing by shelves + 1 spaces the shelves evenly and keeps them off the floor and the
      // top: three in a height of 7.8 lie at 1.95, 3.9 and 5.85, two in 4.5 at 1.5 and 3.0.
      const float y = F + h * i / (shelves + 1);
      b.box({0, y, -1.3f}, {6.6f, 0.25f, 0.5f});
      if (!empty)
        for (int k = 0; k < 5; ++k)
          b.box({-2.4f + 1.2f * k, y + 0.6f, -1.3f}, {books ? 0.5f : 0.9f, books ? 1.1f : 0.8f, 0.6f});
    }
  } else if (n == "amboss.x") {
    b.box({0, F + 1.0f, 0}, {3.0f, 2.0f, 2.4f});
    b.box({0, F + 2.6f, 0}, {1.6f, 1.2f, 1.4f});
    b.box({0.5f, F + 3.6f, 0}, {5.5f, 0.9f, 1.8f});
    b.box({3.5f, F + 3.7f, 0}, {1.2f, 0.6f, 1.0f});  // horn
  } else if (n == "ledersegel.x" || n == "webstuhl.x") {
    b.box({-3.4f, F + 3.5f, 0}, {0.5f, 7.0f, 0.5f});
    b.box({3.4f, F + 3.5f, 0}, {0.5f, 7.0f, 0.5f});
    b.box({0, F + 6.8f, 0}, {7.4f, 0.5f, 0.5f});
    b.box({0, F + 4.0f, 0}, {6.0f, 5.0f, 0.15f});  // hide or cloth
    if (n == "webstuhl.x") b.box({0, F + 1.5f, -1.0f}, {6.8f, 0.5f, 2.0f});
  } else if (n == "kamin.x") {
    b.box({0, F + 1.0f, 0}, {7.6f, 2.0f, 3.0f});
    b.box({-3.0f, F + 4.0f, 0}, {1.6f, 4.0f, 3.0f});
    b.box({3.0f, F + 4.0f, 0}, {1.6f, 4.0f, 3.0f});
    b.box({0, F + 6.5f, 0}, {7.6f, 1.2f, 3.2f});
    b.box({0, F + 7.6f, 0.5f}, {3.0f, 1.0f, 2.0f});
  } else if (n == "arkaner_verzauberer.x" || n == "sacaltar.x" || n == "schrein.x") {
    b.box({0, F + 0.5f, 0}, {5.0f, 1.0f, 3.5f});
    b.box({0, F + 2.5f, 0}, {2.0f, 3.0f, 2.0f});
    b.box({0, F + 4.3f, 0}, {4.2f, 0.6f, 3.0f});
    if (n == "schrein.x") b.box({0, F + 6.5f, 0.5f}, {3.0f, 3.8f, 0.6f});
    else b.ball({0, F + 5.4f, 0}, 0.9f);
  } else if (n == "chest.x" || n == "chestzu.x" || n == "kiste.x" || n == "treasure.x") {
    const bool open = n == "chest.x";
    b.box({0, F + 1.5f, 0}, {6.0f, 3.0f, 3.6f});
    if (n == "kiste.x") {
      b.box({0, F + 1.5f, -1.85f}, {6.2f, 0.4f, 0.2f});
      b.box({0, F + 1.5f, -1.85f}, {0.4f, 3.2f, 0.2f});
    } else if (open) {
      b.box({0, F + 4.6f, 2.0f}, {6.0f, 3.4f, 0.6f}, M4{});  // lid standing up at the back
      b.box({0, F + 3.05f, 0}, {5.4f, 0.1f, 3.0f});
    } else {
      b.box({0, F + 3.5f, 0}, {6.0f, 1.0f, 3.6f});
      b.box({0, F + 3.0f, -1.9f}, {0.8f, 0.9f, 0.2f});  // lock
    }
  } else if (n == "vase.x" || n == "tonne.x") {
    const bool barrel = n == "tonne.x";
    b.box({0, F + 2.0f, 0}, {barrel ? 3.6f : 2.4f, 4.0f, barrel ? 3.6f : 2.4f});
    b.box({0, F + 2.2f, 0}, {barrel ? 4.0f : 3.0f, barrel ? 2.0f : 2.2f, barrel ? 4.0f : 3.0f});
    if (!barrel) b.box({0, F + 4.5f, 0}, {1.4f, 1.2f, 1.4f});
  } else if (n == "kessel.x") {
    b.box({0, F + 2.0f, 0}, {5.0f, 3.0f, 4.0f});
    b.box({0, F + 3.6f, 0}, {5.6f, 0.4f, 4.6f});
    for (float x : {-2.0f, 2.0f}) b.box({x, F + 0.3f, 0}, {0.6f, 0.6f, 0.6f});
  } else if (n == "sprungbrett.x") {
    b.box({0, F + 0.4f, 0}, {7.0f, 0.8f, 4.0f});
    b.box({0, F + 1.2f, 0}, {6.0f, 0.3f, 3.6f});
  } else if (n == "portal.x") {
    b.box({-3.4f, F + 8.0f, 0}, {1.2f, 16.0f, 2.0f});
    b.box({3.4f, F + 8.0f, 0}, {1.2f, 16.0f, 2.0f});
    b.box({0, F + 15.4f, 0}, {8.0f, 1.2f, 2.0f});
    // A thin sheet fills the opening between the posts. It is two-sided so that it doesn't vanish
    // when seen from behind.
    b.quad({-2.8f, F + 14.8f, 0}, {2.8f, F + 14.8f, 0}, {2.8f, F, 0}, {-2.8f, F, 0}, true);
  } else if (n == "mushroomlamp.x" || n == "pilzkopf.x" || n == "magmalamp.x") {
    if (n != "pilzkopf.x") b.box({0, F + 2.0f, 0}, {1.0f, 4.0f, 1.0f});
    b.box({0, F + (n == "pilzkopf.x" ? 1.0f : 4.5f), 0}, {5.0f, 1.6f, 5.0f});
    b.box({0, F + (n == "pilzkopf.x" ? 2.0f : 5.5f), 0}, {3.2f, 0.8f, 3.2f});
  } else if (has(n, "gallerypicture")) {
    b.box({0, 0, 0.2f}, {6.4f, 5.0f, 0.3f});
    b.box({0, 0, 0}, {7.0f, 5.6f, 0.2f});
  } else if (n == "kronleuchter.x") {
    b.box({0, 3.0f, 0}, {0.3f, 2.0f, 0.3f});
    b.box({0, 1.8f, 0}, {5.0f, 0.4f, 5.0f});
    // i % 2 picks the side in x and i / 2 the side in z, which gives the four corners.
    for (int i = 0; i < 4; ++i) b.box({(i % 2 ? 2.2f : -2.2f), 2.3f, (i / 2 ? 2.2f : -2.2f)}, {0.3f, 0.7f, 0.3f});
  } else if (has(n, "kaktus")) {
    // The character at index 6 is the one right after a leading "kaktus" and is taken as a digit.
    // "kaktus3.x" is 7 units high; the number 1 gets one arm instead of two.
    const float h = 4.0f + static_cast<float>(n[6] - '0');
    b.box({0, F + h / 2, 0}, {1.6f, h, 1.6f});
    b.box({1.5f, F + h * 0.55f, 0}, {1.4f, 0.8f, 0.9f});
    b.box({2.0f, F + h * 0.7f, 0}, {0.8f, 2.0f, 0.8f});
    if (n[6] != '1') b.box({-1.8f, F + h * 0.6f, 0}, {0.8f, 1.8f, 0.8f});
  } else if (n == "saw_shaft.x") {
    b.box({0, 0, 0}, {0.6f, 8.0f, 0.6f});
  } else if (n == "saw_blade.x") {
    // Four bars at steps of 45 degrees give eight evenly spaced teeth. Their centre is the origin,
    // so rot_z turns them in place.
    for (int i = 0; i < 4; ++i) b.box({0, 0, 0}, {6.0f, 0.6f, 0.3f}, rot_z(kPi / 4 * i));
    b.box({0, 0, 0}, {4.2f, 4.2f, 0.35f});
  } else if (n == "spikes.x") {
    b.box({0, F + 0.4f, 0}, {8.0f, 0.8f, 4.0f});
    for (int i = 0; i < 4; ++i) b.box({-3.0f + 2.0f * i, F + 2.0f, 0}, {0.6f, 2.8f, 0.6f});
  } else if (n == "kanonenstein-gestell.x") {
    b.box({0, F + 1.5f, 0}, {6.0f, 3.0f, 4.0f});
  } else if (n == "kanonenstein-kanone.x") {
    b.box({0, 0, 1.5f}, {1.8f, 1.8f, 5.0f});
    b.box({0, 0, 0}, {2.6f, 2.6f, 2.0f});
  } else if (n == "schneemann.x") {
    b.box({0, F + 1.8f, 0}, {4.5f, 3.6f, 4.5f});
    b.box({0, F + 4.8f, 0}, {3.3f, 2.6f, 3.3f});
    b.box({0, F + 7.0f, 0}, {2.2f, 2.0f, 2.2f});
    b.box({0, F + 7.0f, 1.3f}, {0.4f, 0.4f, 1.0f});
  } else if (n == "chinawimpel.x") {
    b.box({-3.0f, 0, 0}, {0.3f, 8.0f, 0.3f});
    b.quad({-2.9f, 3.5f, 0}, {3.0f, 2.5f, 0}, {3.0f, 0.5f, 0}, {-2.9f, -0.5f, 0}, true);
  } else if (n == "kanonenkralle.x") {
    b.box({0, 0, 0}, {2.0f, 2.0f, 2.0f});
    for (int i = 0; i < 3; ++i) b.box({-0.8f + 0.8f * i, -1.8f, 0.8f}, {0.3f, 1.8f, 0.3f});
  } else if (n == "wasserspeier.x") {
    b.box({0, 0, 0.5f}, {2.4f, 2.4f, 3.0f});
    b.box({0, 0.3f, 2.4f}, {1.2f, 1.2f, 1.4f});
  } else if (has(n, "pokal")) {
    if (n != "pokal-fuss.x") {
      b.box({0, F + 0.4f, 0}, {2.4f, 0.8f, 2.4f});
      b.box({0, F + 1.8f, 0}, {0.5f, 2.0f, 0.5f});
      b.box({0, F + 3.6f, 0}, {2.4f, 1.8f, 2.4f});
      b.box({1.5f, F + 3.7f, 0}, {0.5f, 1.0f, 0.3f});
      b.box({-1.5f, F + 3.7f, 0}, {0.5f, 1.0f, 0.3f});
    } else {
      b.box({0, F + 1.0f, 0}, {3.0f, 2.0f, 3.0f});
    }
    if (n == "pokal-baum.x") b.box({0, F + 6.0f, 0}, {2.0f, 2.4f, 2.0f});
  } else {
    // A name without a shape of its own still gets a solid box standing on the floor, so no file
    // comes out empty.
    b.box({0, F + 3.0f, 0}, {5.0f, 6.0f, 3.0f});
  }
}

XModel world_piece(const std::string& file) {
  const std::string n = lower(file);
  return static_model(file, [&](Builder& b) {
    if (has(n, "quaderblock") || n == "stein.x" || has(n, "wandblock") || n == "grassstein.x" ||
        n == "editor.x") {
      // The double block stands for its own cell and the one to its right.
      const bool twice = has(n, "doppel");
      // The double block is centred at x = 4 and 16 wide, so it spans -4 to 12: its own cell from
      // -4 to 4 and the next from 4 to 12.
      b.box({twice ? 4.0f : 0.0f, 0, 0}, {twice ? 16.0f : 8.0f, 8.0f, 8.0f});
      if (n == "grassstein.x") b.box({0, 4.25f, 0}, {8.3f, 0.8f, 8.3f});
      // Index 11 is the character after "quaderblock", and the size check keeps the access inside
      // the name. "quaderblock3.x" gives o = 3 and a bump at (-0.6, -1.0). It stands out 0.15 from
      // the front at z = -4. A 0 or a letter there leaves the block plain.
      if (n.size() > 12 && std::isdigit(static_cast<unsigned char>(n[11])) && n[11] != '0') {
        // Variants differ by a little bump on the front.
        const float o = static_cast<float>(n[11] - '0');
        b.box({-3.0f + 0.8f * o, -2.5f + 0.5f * o, -4.05f}, {1.6f, 1.2f, 0.2f});
      }
    } else if (n == "tile.x") {
      b.box({0, 0, 0}, {8.0f, 8.0f, 1.0f});
    } else if (n == "glastile.x") {
      b.box({0, 0, 0}, {8.0f, 8.0f, 0.4f});
    } else if (n == "wasser-front.x") {
      // The water pieces are single quads on one side of the 8-unit cell each, with the corner
      // order box uses for that side, so they face outwards and are not drawn from within.
      b.quad({-4, 4, -4}, {4, 4, -4}, {4, -4, -4}, {-4, -4, -4});
    } else if (n == "wasser-left.x") {
      b.quad({-4, 4, 4}, {-4, 4, -4}, {-4, -4, -4}, {-4, -4, 4});
    } else if (n == "wasser-right.x") {
      b.quad({4, 4, -4}, {4, 4, 4}, {4, -4, 4}, {4, -4, -4});
    } else if (n == "wasser-deckel.x") {
      b.quad({-4, 4, 4}, {4, 4, 4}, {4, 4, -4}, {-4, 4, -4});
    } else if (n == "liane.x") {
      b.cross_quads(2.5f, 6.7f, -3.35f);
    } else if (n == "spiderweb.x") {
      b.quad({-4, 4, 0}, {4, 4, 0}, {4, -4, 0}, {-4, -4, 0}, true);
    } else if (n == "ecke-natur.x" || n == "ecke-natur2.x") {
      // Stair wedges: rising to the right, or to the left.
      const float s = n == "ecke-natur.x" ? 1.0f : -1.0f;
      // lo is the foot of the slope, hi its top and bot the corner below hi. A negative s mirrors
      // them in x, which also reverses the corner order. That is why the two cases list the same
      // faces in different orders; with one list for both, one wedge would be inside out.
      const V3 lo{-4 * s, -4, 0}, hi{4 * s, 4, 0}, bot{4 * s, -4, 0};
      auto Z = [](V3 v, float z) { return V3{v.x, v.y, z}; };
      if (s > 0) {
        b.tri(Z(lo, -4), Z(hi, -4), Z(bot, -4));
        b.tri(Z(lo, 4), Z(bot, 4), Z(hi, 4));
        b.quad(Z(lo, 4), Z(hi, 4), Z(hi, -4), Z(lo, -4));
        b.quad(Z(hi, -4), Z(hi, 4), Z(bot, 4), Z(bot, -4));
        b.quad(Z(lo, -4), Z(bot, -4), Z(bot, 4), Z(lo, 4));
      } else {
        b.tri(Z(lo, -4), Z(bot, -4), Z(hi, -4));
        b.tri(Z(lo, 4), Z(hi, 4), Z(bot, 4));
        b.quad(Z(hi, 4), Z(lo, 4), Z(lo, -4), Z(hi, -4));
        b.quad(Z(hi, 4), Z(hi, -4), Z(bot, -4), Z(bot, 4));
        b.quad(Z(bot, -4), Z(lo, -4), Z(lo, 4), Z(bot, 4));
      }
    } else if (n == "holzsteg.x") {
      // The planks are 1.2 thick around 3.4, so their top is at 4.0, level with the top of the
      // cell and of the blocks beside it.
      b.box({0, 3.4f, 0}, {8.0f, 1.2f, 6.0f});
      b.box({-3.0f, 1.5f, 0}, {0.6f, 3.0f, 0.6f});
      b.box({3.0f, 1.5f, 0}, {0.6f, 3.0f, 0.6f});
    } else if (has(n, "backgrass") || n == "backdesert.x") {
      // A band of hills behind the level.
      const int k = n == "backgrass2.x" ? 3 : n == "backdesert.x" ? 2 : 4;
      for (int i = 0; i < 8; ++i) {
        const float x0 = -40.0f + 10.0f * i, x1 = x0 + 10.0f;
        // The right edge of strip i uses i + 1, the value the next strip uses for its left edge,
        // so the outline has no steps. Heights stay between 4 and 12, and k only changes how
        // quickly the hills follow one another.
        const float h0 = 8.0f + 4.0f * std::sin(i * 1.0f * k), h1 = 8.0f + 4.0f * std::sin((i + 1) * 1.0f * k);
        b.quad({x0, h0, 0}, {x1, h1, 0}, {x1, -6, 0}, {x0, -6, 0});
      }
    } else if (has(n, "baum")) {
      // Tree pieces one cell high at scale 0.15 (6.7 units).
      const float H = 3.33f;
      // H is half the height of a piece. The trunk boxes span -H to H, so pieces stacked 6.66
      // units apart meet without a gap.
      if (n == "baum_unten.x") {
        b.box({0, 0, 0}, {2.0f, 2 * H, 2.0f});
        b.box({0, -H + 0.6f, 0}, {3.6f, 1.2f, 3.0f});
        b.box({1.6f, -H + 0.4f, 0.3f}, {1.6f, 0.8f, 0.8f});
      } else if (n == "baum_stamm.x") {
        b.box({0, 0, 0}, {1.8f, 2 * H, 1.8f});
      } else if (n == "baum_stamm_ast.x" || n == "baum_stamm_2ast.x") {
        b.box({0, 0, 0}, {1.8f, 2 * H, 1.8f});
        b.beam({0.6f, 0, 0}, {3.6f, 2.6f, 0}, 0.7f, 0.7f);
        b.box({3.8f, 3.0f, 0}, {2.2f, 1.6f, 2.2f});
        if (n == "baum_stamm_2ast.x") {
          b.beam({-0.6f, -1.0f, 0}, {-3.4f, 1.4f, 0}, 0.7f, 0.7f);
          b.box({-3.6f, 1.8f, 0}, {2.0f, 1.5f, 2.0f});
        }
      } else {
        // Crown: a heap of leafy boxes over the trunk's top cell.
        const bool swamp = n == "baum_kopfsumpf.x";
        // The trunk goes on into the crown from y = -3 to 1, and the lowest leaf boxes start at
        // 0.5, so the two overlap. The swamp crown is flatter and has five strips hanging in front
        // of it, at z = -4.1 where the leaves end at -4.
        b.box({0, -1.0f, 0}, {1.8f, 4.0f, 1.8f});
        b.box({0, 4.0f, 0}, {12.0f, swamp ? 3.0f : 7.0f, 8.0f});
        b.box({0, 8.0f, 0}, {8.0f, swamp ? 2.0f : 4.0f, 6.0f});
        b.box({-4.5f, 2.5f, 0}, {5.0f, 4.0f, 6.0f});
        b.box({4.5f, 2.5f, 0}, {5.0f, 4.0f, 6.0f});
        if (swamp)
          for (int i = 0; i < 5; ++i) b.quad({-5.0f + 2.5f * i, 2.5f, -4.1f}, {-4.0f + 2.5f * i, 2.5f, -4.1f},
                                            {-4.0f + 2.5f * i, -3.0f, -4.1f}, {-5.0f + 2.5f * i, -3.0f, -4.1f}, true);
      }
    } else if (n == "fackelbone.x") {
      b.box({0, 1.5f, 0}, {0.35f, 3.0f, 0.35f});
      b.box({0, 3.2f, 0}, {0.7f, 0.8f, 0.7f});
    } else if (n == "fackel.x") {
      b.box({0, -2.0f, 0}, {0.5f, 4.0f, 0.5f});
      b.box({0, 0.3f, 0}, {0.9f, 1.0f, 0.9f});
    } else if (has(n, "feuerschale")) {
      const float h = n == "feuerschale001.x" ? 6.0f : 2.6f;
      b.box({0, -4.0f + h / 2, 0}, {0.8f, h, 0.8f});
      b.box({0, -4.0f + h + 0.5f, 0}, {4.0f, 1.0f, 4.0f});
      b.box({0, -4.0f + 0.3f, 0}, {2.4f, 0.6f, 2.4f});
    } else if (has(n, "bodenpflanze")) {
      const int k = std::atoi(n.c_str() + 12);
      // The number after the 12 letters of "bodenpflanze" sets the size. For 7, the height is 3 +
      // 3 * 1.2 = 6.6 and the width 5 + 1 = 6. Because the remainders are by 4 and by 3, sizes
      // repeat after twelve plants. atoi gives 0 where no digit follows.
      const float h = 3.0f + static_cast<float>(k % 4) * 1.2f;
      b.cross_quads(5.0f + static_cast<float>(k % 3), h, -4.0f);
    } else if (n == "sphere.x") {
      b.sphere({0, 0, 0}, 2.0f);
    } else if (has(n, "rune")) {
      // A flat stone with a raised sign; the sign differs by number.
      const int k = std::atoi(n.c_str() + 4);
      b.box({0, 0, 0}, {3.0f, 3.0f, 0.4f});
      // The two strokes turn in opposite directions and by different amounts for each number, so
      // runes with neighbouring numbers show different signs.
      b.box({0, 0, -0.3f}, {0.4f, 2.2f, 0.3f}, rot_z(0.4f * k));
      b.box({0, 0.5f, -0.3f}, {1.6f, 0.35f, 0.3f}, rot_z(-0.3f * k));
    } else if (n == "cursor1.x") {
      // Slightly larger than the 8-unit cell, so its faces lie 0.1 outside those of a block in the
      // same cell instead of coinciding with them.
      b.box({0, 0, 0}, {8.2f, 8.2f, 8.2f});
    } else if (n == "homearrow.x") {
      // The tip at the origin points at the viewer (-z): the tutorial turns it about x to point
      // down or up and about y to point sideways. Four barbs read from every side.
      b.box({0, 0, 3.0f}, {1.2f, 1.2f, 4.0f});
      b.beam({-1.8f, 0, 2.0f}, {0, 0, 0}, 0.8f, 0.8f);
      b.beam({1.8f, 0, 2.0f}, {0, 0, 0}, 0.8f, 0.8f);
      b.beam({0, -1.8f, 2.0f}, {0, 0, 0}, 0.8f, 0.8f);
      b.beam({0, 1.8f, 2.0f}, {0, 0, 0}, 0.8f, 0.8f);
    } else if (n == "hexenbesen.x") {
      b.box({0, 0, 0}, {8.0f, 0.4f, 0.4f});
      b.box({-4.8f, 0, 0}, {2.0f, 1.2f, 1.2f});
    } else if (has(n, "icon")) {
      // In-hand and icon variants of the tools and blades, centred.
      b.box({0, -0.8f, 0}, {0.3f, 3.4f, 0.3f});
      // The comma in the last branch joins two boxes into one statement, so both belong to the
      // else. Written as two statements without braces, the second would be added to the other
      // tools as well.
      if (has(n, "spitzhacke")) b.box({0, 1.0f, 0}, {3.0f, 0.4f, 0.4f});
      else if (has(n, "axt")) b.box({0.7f, 0.6f, 0}, {1.2f, 1.3f, 0.15f});
      else b.box({0, 1.8f, 0}, {0.25f, 4.0f, 0.12f}), b.box({0, -0.2f, 0}, {1.4f, 0.25f, 0.25f});
    } else {
      // What no test above has claimed is tried as furniture, which expects the lower-case name.
      furniture(b, n);
    }
  });
}

// Items: small shapes about 3 units across, centred.
XModel item_piece(const std::string& file) {
  const std::string n = lower(file);
  return static_model(file, [&](Builder& b) {
    if (n == "itemheart.x") {
      b.box({-0.6f, 0.4f, 0}, {1.4f, 1.4f, 0.8f});
      b.box({0.6f, 0.4f, 0}, {1.4f, 1.4f, 0.8f});
      b.box({0, -0.4f, 0}, {1.4f, 1.4f, 0.8f}, rot_z(kPi / 4));
    } else if (n == "itemskull.x") {
      b.box({0, 0.3f, 0}, {2.2f, 2.0f, 2.2f});
      b.box({0, -0.9f, -0.2f}, {1.6f, 0.6f, 1.6f});
    } else if (n == "itemcoin.x") {
      // Three flat boxes of 2 by 2, 1.4 by 2.4 and 2.4 by 1.4 overlap to an outline with stepped
      // corners that reads as round.
      b.box({0, 0, 0}, {2.0f, 2.0f, 0.3f});
      b.box({0, 0, 0}, {1.4f, 2.4f, 0.3f});
      b.box({0, 0, 0}, {2.4f, 1.4f, 0.3f});
    } else if (n == "item_fell.x" || n == "item_stoff.x") {
      b.box({0, 0, 0}, {3.0f, 0.3f, 2.4f});
      if (n == "item_stoff.x") b.box({0, 0.4f, -0.8f}, {3.0f, 0.8f, 0.8f});
    } else if (n == "itemholz.x") {
      b.box({0, 0, 0}, {3.2f, 0.9f, 0.9f});
      b.box({0, 0.8f, 0}, {3.0f, 0.8f, 0.8f});
    } else if (n == "itemerz.x" || n == "item_elementary.x") {
      b.box({0, 0, 0}, {1.8f, 1.5f, 1.6f}, rot_y(0.5f));
      b.box({0.5f, 0.5f, 0}, {1.0f, 1.0f, 1.0f}, rot_z(0.6f));
      if (n == "item_elementary.x") b.box({0, 0, 0}, {1.2f, 2.6f, 1.2f}, rot_y(kPi / 4));
    } else if (n == "itembarren.x") {
      b.box({0, -0.3f, 0}, {2.8f, 0.7f, 1.3f});
      b.box({0, 0.25f, 0}, {2.2f, 0.5f, 0.9f});
    } else if (has(n, "flasche")) {
      b.box({0, -0.4f, 0}, {1.4f, 1.8f, 1.4f});
      b.box({0, 0.9f, 0}, {0.5f, 0.9f, 0.5f});
      b.box({0, 1.45f, 0}, {0.6f, 0.25f, 0.6f});
    } else if (n == "item_book.x") {
      b.box({0, 0, 0}, {2.2f, 2.8f, 0.6f});
      b.box({0.05f, 0, 0}, {2.0f, 2.6f, 0.7f});
    } else if (n == "item-steak.x") {
      b.box({0, 0, 0}, {2.4f, 0.5f, 1.6f}, rot_y(0.3f));
      b.box({1.3f, 0, 0}, {0.9f, 0.25f, 0.25f});
    } else if (n == "item-apfel.x") {
      b.ball({0, 0, 0}, 1.0f);
      b.box({0, 1.1f, 0}, {0.15f, 0.5f, 0.15f});
    } else if (n == "coinjar.x") {
      b.box({0, -0.2f, 0}, {1.8f, 2.2f, 1.8f});
      b.box({0, 1.1f, 0}, {1.2f, 0.4f, 1.2f});
    } else if (n == "treasure.x") {
      b.box({0, -0.3f, 0}, {2.6f, 1.4f, 1.6f});
      b.box({0, 0.6f, 0}, {2.6f, 0.5f, 1.6f});
    } else if (n == "bones.x") {
      b.box({0, 0, 0}, {2.8f, 0.3f, 0.3f}, rot_y(0.4f));
      b.box({0, 0.1f, 0}, {2.4f, 0.3f, 0.3f}, rot_y(-0.7f));
      b.box({1.3f, 0.1f, 0.5f}, {0.6f, 0.5f, 0.6f});
    } else if (n == "napf.x") {
      b.box({0, -0.4f, 0}, {2.2f, 0.4f, 2.2f});
      b.box({0, 0, 0}, {2.8f, 0.6f, 2.8f});
    } else {
      // An item without a shape of its own becomes a plain cube, so its file still holds something
      // visible.
      b.box({0, 0, 0}, {2.0f, 2.0f, 2.0f});
    }
  });
}

// Expects a name that is already lower case. The prefix "item" covers spellings such as
// "item_book.x" and "item-steak.x"; the four others have no common part and are listed.
bool is_item_mesh(const std::string& n) {
  return n.rfind("item", 0) == 0 || n == "coinjar.x" || n == "treasure.x" || n == "bones.x" ||
         n == "napf.x";
}

}  // namespace

// Chooses the builder by name. The order counts, because the early tests are specific and
// world_piece at the end takes whatever is left.
XModel make_model(const std::string& name) {
  const std::string n = lower(name);
  // The match ignores case, but the table's own spelling is passed on, since add_humanoid_frames
  // compares the file name exactly when it looks for a tip bone.
  const auto& skinned = vdx::humanoid_skinned_meshes();
  for (const std::string& s : skinned)
    if (lower(s) == n) return humanoid_part(s);
  // The table holds the model names without an extension, so ".x" is added for the comparison. The
  // index of the match is the slot that selects both the body and its timeline.
  const auto& models = vdx::asset_names().monster_models;
  for (int32_t slot = 0; slot < vdx::kMonsterModels; ++slot)
    if (lower(models[slot]) + ".x" == n) return monster(slot, name);
  if (n == "spikeyknueppel.x" || n == "spikey-riesenaxt.x") return monster_weapon(name);
  // rfind with position 0 tests for a prefix. These pieces must be caught before world_piece,
  // which has no shapes for them and would produce a plain box.
  if (n.rfind("kopf", 0) == 0 || n.rfind("monsterkopf", 0) == 0 || n.rfind("frisur", 0) == 0 ||
      n.rfind("helm", 0) == 0 || n == "mondhelm.x" || n.rfind("zauberhut", 0) == 0)
    return head_piece(name);
  if (is_item_mesh(n)) return item_piece(name);
  XModel m = world_piece(name);
  // world_piece returns a static model whose frame 0 is Root, so the node hangs from there. Its
  // offset is unscaled because the torch is built at full size. Here the name has to match the
  // table's spelling exactly, case included.
  if (n == "fackelbone.x") {
    // The flame's node at the top of the torch, held at the hand.
    for (const vdx::TipBone& t : vdx::gear_tip_bones())
      if (t.mesh == name) m.add_frame(t.name, 0, translation({t.x, t.y, t.z}));
  }
  return m;
}

}  // namespace gen
