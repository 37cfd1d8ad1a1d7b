// The generated intro: a camera gliding in from space to a burning fire bowl, a portal and a
// walking figure, two captions, the logo and a pilot's line.
#include "intro.h"

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "images.h"
#include "story/cutscenes/intro.h"
#include "story/cutscenes/records.h"
#include "xwriter.h"

namespace fs = std::filesystem;

namespace gen {

namespace {

constexpr float kPi = 3.14159265358979f;

bool write_bytes(const fs::path& p, const std::vector<uint8_t>& b) {
  std::ofstream out(p, std::ios::binary);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  return static_cast<bool>(out);
}

bool write_text(const fs::path& p, const std::string& s) {
  std::ofstream out(p, std::ios::binary);
  out << s;
  return static_cast<bool>(out);
}

// A key list holding still at one place: key 0 at the start, the rest past the scene's end so
// the walk through the keys never reaches them.
vdx::TTimelist still(float x, float y, float z) {
  vdx::TTimelist l{};
  for (size_t k = 0; k < l.size(); ++k) {
    vdx::TTimerrecord& r = l[k];
    r.PosX = x;
    r.PosY = y;
    r.PosZ = z;
    r.ntime = k == 0 ? 0.0f : 100.0f + static_cast<float>(k);
    r.bollinear = true;
    r.nSpeed = 1;
  }
  return l;
}

// A sphere seen from inside, its texture wrapped once around.
XModel sky_sphere() {
  XModel m;
  m.add_frame("Sky", -1, M4{});
  XMesh mesh;
  mesh.name = "SkySphere";
  const int rings = 12, segs = 24;
  const float r = 10;
  for (int i = 0; i <= rings; ++i) {
    const float v = static_cast<float>(i) / rings, th = v * kPi;
    for (int j = 0; j <= segs; ++j) {
      const float u = static_cast<float>(j) / segs, ph = u * 2 * kPi;
      const V3 n{std::sin(th) * std::cos(ph), std::cos(th), std::sin(th) * std::sin(ph)};
      mesh.pos.push_back(n * r);
      mesh.nrm.push_back(n * -1.0f);
      mesh.uv.push_back({u * 2, v});
    }
  }
  for (int i = 0; i < rings; ++i)
    for (int j = 0; j < segs; ++j) {
      const uint32_t a = static_cast<uint32_t>(i * (segs + 1) + j), b = a + 1,
                     c = a + static_cast<uint32_t>(segs + 1), d = c + 1;
      // Wound to face the centre.
      mesh.faces.push_back({a, c, d, b});
    }
  m.meshes.push_back(mesh);
  return m;
}

Image star_field() {
  Image im(512, 256);
  for (size_t i = 0; i < im.px.size(); i += 4) {
    im.px[i] = 4, im.px[i + 1] = 4, im.px[i + 2] = 16, im.px[i + 3] = 255;
  }
  uint32_t s = 77;
  auto next = [&s](uint32_t n) {
    s = s * 1664525u + 1013904223u;
    return (s >> 8) % n;
  };
  for (int k = 0; k < 700; ++k) {
    const int x = static_cast<int>(next(512)), y = static_cast<int>(next(256));
    const uint8_t b = static_cast<uint8_t>(120 + next(136));
    const bool big = next(12) == 0;
    for (int dy = 0; dy <= (big ? 1 : 0); ++dy)
      for (int dx = 0; dx <= (big ? 1 : 0); ++dx) {
        const size_t at = (static_cast<size_t>((y + dy) % 256) * 512 + static_cast<size_t>((x + dx) % 512)) * 4;
        im.px[at] = b, im.px[at + 1] = b, im.px[at + 2] = static_cast<uint8_t>(std::min(255, b + 30));
      }
  }
  return im;
}

bool write_bounds_file(const fs::path& p, float fx, float fy, float fz) {
  vdx::TXMeshBounds b;
  b.Points[0] = {fx, fy, fz};
  std::vector<uint8_t> bytes(vdx::kBoundsFileSize, 0);
  vdx::write_bounds(bytes.data(), b);
  return write_bytes(p, bytes);
}

}  // namespace

bool write_intro(const fs::path& data) {
  using namespace vdx;
  const fs::path dir = data / "Cutscenes";
  std::error_code ec;
  fs::create_directories(dir, ec);
  const std::string scene = intro::kScene;
  bool ok = true;

  // The script: version, length, three meshes (class, mesh, texture, scale).
  ok = write_text(dir / scene,
                  "1,0\r\n" + std::to_string(intro::kLength) +
                      "\r\n3\r\n"
                      "TXViewMeshGen2\r\nfeuerschale001.x\r\nfeuerschale001.png\r\n2\r\n"
                      "TXViewMeshGen2\r\nportal.x\r\nportal.png\r\n1\r\n"
                      "TXViewMeshGen2\r\nheld.x\r\nheld-koerper1.jpg\r\n1\r\n") && ok;

  // Mesh keys: the bowl burns on the left, the portal stands on the right, the figure walks
  // between them. The walk plays frames 40 to 60 of the figure's animation.
  std::vector<TTimelist> meshes{still(-16, 0, 4), still(16, 0, 4), still(-6, 0, 0)};
  for (TTimerrecord& r : meshes[0]) r.fire = 9;
  TTimelist& walk = meshes[2];
  for (size_t k = 0; k < walk.size(); ++k) {
    TTimerrecord& r = walk[k];
    r.RotY = kPi / 2;
    r.nanimS = 4;
    r.nanimE = 6;
    r.bolLoop = true;
    r.nSpeed = 0.05f;
    if (k >= 1) r.PosX = 6;
  }
  walk[1].ntime = static_cast<float>(intro::kLength);
  std::vector<uint8_t> pos(meshes.size() * kTimelistSize);
  for (size_t i = 0; i < meshes.size(); ++i) write_timelist(pos.data() + i * kTimelistSize, meshes[i]);
  ok = write_bytes(dir / (scene + ".pos"), pos) && ok;

  // The camera: from far out in space with an easing glide, then straight in to the figure.
  TTimelist cam{};
  const float keys[3][7] = {{0, 0, 160, -420, 0, 6, 0},
                            {6, 0, 14, -60, 0, 6, 0},
                            {10, 10, 10, -46, 2, 6, 0}};
  for (size_t k = 0; k < cam.size(); ++k) {
    const float* v = keys[std::min<size_t>(k, 2)];
    TTimerrecord& r = cam[k];
    r.ntime = k < 3 ? v[0] : static_cast<float>(intro::kLength + k);
    r.PosX = v[1], r.PosY = v[2], r.PosZ = v[3];
    r.Xto = v[4], r.Yto = v[5], r.Zto = v[6];
    r.bollinear = k != 0;
  }
  std::vector<uint8_t> cambytes(kTimelistSize);
  write_timelist(cambytes.data(), cam);
  ok = write_bytes(dir / (scene + ".cam"), cambytes) && ok;

  std::array<TXSound, kXSceneKeys> sfx{};
  sfx[0].start = 0;
  sfx[0].file = intro::kSounds[0];
  sfx[1].start = static_cast<float>(intro::kLength + 2);  // the start plays it at once
  sfx[1].file = intro::kSounds[1];
  sfx[2].start = 4;
  sfx[2].display = 3;
  sfx[2].file = intro::kSounds[2];
  ok = write_bytes(dir / (scene + ".sfx"),
                   table_image<TXSound, kXSceneKeys, kXSoundSize>(sfx, write_xsound)) && ok;

  std::array<TXCaption, kXSceneKeys> captions{};
  auto caption = [](float time, float y, float size, float lead, const char* text) {
    TXCaption c;
    c.time = time, c.y = y, c.size = size, c.lead = lead;
    c.text = text;
    return c;
  };
  captions[0] = caption(3, 250, 4, 3, "Verdanix");
  captions[1] = caption(6.5f, 500, 2, 3, "Somewhere beyond the stars a world of blocks is waiting");
  ok = write_bytes(dir / (scene + ".txt"),
                   table_image<TXCaption, kXSceneKeys, kXCaptionSize>(captions, write_xcaption)) &&
       ok;
  ok = write_bytes(dir / (scene + ".par"), std::vector<uint8_t>(kParFileSize, 0)) && ok;
  ok = write_text(dir / (scene + ".lan"), "Verdanix\r\nIntro\r\n\r\n") && ok;

  std::array<TXOverlay, kXSceneKeys> overlays{};
  overlays[0] = {7.5f, 512, 640, 0.5f, 1.5f, 0};
  ok = write_bytes(dir / (scene + ".bil"),
                   table_image<TXOverlay, kXSceneKeys, kXOverlaySize>(overlays, write_xoverlay)) &&
       ok;
  ok = write_text(dir / (scene + ".btx"), std::string(intro::kLogoOverlay) + "\r\n") && ok;

  // What the script names beside the meshes the game already has.
  {
    std::ofstream out(data / intro::kSkyMesh, std::ios::binary);
    out << write_x(sky_sphere());
    ok = static_cast<bool>(out) && ok;
  }
  ok = write_png((data / intro::kSkyTexture).string(), star_field()) && ok;
  ok = write_png((data / "portal.png").string(), make_texture("portal1.png")) && ok;
  for (const char* base : {"portal", "held-koerper1"}) {
    ok = write_png((data / (std::string(base) + "-mask.png")).string(),
                   make_texture(std::string(base) + "-mask.png")) && ok;
    ok = write_png((data / (std::string(base) + "-bump.png")).string(),
                   make_texture(std::string(base) + "-bump.png")) && ok;
  }
  // Point 0 is the flame point: the top of the bowl.
  ok = write_bounds_file(data / "feuerschale001.x.dat", 0, 3.2f, 0) && ok;
  ok = write_bounds_file(data / "portal.x.dat", 0, 8, 0) && ok;
  ok = write_bounds_file(data / "held.x.dat", 0, 0, 0) && ok;
  return ok;
}

}  // namespace gen
