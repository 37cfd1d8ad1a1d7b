/*
 * Converts cut-scene keys, captions, overlays and mesh bounds between structs and byte images at
 * fixed offsets, so the compiler's struct layout plays no part. Readers and writers come in pairs
 * that must change together with the size constant of their record. The list functions and
 * table_image repeat a record at its fixed size to cover a whole table. Readers check no length:
 * the caller must supply the full record or table.
 */
#pragma once
// The cut-scene files' fixed-size records: raw little-endian images, read and written field by
// field. Header-only, so the content generator writes the intro with the game's own writers.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "shell/records.h"

namespace vdx {

// One key of a scene mesh or of the camera.
struct TTimerrecord {
  float PosX = 0, PosY = 0, PosZ = 0;
  float RotX = 0, RotY = 0, RotZ = 0;
  // The point looked at, which UpdateXSceneCamera interpolates alongside the position.
  float Xto = 0, Yto = 0, Zto = 0;
  float fire = 0, engi = 0, expl = 0;
  // Applies to the stretch from this key to the next one.
  bool bollinear = false;
  float nanimS = 0, nanimE = 0;
  // Scene time at which this key is reached, on the same scale as the sound and caption times.
  float ntime = 0;
  bool bolLoop = false;
  float nSpeed = 0;
  bool operator==(const TTimerrecord&) const = default;
};
// Sixteen floats take 64 bytes, and the two bools take a four-byte cell each.
constexpr size_t kTimerrecordSize = 72;
// UpdateXSceneCamera stops its scan at 98 to fit this count, so the two must change together.
constexpr size_t kTimelistKeys = 100;
using TTimelist = std::array<TTimerrecord, kTimelistKeys>;
constexpr size_t kTimelistSize = kTimerrecordSize * kTimelistKeys;  // 7200
// The older key form: ten Singles a key.
constexpr size_t kOldKeySize = 40;
constexpr size_t kOldTimelistSize = kOldKeySize * kTimelistKeys;  // 4000

// The floats after the bools at 48 and 64 start at 52 and 68; the rest of each bool's cell is
// padding.
inline void read_timerrecord(const uint8_t* p, TTimerrecord& r) {
  r.PosX = get_f32(p + 0);
  r.PosY = get_f32(p + 4);
  r.PosZ = get_f32(p + 8);
  r.RotX = get_f32(p + 12);
  r.RotY = get_f32(p + 16);
  r.RotZ = get_f32(p + 20);
  r.Xto = get_f32(p + 24);
  r.Yto = get_f32(p + 28);
  r.Zto = get_f32(p + 32);
  r.fire = get_f32(p + 36);
  r.engi = get_f32(p + 40);
  r.expl = get_f32(p + 44);
  r.bollinear = get_bool(p + 48);
  r.nanimS = get_f32(p + 52);
  r.nanimE = get_f32(p + 56);
  r.ntime = get_f32(p + 60);
  r.bolLoop = get_bool(p + 64);
  r.nSpeed = get_f32(p + 68);
}
inline void write_timerrecord(uint8_t* p, const TTimerrecord& r) {
  // Clearing first gives the padding after the bools a fixed value, so equal keys give equal
  // bytes.
  std::fill(p, p + kTimerrecordSize, uint8_t{0});
  put_f32(p + 0, r.PosX);
  put_f32(p + 4, r.PosY);
  put_f32(p + 8, r.PosZ);
  put_f32(p + 12, r.RotX);
  put_f32(p + 16, r.RotY);
  put_f32(p + 20, r.RotZ);
  put_f32(p + 24, r.Xto);
  put_f32(p + 28, r.Yto);
  put_f32(p + 32, r.Zto);
  put_f32(p + 36, r.fire);
  put_f32(p + 40, r.engi);
  put_f32(p + 44, r.expl);
  put_bool(p + 48, r.bollinear);
  put_f32(p + 52, r.nanimS);
  put_f32(p + 56, r.nanimE);
  put_f32(p + 60, r.ntime);
  put_bool(p + 64, r.bolLoop);
  put_f32(p + 68, r.nSpeed);
}
// Key k starts at k * 72, so key 2 is at byte 144; p must hold all 7200 bytes.
inline void read_timelist(const uint8_t* p, TTimelist& list) {
  for (size_t k = 0; k < kTimelistKeys; ++k) read_timerrecord(p + k * kTimerrecordSize, list[k]);
}
inline void write_timelist(uint8_t* p, const TTimelist& list) {
  for (size_t k = 0; k < kTimelistKeys; ++k) write_timerrecord(p + k * kTimerrecordSize, list[k]);
}
// The older form sets ten fields of each key; the others keep what they held.
inline void read_old_timelist(const uint8_t* p, TTimelist& list) {
  // Pass a fresh list if the fields missing from this form should have their defaults.
  for (size_t k = 0; k < kTimelistKeys; ++k) {
    // Key 3 starts at byte 120, and its time is at 156.
    const uint8_t* q = p + k * kOldKeySize;
    TTimerrecord& r = list[k];
    r.PosX = get_f32(q + 0);
    r.PosY = get_f32(q + 4);
    r.PosZ = get_f32(q + 8);
    r.Xto = get_f32(q + 12);
    r.Yto = get_f32(q + 16);
    r.Zto = get_f32(q + 20);
    r.fire = get_f32(q + 24);
    r.engi = get_f32(q + 28);
    r.expl = get_f32(q + 32);
    r.ntime = get_f32(q + 36);
  }
}
// Rotation, the linear flag, animation, loop and speed are not written, so a round trip through
// this form loses them.
inline void write_old_timelist(uint8_t* p, const TTimelist& list) {
  for (size_t k = 0; k < kTimelistKeys; ++k) {
    uint8_t* q = p + k * kOldKeySize;
    const TTimerrecord& r = list[k];
    // The order must match the offsets in read_old_timelist. Ten floats fill the 40 bytes exactly,
    // so nothing needs clearing first.
    const float v[10] = {r.PosX, r.PosY, r.PosZ, r.Xto, r.Yto, r.Zto, r.fire, r.engi, r.expl,
                         r.ntime};
    for (int i = 0; i < 10; ++i) put_f32(q + 4 * i, v[i]);
  }
}

// One sound key.
struct TXSound {
  float start = 0;
  // How long the speaker label stays up, not the length of the sound.
  float display = 0;
  // RenderXSceneFrame skips a key with this set. It is part of the file image too, so writing a
  // table after playback saves the used keys as played.
  bool played = false;
  // An empty name marks an unused key.
  ShortString<50> file;
};
constexpr size_t kXSoundSize = 64;
// The name starts at byte 10 and must end within the record, or it would run into the next key.
static_assert(10 + ShortString<50>::size <= kXSoundSize);
inline void read_xsound(const uint8_t* p, TXSound& s) {
  s.start = get_f32(p + 0);
  s.display = get_f32(p + 4);
  // Byte 8 is skipped: the flag is at 9, directly before the name.
  s.played = get_bool(p + 9);
  s.file.read(p + 10);
}
inline void write_xsound(uint8_t* p, const TXSound& s) {
  // Covers byte 8 and the tail behind the name, which no field writes.
  std::fill(p, p + kXSoundSize, uint8_t{0});
  put_f32(p + 0, s.start);
  put_f32(p + 4, s.display);
  put_bool(p + 9, s.played);
  s.file.write(p + 10);
}

// One caption key; captions are always centred.
struct TXCaption {
  // The letters meet at `time`, y counts in a 768-row layout, size 3 is the font's own size, and
  // lead is how long before `time` the caption may appear.
  float time = 0, y = 0, size = 0, lead = 0;
  ShortString<101> text;
};
constexpr size_t kXCaptionSize = 120;
// The text takes 102 bytes, and 18 + 102 fills the record to its last byte.
static_assert(18 + ShortString<101>::size == kXCaptionSize);
inline void read_xcaption(const uint8_t* p, TXCaption& c) {
  c.time = get_f32(p + 0);
  c.y = get_f32(p + 4);
  c.size = get_f32(p + 8);
  c.lead = get_f32(p + 12);
  // Bytes 16 and 17 lie between the lead and the text and are not read.
  c.text.read(p + 18);
}
inline void write_xcaption(uint8_t* p, const TXCaption& c) {
  std::fill(p, p + kXCaptionSize, uint8_t{0});
  put_f32(p + 0, c.time);
  put_f32(p + 4, c.y);
  put_f32(p + 8, c.size);
  put_f32(p + 12, c.lead);
  c.text.write(p + 18);
}

// One overlay picture key.
struct TXOverlay {
  // x and y are the picture's centre in layout units. A duration of 0 or less keeps the key
  // hidden.
  float start = 0, x = 0, y = 0, size = 0, duration = 0;
  // Index into overlay_textures; -1 means no picture, so a default key shows nothing.
  int32_t texture = -1;
};
// Six four-byte fields without gaps, which is why the writer does not clear the record first.
constexpr size_t kXOverlaySize = 24;
inline void read_xoverlay(const uint8_t* p, TXOverlay& o) {
  o.start = get_f32(p + 0);
  o.x = get_f32(p + 4);
  o.y = get_f32(p + 8);
  o.size = get_f32(p + 12);
  o.duration = get_f32(p + 16);
  o.texture = get_i32(p + 20);
}
inline void write_xoverlay(uint8_t* p, const TXOverlay& o) {
  put_f32(p + 0, o.start);
  put_f32(p + 4, o.x);
  put_f32(p + 8, o.y);
  put_f32(p + 12, o.size);
  put_f32(p + 16, o.duration);
  put_i32(p + 20, o.texture);
}

constexpr size_t kXSceneKeys = 100;
constexpr size_t kSfxFileSize = kXSoundSize * kXSceneKeys;        // 6400
constexpr size_t kCaptionFileSize = kXCaptionSize * kXSceneKeys;  // 12000
constexpr size_t kParFileSize = 40 * kXSceneKeys;                 // 4000
constexpr size_t kOverlayFileSize = kXOverlaySize * kXSceneKeys;  // 2400
// Valid texture indexes are 0 to 19; overlay_look hides a key with a higher one.
constexpr size_t kOverlayTextures = 20;

// A mesh's bounds file: six points (point 0 the flame and light point) and eighteen bounds.
struct TXMeshBounds {
  std::array<std::array<float, 3>, 6> Points{};
  // xmin1..3, ymin1..3, zmin1..3, xmax1..3, ymax1..3, zmax1..3
  std::array<float, 18> bounds{};
};
// Six points of 12 bytes make 72, and eighteen floats add another 72.
constexpr size_t kBoundsFileSize = 144;
inline void read_bounds(const uint8_t* p, TXMeshBounds& b) {
  // Three floats a point: the y of point 2 is at 24 + 4 = 28.
  for (size_t i = 0; i < 6; ++i)
    for (size_t a = 0; a < 3; ++a) b.Points[i][a] = get_f32(p + 12 * i + 4 * a);
  for (size_t i = 0; i < 18; ++i) b.bounds[i] = get_f32(p + 72 + 4 * i);
}
inline void write_bounds(uint8_t* p, const TXMeshBounds& b) {
  for (size_t i = 0; i < 6; ++i)
    for (size_t a = 0; a < 3; ++a) put_f32(p + 12 * i + 4 * a, b.Points[i][a]);
  for (size_t i = 0; i < 18; ++i) put_f32(p + 72 + 4 * i, b.bounds[i]);
}

// Whole tables as byte images.
template <typename T, size_t N, size_t Size>
std::vector<uint8_t> table_image(const std::array<T, N>& table,
                                 void (*write)(uint8_t*, const T&)) {
  // Size cannot be deduced from the arguments, so callers must spell it out. It has to match the
  // record size of the writer passed in: a smaller one would make records overlap and the last one
  // overrun the buffer.
  std::vector<uint8_t> out(N * Size, 0);
  for (size_t i = 0; i < N; ++i) write(out.data() + i * Size, table[i]);
  return out;
}

}  // namespace vdx
