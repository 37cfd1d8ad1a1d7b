// The particle class and the eighteen spawners, each drawing its random values in a fixed
// order, and the particle system they hand their particles to.
#include "world/particles.h"

#include <cmath>

#include "engine/clock.h"
#include "shell/asset_tables.h"
#include "shell/random.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "world/level.h"

namespace vdx {

// Null until create_particles3d has run with particles switched on. may_spawn tests it for every
// spawner, so add can use it without a test of its own.
std::unique_ptr<g2::Particles3D> particles3d;

namespace probe {
std::array<int32_t, kinds> made{};
// A negative value means the rate comes from the application's timer; 0 or more replaces it.
int32_t fps = -1;
}  // namespace probe

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr uint8_t kAlphaBlend[4] = {5, 6, 5, 6};

int32_t frame_rate() {
  if (probe::fps >= 0) return probe::fps;
  // Without an application the rate counts as 0, which is below the limit in may_spawn, so only
  // spawners that ignore the rate still make particles.
  return App ? App->timer.fps() : 0;
}

// Whether a spawner may make a particle now.
bool may_spawn(bool ignore_rate = false) {
  // Each spawner asks this before it draws a random number, so a refused particle leaves the
  // random sequence untouched.
  if (!cfg_particles || !particles3d) return false;
  return ignore_rate || frame_rate() >= 20;
}

g2::Texture2D* texture(int32_t tex) {
  // An index outside the table gives a particle without a texture; the spawner still goes on.
  return tex >= 0 && tex < kParticleTextures ? particle_textures[size_t(tex)] : nullptr;
}

// Whole numbers only, so callers get their fractions in steps: rnd(10) / 5 yields 0, 0.2 and so on
// up to 1.8.
float rnd(int32_t n) { return static_cast<float>(Random(n)); }

// The random step most spawners add: 0.01 to 0.096.
float step_f() { return rnd(12) / 128 + 0.01f; }

// One radius draw is scaled by r1 in x and r2 in z, which allows an oval, while y stays as given.
// Uses two draws, where place uses none.
void place_ring(TParticle& p, float x, float y, float z, float r1, float r2) {
  const float a = rnd(360);
  const float r = static_cast<float>(random_float());
  p.m_X = x + std::cos(a) * r * r1;
  p.m_Y = y;
  p.m_Z = z + std::sin(a) * r * r2;
}

void place(TParticle& p, float x, float y, float z) {
  p.m_X = x;
  p.m_Y = y;
  p.m_Z = z;
}

void set_blend(TParticle& p, const uint8_t b[4]) {
  for (int i = 0; i < 4; ++i) p.blend[i] = b[i];
}

// Clamped at zero before the cast, since a negative float has no valid unsigned value. A life of 0
// makes the particle die at its first update.
uint32_t life_ms(float ms) { return static_cast<uint32_t>(std::max<int64_t>(0, round_even(ms))); }

// The column of a world x, or -1 outside the grid.
int32_t column(float x) {
  // The result is used as an index into levelheight, so callers must turn back on -1.
  const int32_t c = round_even32(x);
  return c >= 0 && c < LEVEL_COLS ? c : -1;
}

void add(std::unique_ptr<TParticle> p, probe::Kind k) {
  ++probe::made[k];
  particles3d->add(std::move(p));
}

std::unique_ptr<TParticle> make(int32_t tex) { return std::make_unique<TParticle>(texture(tex)); }

}  // namespace

// Makes four random draws before the spawner's own, so moving make within a spawner would change
// which values it gets. The spawners replace Acc, but the draws for it are still part of the
// sequence.
TParticle::TParticle(g2::Texture2D* tex) {
  texture = tex;
  m_CreateTime = g2::time_ms();
  m_Ang = rnd(6283) / 1000;
  m_AngSpeed = (rnd(51) + 50) * 0.0001f;
  const float a = rnd(6283) / 1000;
  const float b = rnd(6283) / 1000;
  const g2::Vec3 u{std::cos(b) * std::sin(a), std::sin(b), std::cos(b) * std::cos(a)};
  // u has length 1, so adding the upward vector gives a y between 0 and 0.01: the default drift
  // never goes down.
  Acc = (g2::Vec3{0, 1, 0} + u) * 0.005f;
  m_Scale = 1;
  m_Sorted = true;
}

void TParticle::update() {
  // Must come before the division below, which would otherwise divide by zero.
  if (LifeLength == 0) {
    die();
    return;
  }
  t = static_cast<float>(g2::time_ms() - m_CreateTime) / static_cast<float>(LifeLength);
  if (t > 1) {
    die();
    return;
  }
  // Acc is added to the position on every update and so acts as a speed. Sideways motion loses 1%
  // each time, about half after 69 updates, while the vertical speed stays constant. Life runs in
  // milliseconds, so the distance covered depends on the update rate.
  Acc.x *= 0.99f;
  Acc.z *= 0.99f;
  m_X += Acc.x;
  m_Y += Acc.y;
  m_Z += Acc.z;
  m_Ang += m_AngSpeed;
  // Any rotation a spawner sets holds only until the first update; from then on the angle drawn in
  // the constructor is used.
  m_Rotation = m_Ang;
  if (dofadeout) {
    // Fades in as well as out: alpha is near 0 at birth, 255 at half the life and near 0 again at
    // the end. Only the top byte of the colour changes.
    const uint32_t a = static_cast<uint32_t>(std::trunc(255 * std::sin((1 - t) * kPi)));
    m_Color = (m_Color & 0x00FFFFFFu) | (std::min<uint32_t>(a, 255) << 24);
  }
}

void spawn_sand_particle(int32_t tex, float x, float y, float z) {
  (void)y;
  if (!may_spawn()) return;
  const int32_t c = column(x - 23);
  if (c < 0) return;
  auto p = make(tex);
  // Starts 23 units to the left, up to 1.8 above the ground of that column, and blows right.
  // Damping limits the slowest grain, at 0.25, to 24.75 units in all, just past x.
  place(*p, x - 23, static_cast<float>(levelheight[size_t(c)]) + rnd(10) / 5, z);
  p->m_Scale = 0.1f;
  p->LifeLength = life_ms(6000 + rnd(1000));
  p->Acc = {0.25f + rnd(50) / 100, rnd(10) / 100, 0};
  add(std::move(p), probe::sand);
}

void spawn_drop_particle(int32_t tex, float x, float y, float z, float vy, uint32_t color) {
  if (!may_spawn()) return;
  auto p = make(tex);
  place(*p, x, y, z);
  p->m_Scale = 0.1f + rnd(5) / 10;
  p->LifeLength = life_ms(500 + rnd(500));
  p->Acc = {0, vy, 0};
  p->m_Color = color;
  set_blend(*p, kAlphaBlend);
  add(std::move(p), probe::drop);
}

namespace {
// Rain and snow fall only near the surface of their column.
bool near_surface(float x, float y) {
  const int32_t c = column(x);
  // With a surface height of 100, a y of 84 still passes and 83 does not. A column outside the
  // grid always fails.
  return c >= 0 && y + 16 >= static_cast<float>(levelheight[size_t(c)]);
}
}  // namespace

void spawn_rain_particle(int32_t tex, float x, float y, float z, float fall) {
  if (!may_spawn() || !near_surface(x, y)) return;
  auto p = make(tex);
  // A z of exactly -10 selects a small, short-lived drop at the given point. Otherwise x is spread
  // over 22 units to each side, 20 above y, though near_surface has tested only the middle column.
  if (z == -10) {
    place(*p, x, y, 0.5f);
    p->m_Scale = 0.12f;
    p->LifeLength = life_ms(40 + rnd(15));
  } else {
    const float px = x - 22 + rnd(45);
    place(*p, px, y + 20 + rnd(5) / 10, z);
    // A more negative z gives a larger drop: z = -4 makes 0.1 + 0.5 = 0.6.
    p->m_Scale = 0.1f - z / 8;
    p->LifeLength = life_ms(fall < 0 ? 100 + rnd(100) : 3000 + rnd(1200));
  }
  p->Acc = {0.005f, -0.14f - rnd(10) / 100 - fall, 0};
  add(std::move(p), probe::rain);
}

void spawn_snow_particle(int32_t tex, float x, float y, float z, float fall) {
  if (!may_spawn() || !near_surface(x, y)) return;
  auto p = make(tex);
  const float px = x - 22 + rnd(45);
  place(*p, px, y + 20 + rnd(5) / 10, z);
  p->m_Scale = 0.1f - z / 20;
  p->LifeLength = life_ms(3000 + rnd(1200));
  // The flakes drift to the right or straight down, never left; a positive fall speeds up the
  // descent.
  p->Acc = {rnd(10) / 100, -0.08f - fall, 0};
  add(std::move(p), probe::snow);
}

void spawn_flame_particle(int32_t tex, float x, float y, float z, float rise, bool big) {
  // A big flame is made even at a low frame rate, as long as particles are on.
  if (!may_spawn(big)) return;
  auto p = make(tex);
  place(*p, x, y, z);
  // A single draw sets size, life and speed together, so a larger flame also lasts longer and
  // climbs faster.
  const float f = step_f();
  p->m_Scale = 0.4f * (big ? 8 : 1) + f;
  p->LifeLength = life_ms(800 + 500 * f);
  p->Acc = {0, rise > 0 ? f / 16 : f / 32, 0};
  add(std::move(p), probe::flame);
}

void spawn_glow_particle(bool exact, float x, float y, float z, float scale, int32_t tex,
                         uint32_t color) {
  if (!may_spawn()) return;
  auto p = make(tex);
  // Half of the glows drift slowly from the exact point, whatever exact says; the other half rise
  // straight up, and only those use the ring when exact is false.
  if (Random(2) == 0) {
    place(*p, x, y, z);
    p->m_Scale = exact ? scale : 0.4f;
    p->LifeLength = life_ms(1000 + rnd(1000));
    const float a = rnd(63) / 10, b = rnd(63) / 10, c = rnd(63) / 10;
    p->Acc = {a / 500, b / 500, c / 1000};
  } else {
    if (exact) place(*p, x, y, z);
    else place_ring(*p, x, y, z, 3, 6);
    const float f = step_f();
    p->m_Scale = (exact ? scale : 1) + f;
    p->LifeLength = life_ms(900 + 600 * f);
    p->Acc = {0, f / 16, 0};
  }
  // The caller's alpha is thrown away for a random 25 to 74; the three colour channels are kept.
  p->m_Color = (color & 0x00FFFFFFu) | (static_cast<uint32_t>(25 + Random(50)) << 24);
  set_blend(*p, kAlphaBlend);
  add(std::move(p), probe::glow);
}

void spawn_itemglow_particle(bool small, float x, float y, float z, int32_t tex, uint32_t color) {
  if (!may_spawn()) return;
  auto p = make(tex);
  place(*p, x, y, z);
  p->m_Scale = small ? 0.4f : 1.4f;
  p->LifeLength = life_ms(1000 + rnd(500));
  const float a = rnd(63) / 10, b = rnd(63) / 10, c = rnd(63) / 10;
  p->Acc = {a / 500, b / 500, c / 1000};
  // Unlike the glow above, this uses the caller's colour whole, including its alpha.
  p->m_Color = color;
  add(std::move(p), probe::itemglow);
}

void spawn_glitter_particle(bool exact, float x, float y, float z, float rise, int32_t tex,
                            bool big) {
  if (!may_spawn()) return;
  auto p = make(tex);
  if (exact) place(*p, x, y, z);
  else place_ring(*p, x, y, z, 3, 6);
  const float f = step_f();
  p->m_Scale = (exact ? 0.4f : 1.0f) * (big ? 4 : 1) + f;
  p->LifeLength = life_ms(650 + 256 * f);
  p->Acc = {0, rise > 0 ? f / 16 : f / 32, 0};
  add(std::move(p), probe::glitter);
}

void spawn_aura_particle(uint32_t color, float x, float y, float z, int32_t tex, bool big,
                         int32_t life) {
  if (!may_spawn()) return;
  auto p = make(tex);
  place(*p, x, y, z);
  p->m_Scale = 0.05f * (big ? 4 : 1) + rnd(100) / 1000;
  p->LifeLength = life_ms(static_cast<float>(life) + rnd(200));
  const float a = rnd(360);
  // Each particle leaves the centre at the same speed of 1/24 per update, in a random direction in
  // the x-y plane.
  p->Acc = {std::cos(a) / 24, std::sin(a) / 24, 0};
  p->m_Color = color;
  p->dofadeout = true;
  add(std::move(p), probe::aura);
}

void spawn_trail_particle(bool exact, float x, float y, float z, float vx, float vy, int32_t tex,
                          bool big) {
  if (!may_spawn()) return;
  auto p = make(tex);
  place(*p, x, y, z);
  const float v = vy - rnd(10) / 800;
  p->m_Scale = (exact ? (vy < 0 ? 0.2f : 0.1f) : 1.0f) * (big ? 4 : 1) + v;
  // Rising trails get a fixed 600, falling ones a computed life: vy = -0.5 with a draw of 0 gives
  // 800. Any sideways speed then cuts it to a third, 200 or 266.
  uint32_t life = vy < 0 ? life_ms(900 + 200 * v) : 600;
  if (vx != 0) life /= 3;
  p->LifeLength = life;
  p->Acc = {vx, v, 0};
  if (vy < 0) set_blend(*p, kAlphaBlend);
  add(std::move(p), probe::trail);
}

namespace {
void ring_or_exact(TParticle& p, bool exact, float x, float y, float z) {
  // An exact position takes no random draw and the ring takes two, so the flag also shifts every
  // later value in the sequence.
  if (exact) place(p, x, y, z);
  else place_ring(p, x, y, z, 6, 6);
}
}  // namespace

void spawn_acid_particle(bool exact, float x, float y, float z, float sink, int32_t tex, bool big) {
  if (!may_spawn()) return;
  auto p = make(tex);
  ring_or_exact(*p, exact, x, y, z);
  const float f = step_f();
  p->m_Scale = (exact ? 0.3f : 1.0f) * (big ? 4 : 1) + f;
  p->LifeLength = life_ms(900 + 256 * f);
  // Sinking acid moves four times as fast as rising acid for the same draw.
  p->Acc = {0, sink > 0 ? -f / 8 : f / 32, 0};
  add(std::move(p), probe::acid);
}

void spawn_blood_particle(bool exact, float x, float y, float z, float sink, int32_t tex,
                          bool big) {
  if (!may_spawn()) return;
  auto p = make(tex);
  ring_or_exact(*p, exact, x, y, z);
  const float f = step_f();
  p->m_Scale = (exact ? 0.4f : 1.0f) * (big ? 4 : 1) + f;
  p->LifeLength = life_ms(600 + 256 * f);
  p->Acc = {0, sink > 0 ? -f / 16 : f / 32, 0};
  add(std::move(p), probe::blood);
}

void spawn_dust_particle(bool exact, int32_t life, float x, float y, float z, float scale,
                         int32_t tex, bool big) {
  if (!may_spawn()) return;
  auto p = make(tex);
  ring_or_exact(*p, exact, x, y, z);
  const float g = rnd(4) / 128 + 0.01f;
  p->m_Scale = scale * (big ? 4 : 1) + g;
  p->LifeLength = life_ms(static_cast<float>(life) + rnd(200));
  // One draw sets both size and fall, so bigger grains sink faster.
  p->Acc = {0, -g / 4, 0};
  add(std::move(p), probe::dust);
}

void spawn_debris_particle(bool exact, bool drift, int32_t life, float x, float y, float z,
                           int32_t tex, bool big) {
  if (!may_spawn()) return;
  auto p = make(tex);
  ring_or_exact(*p, exact, x, y, z);
  p->m_Scale = (exact ? 0.25f : 1.0f) * (big ? 4 : 1);
  // Random(10) is drawn only when drift is set. Nine in ten of those keep the full life and mostly
  // rise; the others, like all debris without drift, scatter in any direction for a sixth of it.
  if (drift && Random(10) < 9) {
    p->LifeLength = life_ms(static_cast<float>(life));
    p->Acc = {0, rnd(10) / 8 - 0.02f, 0};
  } else {
    p->LifeLength = static_cast<uint32_t>(std::max(0, life / 6));
    const float vx = (rnd(20) - 10) / 100;
    p->Acc = {vx, (rnd(20) - 10) / 100, 0};
  }
  p->m_Rotation = rnd(360);
  p->m_Color = g2::argb(225, 255, 225, 225);
  // The colour's alpha asks for the alpha blend; the record (3, 0, 0, 0) names no blend.
  set_blend(*p, kAlphaBlend);
  add(std::move(p), probe::debris);
}

void spawn_smoke_particle(int32_t tex, float x, float y, float z, bool big) {
  if (!may_spawn()) return;
  auto p = make(tex);
  place(*p, x, y, z);
  p->m_Scale = 0.4f * (big ? 8 : 1);
  const float h = rnd(16) / 16 + 0.01f;
  p->LifeLength = life_ms(1500 + 500 * h);
  p->Acc = {0, h / 128, 0};
  p->m_Rotation = 64 * h;
  add(std::move(p), probe::smoke);
}

void spawn_spark_particle(int32_t tex, float x, float y, float z, bool big, bool drift) {
  if (!may_spawn()) return;
  auto p = make(tex);
  place(*p, x, y, z);
  p->m_Scale = 0.65f * (big && !drift ? 4 : 1);
  p->LifeLength = 256;
  if (drift) {
    const float vx = (rnd(20) - 10) / 256;
    p->Acc = {vx, rnd(10) / 200, 0};
  } else {
    p->Acc = {};
  }
  const float h = rnd(16) / 16 + 0.01f;
  p->m_Rotation = 64 * h;
  // Drawn in the order alpha, blue, green, red, although argb takes them in another order.
  // Reordering these lines would change the colours a given random sequence produces.
  const uint32_t a = static_cast<uint32_t>(55 + Random(200));
  const uint32_t b = static_cast<uint32_t>(200 + Random(55));
  const uint32_t g = static_cast<uint32_t>(200 + Random(55));
  const uint32_t r = static_cast<uint32_t>(200 + Random(55));
  p->m_Color = g2::argb(a, r, g, b);
  add(std::move(p), probe::spark);
}

void spawn_heart_particle(int32_t tex, float x, float y, float z, bool big, bool burst) {
  if (!may_spawn()) return;
  auto p = make(tex);
  place(*p, x, y, z);
  p->m_Scale = 0.2f * (big ? 4 : 1);
  if (burst) {
    const float h = rnd(16) / 16 + 0.01f;
    p->LifeLength = life_ms(128 + 256 * h);
    const float vx = (rnd(20) - 10) / 240;
    p->Acc = {vx, rnd(10) / 240, 0};
  } else {
    // Without burst the heart does not move and is gone at its first update, so one that should
    // stay visible has to be spawned again and again.
    p->LifeLength = 0;
    p->Acc = {};
  }
  p->m_Rotation = 0;
  add(std::move(p), probe::heart);
}

void spawn_pickup_particle(int32_t tex, float x, float y, float z, bool big) {
  if (!may_spawn()) return;
  auto p = make(tex);
  place(*p, x, y, z);
  p->m_Scale = 0.35f * (big ? 4 : 1);
  // Life and speed are fixed; the only random draws are those of the constructor.
  p->LifeLength = 512;
  p->Acc = {0, 0.01f, 0};
  add(std::move(p), probe::pickup);
}

int32_t particle_frame_rate() { return frame_rate(); }

// Keeps the average number of hits per second independent of the frame rate. For k = 100, n is 2;
// a frame of 0.016 seconds gives 400 chances in 1000, and about 25 hits a second. A frame longer
// than 0.04 seconds would always hit, but still only once.
bool frame_chance(float k, double frame_seconds) {
  const int32_t n = std::max(1, round_even32(k * 0.02f));
  const int32_t below = round_even32(1000 * frame_seconds / (0.02 * n));
  return Random(1000) < below;
}

void create_particles3d() {
  // Safe to repeat: an existing system is kept. With particles switched off the pointer stays null
  // and the functions below do nothing.
  if (cfg_particles && !particles3d) particles3d = std::make_unique<g2::Particles3D>();
}

void particles3d_update() {
  if (particles3d) particles3d->update();
}

void particles3d_clear() {
  if (particles3d) particles3d->clear();
}

void particles3d_render() {
  if (particles3d) particles3d->render();
}

void particles3d_check() {
  if (particles3d) particles3d->check();
}

void reset_particles() {
  // Destroys the system, while particles3d_clear keeps it. create_particles3d must run again
  // before anything can be spawned.
  particles3d.reset();
  probe::made = {};
  probe::fps = -1;
}

}  // namespace vdx
