// The generated .x models, read back with a small reader of the text format: structure,
// counts, skins and bones, and the frame ranges and motions of the animations.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "shell/asset_names.h"

namespace vdx {
namespace {

namespace fs = std::filesystem;

// ---- a reader of the text .x format -----------------------------------------------------

struct Tok {
  // Text of kind punct is one of the four characters { } ; and , while the text of a string comes
  // without its quotes.
  enum Kind { ident, number, string, punct } kind;
  std::string text;
};

// Cuts the text into tokens and drops white space and // comments. Anything it does not know
// throws, so an unexpected byte fails the test instead of being skipped.
std::vector<Tok> tokenize(const std::string& s) {
  std::vector<Tok> out;
  size_t i = 0;
  while (i < s.size()) {
    const char c = s[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
      while (i < s.size() && s[i] != '\n') ++i;
    } else if (c == '"') {
      // A string runs to the next quote, with no escape characters. One that is never closed
      // throws.
      const size_t e = s.find('"', i + 1);
      if (e == std::string::npos) throw std::runtime_error("open string");
      out.push_back({Tok::string, s.substr(i + 1, e - i - 1)});
      i = e + 1;
    } else if (c == '{' || c == '}' || c == ';' || c == ',') {
      out.push_back({Tok::punct, std::string(1, c)});
      ++i;
    } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '.') {
      // The first character is taken as it is, then the run of digits, dots, exponents and signs,
      // so "-1.5e-3" is one token. Turning it into a value is left to std::stod in the reader.
      size_t e = i + 1;
      while (e < s.size() && (std::isdigit(static_cast<unsigned char>(s[e])) || s[e] == '.' ||
                              s[e] == 'e' || s[e] == 'E' || s[e] == '-' || s[e] == '+'))
        ++e;
      out.push_back({Tok::number, s.substr(i, e - i)});
      i = e;
    } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      // A hyphen is allowed after the first character, because frame names such as "A17-23" have
      // to stay one token.
      size_t e = i + 1;
      while (e < s.size() && (std::isalnum(static_cast<unsigned char>(s[e])) || s[e] == '_' ||
                              s[e] == '-'))
        ++e;
      out.push_back({Tok::ident, s.substr(i, e - i)});
      i = e;
    } else {
      throw std::runtime_error(std::string("bad character ") + c);
    }
  }
  return out;
}

// One object of the file in a general form. All its numbers go into one flat list in file order,
// with the separators dropped, so the code that uses them finds its way by the counts stored among
// them. Children are owned by their parent.
struct XObj {
  std::string type, name;
  std::vector<double> nums;
  std::vector<std::string> strings, refs;
  std::vector<std::unique_ptr<XObj>> kids;
  // Returns the first direct child of that type, or null if there is none, which the callers use
  // for optional parts. Deeper levels are not searched.
  const XObj* kid(const std::string& t) const {
    for (const auto& k : kids)
      if (k->type == t) return k.get();
    return nullptr;
  }
};

// A cursor over the tokens. Each call of object() starts at a type name and leaves the cursor just
// after the matching closing brace, which is what lets it call itself for children.
struct Reader {
  std::vector<Tok> t;
  size_t p = 0;
  // Throws past the end, while is() just answers false there. That ends the loop in object() on a
  // cut-off file: is("}") stays false, and the next at() throws.
  const Tok& at(size_t k = 0) const {
    if (p + k >= t.size()) throw std::runtime_error("unexpected end");
    return t[p + k];
  }
  bool is(const char* s, size_t k = 0) const { return p + k < t.size() && t[p + k].text == s; }

  std::unique_ptr<XObj> object() {
    auto o = std::make_unique<XObj>();
    o->type = at().text;
    ++p;
    // The name is optional, so "Mesh {" and "Frame Body {" are both accepted.
    if (at().kind == Tok::ident) o->name = t[p++].text;
    if (!is("{")) throw std::runtime_error("no { after " + o->type);
    ++p;
    while (!is("}")) {
      const Tok& k = at();
      // An identifier opens a child if a brace follows directly or after one more identifier.
      // Looking ahead two tokens tells both forms apart from a stray word, which ends in the throw
      // below.
      if (k.kind == Tok::ident && (is("{", 1) || (at(1).kind == Tok::ident && is("{", 2)))) {
        o->kids.push_back(object());
      } else if (k.text == "{") {
        // A brace without a type before it is a reference to another object by name. It takes
        // exactly three tokens: brace, name, brace.
        o->refs.push_back(at(1).text);
        if (!is("}", 2)) throw std::runtime_error("bad reference");
        p += 3;
      } else if (k.kind == Tok::number) {
        o->nums.push_back(std::stod(k.text));
        ++p;
      } else if (k.kind == Tok::string) {
        o->strings.push_back(k.text);
        ++p;
      } else if (k.text == ";" || k.text == ",") {
        ++p;
      } else {
        throw std::runtime_error("unexpected " + k.text + " in " + o->type);
      }
    }
    ++p;
    return o;
  }
};

// The parent is an index into the model's frame list, or -1 for a top-level frame. The matrix is
// relative to the parent and stored row by row, with the translation in elements 12 to 14.
struct Bone {
  std::string name;
  int parent;
  std::array<double, 16> local;
};
// Holds the counts the file states and the values read, so that the tests can compare them. The
// two flags start as true and are only ever cleared, which lets reading go on after a bad index
// and leaves the verdict to the test.
struct Mesh {
  size_t verts = 0, faces = 0, normals = 0, uvs = 0;
  std::vector<std::array<double, 3>> pos, nrm;
  std::vector<std::vector<size_t>> face_list;
  // The limits start the wrong way round, so the first vertex sets both.
  double min_y = 1e9, max_y = -1e9, min_x = 1e9, max_x = -1e9;
  bool indices_ok = true;
  std::vector<std::string> skin_bones;
  bool weights_ok = true;
};
// times and keys run in step: entry k of one belongs to entry k of the other. The times are in
// ticks, not in frames.
struct Anim {
  std::string frame;
  std::vector<uint32_t> times;
  std::vector<std::array<double, 16>> keys;
};
struct Model {
  std::vector<Bone> frames;
  std::vector<Mesh> meshes;
  std::string set_name;
  std::vector<Anim> anims;
  // Without an AnimTicksPerSecond object a tick counts as one frame, as the game's frames run at
  // 30 per second here.
  double ticks = 30;
  int frame_index(const std::string& n) const {
    for (size_t i = 0; i < frames.size(); ++i)
      if (frames[i].name == n) return static_cast<int>(i);
    return -1;
  }
};

// Walks the flat number list by its counts: vertex count, three numbers per vertex, face count,
// then for each face its corner count and that many indices. With 3 vertices the positions are
// numbers 1 to 9 and the face count is number 10.
void read_mesh(const XObj& o, Model& m) {
  Mesh me;
  size_t i = 0;
  // Every read goes through this check, so a count larger than the data throws instead of reading
  // past the list.
  auto num = [&] {
    if (i >= o.nums.size()) throw std::runtime_error("short mesh");
    return o.nums[i++];
  };
  me.verts = static_cast<size_t>(num());
  for (size_t v = 0; v < me.verts; ++v) {
    // Separate declarators are evaluated from left to right, so x, y and z get the numbers in file
    // order. As arguments of one function call the order would not be fixed.
    const double x = num(), y = num(), z = num();
    me.pos.push_back({x, y, z});
    me.min_y = std::min(me.min_y, y), me.max_y = std::max(me.max_y, y);
    me.min_x = std::min(me.min_x, x), me.max_x = std::max(me.max_x, x);
  }
  me.faces = static_cast<size_t>(num());
  for (size_t f = 0; f < me.faces; ++f) {
    const size_t n = static_cast<size_t>(num());
    // A bad face only clears the flag; its numbers are still consumed, because the next face
    // starts right after them.
    if (n < 3) me.indices_ok = false;
    std::vector<size_t> face;
    for (size_t k = 0; k < n; ++k) {
      face.push_back(static_cast<size_t>(num()));
      if (face.back() >= me.verts) me.indices_ok = false;
    }
    me.face_list.push_back(face);
  }
  if (const XObj* nrm = o.kid("MeshNormals")) {
    me.normals = static_cast<size_t>(nrm->nums.at(0));
    // Normal v is at numbers 1 + 3v to 3 + 3v. The face list that follows the normals in the same
    // object is not read, and a short list ends the loop early.
    for (size_t v = 0; v < me.normals && 3 + 3 * v < nrm->nums.size(); ++v)
      me.nrm.push_back({nrm->nums[1 + 3 * v], nrm->nums[2 + 3 * v], nrm->nums[3 + 3 * v]});
  }
  if (const XObj* uv = o.kid("MeshTextureCoords")) {
    me.uvs = static_cast<size_t>(uv->nums.at(0));
    // One count and two numbers per vertex: 4 vertices need exactly 9 numbers.
    if (uv->nums.size() != 1 + 2 * me.uvs) throw std::runtime_error("uv count");
  }
  for (const auto& k : o.kids)
    if (k->type == "SkinWeights") {
      me.skin_bones.push_back(k->strings.at(0));
      const size_t n = static_cast<size_t>(k->nums.at(0));
      // The numbers are the count n, n vertex indices, n weights and a 4 by 4 offset matrix, so n
      // = 4 gives 1 + 8 + 16 = 25.
      if (k->nums.size() != 1 + 2 * n + 16) me.weights_ok = false;
      for (size_t j = 0; j < n; ++j)
        if (k->nums[1 + j] >= me.verts) me.weights_ok = false;
    }
  m.meshes.push_back(me);
}

// Adds the frame and then everything below it. A frame without a matrix keeps the identity, so it
// sits exactly where its parent is.
void read_frame(const XObj& o, int parent, Model& m) {
  Bone b{o.name, parent, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
  if (const XObj* t = o.kid("FrameTransformMatrix")) {
    if (t->nums.size() != 16) throw std::runtime_error("matrix");
    std::copy(t->nums.begin(), t->nums.end(), b.local.begin());
  }
  // The frame is stored before its children are read, so a parent always has a smaller index than
  // its children. The index is kept rather than a reference, because the vector may move its
  // contents as the children are added.
  m.frames.push_back(b);
  const int me = static_cast<int>(m.frames.size()) - 1;
  for (const auto& k : o.kids) {
    if (k->type == "Frame") read_frame(*k, me, m);
    if (k->type == "Mesh") read_mesh(*k, m);
  }
}

Model read_model(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string text = ss.str();
  // The header takes exactly 16 characters and is cut off before tokenizing, since it is not an
  // object. A file that cannot be opened gives an empty text and also ends here.
  if (text.rfind("xof 0303txt 0032", 0) != 0) throw std::runtime_error("header");
  Reader r{tokenize(text.substr(16))};
  Model m;
  while (r.p < r.t.size()) {
    auto o = r.object();
    if (o->type == "AnimTicksPerSecond") m.ticks = o->nums.at(0);
    if (o->type == "Frame") read_frame(*o, -1, m);
    if (o->type == "Mesh") read_mesh(*o, m);
    if (o->type == "AnimationSet") {
      m.set_name = o->name;
      for (const auto& a : o->kids) {
        if (a->type != "Animation") continue;
        Anim an;
        an.frame = a->refs.empty() ? "" : a->refs[0];
        const XObj* key = a->kid("AnimationKey");
        // Key type 4 in this format means whole matrices; separate rotation, scale or position
        // keys are refused.
        if (!key || key->nums.at(0) != 4) throw std::runtime_error("matrix keys");
        const size_t n = static_cast<size_t>(key->nums.at(1));
        // After the type and the count, each key has 18 numbers: its time, the value count and 16
        // matrix elements. Key 0 has its time at 2 and its matrix from 4 on, key 1 at 20 and from
        // 22 on.
        if (key->nums.size() != 2 + n * 18) throw std::runtime_error("key count");
        for (size_t k = 0; k < n; ++k) {
          an.times.push_back(static_cast<uint32_t>(key->nums[2 + k * 18]));
          std::array<double, 16> mat;
          std::copy_n(key->nums.begin() + static_cast<long>(4 + k * 18), 16, mat.begin());
          an.keys.push_back(mat);
        }
        m.anims.push_back(std::move(an));
      }
    }
  }
  return m;
}

// ---- posing: the last key at or before a frame, composed down the hierarchy ------------

std::array<double, 16> mul(const std::array<double, 16>& a, const std::array<double, 16>& b) {
  // Row-major product. Positions are row vectors here, so the left matrix is applied first.
  std::array<double, 16> r{};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      for (int k = 0; k < 4; ++k) r[i * 4 + j] += a[i * 4 + k] * b[k * 4 + j];
  return r;
}

// World position of a frame at an animation frame (keys at that frame exist in our files).
std::array<double, 3> posed(const Model& m, const std::string& name, int32_t frame) {
  // Turns ticks into frames at 30 per second: with 4800 ticks per second, tick 160 is frame 1.
  const double frames_per_tick = 30.0 / m.ticks;
  // Takes the frame's matrix from its last key not after the wanted time, without blending between
  // keys. This relies on rising times. A time before the first key gets the first key, and a frame
  // that is not animated keeps its own matrix.
  auto local = [&](int f) {
    for (const Anim& a : m.anims)
      if (a.frame == m.frames[f].name) {
        size_t best = 0;
        for (size_t k = 0; k < a.times.size(); ++k)
          if (a.times[k] * frames_per_tick <= frame + 1e-6) best = k;
        return a.keys[best];
      }
    return m.frames[f].local;
  };
  // The name must belong to a frame of the model, as the index is used without a check for -1.
  int f = m.frame_index(name);
  std::array<double, 16> w = local(f);
  // Goes from the frame up to the root and puts each parent on the right, so a child's own
  // transform is applied before those above it.
  for (int p = m.frames[f].parent; p >= 0; p = m.frames[p].parent) w = mul(w, local(p));
  return {w[12], w[13], w[14]};
}

fs::path data_dir() { return fs::path(VDX_APP_DIR) / "Data"; }

// Every model the tables name, read once for all cases.
const std::map<std::string, Model>& models() {
  // Built on the first call. If a file cannot be read, the exception leaves the map unset, so that
  // test fails and the next one that asks tries again.
  static const std::map<std::string, Model> all = [] {
    std::map<std::string, Model> out;
    for (const AssetFile& f : all_asset_files())
      if (f.kind == AssetKind::mesh) out[f.name] = read_model(data_dir() / f.name);
    return out;
  }();
  return all;
}

TEST(GeneratedModels, AreWellFormed) {
  // Without a lower limit an empty asset list would pass, since the loop below would have nothing
  // to check.
  ASSERT_GT(models().size(), 150u);
  for (const auto& [name, m] : models()) {
    SCOPED_TRACE(name);
    ASSERT_FALSE(m.frames.empty());
    // Other tests take meshes[0] without asking, which this single mesh per model makes valid.
    ASSERT_EQ(m.meshes.size(), 1u);
    const Mesh& me = m.meshes[0];
    EXPECT_GT(me.faces, 0u);
    EXPECT_EQ(me.normals, me.verts);
    EXPECT_EQ(me.uvs, me.verts);
    EXPECT_TRUE(me.indices_ok);
    EXPECT_TRUE(me.weights_ok);
    // Keeps every vertex index within 16 bits.
    EXPECT_LT(me.verts, 65536u);
    for (const std::string& b : me.skin_bones) EXPECT_GE(m.frame_index(b), 0) << b;
    for (const Anim& a : m.anims) {
      EXPECT_GE(m.frame_index(a.frame), 0) << a.frame;
      // All tracks have as many keys as the first, and covers() looks only at the times of the
      // first.
      EXPECT_EQ(a.times.size(), m.anims[0].times.size());
    }
    if (!m.anims.empty()) {
      EXPECT_EQ(m.set_name, kAnimName);
    }
  }
}

// The last key frame and whether every range's ends are keys.
bool covers(const Model& m, const std::vector<AnimRange>& ranges, std::string* why) {
  // The comma stores the reason and then returns false, so the caller gets both from one
  // statement.
  if (m.anims.empty()) return *why = "no animation", false;
  std::set<int32_t> frames;
  // Times are rounded to the nearest frame, so a small rounding error in the ticks does not make
  // an existing key look absent.
  for (uint32_t t : m.anims[0].times) frames.insert(static_cast<int32_t>(std::lround(t * 30.0 / m.ticks)));
  for (const AnimRange& r : ranges)
    if (!frames.count(r.start) || !frames.count(r.end))
      return *why = "range " + std::to_string(r.start) + ".." + std::to_string(r.end), false;
  return true;
}

TEST(GeneratedModels, FiguresCarryTheSkeletonAndEveryRange) {
  for (const std::string& name : humanoid_skinned_meshes()) {
    SCOPED_TRACE(name);
    const Model& m = models().at(name);
    for (const BoneDef& b : humanoid_bones()) EXPECT_GE(m.frame_index(b.name), 0) << b.name;
    for (const char* n : {"A17-23", "AL10-48", "AR10-28", "A15-22", "A1", "Koerper", "F", "H"})
      EXPECT_GE(m.frame_index(n), 0) << n;
    EXPECT_FALSE(m.meshes[0].skin_bones.empty());
    std::string why;
    EXPECT_TRUE(covers(m, humanoid_required_ranges(), &why)) << why;
  }
  EXPECT_GE(models().at("schwert.x").frame_index("Schwert_1-28"), 0);
  EXPECT_GE(models().at("katana.x").frame_index("Schwert_1-28"), 0);
  EXPECT_GE(models().at("zauberstab.x").frame_index("Stab1-0"), 0);
  EXPECT_GE(models().at("fackelbone.x").frame_index("Fackel_1-0"), 0);
  // The skeleton's body spans two cells at the player's scale of 0.125.
  const Mesh& body = models().at("held.x").meshes[0];
  // At 0.125 the feet at -4 units are half a cell below the origin, and 8 units are one cell above
  // it. The height has only a lower limit.
  EXPECT_NEAR(body.min_y, -4.0, 0.3);
  EXPECT_GT(body.max_y, 8.0);
}

TEST(GeneratedModels, MonstersCoverTheirKindsRanges) {
  const auto& bases = asset_names().monster_models;
  for (int32_t slot = 0; slot < kMonsterModels; ++slot) {
    SCOPED_TRACE(bases[slot]);
    std::string why;
    EXPECT_TRUE(covers(models().at(bases[slot] + ".x"), monster_timeline(slot), &why)) << why;
  }
  // The club and the axe move with Spikey's skeleton.
  std::string why;
  EXPECT_TRUE(covers(models().at("Spikeyknueppel.x"), monster_timeline(8), &why)) << why;
  EXPECT_GE(models().at("Spikey-riesenaxt.x").frame_index("AR10-28"), 0);
}

TEST(GeneratedModels, MotionsAreRecognisable) {
  const Model& m = models().at("held.x");
  // Ducking lowers the head; walking swings the legs one way and then the other.
  EXPECT_LT(posed(m, "A17-23", 235)[1], posed(m, "A17-23", 20)[1] - 1.5);
  // Element 2 is the depth, so this measures the swing forwards and backwards. The absolute value
  // leaves open which leg leads.
  const double knee_a = posed(m, "BR5-9", 45)[2], knee_b = posed(m, "BR5-9", 55)[2];
  EXPECT_GT(std::fabs(knee_a - knee_b), 1.0);
  // A strike brings the weapon hand from above the head down in front.
  EXPECT_GT(posed(m, "AR10-28", 152)[1], posed(m, "A17-23", 152)[1]);
  EXPECT_LT(posed(m, "AR10-28", 160)[1], posed(m, "A4", 160)[1]);
  // Climbing raises both hands above the head.
  EXPECT_GT(posed(m, "AL10-48", 260)[1], posed(m, "A17-23", 260)[1]);
  // The monsters fall over when they die.
  const Model& bat = models().at("fledermaus.x");
  EXPECT_LT(posed(bat, "Body", 30)[1], posed(bat, "Body", 10)[1]);
  const Model& spike = models().at("spike.x");
  EXPECT_LT(posed(spike, "A17-23", 380)[1], posed(spike, "A17-23", 20)[1] - 0.5);
}

TEST(GeneratedModels, ShapesHaveCellSizes) {
  struct Case {
    const char* name;
    double min_y, max_y;
    bool blockwide = false;  // across: a cell, or two for the double blocks
    // Read only for blockwide cases. A double block runs from -4 to 12, which is 16 units or two
    // cells.
    double max_x = 4;
  };
  // Blocks fill a cell (8 units at scale 0.125), the double blocks their cell and the one to
  // the right, furniture stands on its floor, doors are two cells high, tree pieces one cell
  // at scale 0.15.
  const Case cases[] = {{"quaderblock0.x", -4, 4, true},
                        {"stein.x", -4, 4, true},
                        {"quaderblock_doppel1.x", -4, 4, true, 12},
                        {"wandblock_doppel.x", -4, 4, true, 12},
                        {"chest.x", -4, 2.0},
                        {"bretter-tuer.x", -4, 12},
                        {"baum_stamm.x", -3.33, 3.33},
                        {"tisch.x", -4, 0.5}};
  // The numbers follow from the scales: one cell at 0.15 is 1 / 0.15 = 6.67 units, so a tree piece
  // reaches 3.33 each way. The lower edge has the tighter tolerance, because a piece has to meet
  // its floor.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Mesh& me = models().at(c.name).meshes[0];
    EXPECT_NEAR(me.min_y, c.min_y, 0.05);
    EXPECT_NEAR(me.max_y, c.max_y, 0.35);
    if (c.blockwide) {
      EXPECT_NEAR(me.min_x, -4, 0.35);
      EXPECT_NEAR(me.max_x, c.max_x, 0.35);
    }
  }
}

// Faces wind clockwise seen from the front (the platform's convention), so the cross
// product of the first two edges, the stored normals and the outside all agree.
TEST(GeneratedModels, FacesAndNormalsPointOutwards) {
  for (const char* name : {"quaderblock0.x", "stein.x", "editor.x", "tile.x", "sphere.x",
                           "ecke-natur.x", "ecke-natur2.x", "wasser-front.x"}) {
    SCOPED_TRACE(name);
    const Mesh& me = models().at(name).meshes[0];
    // The mean of all vertices stands for the inside of the shape, and a direction from it to a
    // face's corner stands for outwards.
    std::array<double, 3> c{0, 0, 0};
    for (const auto& p : me.pos)
      for (int k = 0; k < 3; ++k) c[k] += p[k] / me.pos.size();
    // The mean of a flat face lies in the face itself, so the outward direction would be at right
    // angles to the normal and the product about 0. The cell's origin lies behind the face and
    // gives a usable direction.
    if (std::string(name) == "wasser-front.x") c = {0, 0, 0};  // the front face of a cell
    for (const auto& f : me.face_list) {
      const auto &a = me.pos[f[0]], &b = me.pos[f[1]], &d = me.pos[f[2]];
      const std::array<double, 3> e1{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
      const std::array<double, 3> e2{d[0] - a[0], d[1] - a[1], d[2] - a[2]};
      // Cross product of the two edges. With edges (0,1,0) and (1,0,0), up and then right, it
      // gives (0,0,-1), towards a viewer on the negative z side who sees the corners run
      // clockwise.
      const std::array<double, 3> n{e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                                    e1[0] * e2[1] - e1[1] * e2[0]};
      // Without an area the product is zero, and the strict comparisons below would fail.
      if (std::hypot(n[0], n[1], n[2]) < 1e-6) continue;  // degenerate pole quads
      const std::array<double, 3> out{a[0] - c[0], a[1] - c[1], a[2] - c[2]};
      // The vertex index also picks the normal, as there is one normal per vertex.
      const auto& vn = me.nrm[f[0]];
      EXPECT_GT(n[0] * out[0] + n[1] * out[1] + n[2] * out[2], 0);
      EXPECT_GT(n[0] * vn[0] + n[1] * vn[1] + n[2] * vn[2], 0);
    }
  }
}

}  // namespace
}  // namespace vdx
