/*
 * Converts numbers and short texts to and from fixed byte positions in a record image. The integer
 * functions build values byte by byte with shifts, so neither the host's byte order nor the
 * alignment of the pointer matters; signed and floating values pass through the unsigned type of
 * the same width. No bounds are checked: the caller supplies a pointer with the full width of the
 * field behind it.
 */
#pragma once
// Raw little-endian record images: the data files are fixed-size tables written in one piece.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace vdx {

inline uint8_t get_u8(const uint8_t* p) { return p[0]; }
inline uint16_t get_u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t get_u32(const uint8_t* p) {
  // Each byte is widened before its shift, because a byte of 128 or more shifted left by 24 would
  // not fit a signed int. Bytes 78 56 34 12 (hex) give 0x12345678.
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
inline int32_t get_i32(const uint8_t* p) { return static_cast<int32_t>(get_u32(p)); }
inline int16_t get_i16(const uint8_t* p) { return static_cast<int16_t>(get_u16(p)); }
inline uint64_t get_u64(const uint8_t* p) {
  return static_cast<uint64_t>(get_u32(p)) | (static_cast<uint64_t>(get_u32(p + 4)) << 32);
}
inline float get_f32(const uint8_t* p) {
  uint32_t u = get_u32(p);
  float f;
  // Copies the bit pattern; a pointer cast would break the aliasing rules.
  std::memcpy(&f, &u, 4);
  return f;
}
inline double get_f64(const uint8_t* p) {
  uint64_t u = get_u64(p);
  double d;
  std::memcpy(&d, &u, 8);
  return d;
}
inline bool get_bool(const uint8_t* p) { return p[0] != 0; }

inline void put_u8(uint8_t* p, uint8_t v) { p[0] = v; }
inline void put_u16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
inline void put_u32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
inline void put_i32(uint8_t* p, int32_t v) { put_u32(p, static_cast<uint32_t>(v)); }
inline void put_i16(uint8_t* p, int16_t v) { put_u16(p, static_cast<uint16_t>(v)); }
inline void put_u64(uint8_t* p, uint64_t v) {
  put_u32(p, static_cast<uint32_t>(v));
  put_u32(p + 4, static_cast<uint32_t>(v >> 32));
}
inline void put_f32(uint8_t* p, float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  put_u32(p, u);
}
inline void put_f64(uint8_t* p, double d) {
  uint64_t u;
  std::memcpy(&u, &d, 8);
  put_u64(p, u);
}
inline void put_bool(uint8_t* p, bool b) { p[0] = b ? 1 : 0; }

// A Pascal short string field: one length byte and N bytes of 8-bit text. A length byte
// above N read from a file is clamped to N.
template <size_t N>
struct ShortString {
  // The length has to fit its single byte, hence the limit of 255.
  static_assert(N >= 1 && N <= 255);
  static constexpr size_t size = N + 1;
  uint8_t len = 0;
  char data[N] = {};

  ShortString() = default;
  ShortString(std::string_view s) { set(s); }  // NOLINT: texts assign as in the records

  void set(std::string_view s) {
    len = static_cast<uint8_t>(std::min(s.size(), N));
    // The tail is zeroed so that write() puts out no remains of a longer earlier text. A
    // ShortString<4> given "abcdef" keeps length 4 and "abcd".
    std::memset(data, 0, N);
    std::memcpy(data, s.data(), len);
  }
  ShortString& operator=(std::string_view s) {
    set(s);
    return *this;
  }
  std::string str() const { return std::string(data, std::min<size_t>(len, N)); }
  operator std::string() const { return str(); }  // NOLINT
  bool empty() const { return len == 0; }
  bool operator==(std::string_view s) const { return str() == s; }

  void read(const uint8_t* p) {
    len = static_cast<uint8_t>(std::min<size_t>(p[0], N));
    // Takes all N bytes, including those past the length, so read() followed by write() returns
    // the tail unchanged.
    std::memcpy(data, p + 1, N);
  }
  void write(uint8_t* p) const {
    p[0] = static_cast<uint8_t>(std::min<size_t>(len, N));
    std::memcpy(p + 1, data, N);
  }
};

}  // namespace vdx
