/*
 * Writes a motion-JPEG AVI while the program runs. Starting opens the file and writes headers with
 * zeros where totals belong; each present then grabs the back buffer, and the time since the start
 * decides how many copies of the picture are appended. Stopping repeats the last picture up to the
 * present moment, writes the index and goes back to fill in the totals, so a clip is complete only
 * after stop_recording. One file-wide recorder holds all the state, so one clip runs at a time.
 */
#include "engine/gfx/video.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/gfx/render.h"

namespace g2::video {

namespace {

struct Recorder {
  std::FILE* f = nullptr;
  int32_t w = 0, h = 0, quality = 60;
  int32_t frames = 0;
  long movi_pos = 0;  // file offset of the 'movi' fourcc
  std::vector<std::pair<uint32_t, uint32_t>> index;  // offset from 'movi', size
  uint32_t max_chunk = 0;
  std::vector<uint8_t> last;  // the last frame, repeated to the clip's end
  std::chrono::steady_clock::time_point t0;
};
Recorder rec;

void put32(std::FILE* f, uint32_t v) {
  // RIFF numbers are little-endian; splitting them by shifts gives that order on any host.
  uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
  std::fwrite(b, 1, 4, f);
}
void put16(std::FILE* f, uint16_t v) {
  uint8_t b[2] = {uint8_t(v), uint8_t(v >> 8)};
  std::fwrite(b, 1, 2, f);
}
void fourcc(std::FILE* f, const char* c) { std::fwrite(c, 1, 4, f); }
void patch32(std::FILE* f, long pos, uint32_t v) {
  // The old position is restored, so a patch does not disturb writing at the end.
  long here = std::ftell(f);
  std::fseek(f, pos, SEEK_SET);
  put32(f, v);
  std::fseek(f, here, SEEK_SET);
}

// Offsets of the fields patched when the clip closes.
constexpr long kRiffSize = 4, kAvihFrames = 48, kAvihBuffer = 60, kStrhLength = 140,
               kStrhBuffer = 144;

void write_headers(Recorder& r) {
  std::FILE* f = r.f;
  fourcc(f, "RIFF");
  put32(f, 0);
  fourcc(f, "AVI ");
  fourcc(f, "LIST");
  // What follows the size field: the list's name (4), avih (8 + 56), the inner list's header and
  // name (12), strh (8 + 56) and strf (8 + 40), 192 bytes in all. A field added or removed below
  // changes this sum, the inner list's and the patch offsets.
  put32(f, 4 + 8 + 56 + 12 + 8 + 56 + 8 + 40);
  fourcc(f, "hdrl");
  fourcc(f, "avih");
  put32(f, 56);
  put32(f, 1000000 / kFps);  // microseconds per frame
  put32(f, 0);
  put32(f, 0);
  put32(f, 0x10);  // has an index
  put32(f, 0);     // frames (patched)
  put32(f, 0);
  put32(f, 1);     // streams
  put32(f, 0);     // suggested buffer (patched)
  put32(f, uint32_t(r.w));
  put32(f, uint32_t(r.h));
  for (int i = 0; i < 4; ++i) put32(f, 0);
  fourcc(f, "LIST");
  put32(f, 4 + 8 + 56 + 8 + 40);
  fourcc(f, "strl");
  fourcc(f, "strh");
  put32(f, 56);
  fourcc(f, "vids");
  fourcc(f, "MJPG");
  put32(f, 0);
  put16(f, 0);
  put16(f, 0);
  put32(f, 0);
  put32(f, 1);     // scale
  put32(f, kFps);  // rate
  put32(f, 0);
  put32(f, 0);     // length (patched)
  put32(f, 0);     // suggested buffer (patched)
  put32(f, 0xFFFFFFFFu);
  put32(f, 0);
  put16(f, 0);
  put16(f, 0);
  put16(f, uint16_t(r.w));
  put16(f, uint16_t(r.h));
  fourcc(f, "strf");
  put32(f, 40);
  put32(f, 40);
  put32(f, uint32_t(r.w));
  put32(f, uint32_t(r.h));
  put16(f, 1);
  put16(f, 24);
  fourcc(f, "MJPG");
  put32(f, uint32_t(r.w) * uint32_t(r.h) * 3);
  for (int i = 0; i < 4; ++i) put32(f, 0);
  fourcc(f, "LIST");
  put32(f, 0);  // movi size (patched)
  // The size field just written lies 4 bytes before this position, which is how stop_recording
  // finds it.
  r.movi_pos = std::ftell(f);
  fourcc(f, "movi");
}

void write_chunk(Recorder& r, const std::vector<uint8_t>& jpeg) {
  // Offsets count from the 'movi' name, so the first chunk is at 4. If its JPEG has 101 bytes, the
  // 8-byte header and one pad byte put the second at 4 + 8 + 101 + 1 = 114.
  const uint32_t off = uint32_t(std::ftell(r.f) - r.movi_pos);
  fourcc(r.f, "00dc");
  put32(r.f, uint32_t(jpeg.size()));
  std::fwrite(jpeg.data(), 1, jpeg.size(), r.f);
  // Chunks start at even offsets; the pad byte is not counted in the chunk's size.
  if (jpeg.size() & 1) std::fputc(0, r.f);
  r.index.emplace_back(off, uint32_t(jpeg.size()));
  r.max_chunk = std::max(r.max_chunk, uint32_t(jpeg.size()));
  ++r.frames;
}

}  // namespace

bool start_recording(const std::string& path, int32_t width, int32_t height, int32_t quality) {
  if (rec.f) stop_recording();
  // A fresh recorder clears the index, the frame count and the last picture. The old clip must be
  // closed first, or its file handle would be lost.
  rec = Recorder{};
  rec.w = width > 0 ? width : gfx::client_width();
  rec.h = height > 0 ? height : gfx::client_height();
  // Integer division: 6000 gives 60, while anything below 100 gives 0 and is raised to 1.
  rec.quality = std::clamp(quality / 100, 1, 100);
  if (rec.w <= 0 || rec.h <= 0) return false;
  rec.f = std::fopen(path.c_str(), "wb");
  if (!rec.f) return false;
  write_headers(rec);
  rec.t0 = std::chrono::steady_clock::now();
  return true;
}

bool recording() { return rec.f != nullptr; }
int32_t frames_written() { return rec.frames; }

void add_frame(const Image& img, double seconds) {
  // The headers fix one picture size for the clip, so a picture of another size is dropped.
  if (!rec.f || img.width != rec.w || img.height != rec.h) return;
  // Frames due by now at the clip's rate; a late frame fills the gap (at most a second).
  const int32_t due = int32_t(seconds * kFps) + 1;
  // At 0.5 s, int(12.5) + 1 = 13 frames are due; with 10 written, 3 copies go out. Presents faster
  // than the clip's rate get 0 and return before the costly encoding.
  const int32_t n = std::min(due - rec.frames, kFps);
  if (n <= 0) return;
  std::vector<uint8_t> jpeg;
  if (!encode_jpeg(img, rec.quality, jpeg)) return;
  for (int32_t i = 0; i < n; ++i) write_chunk(rec, jpeg);
  rec.last = std::move(jpeg);
}

void on_present() {
  if (!rec.f) return;
  const double t =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - rec.t0).count();
  add_frame(gfx::back_buffer(), t);
}

void stop_recording() {
  if (!rec.f) return;
  // The last picture stays up until the key is pressed: the clip runs as long as the recording.
  if (!rec.last.empty()) {
    const double t =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - rec.t0).count();
    const int32_t n = std::min(int32_t(t * kFps) + 1 - rec.frames, kFps);
    for (int32_t i = 0; i < n; ++i) write_chunk(rec, rec.last);
  }
  std::FILE* f = rec.f;
  // Taken before the index is written, because the movi list's size must not include it.
  const long movi_end = std::ftell(f);
  fourcc(f, "idx1");
  put32(f, uint32_t(rec.index.size() * 16));
  for (const auto& [off, size] : rec.index) {
    fourcc(f, "00dc");
    put32(f, 0x10);  // key frame
    put32(f, off);
    put32(f, size);
  }
  const long end = std::ftell(f);
  // A RIFF size leaves out its own name and size field, 8 bytes.
  patch32(f, kRiffSize, uint32_t(end - 8));
  patch32(f, rec.movi_pos - 4, uint32_t(movi_end - rec.movi_pos));
  patch32(f, kAvihFrames, uint32_t(rec.frames));
  // The largest JPEG plus its 8-byte chunk header.
  patch32(f, kAvihBuffer, rec.max_chunk + 8);
  patch32(f, kStrhLength, uint32_t(rec.frames));
  patch32(f, kStrhBuffer, rec.max_chunk + 8);
  std::fclose(f);
  rec.f = nullptr;
}

}  // namespace g2::video
