// A scene mesh on its keys: the pose at the scene time, the animation range, the shake and
// the flames of burning meshes.
#include <cmath>
#include <stdexcept>

#include "engine/gfx/render.h"
#include "shell/asset_tables.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/gfx_load.h"
#include "shell/random.h"
#include "shell/startup.h"
#include "story/cutscenes/player.h"
#include "world/lights.h"
#include "world/particles.h"

namespace vdx {

namespace {
constexpr double kPi = 3.1415926535897932385;


// An exact comparison, including case. In render the bowls get a different flame strength, height
// and particle rate.
bool is_fire_bowl(const std::string& n) { return n == "feuerschale001.x" || n == "feuerschale002.x"; }

// Without an App this gives 0, which render treats as a slow frame rate.
int32_t measured_fps() { return App ? App->timer.fps() : 0; }
}  // namespace

// Eases in and out between va and vb. From 0 to 10, mu = 0.25 gives about 1.46, mu = 0.5 gives 5
// and mu = 0.75 about 8.54. mu is not clamped.
float CosineInterpolate(float va, float vb, float mu) {
  return static_cast<float>(va + (vb - va) * (1.0 - std::cos(kPi * mu)) / 2.0);
}

// t1 must differ from t0, as both branches divide by the gap. The cosine branch takes its time
// from scene_time and not from t, so callers have to pass the current scene time as t.
float InterpolateKey(bool linear, float t, float t0, float t1, float va, float vb) {
  if (linear) return va + (t - t0) * (vb - va) / (t1 - t0);
  const float mu = static_cast<float>((scene_time - t0) / (t1 - t0));
  return CosineInterpolate(va, vb, mu);
}

TXViewMesh::~TXViewMesh() = default;

// Throws if the mesh can't be loaded. The mesh registers itself in xscene_meshes as the last step
// that can matter to others, so a failed one does not get into the list. The list holds a raw
// pointer, so the object must stay at its address while listed.
void TXViewMesh::create(const std::string& filename) {
  name = scene_file_part(filename);
  if (!mesh) {
    g2::Mesh* m = load_meshtemp(name);
    if (!m) throw std::runtime_error("no mesh");
    mesh = m->instance_create();
  }
  if (!mesh->materials.empty()) {
    g2::Material& mat = mesh->materials[0];
    mat.diffuse = mat.specular = mat.normals = tex_empty;
  }
  if (!mesh->mesh->data.anims.empty()) {
    sanimname = mesh->mesh->data.anims[0].name;
    nanimpos = TimeList[0].nanimS * 10;
  }
  for (size_t k = 0; k < TimeList.size(); ++k) {
    TTimerrecord& r = TimeList[k];
    r.PosX = r.PosY = r.PosZ = 0;
    r.Xto = r.Yto = r.Zto = 0;
    r.ntime = static_cast<float>(k);
  }
  xscene_meshes.push_back(this);
  Pos = {};
  Rot = {};
  scale = {1, 1, 1};
}

// Turns any exception from the base create into a log line and false, so one bad mesh does not end
// the reading of the script.
bool TXViewMeshGen2::create(const std::string& sfilename) {
  bool ok = true;
  try {
    TXViewMesh::create(sfilename);
  } catch (...) {
    write_errorlog("Mesh not found: " + sfilename);
    ok = false;
  }
  Pos = {};
  Rot = {};
  MaskFile.clear();
  NormalsFile.clear();
  return ok;
}

// Finds the key in force, blends towards the next one and, with bolAnim, moves the animation on.
// For keys at times 2 and 4, time 3 gives f = 0.5. bollinear affects the position alone; rotation
// is blended linearly in both cases.
void TXViewMesh::set_posrot(bool bolAnim) {
  const float t = static_cast<float>(scene_time);
  if (bolAnim) {
    // The search starts at the current key and goes forward, stopping at 98 so that a following
    // key exists. The animation jumps to the new key's start only if its position lies outside
    // that key's range, so matching ranges run on without a break.
    for (int32_t j = nold; j <= 98; ++j) {
      const TTimerrecord& key = TimeList[static_cast<size_t>(j)];
      if (key.ntime > t) continue;
      if (j == nold + 1 && (key.nanimS * 10 > nanimpos || key.nanimE * 10 < nanimpos) &&
          (key.nanimS > 0 || key.nanimE > 0))
        nanimpos = key.nanimS * 10;
      nold = j;
    }
  }
  // The search can't go back, so time 0 is what returns the mesh to its first key.
  if (t == 0) nold = 0;
  if (nold > 99) nold = 98;
  nold = std::max(nold, 0);
  ntime = nold;
  const TTimerrecord& a = TimeList[static_cast<size_t>(nold)];
  const TTimerrecord& b = TimeList[static_cast<size_t>(std::min(nold + 1, 99))];
  const float t0 = a.ntime, t1 = b.ntime;
  // Keys with equal times would divide by zero, so the other branch uses the plain time difference
  // as the factor.
  if (t1 != t0) {
    const float f = (t - t0) / (t1 - t0);
    Pos = {InterpolateKey(a.bollinear, t, t0, t1, a.PosX, b.PosX),
           InterpolateKey(a.bollinear, t, t0, t1, a.PosY, b.PosY),
           InterpolateKey(a.bollinear, t, t0, t1, a.PosZ, b.PosZ)};
    Rot = {a.RotX + f * (b.RotX - a.RotX), a.RotY + f * (b.RotY - a.RotY),
           a.RotZ + f * (b.RotZ - a.RotZ)};
  } else {
    const float f = t - t0;
    Pos = {a.PosX + f * (b.PosX - a.PosX), a.PosY + f * (b.PosY - a.PosY),
           a.PosZ + f * (b.PosZ - a.PosZ)};
    Rot = {a.RotX + f * (b.RotX - a.RotX), a.RotY + f * (b.RotY - a.RotY),
           a.RotZ + f * (b.RotZ - a.RotZ)};
  }
  if (bolAnim) {
    // Key ranges are multiplied by 10 to get animation positions. With nanimS = 2 and nanimE = 8
    // the range is 20 to 80; on reaching 80 the position returns to 20 if the key loops, else it
    // stays at 80.
    nanimpos += static_cast<float>(frametime * 500 * a.nSpeed);
    if (nanimpos >= a.nanimE * 10) nanimpos = a.bolLoop ? a.nanimS * 10 : a.nanimE * 10;
  }
  // Taken fresh from the key on each call, because render scales fire down in place and the
  // strength would otherwise shrink from frame to frame.
  fire = a.fire;
  explosion = a.expl;
}

void TXViewMesh::render() {
  if (xscene_ended || !mesh) return;
  const g2::Vec3 cam = g2::main_camera().pos;
  const float dx = cam.x - Pos.x, dz = cam.z - Pos.z;
  // The distance uses Pos from the last pose, since set_posrot comes later. A mesh skipped here
  // does not move or animate in this frame.
  if (std::sqrt(dx * dx + dz * dz) > 210 && measured_fps() < 30) return;
  g2::Mat4 m = g2::Mat4::scaling(scale.x, scale.y, scale.z);
  set_posrot(true);
  if (Rot.x != 0) m = m * g2::Mat4::rotation_x(Rot.x);
  if (Rot.y != 0) m = m * g2::Mat4::rotation_y(Rot.y);
  if (Rot.z != 0) m = m * g2::Mat4::rotation_z(Rot.z);
  // The shake borrows the moving offset of one of the first four lights, chosen by nIndex, so
  // neighbouring meshes shake differently.
  const float e = TimeList[static_cast<size_t>(ntime)].expl;
  if (e > 0) {
    const TLight& l = lights[static_cast<size_t>(nIndex % 4)];
    m = m * g2::Mat4::translation(Pos.x + l.fx * e / 8, Pos.y + l.fy * e / 8,
                                  Pos.z + l.fz * e / 8);
  } else {
    m = m * g2::Mat4::translation(Pos.x, Pos.y, Pos.z);
  }
  g2::transforms.W[0] = m;
  g2::transforms.apply_w(0);
  g2::transforms.apply_v();
  g2::transforms.apply_p();
  mesh->frame_set(sanimname, nanimpos);
  if ((TexFile == "portal1.png" || TexFile == "portal.png") && !mesh->materials.empty()) {
    // Eight pictures per time unit, in a cycle of four: scene_time 1.75 gives 14, then 14 % 4 = 2,
    // so texture 38.
    const int64_t frame = round_even(scene_time * 8) % 4;
    mesh->materials[0].diffuse = object_textures[static_cast<size_t>(36 + frame)];
  }
  mesh->render();

  const bool bowl = is_fire_bowl(name);
  fire = bowl ? fire / 3 : fire / 4;
  if (fire > 0 && fire < 10) {
    const g2::Vec3 p = m.transform_point(Points[0]);
    // p already contains the mesh's transform, so the world matrix goes back to identity before
    // the particles.
    g2::transforms.W[0] = g2::Mat4::identity();
    g2::transforms.apply_w(0);
    fire = fire / 2.5f;
    const float f = fire;
    const float ox = std::cos(static_cast<float>(Random(360))) * f;
    const float oz = std::cos(static_cast<float>(Random(360))) * f;
    const float oy = bowl ? 6.4f : std::sin(static_cast<float>(Random(360))) * f;
    const int32_t r = round_even32(f * 24);
    const int32_t nf = bowl ? 48 : 80, ns = bowl ? 70 : 140;
    // A stronger flame narrows the random range, so a zero and with it a particle comes more
    // often. A key fire of 10 on an ordinary mesh gives f = 1 and r = 24, so the flame draws from
    // Random(56).
    if (round_even(Random(nf - r) * framefactor) == 0)
      spawn_flame_particle(0, p.x + ox, p.y + oy, p.z + oz, 0.01f, true);
    if (round_even(Random(ns - r) * framefactor) == 0)
      spawn_smoke_particle(1, p.x + ox, p.y + oy, p.z + oz, true);
  }
}

void TXViewMeshGen2::render() { TXViewMesh::render(); }

}  // namespace vdx
