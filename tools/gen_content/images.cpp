// Placeholder pictures. Materials get a colour and a pattern from the words in their names
// (stone, gravel, copper, brick, wood, glass, ...), shader maps a matching height-derived
// normal map or a specular mask, interface pictures shapes and short labels in a small
// built-in pixel font.
#include "images.h"

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>

namespace gen {
namespace {

// Turns a texture name into a small picture and writes pictures as PNG or JPEG. make_texture()
// reduces the name to its lower-case file part and runs a chain of name tests; the first that fits
// picks a drawing function, and names left over become a material tile. Shapes are built from
// rect(), disc(), line() and text(), which end in put(), where clipping and blending happen.
// Variation comes from a hash of the name or from fixed seeds, so a name gives the same picture in
// each run. C holds straight, not premultiplied, alpha and is opaque unless a fourth value is
// given.
struct C {
  int r, g, b, a = 255;
};

// The cast to unsigned char is needed because tolower() is undefined for negative char values
// other than EOF.
std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
// Plain substring test, so a short word also hits inside a longer one. It is case-sensitive:
// callers pass lower-case names.
bool has(const std::string& s, const char* p) { return s.find(p) != std::string::npos; }
// rfind() with start 0 can only match at position 0, so the rest of the string isn't searched. An
// empty p matches any string.
bool starts(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

// 32-bit FNV-1a, relying on unsigned wrap-around. Colours and noise seeds hang on this value, so a
// change here repaints nearly the whole set.
uint32_t hash(const std::string& s) {
  uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

// Smooth value noise in [0, 1].
float lattice(int x, int y, uint32_t seed) {
  // One repeatable value per grid point and seed. The casts to unsigned let negative coordinates
  // and the multiplications wrap without undefined behaviour; the low 16 bits divided by 65535
  // give 0 to 1, both ends included.
  uint32_t h = seed ^ (static_cast<uint32_t>(x) * 374761393u) ^ (static_cast<uint32_t>(y) * 668265263u);
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>(h & 0xffff) / 65535.0f;
}
float noise(float x, float y, uint32_t seed) {
  // floor() rather than a plain cast, because a cast rounds towards zero and would make the cells
  // on both sides of 0 share an index. The four surrounding lattice values are blended with
  // weights f * f * (3 - 2 * f), which are flat at 0 and 1, so no creases show at cell borders: f
  // = 0.25 weighs 0.156, f = 0.5 weighs 0.5.
  const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
  const float fx = x - xi, fy = y - yi;
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float a = lattice(xi, yi, seed), b = lattice(xi + 1, yi, seed);
  const float c = lattice(xi, yi + 1, seed), d = lattice(xi + 1, yi + 1, seed);
  return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}
float fbm(float x, float y, uint32_t seed) {
  // Three layers of noise, each twice as fine as the one before and with its own seed so that they
  // don't line up. The weights 0.5, 0.3 and 0.2 add up to 1, which keeps the result in 0 to 1.
  return 0.5f * noise(x, y, seed) + 0.3f * noise(x * 2, y * 2, seed + 1) +
         0.2f * noise(x * 4, y * 4, seed + 2);
}

// Rounds to the nearest integer before limiting to a byte, so factors above 1 saturate: shade() of
// 230 by 1.25 gives 255. Alpha is left alone by shade(), while mix() blends it too.
int clampi(float v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); }
C shade(C c, float f) { return {clampi(c.r * f), clampi(c.g * f), clampi(c.b * f), c.a}; }
C mix(C a, C b, float t) {
  return {clampi(a.r + (b.r - a.r) * t), clampi(a.g + (b.g - a.g) * t),
          clampi(a.b + (b.b - a.b) * t), clampi(a.a + (b.a - a.a) * t)};
}

// Pixels outside the picture are ignored, and the shapes rely on it: they may run over the edge
// without checks of their own.
void put(Image& im, int x, int y, C c) {
  if (x < 0 || y < 0 || x >= im.w || y >= im.h) return;
  uint8_t* p = &im.px[(static_cast<size_t>(y) * im.w + x) * 4];
  if (c.a >= 255) {
    p[0] = static_cast<uint8_t>(c.r), p[1] = static_cast<uint8_t>(c.g), p[2] = static_cast<uint8_t>(c.b), p[3] = 255;
    return;
  }
  // Paint over what is there.
  const float a = c.a / 255.0f, under = p[3] / 255.0f;
  // Source-over blending with straight alpha, which is why the colour sum is divided by the
  // resulting alpha. Colour with alpha 128 over an empty pixel keeps its full colour and gives
  // alpha 128; over an opaque one it gives about half of each and stays opaque.
  const float out = a + under * (1 - a);
  // Both the paint and the pixel are fully transparent; going on would divide by zero.
  if (out <= 0) return;
  p[0] = static_cast<uint8_t>(clampi((c.r * a + p[0] * under * (1 - a)) / out));
  p[1] = static_cast<uint8_t>(clampi((c.g * a + p[1] * under * (1 - a)) / out));
  p[2] = static_cast<uint8_t>(clampi((c.b * a + p[2] * under * (1 - a)) / out));
  p[3] = static_cast<uint8_t>(clampi(out * 255));
}

// Unlike rect() this replaces the pixels, alpha included, without blending.
void fill(Image& im, C c) {
  for (int y = 0; y < im.h; ++y)
    for (int x = 0; x < im.w; ++x) {
      uint8_t* p = &im.px[(static_cast<size_t>(y) * im.w + x) * 4];
      p[0] = static_cast<uint8_t>(c.r), p[1] = static_cast<uint8_t>(c.g), p[2] = static_cast<uint8_t>(c.b), p[3] = static_cast<uint8_t>(c.a);
    }
}
// x1 and y1 are not painted, so a rectangle is x1 - x0 wide and neighbours can share a coordinate.
// Nothing is drawn if x1 <= x0 or y1 <= y0.
void rect(Image& im, int x0, int y0, int x1, int y1, C c) {
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) put(im, x, y, c);
}
// The border lies inside the given rectangle. The four strips overlap in the corners, so a
// translucent colour gets denser there.
void frame_rect(Image& im, int x0, int y0, int x1, int y1, int t, C c) {
  rect(im, x0, y0, x1, y0 + t, c);
  rect(im, x0, y1 - t, x1, y1, c);
  rect(im, x0, y0, x0 + t, y1, c);
  rect(im, x1 - t, y0, x1, y1, c);
}
void disc(Image& im, float cx, float cy, float r, C c, bool soft = false) {
  for (int y = static_cast<int>(cy - r - 1); y <= cy + r + 1; ++y)
    for (int x = static_cast<int>(cx - r - 1); x <= cx + r + 1; ++x) {
      // Measured from the pixel's centre, hence the + 0.5.
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      if (d > r) continue;
      C k = c;
      // Alpha falls with the square of the remaining distance to the rim: full in the middle, a
      // quarter at half the radius, zero at the rim.
      if (soft) k.a = clampi(c.a * (1 - d / r) * (1 - d / r));
      put(im, x, y, k);
    }
}
void line(Image& im, float x0, float y0, float x1, float y1, float w, C c) {
  // The longer axis decides the number of steps, so neighbouring discs are at most one pixel apart
  // and leave no gaps. The + 1 keeps n at 1 or more, so a line of no length doesn't divide by
  // zero. As the discs overlap, a translucent colour builds up along the line.
  const int n = static_cast<int>(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0))) + 1;
  for (int i = 0; i <= n; ++i) {
    const float t = static_cast<float>(i) / n;
    disc(im, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, w / 2, c);
  }
}

// ---- a 5x7 pixel font ------------------------------------------------------------------

const char* glyph(char ch) {
  // Each glyph is 35 characters, seven rows of five from the top, with '1' for a painted pixel.
  // text() reads it as g[row * 5 + column], so a string of another length would shift or run out
  // of bounds.
  static const char* const letters[26] = {
      "01110100011000111111100011000110001",  // A
      "11110100011000111110100011000111110",  // B
      "01110100011000010000100001000101110",  // C
      "11110100011000110001100011000111110",  // D
      "11111100001000011110100001000011111",  // E
      "11111100001000011110100001000010000",  // F
      "01110100011000010111100011000101111",  // G
      "10001100011000111111100011000110001",  // H
      "01110001000010000100001000010001110",  // I
      "00111000100001000010000101001001100",  // J
      "10001100101010011000101001001010001",  // K
      "10000100001000010000100001000011111",  // L
      "10001110111010110101100011000110001",  // M
      "10001100011100110101100111000110001",  // N
      "01110100011000110001100011000101110",  // O
      "11110100011000111110100001000010000",  // P
      "01110100011000110001101011001001101",  // Q
      "11110100011000111110101001001010001",  // R
      "01111100001000001110000010000111110",  // S
      "11111001000010000100001000010000100",  // T
      "10001100011000110001100011000101110",  // U
      "10001100011000110001100010101000100",  // V
      "10001100011000110101101011010101010",  // W
      "10001100010101000100010101000110001",  // X
      "10001100010101000100001000010000100",  // Y
      "11111000010001000100010001000011111",  // Z
  };
  static const char* const digits[10] = {
      "01110100011001110101110011000101110", "00100011000010000100001000010001110",
      "01110100010000100010001000100011111", "11111000100010000010000011000101110",
      "00010001100101010010111110001000010", "11111100001111000001000011000101110",
      "00110010001000011110100011000101110", "11111000010001000100010000100001000",
      "01110100011000101110100011000101110", "01110100011000101111000010001001100"};
  static const char* const plus = "00000001000010011111001000010000000";
  static const char* const minus = "00000000000000011111000000000000000";
  // Small letters share the shapes of the capitals; in ASCII they lie 32 apart. Characters without
  // a shape give nullptr, which text() shows as a gap.
  if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
  if (ch >= 'A' && ch <= 'Z') return letters[ch - 'A'];
  if (ch >= '0' && ch <= '9') return digits[ch - '0'];
  if (ch == '+') return plus;
  if (ch == '-') return minus;
  return nullptr;
}

// Text centred at (cx, cy), each font pixel `s` image pixels.
void text(Image& im, const std::string& t, float cx, float cy, int s, C c) {
  // A character takes 5 pixels plus 1 of spacing, and the spacing after the last one is taken off
  // again. Three characters at scale 3 are 3 * 18 - 3 = 51 wide.
  const int w = static_cast<int>(t.size()) * 6 * s - s;
  int x0 = static_cast<int>(cx) - w / 2;
  const int y0 = static_cast<int>(cy) - 7 * s / 2;
  for (char ch : t) {
    if (const char* g = glyph(ch))
      for (int r = 0; r < 7; ++r)
        for (int k = 0; k < 5; ++k)
          if (g[r * 5 + k] == '1') rect(im, x0 + k * s, y0 + r * s, x0 + (k + 1) * s, y0 + (r + 1) * s, c);
    // Advances for unknown characters too, so the rest keeps its place and the width worked out
    // above stays right.
    x0 += 6 * s;
  }
}
// The largest scale at which t fits into width w.
int fit(const std::string& t, int w, int max_s) {
  // Counts the spacing after the last character as well, so the result is slightly cautious. Eight
  // letters need 48 pixels per scale step: a width of 488 allows the full 8, a width of 126 only 2
  // (3 would need 144). It stops at 1 even if the text is still too wide; put() then clips it.
  int s = max_s;
  while (s > 1 && static_cast<int>(t.size()) * 6 * s > w) --s;
  return s;
}

// ---- materials -------------------------------------------------------------------------

enum class Pat { noise, speckle, gravel, bricks, planks, grain, metal, chain, cloth, leaves, ice,
                 glass, liquid, sand, skin, hair, stripes, plates, organic };

// What a name is resolved to: the base colour, whose alpha makes a tile see-through, and the
// pattern that scales its brightness.
struct Material {
  C color;
  Pat pat;
};

// Expects a lower-case name, as the words in the table are lower-case.
Material material_for(const std::string& n) {
  struct Rule {
    const char* word;
    Material m;
  };
  // The first word found anywhere in the name wins, so the order matters. A name with brickwood
  // gets bricks because that row stands before wood, earthstone is taken as gravel before stone
  // can match, and eisen comes before eis so that iron doesn't turn into ice. Place a new word
  // with the shorter words it contains in mind.
  static const Rule rules[] = {
      {"lava", {{230, 90, 20}, Pat::liquid}},      {"magma", {{200, 70, 30}, Pat::noise}},
      {"water", {{40, 110, 220, 180}, Pat::liquid}}, {"wasser", {{40, 110, 220, 180}, Pat::liquid}},
      {"glass", {{170, 220, 240, 110}, Pat::glass}}, {"brickglass", {{170, 220, 240, 140}, Pat::bricks}},
      {"bricklava", {{190, 70, 30}, Pat::bricks}}, {"brickwood", {{150, 100, 55}, Pat::bricks}},
      {"bricksand", {{215, 190, 130}, Pat::bricks}}, {"brickcopper", {{190, 110, 60}, Pat::bricks}},
      {"brickiron", {{140, 145, 155}, Pat::bricks}}, {"bricksilver", {{200, 205, 215}, Pat::bricks}},
      {"brickgold", {{230, 190, 60}, Pat::bricks}}, {"brick", {{170, 80, 60}, Pat::bricks}},
      {"wall", {{130, 120, 110}, Pat::bricks}},     {"gravel", {{125, 120, 115}, Pat::gravel}},
      {"granit", {{150, 140, 140}, Pat::speckle}},  {"earthstone", {{120, 100, 80}, Pat::gravel}},
      {"stein", {{120, 120, 125}, Pat::speckle}},   {"stone", {{120, 120, 125}, Pat::speckle}},
      {"kohle", {{40, 40, 45}, Pat::speckle}},      {"kupfer", {{190, 110, 60}, Pat::metal}},
      {"copper", {{190, 110, 60}, Pat::metal}},     {"eisen", {{140, 145, 155}, Pat::metal}},
      {"iron", {{140, 145, 155}, Pat::metal}},      {"metal", {{150, 155, 165}, Pat::metal}},
      {"silber", {{200, 205, 215}, Pat::metal}},    {"silver", {{200, 205, 215}, Pat::metal}},
      {"gold", {{230, 190, 60}, Pat::metal}},       {"sand", {{220, 200, 140}, Pat::sand}},
      {"desert", {{220, 200, 140}, Pat::sand}},     {"ice", {{190, 225, 245}, Pat::ice}},
      {"eis", {{190, 225, 245}, Pat::ice}},         {"snow", {{240, 245, 250}, Pat::sand}},
      {"schnee", {{240, 245, 250}, Pat::sand}},     {"organicgras", {{70, 150, 50}, Pat::leaves}},
      {"organic", {{110, 90, 60}, Pat::organic}},   {"gras", {{70, 160, 50, 255}, Pat::leaves}},
      {"jungle", {{40, 130, 50}, Pat::leaves}},     {"dschungel", {{40, 130, 50}, Pat::leaves}},
      {"liane", {{60, 140, 50}, Pat::leaves}},      {"moon", {{180, 180, 170}, Pat::speckle}},
      {"mushroom", {{170, 120, 160}, Pat::organic}}, {"pilz", {{190, 60, 50}, Pat::speckle}},
      {"boden", {{120, 85, 50}, Pat::organic}},     {"ground", {{110, 80, 55}, Pat::organic}},
      {"baum_tot", {{110, 100, 90}, Pat::grain}},   {"baum_eis", {{170, 200, 220}, Pat::grain}},
      {"baum", {{90, 140, 50}, Pat::leaves}},       {"kaktus", {{60, 140, 70}, Pat::stripes}},
      {"holz", {{150, 105, 60}, Pat::grain}},       {"wood", {{150, 105, 60}, Pat::grain}},
      {"brett", {{140, 95, 55}, Pat::planks}},      {"tuer", {{135, 90, 50}, Pat::planks}},
      {"holzsteg", {{140, 95, 55}, Pat::planks}},   {"kiste", {{150, 110, 60}, Pat::planks}},
      {"chest", {{140, 90, 45}, Pat::planks}},      {"tisch", {{155, 110, 65}, Pat::grain}},
      {"stuhl", {{155, 110, 65}, Pat::grain}},      {"bett", {{170, 60, 60}, Pat::cloth}},
      {"schrank", {{120, 80, 45}, Pat::planks}},    {"kommode", {{130, 85, 50}, Pat::planks}},
      {"werkbank", {{140, 100, 60}, Pat::grain}},   {"amboss", {{70, 70, 80}, Pat::metal}},
      {"kamin", {{150, 80, 60}, Pat::bricks}},      {"webstuhl", {{160, 120, 70}, Pat::grain}},
      {"leder", {{130, 80, 40}, Pat::cloth}},       {"leather", {{130, 80, 40}, Pat::cloth}},
      {"fell", {{140, 100, 60}, Pat::hair}},        {"stoff", {{120, 90, 170}, Pat::cloth}},
      {"kettenh", {{150, 155, 165}, Pat::chain}},   {"harnisch", {{160, 165, 175}, Pat::plates}},
      {"schulterschutz", {{170, 170, 180}, Pat::plates}}, {"shield", {{140, 100, 60}, Pat::planks}},
      {"helm", {{150, 155, 165}, Pat::metal}},      {"zauberhut", {{80, 60, 150}, Pat::cloth}},
      {"oberteil", {{90, 110, 150}, Pat::cloth}},   {"hose", {{90, 80, 60}, Pat::cloth}},
      {"schuhe", {{90, 60, 40}, Pat::cloth}},       {"frisur", {{110, 70, 35}, Pat::hair}},
      {"koerper", {{225, 180, 150}, Pat::skin}},    {"busen", {{225, 180, 150}, Pat::skin}},
      {"kopf", {{225, 180, 150}, Pat::skin}},       {"skin", {{110, 150, 90}, Pat::skin}},
      {"skeleton", {{225, 220, 200}, Pat::noise}},  {"stoney", {{130, 130, 130}, Pat::speckle}},
      {"blob", {{80, 200, 90}, Pat::organic}},      {"elementar_air", {{200, 230, 250}, Pat::noise}},
      {"elementar_fire", {{240, 110, 30}, Pat::liquid}}, {"elementar_ground", {{130, 100, 60}, Pat::gravel}},
      {"elementar_water", {{50, 120, 220}, Pat::liquid}}, {"spike", {{120, 100, 150}, Pat::speckle}},
      {"fledermaus", {{70, 60, 70}, Pat::hair}},    {"mumie", {{210, 200, 160}, Pat::stripes}},
      {"skully", {{230, 225, 205}, Pat::noise}},    {"biene", {{230, 190, 40}, Pat::stripes}},
      {"spinne", {{50, 45, 50}, Pat::hair}},        {"flydemon", {{170, 40, 50}, Pat::speckle}},
      {"kroete", {{100, 140, 60}, Pat::speckle}},   {"vase", {{190, 120, 80}, Pat::stripes}},
      {"kessel", {{60, 60, 65}, Pat::metal}},       {"portal", {{150, 80, 220}, Pat::liquid}},
      {"magic", {{170, 90, 240}, Pat::liquid}},     {"rune", {{120, 120, 140}, Pat::speckle}},
      {"spiderweb", {{230, 230, 230, 150}, Pat::glass}}, {"itemheart", {{210, 30, 40}, Pat::noise}},
      {"itemskull", {{225, 220, 200}, Pat::noise}}, {"coin", {{230, 190, 60}, Pat::metal}},
      {"flasche_rot", {{200, 30, 40}, Pat::glass}}, {"flasche_gruen", {{40, 180, 60}, Pat::glass}},
      {"flasche_blau", {{40, 80, 210}, Pat::glass}}, {"flasche_gelb", {{230, 210, 40}, Pat::glass}},
      {"flasche_gift", {{120, 200, 40}, Pat::glass}}, {"book", {{120, 40, 40}, Pat::cloth}},
      {"meteorit", {{90, 70, 80}, Pat::speckle}},   {"item_air", {{200, 230, 250}, Pat::noise}},
      {"item_earth", {{130, 100, 60}, Pat::gravel}}, {"item_fire", {{240, 110, 30}, Pat::liquid}},
      {"item_water", {{50, 120, 220}, Pat::liquid}}, {"steak-roh", {{190, 60, 60}, Pat::organic}},
      {"steak-gar", {{140, 80, 40}, Pat::organic}}, {"steak-gift", {{120, 160, 50}, Pat::organic}},
      {"apfelverdorben", {{110, 90, 40}, Pat::speckle}}, {"apfel", {{210, 40, 40}, Pat::noise}},
      {"potatoe", {{190, 150, 90}, Pat::speckle}},  {"orange", {{240, 150, 30}, Pat::speckle}},
      {"napf", {{170, 120, 80}, Pat::grain}},       {"bones", {{230, 225, 200}, Pat::noise}},
      {"treasure", {{200, 160, 50}, Pat::metal}},   {"schrein", {{170, 160, 200}, Pat::speckle}},
      {"fackel", {{140, 95, 55}, Pat::grain}},      {"feuerschale", {{90, 80, 75}, Pat::metal}},
      {"saw", {{170, 175, 185}, Pat::metal}},       {"spikes", {{130, 130, 140}, Pat::metal}},
      {"gitter", {{90, 90, 95, 255}, Pat::chain}},  {"kanonen", {{80, 80, 85}, Pat::metal}},
      {"wasserspeier", {{120, 120, 125}, Pat::speckle}}, {"chinawimpel", {{200, 40, 40}, Pat::cloth}},
      {"sacaltar", {{110, 40, 40}, Pat::speckle}},  {"kronleuchter", {{200, 170, 80}, Pat::metal}},
      {"gallery", {{120, 150, 190}, Pat::noise}},   {"box", {{200, 200, 200}, Pat::planks}},
  };
  for (const Rule& r : rules)
    if (has(n, r.word)) {
      // The colour comes from the material word, the weave from the garment.
      Material m = r.m;
      // Works on a copy, so the table stays as it is. A name with both kupfer and kettenh hits the
      // copper row first and then swaps metal for chain: copper-coloured mail.
      if (has(n, "kettenh")) m.pat = Pat::chain;
      else if (has(n, "harnisch") || has(n, "schulterschutz")) m.pat = Pat::plates;
      else if (starts(n, "hose") || starts(n, "oberteil")) m.pat = Pat::cloth;
      // These two replace the colour from the table. With both words in the name the second wins.
      if (has(n, "rot") && starts(n, "hose")) m.color = {170, 40, 40};
      if (has(n, "magic") && starts(n, "hose")) m.color = {120, 60, 190};
      return m;
    }
  // No word fits: the colour is taken from three parts of the hash, each channel from 60 to 219,
  // so unknown names are told apart and never come out black or white.
  const uint32_t h = hash(n);
  return {{static_cast<int>(60 + h % 160), static_cast<int>(60 + (h >> 8) % 160),
           static_cast<int>(60 + (h >> 16) % 160)},
          Pat::noise};
}

// Brightness factor of the pattern at (x, y) of a 64-wide tile; also the height of the
// matching normal map.
float pattern(Pat p, float x, float y, uint32_t seed) {
  // The result is a factor around 1, not limited here; shade() and clampi() cut off what goes
  // above white. bump_texture() also asks for points one step outside the tile, at -1 and 64, so
  // the cases have to accept those.
  switch (p) {
    case Pat::noise: return 0.8f + 0.35f * fbm(x / 8, y / 8, seed);
    case Pat::organic: return 0.7f + 0.5f * fbm(x / 6, y / 6, seed);
    case Pat::speckle: {
      // Dividing by 2 before the cast gives grains of 2 x 2 pixels. Values above 0.92 become light
      // grains and those below 0.06 dark ones, about 8 and 6 in a hundred.
      const float s = lattice(static_cast<int>(x / 2), static_cast<int>(y / 2), seed);
      return 0.8f + 0.25f * fbm(x / 10, y / 10, seed) + (s > 0.92f ? 0.35f : s < 0.06f ? -0.3f : 0);
    }
    case Pat::gravel: {
      // The jump at 0.55, from about 0.82 to 1.15, gives each pebble a hard edge against the dark
      // gaps.
      const float v = noise(x / 5, y / 5, seed);
      return v > 0.55f ? 1.15f + 0.2f * (v - 0.55f) : 0.65f + 0.3f * v;
    }
    case Pat::sand: return 0.9f + 0.15f * lattice(static_cast<int>(x), static_cast<int>(y), seed);
    case Pat::bricks: {
      // Courses are 16 high and bricks 32 wide, with 2 pixels of mortar at the top and left of
      // each brick. Odd courses shift by half a brick: in row 1, x = 17 gives 33 % 32 = 1, mortar,
      // and x = 18 gives 2, brick. Adding the row to the seed varies the courses.
      const int row = static_cast<int>(y) / 16;
      const float xo = x + (row % 2 ? 16.0f : 0.0f);
      const bool mortar = static_cast<int>(y) % 16 < 2 || static_cast<int>(xo) % 32 < 2;
      return mortar ? 0.55f : 0.9f + 0.2f * fbm(x / 6, y / 6, seed + row);
    }
    case Pat::planks: {
      // Upright boards 16 wide with a one-pixel gap. Noise bends the sine wave so that the shading
      // looks grown, not ruled; grain does the same across x.
      const bool gap = static_cast<int>(x) % 16 < 1;
      return gap ? 0.45f : 0.85f + 0.2f * std::sin(y / 3.0f + 3 * noise(x / 16, y / 20, seed));
    }
    case Pat::grain: return 0.85f + 0.2f * std::sin(x / 2.5f + 4 * noise(x / 20, y / 10, seed));
    // Gets lighter downwards, from 0.85 at the top to about 1.1 at the bottom, with faint streaks
    // from the noise.
    case Pat::metal: return 0.85f + 0.25f * (y / 64.0f) + 0.08f * noise(x / 2, y / 30, seed);
    case Pat::chain: {
      // One ring per 8 x 8 cell, with odd columns moved down by 4 so that the rings interlock. A
      // pixel belongs to the ring if it lies between 1.8 and 3.4 from the cell's centre.
      const float cx = std::fmod(x, 8.0f) - 4, cy = std::fmod(y + (static_cast<int>(x / 8) % 2) * 4, 8.0f) - 4;
      const float d = std::hypot(cx, cy);
      return d > 1.8f && d < 3.4f ? 1.2f : 0.45f;
    }
    // Diagonal stripes two pixels wide, as x + y is constant along a diagonal.
    case Pat::cloth: return (static_cast<int>(x) + static_cast<int>(y)) % 4 < 2 ? 0.95f : 0.82f;
    case Pat::leaves: {
      const float v = noise(x / 4, y / 4, seed);
      return v > 0.6f ? 1.25f : 0.7f + 0.4f * v;
    }
    case Pat::ice: return 0.9f + 0.2f * std::fabs(std::sin((x + y) / 9.0f)) + 0.1f * noise(x / 6, y / 6, seed);
    case Pat::glass: return (x < 3 || y < 3) ? 1.3f : 1.0f;
    // One sine bends the other, which makes wavy bands; seed % 7 only shifts their phase from name
    // to name.
    case Pat::liquid: return 0.8f + 0.35f * std::sin(x / 5.0f + 2 * std::sin(y / 7.0f + seed % 7));
    case Pat::skin: return 0.95f + 0.08f * noise(x / 10, y / 10, seed);
    case Pat::hair: return 0.7f + 0.45f * noise(x / 1.5f, y / 12, seed);
    case Pat::stripes: return (static_cast<int>(y) / 8) % 2 ? 1.1f : 0.7f;
    case Pat::plates: {
      // Plates 21 rows high: a dark seam of two rows, then a gradient that gets lighter towards
      // the next seam.
      const bool seam = static_cast<int>(y) % 21 < 2;
      return seam ? 0.5f : 0.95f + 0.25f * (static_cast<int>(y) % 21) / 21.0f;
    }
  }
  return 1;
}

int variant_number(const std::string& n) {
  // The last digit in the name before the extension (skin 1..4, hair 1..5, ...).
  for (size_t i = n.size(); i-- > 0;)
    if (std::isdigit(static_cast<unsigned char>(n[i]))) return n[i] - '0';
  return 0;
}

Image material_texture(const std::string& n, int size = 64) {
  Image im(size, size);
  Material m = material_for(n);
  const uint32_t seed = hash(n);
  // Numbered variants of skins and hair differ in tone.
  if (m.pat == Pat::skin) {
    static const C tones[] = {{235, 195, 165}, {200, 150, 110}, {150, 100, 70}, {95, 65, 45}};
    // Variants 1 to 4 use tones 0 to 3, and 5 starts over. max() maps a name without a number (0)
    // to the first tone, where 0 - 1 would give a negative index. The two name tests below come
    // later so that they win over the tone.
    m.color = tones[(std::max(1, variant_number(n)) - 1) % 4];
    if (has(n, "goblin")) m.color = {110, 150, 80};
    if (has(n, "sauriman")) m.color = {80, 140, 110};
  } else if (m.pat == Pat::hair) {
    static const C hair[] = {{40, 30, 25}, {120, 70, 30}, {220, 190, 110}, {170, 60, 30}, {140, 140, 140}};
    // Only names with frisur take a hair tone; other materials with the hair pattern keep their
    // colour from the table.
    if (has(n, "frisur")) m.color = hair[(std::max(1, variant_number(n)) - 1) % 5];
  }
  // Patterns are defined on a 64-wide tile. Dividing by k lets a 128 texture show the same tile at
  // twice the resolution instead of four small copies.
  const float k = static_cast<float>(size) / 64.0f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) put(im, x, y, shade(m.color, pattern(m.pat, x / k, y / k, seed)));
  // Sets the alpha bytes outright, so a translucent material has one even alpha over the whole
  // tile, 180 for water for example.
  if (m.color.a < 255)
    for (size_t i = 3; i < im.px.size(); i += 4) im.px[i] = static_cast<uint8_t>(m.color.a);
  // Faces on head textures.
  if (has(n, "kopf") && !has(n, "bump") && !has(n, "mask")) {
    // The coordinates are meant for 64 pixels and scaled with s. The eyes mirror each other about
    // x = 32 (18 to 26 and 38 to 46), and the pupils are drawn over the whites, so they come
    // second.
    const float s = size / 64.0f;
    rect(im, static_cast<int>(18 * s), static_cast<int>(24 * s), static_cast<int>(26 * s), static_cast<int>(30 * s), {250, 250, 250});
    rect(im, static_cast<int>(38 * s), static_cast<int>(24 * s), static_cast<int>(46 * s), static_cast<int>(30 * s), {250, 250, 250});
    rect(im, static_cast<int>(21 * s), static_cast<int>(25 * s), static_cast<int>(24 * s), static_cast<int>(29 * s), {30, 40, 80});
    rect(im, static_cast<int>(41 * s), static_cast<int>(25 * s), static_cast<int>(44 * s), static_cast<int>(29 * s), {30, 40, 80});
    rect(im, static_cast<int>(24 * s), static_cast<int>(44 * s), static_cast<int>(40 * s), static_cast<int>(47 * s), {150, 60, 60});
  }
  return im;
}

// A normal map from the base material's pattern heights.
Image bump_texture(const std::string& n) {
  // Removes the marker so that material and seed are those of the plain texture: "stone-bump.png"
  // becomes "stone.png". The longer "-bump" is tried first; otherwise the hyphen would stay, and
  // the different hash would move the noise away from the texture. The extension is hashed too, so
  // the relief only matches a texture with the same one.
  std::string base = n;
  for (const char* w : {"-bump", "bump"}) {
    const size_t p = base.find(w);
    if (p != std::string::npos) base.erase(p, std::strlen(w));
  }
  const Material m = material_for(base);
  const uint32_t seed = hash(base);
  Image im(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // Slope from the neighbours on both sides. The normal leans away from rising brightness,
      // hence the minus signs, and the factor 2 sets the strength of the relief.
      const float dx = pattern(m.pat, x + 1.0f, y, seed) - pattern(m.pat, x - 1.0f, y, seed);
      const float dy = pattern(m.pat, x, y + 1.0f, seed) - pattern(m.pat, x, y - 1.0f, seed);
      float nx = -dx * 2, ny = -dy * 2, nz = 1;
      const float l = std::sqrt(nx * nx + ny * ny + nz * nz);
      nx /= l, ny /= l, nz /= l;
      // Maps -1 to 1 onto a byte. A flat spot has the normal (0, 0, 1) and becomes 128, 128, 255.
      put(im, x, y, {clampi(128 + 127 * nx), clampi(128 + 127 * ny), clampi(128 + 127 * nz)});
    }
  return im;
}

// A specular mask: bright where the material shines.
Image mask_texture(const std::string& n) {
  const Material m = material_for(n);
  const uint32_t seed = hash(n);
  // The pattern decides how shiny a material is and then modulates the value: metal, for example,
  // starts at no less than 200 * 0.85 * 0.9 = 153 in the top row.
  const float base = m.pat == Pat::metal || m.pat == Pat::plates || m.pat == Pat::chain ? 200
                     : m.pat == Pat::glass || m.pat == Pat::ice || m.pat == Pat::liquid ? 170
                     : 70;
  Image im(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const int v = clampi(base * pattern(m.pat, x, y, seed) * 0.9f);
      put(im, x, y, {v, v, v});
    }
  return im;
}

// ---- interface pictures -----------------------------------------------------------------

// The word that labels an icon: the part after the last '_' or '-' of the name.
std::string label_of(const std::string& name, const std::string& prefix) {
  // Cuts at the first dot, drops the prefix if the name begins with it in any letter case, and
  // keeps only letters and digits as capitals: "Icon_Cube_Red-Brick.png" with "Icon_Cube_" gives
  // "REDBRICK". A prefix that doesn't fit is ignored, and an empty one leaves the name whole.
  // Callers also use the result as a hash key for the colour.
  std::string s = name.substr(0, name.find('.'));
  if (starts(lower(s), lower(prefix).c_str())) s = s.substr(prefix.size());
  std::string out;
  for (char c : s)
    if (std::isalnum(static_cast<unsigned char>(c))) out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

void arrow_pointer(Image& im, C fill_c, C edge) {
  // A classic pointer in the top-left corner.
  const float pts[][2] = {{2, 2}, {2, 40}, {12, 30}, {20, 46}, {27, 43}, {19, 28}, {32, 28}};
  // The 34 x 48 area just covers the outline, whose largest coordinates are 32 and 46.
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 34; ++x) {
      // Point-in-polygon by crossings.
      bool in = false;
      // j trails i by one corner and starts at the last, so the closing edge is tested too.
      for (int i = 0, j = 6; i < 7; j = i++) {
        const float xi = pts[i][0], yi = pts[i][1], xj = pts[j][0], yj = pts[j][1];
        // Only edges that cross the height of y count, which also means yj - yi can't be zero in
        // the division. An odd number of crossings to the right of the point means inside.
        if (((yi > y) != (yj > y)) && (x < (xj - xi) * (y - yi) / (yj - yi) + xi)) in = !in;
      }
      if (in) put(im, x, y, fill_c);
    }
  // Drawn after the filling so that the edge lies on top of it.
  for (int i = 0, j = 6; i < 7; j = i++) line(im, pts[i][0], pts[i][1], pts[j][0], pts[j][1], 2, edge);
}

Image cursor(const std::string& name) {
  Image im(64, 64);
  const std::string n = lower(name);
  arrow_pointer(im, {245, 245, 245}, {20, 20, 20});
  if (n == "mauszeiger.png") return im;
  if (n == "maushand.png") {
    rect(im, 30, 30, 52, 52, {240, 200, 160});
    frame_rect(im, 30, 30, 52, 52, 2, {60, 40, 30});
    return im;
  }
  // The action symbol bottom right in a coloured disc.
  const std::string word = label_of(name, "Cursor-");
  // The disc colour depends on the label alone, 80 to 229 per channel, which keeps the white
  // letters readable. Two actions with the same first two letters usually still differ in colour.
  const uint32_t h = hash(word);
  disc(im, 44, 44, 18, {static_cast<int>(80 + h % 150), static_cast<int>(80 + (h >> 8) % 150), static_cast<int>(80 + (h >> 16) % 150), 230});
  text(im, word.substr(0, 2), 44, 44, 2, {255, 255, 255});
  return im;
}

Image icon(const std::string& name, const std::string& prefix, bool round) {
  Image im(64, 64);
  const std::string word = label_of(name, prefix);
  // Hashing the label instead of the file name gives a cube icon and an overview icon of the same
  // word the same colour.
  const uint32_t h = hash(word);
  const C c{static_cast<int>(70 + h % 150), static_cast<int>(70 + (h >> 8) % 150), static_cast<int>(70 + (h >> 16) % 150)};
  if (round) {
    disc(im, 32, 32, 30, shade(c, 0.6f));
    disc(im, 32, 32, 26, c);
  } else {
    // A cube seen from above-front: top, left and right faces.
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        const float fx = x - 32.0f, fy = y - 32.0f;
        if (std::fabs(fx) > 28 || fy > 30 || fy < -30) continue;
        // The edges follow |fx| / 2, which makes the slanted lines. In the middle column the top
        // face reaches from -30 to -14 and the sides from -14 to 30; at |fx| = 28 the top covers
        // -16 to 0 and the sides 0 to 16. Left and right differ only in shade.
        if (fy < -14 + std::fabs(fx) * 0.5f && fy > -30 + std::fabs(fx) * 0.5f) put(im, x, y, shade(c, 1.25f));
        else if (fy >= -14 + std::fabs(fx) * 0.5f && fy < 30 - std::fabs(fx) * 0.5f)
          put(im, x, y, shade(c, fx < 0 ? 0.9f : 0.7f));
      }
  }
  // On a cube the letters sit lower, so that they fall on the side faces and not across the edge
  // of the top.
  text(im, word.substr(0, 2), 32, round ? 32 : 38, 3, {255, 255, 255});
  return im;
}

Image slot(const std::string& n) {
  // The name describes the slot piece by piece. The tests below run in order and may each replace
  // what an earlier one set, so where two words set the same colour the later test wins.
  const bool mini = starts(n, "minislot");
  Image im(mini ? 32 : 64, mini ? 32 : 64);
  const int s = im.w;
  C edge{150, 150, 160}, inner{40, 40, 50, 200};
  if (has(n, "gold")) edge = {230, 190, 60};
  if (has(n, "silber")) edge = {200, 205, 215};
  if (has(n, "hell")) edge = {250, 250, 220}, inner = {90, 90, 110, 200};
  if (has(n, "chest")) edge = {150, 100, 55};
  // A three-value colour is opaque, while the plain inner colour has alpha 200 and lets the
  // background through.
  if (has(n, "health")) inner = has(n, "full") ? C{210, 30, 40} : C{70, 20, 20};
  if (has(n, "endurance")) inner = has(n, "full") ? C{40, 190, 60} : C{20, 60, 25};
  if (has(n, "mana")) inner = has(n, "full") ? C{40, 80, 220} : C{20, 25, 70};
  if (has(n, "skill")) inner = has(n, "full") ? C{230, 200, 40} : C{70, 60, 20};
  if (has(n, "food")) inner = {200, 130, 60};
  if (has(n, "poison")) inner = {120, 200, 40};
  rect(im, 2, 2, s - 2, s - 2, inner);
  // The border is 4 pixels on the large slot and 2 on the small one, and covers the rim of the
  // inner area.
  frame_rect(im, 0, 0, s, s, std::max(2, s / 16), edge);
  if (has(n, "button")) {
    // Arrows of the small buttons.
    const bool up = has(n, "up"), down = has(n, "down");
    // Builds a triangle strip by strip. For up, strip i is 2 * i + 1 wide and i rows below the
    // tip, for down it grows upwards from the tip. With neither word it is made of columns that
    // get shorter to the right, so it points right.
    for (int i = 0; i < s / 3; ++i) {
      const int half = i / 1;
      const int y = up ? s / 3 + i : down ? 2 * s / 3 - i : s / 2;
      if (up || down) rect(im, s / 2 - half, y, s / 2 + half + 1, y + 1, {240, 240, 240});
      else rect(im, s / 3 + i, s / 2 - (s / 3 - i) / 2, s / 3 + i + 1, s / 2 + (s / 3 - i) / 2 + 1, {240, 240, 240});
    }
  }
  return im;
}

Image bar(const std::string& n) {
  Image im(128, 16);
  C c{60, 60, 70};
  if (has(n, "bar1")) c = {210, 30, 40};
  if (has(n, "bar2")) c = {40, 190, 60};
  if (has(n, "bar3")) c = {40, 80, 220};
  if (has(n, "bar4")) c = {230, 200, 40};
  // One row at a time, from factor 1.2 at the top to 0.7 at the bottom, for a rounded look.
  for (int y = 0; y < 16; ++y) rect(im, 0, y, 128, y + 1, shade(c, 1.2f - y / 30.0f));
  frame_rect(im, 0, 0, 128, 16, 1, {20, 20, 20});
  return im;
}

Image button(const std::string& n) {
  Image im(256, 64);
  C top{90, 110, 160}, bottom{40, 50, 90};
  if (has(n, "hell")) top = {150, 170, 220}, bottom = {80, 100, 160};
  if (has(n, "upgrade")) top = {90, 190, 90}, bottom = {30, 110, 40};
  // The shadow has a single flat colour, so it returns before the gradient and the highlight.
  if (has(n, "shadow")) {
    rect(im, 4, 4, 252, 60, {0, 0, 0, 120});
    return im;
  }
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 256; ++x) {
      // Rounded corners.
      const int cx = std::clamp(x, 12, 243), cy = std::clamp(y, 12, 51);
      // (cx, cy) is the nearest point of the area 12 pixels in from the edge, so only the corners
      // are cut: (0, 0) is 17 away from (12, 12) and skipped, (0, 32) is exactly 12 away and
      // painted.
      if (std::hypot(x - cx, y - cy) > 12) continue;
      put(im, x, y, mix(top, bottom, y / 63.0f));
    }
  // With a height and a border of 2 the top and bottom strips are the same two rows, painted
  // twice, so the highlight ends up at an alpha of about 148 instead of 90.
  frame_rect(im, 8, 2, 248, 4, 2, {255, 255, 255, 90});
  if (has(n, "upgrade")) text(im, "+", 128, 32, 5, {255, 255, 255});
  return im;
}

Image frame_piece(const std::string& n) {
  Image im(32, 32);
  const C wood{120, 80, 40}, light{190, 150, 90};
  if (has(n, "voll")) {
    rect(im, 0, 0, 32, 32, {40, 35, 30, 220});
    return im;
  }
  // The sides are independent, so a corner piece is simply two sides drawn over each other. The
  // light stripes are mirrored: 2 to 4 on one side, 28 to 30 on the other.
  const bool left = has(n, "links"), right = has(n, "rechts"), top = has(n, "oben"), bottom = has(n, "unten");
  if (left) rect(im, 0, 0, 10, 32, wood), rect(im, 2, 0, 4, 32, light);
  if (right) rect(im, 22, 0, 32, 32, wood), rect(im, 28, 0, 30, 32, light);
  if (top) rect(im, 0, 0, 32, 10, wood), rect(im, 0, 2, 32, 4, light);
  if (bottom) rect(im, 0, 22, 32, 32, wood), rect(im, 0, 28, 32, 30, light);
  // Without links the knob goes to the right, without oben to the bottom.
  if (has(n, "ecke")) disc(im, left ? 6 : 26, top ? 6 : 26, 6, light);
  return im;
}

Image keys_picture(const std::string& n) {
  Image im(256, 128);
  // Draws one key with its top left corner at (x, y). The label may use the key's width less 8
  // pixels, so a 40-wide key fits one letter at the full scale of 3.
  auto key = [&](int x, int y, int w, const std::string& t) {
    rect(im, x, y, x + w, y + 36, {220, 220, 225});
    frame_rect(im, x, y, x + w, y + 36, 3, {90, 90, 100});
    text(im, t, x + w / 2.0f, y + 18, fit(t, w - 8, 3), {30, 30, 40});
  };
  if (has(n, "wasd")) key(108, 14, 40, "W"), key(62, 60, 40, "A"), key(108, 60, 40, "S"), key(154, 60, 40, "D");
  else if (has(n, "cursor")) key(108, 14, 40, "+"), key(62, 60, 40, "-"), key(108, 60, 40, "-"), key(154, 60, 40, "+");
  else if (has(n, "space")) key(28, 46, 200, "SPACE");
  else if (has(n, "f1f10")) key(8, 46, 110, "F1"), key(138, 46, 110, "F10");
  return im;
}

// Pictures with a labelled scene: credits, team, tutorial, world and menu pictures.
Image picture(const std::string& name, int w, int h) {
  Image im(w, h);
  const std::string n = lower(name);
  const uint32_t s = hash(n);
  const C a{static_cast<int>(40 + s % 120), static_cast<int>(40 + (s >> 8) % 120), static_cast<int>(80 + (s >> 16) % 120)};
  for (int y = 0; y < h; ++y) rect(im, 0, y, w, y + 1, mix(a, shade(a, 0.35f), static_cast<float>(y) / h));
  // Hills so the scene reads as a landscape.
  for (int x = 0; x < w; ++x) {
    // The hill line waves between 0.6 and 0.8 of the height; the hash only shifts it sideways.
    const float top = h * (0.7f + 0.1f * std::sin(x / 23.0f + s % 5));
    rect(im, x, static_cast<int>(top), x + 1, h, {60, 110, 50});
  }
  std::string label = label_of(name, "");
  // Drops the general word so that the label has room for the specific one. The length test keeps
  // a name that consists of that word alone from ending up with no label.
  for (const char* p : {"TEAM", "WORLD"})
    if (starts(label, p) && label.size() > std::strlen(p)) label = label.substr(std::strlen(p));
  text(im, label, w / 2.0f, h / 2.0f, fit(label, w - 16, 4), {255, 255, 255});
  return im;
}

Image logo(int w, int h) {
  Image im(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Distance scaled by the half axes, so d < 1 is an ellipse that fills the picture whatever
      // its proportions. It is solid up to d = 0.75 and then fades: d = 0.9 gives alpha 102.
      const float d = std::hypot((x - w / 2.0f) / (w / 2.0f), (y - h / 2.0f) / (h / 2.0f));
      if (d < 1) put(im, x, y, {30, 90, 40, clampi(255 * std::min(1.0f, (1 - d) * 4))});
    }
  // The dark copy, moved by (2, 3), has to come first to act as the shadow of the bright one.
  text(im, "VERDANIX", w / 2.0f + 2, h / 2.0f + 3, fit("VERDANIX", w - 24, 8), {10, 30, 10});
  text(im, "VERDANIX", w / 2.0f, h / 2.0f, fit("VERDANIX", w - 24, 8), {240, 220, 120});
  return im;
}

Image clock_part(const std::string& n) {
  // The parts share one size and the centre (64, 64), so they line up when laid over each other.
  Image im(128, 128);
  if (has(n, "hintergrund")) {
    disc(im, 64, 64, 62, {60, 45, 30});
    disc(im, 64, 64, 56, {200, 190, 160});
  } else if (has(n, "zifferblatt")) {
    for (int i = 0; i < 12; ++i) {
      const float a = i * 3.14159f / 6;
      // Sine for x and minus cosine for y start at the top and go clockwise, as y grows downwards:
      // i = 0 is the mark at 12 o'clock, i = 3 the one at 3 o'clock. The marks end at radius 52,
      // inside the light disc of 56.
      line(im, 64 + 44 * std::sin(a), 64 - 44 * std::cos(a), 64 + 52 * std::sin(a), 64 - 52 * std::cos(a), 3, {40, 30, 20});
    }
  } else {
    // The hand points straight up, the zero position for turning it about the centre.
    line(im, 64, 64, 64, 16, 5, {150, 20, 20});
    disc(im, 64, 64, 6, {40, 30, 20});
  }
  return im;
}

Image particle(const std::string& n, bool opaque) {
  Image im(32, 32);
  // Colour and shape are chosen separately. Among the colour tests the last match wins, among the
  // shape tests further down the first.
  C c{255, 255, 255};
  if (has(n, "feuer") || has(n, "fire")) c = {255, 150, 40};
  if (has(n, "smoke")) c = {120, 120, 120};
  if (has(n, "dirt") || has(n, "brett")) c = {130, 90, 50};
  if (has(n, "stein") || has(n, "marble") || has(n, "crunch")) c = {150, 150, 150};
  if (has(n, "acid")) c = {120, 230, 40};
  if (has(n, "hurt") || has(n, "heart") || has(n, "attack")) c = {230, 30, 40};
  if (has(n, "water") || has(n, "rain")) c = {80, 140, 255};
  if (has(n, "magic")) c = {190, 90, 255};
  if (has(n, "sand")) c = {220, 200, 140};
  if (has(n, "fuseball")) c = {255, 220, 80};
  // JPEG has no transparency, so these pictures get a solid black ground to paint on.
  if (opaque) fill(im, {0, 0, 0});
  if (has(n, "heart")) {
    disc(im, 11, 12, 7, c), disc(im, 21, 12, 7, c);
    // Each row is one pixel shorter on both sides, from 4 to 28 down to the tip at y = 23. The
    // remaining rows have no width, and rect() draws nothing for them.
    for (int y = 12; y < 28; ++y) rect(im, 4 + (y - 12), y, 28 - (y - 12), y + 1, c);
  } else if (has(n, "rain")) {
    line(im, 16, 2, 16, 30, 3, {c.r, c.g, c.b, 200});
  } else if (has(n, "splitter") || has(n, "dirt") || has(n, "crunch") || has(n, "sand")) {
    // Five squares of 4 x 4 pixels; the remainder of i * 7 scatters their heights (8, 15, 22, 13,
    // 20) without random numbers.
    for (int i = 0; i < 5; ++i) rect(im, 6 + i * 4, 8 + (i * 7) % 16, 10 + i * 4, 12 + (i * 7) % 16, c);
  } else if (has(n, "glitter") || has(n, "blink")) {
    line(im, 16, 2, 16, 30, 2, c), line(im, 2, 16, 30, 16, 2, c);
    disc(im, 16, 16, 8, c, true);
  } else {
    disc(im, 16, 16, 15, c, true);
  }
  return im;
}

Image sky(const std::string& n) {
  Image im(256, 128);
  C top{90, 150, 230}, bottom{200, 225, 250};
  if (has(n, "space") || has(n, "deep")) top = {5, 5, 20}, bottom = {20, 20, 50};
  // The order counts here: a name with underground also contains ground, so its own test has to
  // follow to replace both colours. The tests for landscapes after it only change the lower
  // colour.
  if (has(n, "ground")) top = has(n, "sky") ? C{120, 170, 230} : C{110, 80, 55}, bottom = {80, 60, 40};
  if (has(n, "underground")) top = {40, 30, 25}, bottom = {15, 10, 10};
  if (has(n, "sand")) bottom = {220, 200, 140};
  if (has(n, "snow")) bottom = {235, 240, 250};
  if (has(n, "bad")) bottom = {90, 50, 100};
  if (has(n, "stone")) bottom = {120, 120, 125};
  if (has(n, "swamp")) bottom = {70, 90, 50};
  if (has(n, "sea")) bottom = {40, 90, 170};
  if (has(n, "jungle")) bottom = {40, 120, 50};
  for (int y = 0; y < 128; ++y) rect(im, 0, y, 256, y + 1, mix(top, bottom, y / 127.0f));
  // The seed is fixed, so the stars sit in the same places in each of these pictures.
  if (has(n, "space"))
    for (int i = 0; i < 60; ++i) put(im, static_cast<int>(lattice(i, 1, 7) * 255), static_cast<int>(lattice(i, 2, 7) * 127), {255, 255, 255});
  // A wavy horizon between rows 80 and 100, painted over the lower part of the gradient.
  if (has(n, "ground") && has(n, "sky"))
    for (int x = 0; x < 256; ++x) rect(im, x, static_cast<int>(90 + 10 * std::sin(x / 20.0f)), x + 1, 128, bottom);
  return im;
}

Image cloud_or_star(const std::string& n) {
  if (starts(n, "cloud")) {
    Image im(128, 64);
    // Six soft discs in a row, with radii 14, 18 and 22 repeating and centres that sway up and
    // down. Nothing but the start of the name is used, so all clouds look alike.
    for (int i = 0; i < 6; ++i)
      disc(im, 24 + 16.0f * i, 34 + 6 * std::sin(i * 2.0f), 14 + (i % 3) * 4, {255, 255, 255, 200}, true);
    return im;
  }
  Image im(16, 16);
  const float r = has(n, "med") ? 7 : 4;
  disc(im, 8, 8, r, {255, 255, 230, 255}, true);
  return im;
}

Image fallback_special(const std::string& n, bool& done) {
  // done tells the caller whether the picture counts. It is set first, so that the branches can
  // simply return, and taken back at the end, where the returned Image is empty.
  done = true;
  if (n == "empty.png") {
    Image im(16, 16);
    fill(im, {255, 255, 255});
    return im;
  }
  if (n == "normals.jpg" || n == "distnormals.png") {
    Image im(64, 64);
    // The encoded normal (0, 0, 1), a surface without relief. For distnormals.png the loop then
    // paints over all of it.
    fill(im, {128, 128, 255});
    constexpr float kTwoPi = 6.2831853f;
    if (n == "distnormals.png")
      for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
          // Whole waves per side, so the map tiles without seams.
          put(im, x, y, {clampi(128 + 40 * std::sin(kTwoPi * (2 * x + 8 * std::sin(kTwoPi * y / 64)) / 64)),
                         clampi(128 + 40 * std::sin(kTwoPi * (3 * y + 8 * std::sin(kTwoPi * x / 64)) / 64)),
                         240});
    return im;
  }
  if (starts(n, "specular")) {
    Image im(32, 32);
    // The first matching word decides; 128 is the middle value for the rest.
    const int v = has(n, "metal") ? 230 : has(n, "ground") ? 60 : has(n, "dark") ? 20 : 128;
    fill(im, {v, v, v});
    return im;
  }
  if (n == "indicator.png") {
    Image im(64, 16);
    fill(im, {255, 255, 255, 255});
    frame_rect(im, 0, 0, 64, 16, 2, {40, 40, 40});
    return im;
  }
  if (n == "ghosttexture.png") {
    Image im(64, 64);
    // One colour with a cloudy alpha between 90 and 170.
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        put(im, x, y, {200, 220, 255, clampi(90 + 80 * fbm(x / 8.0f, y / 8.0f, 3))});
    return im;
  }
  done = false;
  return {};
}

}  // namespace

Image make_texture(const std::string& full_name) {
  std::string name = full_name;
  const size_t slash = name.find_last_of("\\/");
  // Has to be worked out before the folder is cut off, since the folder is what marks a particle.
  // Both kinds of slash are accepted.
  const bool is_particle = slash != std::string::npos && has(lower(name), "particles");
  if (slash != std::string::npos) name = name.substr(slash + 1);
  const std::string n = lower(name);
  bool done = false;
  // Asked first, so these exact names can't be caught by one of the broader tests below.
  Image special = fallback_special(n, done);
  if (done) return special;
  // The order of the tests from here on is part of the rules: many look for a word anywhere in the
  // name or for a short beginning, so a narrower case has to stand before the broader one that
  // would also match.
  if (is_particle) return particle(n, has(n, ".jpg"));
  // Before the tests for objects, so that a shader map isn't drawn as the object it belongs to.
  if (has(n, "bump")) return bump_texture(n);
  if (has(n, "mask")) return mask_texture(n);
  if (n == "verdanix.png") return logo(512, 128);
  if (starts(n, "verdanixstart")) return logo(150, 200);
  if (starts(n, "cursor-") || n == "mauszeiger.png" || n == "maushand.png") return cursor(name);
  // Before the general slot test, because these get a label on top of the plain 64-pixel slot.
  // Names go to label_of() in their own spelling, which is fine as it compares the prefix in lower
  // case.
  if (starts(n, "maus-slot-") || starts(n, "maus-bar-") || n == "maus_links_slot.png") {
    Image im = slot("slot");
    text(im, label_of(name, starts(n, "maus-slot-") ? "maus-slot-" : starts(n, "maus-bar-") ? "maus-bar-" : ""), 32, 32,
         n == "maus_links_slot.png" ? 1 : 3, {255, 255, 255});
    return im;
  }
  if (starts(n, "icon_cube_")) return icon(name, "Icon_Cube_", false);
  if (starts(n, "icon_overview")) return icon(name, "Icon_Overview_", true);
  // For a trophy the prefix doesn't match, so the label begins with "TR" and only the colour tells
  // them apart; iconskull.png loses its prefix and shows "SK".
  if (n == "iconskull.png" || n == "iconcoin.png" || starts(n, "trophy")) return icon(name, "icon", true);
  if (has(n, "slot")) return slot(n);
  if (starts(n, "bar")) return bar(n);
  if (starts(n, "button") || starts(n, "upgradebutton")) return button(n);
  if (starts(n, "rahmen")) return frame_piece(n);
  if (starts(n, "keys-")) return keys_picture(n);
  if (starts(n, "uhr-")) return clock_part(n);
  if (starts(n, "back-")) return sky(n);
  if (starts(n, "cloud") || starts(n, "star")) return cloud_or_star(n);
  if (n == "pause.png" || n == "male.png" || n == "female.png" || n == "warrior.png" ||
      n == "miner.png" || n == "wizard.png" || n == "joystick.png") {
    Image im(128, 128);
    disc(im, 64, 64, 60, {40, 50, 80, 220});
    const std::string l = label_of(name, "");
    text(im, l, 64, 64, fit(l, 112, 5), {250, 240, 200});
    return im;
  }
  if (starts(n, "infofeld") || starts(n, "fileslot")) {
    Image im(256, 64);
    rect(im, 0, 0, 256, 64, has(n, "hell") ? C{90, 100, 140, 220} : C{30, 35, 50, 200});
    frame_rect(im, 0, 0, 256, 64, 3, {180, 170, 120});
    return im;
  }
  // portalaus has to be handled here, before the animation frames further down take anything that
  // begins with portal.
  if (starts(n, "team") || starts(n, "credits") || starts(n, "worldmonster") || starts(n, "tutorial") ||
      starts(n, "placeholder") || starts(n, "gallerypicture") || starts(n, "portalaus"))
    return picture(name, 256, 128);
  if (starts(n, "box") || n == "cursor.png" || n == "homearrow.png") {
    // Cell markers: a coloured frame around a see-through middle.
    Image im(64, 64);
    C c{255, 255, 255};
    if (has(n, "red")) c = {230, 40, 40};
    if (has(n, "orange")) c = {240, 150, 30};
    if (has(n, "green")) c = {40, 210, 60};
    if (n == "homearrow.png") c = {250, 220, 60};
    // Alpha 60 keeps the cell visible through the marker. For homearrow.png the area is opaque and
    // has the frame's colour, so it becomes a solid square.
    rect(im, 0, 0, 64, 64, {c.r, c.g, c.b, n == "homearrow.png" ? 255 : 60});
    frame_rect(im, 0, 0, 64, 64, 5, {c.r, c.g, c.b, 255});
    return im;
  }
  if (n == "gitter.png") {
    Image im(64, 64);
    // Bars 4 wide every 16 pixels. As 16 divides 64, the grid goes on without a break when tiled.
    for (int k = 0; k < 64; k += 16) {
      rect(im, k, 0, k + 4, 64, {70, 70, 75});
      rect(im, 0, k, 64, k + 4, {70, 70, 75});
    }
    return im;
  }
  if (starts(n, "spiderweb")) {
    Image im(64, 64);
    for (int i = 0; i < 8; ++i) {
      const float a = i * 3.14159f / 4;
      // The spokes are 34 long, more than the half width of 32, so they reach the edge; put()
      // clips the excess.
      line(im, 32, 32, 32 + 34 * std::cos(a), 32 + 34 * std::sin(a), 1, {235, 235, 235, 200});
    }
    // Rings at radius 6, 12, 18, 24 and 30, each of 64 single dots. The inner ones close up, the
    // outer ones look dotted.
    for (float r = 6; r < 32; r += 6)
      for (int i = 0; i < 64; ++i) {
        const float a = i * 3.14159f / 32;
        put(im, static_cast<int>(32 + r * std::cos(a)), static_cast<int>(32 + r * std::sin(a)), {235, 235, 235, 200});
      }
    return im;
  }
  if (n == "liane.png") {
    Image im(32, 64);
    line(im, 16, 0, 14, 63, 3, {70, 110, 40});
    // The step of 9 is odd, so y switches between even and odd and the leaves alternate sides: 22
    // at y = 4, 10 at y = 13, and so on.
    for (int y = 4; y < 64; y += 9) disc(im, y % 2 ? 10.0f : 22.0f, static_cast<float>(y), 5, {60, 150, 50});
    return im;
  }
  // Only gras followed by a digit is a tuft; other names with gras fall through to the material
  // tile. The length test has to come before n[4] is looked at.
  if (starts(n, "gras") && n.size() > 4 && std::isdigit(static_cast<unsigned char>(n[4]))) {
    // Grass tufts: blades on transparency.
    Image im(64, 32);
    const uint32_t s = hash(n);
    for (int i = 0; i < 14; ++i) {
      // The second argument of lattice() separates position, height and lean, so the three vary
      // independently. Blades start at row 31, are 10 to 30 high and lean up to 5 pixels to either
      // side, which keeps them within the 32 rows.
      const float x = 3 + lattice(i, 0, s) * 58, hgt = 10 + lattice(i, 1, s) * 20;
      line(im, x, 31, x + (lattice(i, 2, s) - 0.5f) * 10, 31 - hgt, 2, has(n, "v") ? C{120, 150, 60} : C{60, 160, 50});
    }
    return im;
  }
  if (starts(n, "bodenpflanze")) {
    Image im(64, 64);
    const uint32_t s = hash(n);
    // Shifted parts of one hash give leaf and blossom their own colours; green starts at 120, so
    // the leaves stay green.
    const C leaf{static_cast<int>(40 + s % 60), static_cast<int>(120 + (s >> 8) % 100), 40};
    // Six stems fan out from the bottom centre to x = 8 to 58, with tips in turn at rows 10 and
    // 22. The blossom is drawn afterwards, on top.
    for (int i = 0; i < 6; ++i) line(im, 32, 63, 8 + i * 10.0f, 10 + (i % 2) * 12.0f, 4, leaf);
    disc(im, 32, 14, 7, {static_cast<int>(150 + (s >> 4) % 100), static_cast<int>(40 + (s >> 12) % 150), static_cast<int>(60 + (s >> 20) % 150)});
    return im;
  }
  if (starts(n, "portal") || starts(n, "magic") || starts(n, "water_") || starts(n, "lava_")) {
    // Animation frames: the phase moves with the frame number.
    Image im(64, 64);
    const Material m = material_for(n);
    const int k = variant_number(n.substr(0, n.find('_') == std::string::npos ? n.size() : n.size()));
    // Both sines move with k, by different amounts, so the bands change shape from frame to frame
    // instead of only sliding.
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        put(im, x, y, shade(m.color, 0.8f + 0.35f * std::sin(x / 5.0f + k * 0.6f + 2 * std::sin(y / 7.0f + k * 0.4f))));
    if (m.color.a < 255)
      for (size_t i = 3; i < im.px.size(); i += 4) im.px[i] = static_cast<uint8_t>(m.color.a);
    return im;
  }
  // Names with these beginnings get the double size; material_texture() keeps the pattern at the
  // same scale.
  const bool big = starts(n, "held-") || starts(n, "oberteil") || starts(n, "harnisch") ||
                   starts(n, "kettenh") || starts(n, "hose");
  return material_texture(n, big ? 128 : 64);
}

// Returns false if the file can't be opened, libpng reports an error or closing fails. After an
// error the unfinished file stays on disk. Alpha is stored as it is.
bool write_png(const std::string& path, const Image& img) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports errors by jumping back to this setjmp(), which then returns a value other than
  // 0. So it has to be in place before the first call that writes, and this one branch cleans up
  // for a failed setup as well as for errors further down.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, static_cast<png_uint_32>(img.w), static_cast<png_uint_32>(img.h), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Rows are stored from the top without padding, 4 bytes per pixel, so row y starts at y * w * 4.
  // The const_cast only adapts the type; libpng reads the row.
  for (int y = 0; y < img.h; ++y)
    png_write_row(png, const_cast<png_bytep>(&img.px[static_cast<size_t>(y) * img.w * 4]));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered data may only reach the disk here, so the result of fclose() is part of the success.
  return std::fclose(f) == 0;
}

// libjpeg's standard error handler ends the program on a fatal error, so false only stands for a
// failure to open or close the file.
bool write_jpeg(const std::string& path, const Image& img, int quality) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  // The error manager must be set before jpeg_create_compress(), which may already use it.
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, f);
  cinfo.image_width = static_cast<JDIMENSION>(img.w);
  cinfo.image_height = static_cast<JDIMENSION>(img.h);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // Derives its settings from the colour space, so in_color_space must be set before. The quality
  // comes after, or the defaults would replace it.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<uint8_t> row(static_cast<size_t>(img.w) * 3);
  // jpeg_write_scanlines() advances next_scanline, so the loop has no counter of its own.
  while (cinfo.next_scanline < cinfo.image_height) {
    const size_t y = cinfo.next_scanline;
    for (int x = 0; x < img.w; ++x) {
      // Transparent parts over black (the additive particles expect that).
      const uint8_t* p = &img.px[(y * img.w + x) * 4];
      // Multiplying by alpha is the same as blending over black: 200 at alpha 128 becomes 100, and
      // a fully transparent pixel becomes 0 whatever its colour.
      for (int k = 0; k < 3; ++k) row[x * 3 + k] = static_cast<uint8_t>(p[k] * p[3] / 255);
    }
    JSAMPROW rp = row.data();
    jpeg_write_scanlines(&cinfo, &rp, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return std::fclose(f) == 0;
}

}  // namespace gen
