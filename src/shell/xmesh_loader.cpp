/*
 * Reads DirectX .x files, text or binary, into frames, meshes, skins and animation sets, and
 * converts those to the engine's mesh data. parse_xfile turns either form into one kind of token
 * list, from which Parser builds a tree of objects. MeshLoaderX::load walks that tree in several
 * passes, since later parts refer to frames by name or index. Bad input throws inside and is
 * caught in parse_xfile or load, which return false with a message. export_mesh reads the lists
 * load has filled, so it belongs after a load that returned true.
 */
#include "shell/xmesh_loader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <unordered_map>

#include "engine/gfx/log.h"

namespace vdx {
namespace {

// ---- tokens, shared by the text and the binary form ----

enum class Tok { Ident, Str, Num, LBrace, RBrace, Template, LBracket, RBracket, Ellipsis };
struct Token {
  Tok t;
  double num = 0;
  std::string str;
  uint32_t line = 0;  // text form only, for the message of a refused file
};

struct XError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// ASCII classes, as the C locale has them: inlined, as the tokenizer asks for every byte.
inline bool is_digit(uint8_t c) { return c >= '0' && c <= '9'; }
// Setting bit 0x20 folds upper case onto lower, and the unsigned wrap lets one comparison check
// both ends: 'G' becomes 'g' and gives 6, '[' gives 26 and '@' wraps to 255, so neither of these
// two is a letter.
inline bool is_alpha(uint8_t c) { return uint8_t((c | 0x20) - 'a') < 26; }
inline bool is_alnum(uint8_t c) { return is_digit(c) || is_alpha(c); }
inline bool is_space(uint8_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool ident_start(uint8_t c) { return is_alpha(c) || c == '_'; }
bool ident_char(uint8_t c) { return is_alnum(c) || c == '_' || c == '-' || c == '.'; }

std::string on_line(uint32_t line) {
  return line ? " on line " + std::to_string(line) : std::string();
}

// Commas and semicolons are skipped like spaces, so "1.5;2;,;" gives just the numbers 1.5 and 2.
// The structure of lists is lost here; readers rely on the counts stored in the data instead.
void tokenize_text(std::span<const uint8_t> d, size_t pos, std::vector<Token>& out) {
  const size_t n = d.size();
  // Most of a text file is numbers of a few bytes each, a token each.
  out.reserve(out.size() + (n - std::min(n, pos)) / 6);
  uint32_t line = 1;
  auto fail = [&](const std::string& what) { throw XError(what + on_line(line)); };
  auto push = [&](Tok t, double v = 0, std::string str = {}) {
    out.push_back({t, v, std::move(str), line});
  };
  while (pos < n) {
    uint8_t c = d[pos];
    if (c == '\n') {
      ++line;
      ++pos;
    } else if (is_space(c) || c == ',' || c == ';') {
      ++pos;
    } else if (c == '#' || (c == '/' && pos + 1 < n && d[pos + 1] == '/')) {
      while (pos < n && d[pos] != '\n') ++pos;
    } else if (c == '{' || c == '}' || c == '[' || c == ']') {
      push(c == '{' ? Tok::LBrace : c == '}' ? Tok::RBrace : c == '[' ? Tok::LBracket : Tok::RBracket);
      ++pos;
    } else if (c == '.' && n - pos >= 3 && d[pos + 1] == '.' && d[pos + 2] == '.') {
      push(Tok::Ellipsis);  // an open template's "[...]"
      pos += 3;
    } else if (c == '<') {  // a GUID: not needed
      while (pos < n && d[pos] != '>') {
        if (d[pos] == '\n') ++line;
        ++pos;
      }
      if (pos >= n) fail("unterminated GUID");
      ++pos;
    } else if (c == '"') {
      size_t e = pos + 1;
      while (e < n && d[e] != '"') ++e;
      if (e >= n) fail("unterminated string");
      std::string str(d.begin() + pos + 1, d.begin() + e);
      // The token is pushed before the line count moves on, so a string that spans lines is
      // reported at the line where it opens.
      push(Tok::Str, 0, std::move(str));
      line += uint32_t(std::count(d.begin() + pos, d.begin() + e, '\n'));
      pos = e + 1;
    } else if (is_digit(c) || c == '-' || c == '+' || c == '.') {
      // Letters and signs are taken in too, so that "1e-5" stays one piece; the conversion below
      // decides whether the whole piece is a number.
      size_t e = pos;
      while (e < n && (is_alnum(d[e]) || d[e] == '-' || d[e] == '+' || d[e] == '.')) ++e;
      // "1.#QNAN0", "-1.#IND00", "1.#INF00": what some exporters print for a value that is no
      // number. It carries nothing usable, so it reads as 0.
      if (e < n && d[e] == '#' && e > pos && d[e - 1] == '.') {
        ++e;
        while (e < n && is_alnum(d[e])) ++e;
        push(Tok::Num, 0);
        pos = e;
        continue;
      }
      const char* b = reinterpret_cast<const char*>(d.data()) + pos;
      const char* en = reinterpret_cast<const char*>(d.data()) + e;
      // std::from_chars takes a leading minus but no leading plus.
      if (*b == '+') ++b;
      double v = 0;
      auto r = std::from_chars(b, en, v);
      // Both tests are needed: ec reports a value outside the range of double, ptr reports
      // leftovers. "1.2.3" stops after 1.2 and "2E" after 2; neither has a letter other than e, so
      // they are refused and not taken for names.
      if (r.ec != std::errc() || r.ptr != en) {
        // Some exporters write names that start with a digit ("1Bone").
        bool name = is_digit(c) && std::all_of(d.begin() + pos, d.begin() + e, ident_char) &&
                    std::any_of(d.begin() + pos, d.begin() + e, [](uint8_t k) {
                      return is_alpha(k) && k != 'e' && k != 'E';
                    });
        if (!name) fail("bad number '" + std::string(d.begin() + pos, d.begin() + std::min(e, pos + 32)) + "'");
        push(Tok::Ident, 0, std::string(d.begin() + pos, d.begin() + e));
      } else {
        push(Tok::Num, v);
      }
      pos = e;
    } else if (ident_start(c)) {
      size_t e = pos;
      while (e < n && ident_char(d[e])) ++e;
      std::string str(d.begin() + pos, d.begin() + e);
      Tok t = str == "template" ? Tok::Template : Tok::Ident;
      push(t, 0, std::move(str));
      pos = e;
    } else {
      char shown[8];
      std::snprintf(shown, sizeof shown, c >= 0x21 && c < 0x7F ? "'%c'" : "0x%02X", c);
      fail(std::string("unexpected character ") + shown);
    }
  }
}

struct BinReader {
  std::span<const uint8_t> d;
  size_t pos;
  void need(size_t k) const {
    // pos never passes the end, so the subtraction cannot wrap, whereas pos + k could for a huge
    // k.
    if (k > d.size() - pos) throw XError("truncated binary data");
  }
  uint16_t word() {
    need(2);
    // Low byte first: the bytes 0A 00 give 10, an opening brace in tokenize_binary.
    uint16_t v = uint16_t(d[pos] | d[pos + 1] << 8);
    pos += 2;
    return v;
  }
  uint32_t dword() {
    need(4);
    uint32_t v = uint32_t(d[pos]) | uint32_t(d[pos + 1]) << 8 | uint32_t(d[pos + 2]) << 16 |
                 uint32_t(d[pos + 3]) << 24;
    pos += 4;
    return v;
  }
  std::string bytes(uint32_t k) {
    need(k);
    std::string s(d.begin() + pos, d.begin() + pos + k);
    pos += k;
    return s;
  }
};

void tokenize_binary(std::span<const uint8_t> d, size_t pos, bool f64, std::vector<Token>& out) {
  BinReader r{d, pos};
  while (r.pos < d.size()) {
    uint16_t t = r.word();
    switch (t) {
      case 1:  // name
        out.push_back({Tok::Ident, 0, r.bytes(r.dword())});
        break;
      case 2: {  // string and its terminator
        std::string s = r.bytes(r.dword());
        r.word();
        out.push_back({Tok::Str, 0, s});
        break;
      }
      case 3:  // integer
        out.push_back({Tok::Num, double(r.dword()), {}});
        break;
      case 5:  // GUID
        r.need(16);
        r.pos += 16;
        break;
      case 6: {  // integer list
        uint32_t k = r.dword();
        // The whole list is measured before its first token is pushed, so a count larger than the
        // data fails at once and does not fill memory first.
        r.need(size_t(k) * 4);
        for (uint32_t i = 0; i < k; ++i) out.push_back({Tok::Num, double(r.dword()), {}});
        break;
      }
      case 7: {  // float list
        uint32_t k = r.dword();
        r.need(size_t(k) * (f64 ? 8 : 4));
        for (uint32_t i = 0; i < k; ++i) {
          if (f64) {
            uint64_t lo = r.dword(), hi = r.dword();
            // The low half is stored first. Copying the bits with memcpy is the defined way to
            // view them as a double.
            uint64_t bits = lo | hi << 32;
            double v;
            std::memcpy(&v, &bits, 8);
            out.push_back({Tok::Num, v, {}});
          } else {
            uint32_t bits = r.dword();
            float v;
            std::memcpy(&v, &bits, 4);
            out.push_back({Tok::Num, double(v), {}});
          }
        }
        break;
      }
      case 10:
        out.push_back({Tok::LBrace, 0, {}});
        break;
      case 11:
        out.push_back({Tok::RBrace, 0, {}});
        break;
      case 31:
        out.push_back({Tok::Template, 0, {}});
        break;
      default:
        // Punctuation and the type words of template declarations carry no data.
        if ((t >= 12 && t <= 20) || (t >= 40 && t <= 53)) break;
        throw XError("unknown binary token");
    }
  }
}

// ---- objects from tokens ----

struct Parser {
  const std::vector<Token>& t;
  size_t i = 0;
  int depth = 0;
  // Gives false past the end, so callers can look ahead without checking the bounds themselves.
  bool at(Tok k, size_t off = 0) const { return i + off < t.size() && t[i + off].t == k; }
  [[noreturn]] void fail(const std::string& what) const {
    // At the end of the input the last token's line is the nearest one to report.
    uint32_t line = i < t.size() ? t[i].line : t.empty() ? 0 : t.back().line;
    throw XError(what + on_line(line));
  }

  // template Name { <guid> members... [restrictions] }: members ("DWORD nFaces;", "array
  // Vector vertices[nVertices];", "array FLOAT m[4][4];") and the open "[...]" or restricted
  // "[Name <guid>, ...]" list are checked for their shape and skipped; the game reads data by
  // the standard templates it knows.
  void skip_template() {
    ++i;  // "template"
    if (!at(Tok::Ident)) fail("template without a name");
    const std::string name = t[i++].str;
    if (!at(Tok::LBrace)) fail("expected '{' after template " + name);
    ++i;
    // A flag is enough because lists may not nest: "m[4][4]" sets and clears it twice, while "[["
    // is refused.
    bool in_list = false;
    for (;; ++i) {
      if (i >= t.size()) fail("unterminated template " + name);
      switch (t[i].t) {
        case Tok::RBrace:
          if (in_list) fail("unclosed '[' in template " + name);
          ++i;
          return;
        case Tok::LBracket:
          if (in_list) fail("'[' inside '[' in template " + name);
          in_list = true;
          break;
        case Tok::RBracket:
          if (!in_list) fail("']' without '[' in template " + name);
          in_list = false;
          break;
        case Tok::Ident:
        case Tok::Num:
        case Tok::Ellipsis:
          break;
        default:
          fail("unexpected token in template " + name);
      }
    }
  }

  // { Name }, { Name <guid> } or { <guid> }: a reference to an object given elsewhere.
  XObject reference(const std::string& where) {
    ++i;
    XObject r;
    r.is_ref = true;
    // The first name counts and later ones are passed over. GUIDs left no token, so a reference by
    // GUID alone arrives here with an empty name.
    while (at(Tok::Ident)) {
      if (r.name.empty()) r.name = t[i].str;
      ++i;
    }
    if (!at(Tok::RBrace)) fail("bad reference in " + where);
    ++i;
    return r;
  }

  // At an identifier that starts an object: type [name] { [<guid>] body }.
  XObject object() {
    // Each nested object is a recursive call, so the limit keeps a damaged file from exhausting
    // the stack: level 64 is read, level 65 is refused.
    if (++depth > 64) fail("objects nested too deeply");
    XObject o;
    o.type = t[i++].str;
    if (at(Tok::Ident)) o.name = t[i++].str;
    if (!at(Tok::LBrace)) fail("expected '{' after " + o.type);
    ++i;
    // Values and children go to separate lists. Each list keeps the file's order, but the order
    // between a value and a child is lost.
    for (;;) {
      if (i >= t.size()) fail("unexpected end of file in " + o.type);
      const Token& k = t[i];
      if (k.t == Tok::RBrace) {
        ++i;
        break;
      } else if (k.t == Tok::Num) {
        o.values.push_back({false, k.num, {}});
        ++i;
      } else if (k.t == Tok::Str) {
        o.values.push_back({true, 0, k.str});
        ++i;
      } else if (k.t == Tok::LBrace) {
        o.children.push_back(reference(o.type));
      } else if (k.t == Tok::Ident &&
                 (at(Tok::LBrace, 1) || (at(Tok::Ident, 1) && at(Tok::LBrace, 2)))) {
        // Looking up to two tokens ahead tells a child from a bare word: "Mesh {" and "Mesh Body
        // {" open an object, while a name with no brace after it is kept as a string value below.
        o.children.push_back(object());
      } else if (k.t == Tok::Ident) {
        o.values.push_back({true, 0, k.str});
        ++i;
      } else if (k.t == Tok::Template) {
        fail("template declared inside " + o.type);
      } else {
        fail("unexpected '" + std::string(k.t == Tok::LBracket   ? "["
                                          : k.t == Tok::RBracket ? "]"
                                                                 : "...") +
             "' in " + o.type);
      }
    }
    --depth;
    return o;
  }

  void file(std::vector<XObject>& out) {
    // Each branch uses up at least one token or throws, so the loop ends.
    while (i < t.size()) {
      if (at(Tok::Template)) {
        skip_template();
      } else if (at(Tok::Ident)) {
        out.push_back(object());
      } else if (at(Tok::LBrace)) {
        out.push_back(reference("the file"));
      } else {
        fail("unexpected token at top level");
      }
    }
  }
};

// ---- typed reads from one object's values ----

struct Values {
  // Held by reference: the object must outlive its reader.
  const XObject& o;
  size_t p = 0;
  // next() stops at the end, so p never exceeds the size and this cannot wrap.
  size_t left() const { return o.values.size() - p; }
  const XValue& next() {
    if (p >= o.values.size()) throw XError("object " + o.type + " ends early");
    return o.values[p++];
  }
  double num() {
    const XValue& v = next();
    if (v.is_str) throw XError("number expected in " + o.type);
    return v.num;
  }
  uint32_t u32() {
    double v = num();
    // Written as a negated test so that NaN fails as well. The range check must come before the
    // conversion, which is undefined for values that do not fit; a fraction is cut off, so 3.7
    // reads as 3.
    if (!(v >= 0 && v <= 4294967295.0)) throw XError("count out of range in " + o.type);
    return uint32_t(v);
  }
  float f() { return float(num()); }
  std::string str() {
    const XValue& v = next();
    if (!v.is_str) throw XError("string expected in " + o.type);
    return v.str;
  }
  // A count of items of k values each must fit what is left.
  uint32_t count(size_t k) {
    uint32_t n = u32();
    // Dividing avoids the overflow that n * k could have. With 10 values left and k = 3, a count
    // of 3 passes and 4 is refused, before a caller sizes a vector by it.
    if (k && n > left() / k) throw XError("count larger than the data in " + o.type);
    return n;
  }
  g2::Vec3 vec3() {
    // Declarators are evaluated in order, and so is the braced list, which keeps x, y, z in file
    // order; plain function arguments would not promise that.
    float x = f(), y = f();
    return {x, y, f()};
  }
  g2::Mat4 mat() {
    // The sixteen values fill the matrix row by row: the fifth lands in m[1][0].
    g2::Mat4 m;
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) m.m[r][c] = f();
    return m;
  }
  g2::Quat quat() {  // file order w, x, y, z; kept with the negated w
    float w = f(), x = f(), y = f(), z = f();
    return {x, y, z, -w};
  }
};

// Twenty minutes at 30 frames a second.
constexpr uint32_t kMaxAnimFrames = 36000;

void warn(const std::string& s) { g2::engine_log("LoaderX", "(W) " + s); }

// A message names what the file holds; a long name is cut, so the log line stays readable.
std::string clipped(std::string s) {
  if (s.size() > 160) s = s.substr(0, 160) + "...";
  return s;
}

}  // namespace

// The 16-byte header is the magic "xof ", four version bytes that are not checked, the format and
// the float size: "xof 0303txt 0032" is text. Formats other than "txt " and "bin " are refused. On
// failure out is empty and error is set; on success error is left as it was.
bool parse_xfile(std::span<const uint8_t> data, std::vector<XObject>& out, std::string& error) {
  out.clear();
  try {
    if (data.size() < 16) throw XError("file too short for a .x header");
    std::string magic(data.begin(), data.begin() + 4);
    // The cast keeps bytes above 0x7F from reaching std::tolower as negative numbers, which it
    // does not accept.
    for (char& c : magic) c = char(std::tolower(uint8_t(c)));
    if (magic != "xof ") throw XError("not a .x file");
    std::string fmt(data.begin() + 8, data.begin() + 12);
    std::string fsize(data.begin() + 12, data.begin() + 16);
    for (char& c : fmt) c = char(std::tolower(uint8_t(c)));
    std::vector<Token> toks;
    if (fmt == "txt ")
      tokenize_text(data, 16, toks);
    else if (fmt == "bin ")
      tokenize_binary(data, 16, fsize == "0064", toks);
    else
      throw XError("unsupported .x format '" + fmt + "'");
    Parser p{toks};
    p.file(out);
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    out.clear();
    return false;
  }
}

bool MeshLoaderX::can_load(std::span<const uint8_t> data) const {
  // Only the four magic bytes are compared, in either case, so load can still refuse a file
  // accepted here.
  if (data.size() < 4) return false;
  const char* want = "xof ";
  for (int i = 0; i < 4; ++i)
    if (std::tolower(data[i]) != want[i]) return false;
  return true;
}

void MeshLoaderX::read_frame(const XObject& o, int32_t parent) {
  TXFrame fr;
  fr.Name = o.name.substr(0, 256);
  fr.Index = int32_t(m_XFrames.size());
  fr.ParentID = parent;
  int32_t me = fr.Index;
  // The frame is stored before its children are read. Its Index is thus its position in the list,
  // and a parent comes before its children.
  m_XFrames.push_back(fr);
  for (const XObject& c : o.children) {
    if (c.type == "Frame") {
      read_frame(c, me);
    } else if (c.type == "Mesh") {
      read_mesh(c, me);
    } else if (c.type == "FrameTransformMatrix") {
      Values v{c};
      // The frame is looked up by index each time because reading a child frame may grow the
      // vector and move its elements; a reference kept from above would dangle.
      m_XFrames[size_t(me)].Transform = v.mat();
    } else {
      warn("Template ignored in Frame (" + m_XFrames[size_t(me)].Name + "): " +
           (c.is_ref ? std::string("Reference") : c.type));
    }
  }
}

void MeshLoaderX::read_mesh(const XObject& o, int32_t frame) {
  TXMesh m;
  m.Name = o.name;
  m.Index = int32_t(m_XMeshes.size());
  m.XFrameID = frame;
  // A frame with several meshes ends up with the index of the last one, while each mesh keeps its
  // own XFrameID.
  if (frame >= 0) m_XFrames[size_t(frame)].MeshID = m.Index;
  Values v{o};
  m.VCount = v.count(3);
  // export_mesh stores triangle corners as uint16_t, so larger meshes cannot be represented.
  if (m.VCount > 65535) throw XError("mesh " + o.name + " has more than 65535 vertices");
  m.Vertices.resize(m.VCount);
  for (auto& vx : m.Vertices) vx.position = v.vec3();
  uint32_t nf = v.count(1);
  // The faces are kept with their original corners because MeshNormals below addresses them by
  // face and corner, not by triangle.
  std::vector<std::vector<uint32_t>> faces(nf);
  m.Indices.reserve(size_t(nf) * 3);
  for (auto& face : faces) {
    uint32_t k = v.count(1);
    face.resize(k);
    for (uint32_t& ix : face) {
      ix = v.u32();
      if (ix >= m.VCount) throw XError("face index out of range in mesh " + o.name);
    }
    // Splits the polygon into a fan around its first corner: the face 4 7 9 2 gives the triangles
    // 4 7 9 and 4 9 2. A face with fewer than three corners gives none.
    for (uint32_t j = 1; j + 1 < k; ++j) {
      m.Indices.push_back(face[0]);
      m.Indices.push_back(face[j]);
      m.Indices.push_back(face[j + 1]);
    }
  }
  m.FCount = uint32_t(m.Indices.size() / 3);

  bool skinned = false;
  TXSkin skin;
  skin.VertexCount = m.VCount;
  skin.Vertices.resize(m.VCount);
  for (const XObject& c : o.children) {
    if (c.type == "MeshTextureCoords") {
      Values t{c};
      // The stored count is read only to step over it. The loop is bounded by the vertices and the
      // values left, so vertices beyond a short list keep their default uv.
      t.u32();
      for (auto& vx : m.Vertices) {
        if (t.left() < 2) break;
        vx.uv.x = t.f();
        vx.uv.y = t.f();
      }
    } else if (c.type == "MeshNormals") {
      Values t{c};
      uint32_t nn = t.count(3);
      std::vector<g2::Vec3> normals(nn);
      for (auto& n : normals) n = t.vec3();
      uint32_t nfn = t.count(1);
      for (uint32_t j = 0; j < nfn; ++j) {
        uint32_t k = t.count(1);
        for (uint32_t corner = 0; corner < k; ++corner) {
          // The index is read even when it is not used, to keep the cursor in step with the file.
          // A vertex holds one normal, so where faces disagree the last one read wins.
          uint32_t ni = t.u32();
          if (j < nf && corner < faces[j].size() && ni < nn)
            m.Vertices[faces[j][corner]].normal = normals[ni];
        }
      }
    } else if (c.type == "XSkinMeshHeader") {
      if (skinned) continue;  // a second header would read every weight twice
      Values t{c};
      skinned = true;
      t.u32();
      t.u32();
      uint32_t nb = t.u32() & 0xFFFF;
      skin.FrameCount = nb;
      // The weights are gathered from all children once the header is met, so it does not matter
      // whether they stand before or after it. Without a header they are left unread.
      for (const XObject& w : o.children) {
        if (w.type != "SkinWeights") continue;
        Values s{w};
        TXSkinBone bone;
        bone.Name = s.str();
        uint32_t nw = s.count(2);
        std::vector<uint32_t> idx(nw);
        // All indices come first, then all weights: entry q of one list belongs to entry q of the
        // other.
        for (auto& ix : idx) ix = s.u32();
        std::vector<float> wt(nw);
        for (auto& x : wt) x = s.f();
        bone.Offset = s.mat();
        // Weights of bones beyond the header's count have no bone to belong to.
        if (skin.Frames.size() >= nb) continue;
        // A bone's number is its position in skin.Frames, an order export_mesh keeps when it
        // writes the bones.
        uint32_t b = uint32_t(skin.Frames.size());
        skin.Frames.push_back(bone);
        for (uint32_t q = 0; q < nw; ++q)
          if (idx[q] < m.VCount) skin.Vertices[idx[q]].push_back({b, wt[q]});
      }
    } else if (c.type == "SkinWeights") {
      // read with the header
    } else {
      warn("Template ignored in Mesh (" + o.name + "): " +
           (c.is_ref ? std::string("Reference") : c.type));
    }
  }
  if (skinned) {
    // The header may promise more bones than there are SkinWeights objects; the number found
    // replaces it.
    skin.FrameCount = uint32_t(skin.Frames.size());
    skin.MeshID = m.Index;
    m.XSkinID = int32_t(m_XSkins.size());
    m_XSkins.push_back(std::move(skin));
  }
  m_XMeshes.push_back(std::move(m));
}

void MeshLoaderX::read_anim(const XObject& o, TXAnimSet& set) {
  TXAnim a;
  // Rotation, scale and translation may come as separate AnimationKey objects; keys with the same
  // time are merged into one entry. The map holds positions, not pointers, because a.Keys moves as
  // it grows.
  std::unordered_map<uint32_t, size_t> key_of_time;
  for (const XObject& c : o.children) {
    if (c.is_ref || c.type == "Frame") {
      const std::string& nm = c.is_ref ? c.name : c.name;
      // Takes the first frame of that name, or -1 when there is none. This needs the frames to be
      // read already, which load sees to.
      a.FrameID = -1;
      for (const TXFrame& f : m_XFrames)
        if (f.Name == nm) {
          a.FrameID = f.Index;
          break;
        }
    } else if (c.type == "AnimationKey") {
      Values v{c};
      uint32_t type = v.u32();
      // Each key holds at least a time and a value count, hence two values per key.
      uint32_t nk = v.count(2);
      for (uint32_t k = 0; k < nk; ++k) {
        uint32_t time = v.u32();
        auto [slot, fresh] = key_of_time.try_emplace(time, a.Keys.size());
        if (fresh) {
          a.Keys.push_back({});
          a.Keys.back().Time = time;
        }
        TXAnimKey* it = &a.Keys[slot->second];
        v.u32();  // value count
        switch (type) {
          case 0:
            it->KeyRotation = v.quat();
            it->LoadRotation = true;
            break;
          case 1:
            it->KeyScale = v.vec3();
            it->LoadScale = true;
            break;
          case 2:
            it->KeyTranslation = v.vec3();
            it->LoadTranslation = true;
            break;
          // Types other than 0, 1 and 2 are read as a full matrix of sixteen values.
          default:
            it->KeyMatrix = v.mat();
            it->LoadMatrix = true;
        }
      }
    } else {
      warn("Template ignored in Animation (" + o.name + "): " + c.type);
    }
  }
  // An animation without keys gets one default key, so the code below has a first time to start
  // from and the track is one frame long.
  if (a.Keys.empty()) a.Keys.push_back({});
  uint32_t tmin = a.Keys[0].Time;
  for (auto& k : a.Keys) tmin = std::min(tmin, k.Time);
  // Converts ticks to frames at 30 a second, counted from this animation's earliest key. At 4800
  // ticks a second, keys at 160 and 480 become frames 0 and 2, and FrameCount is 3.
  const float factor = 30.0f / float(m_TicksPerSecond);
  uint32_t last = 0;
  for (auto& k : a.Keys) {
    float fr = std::nearbyintf(float(k.Time - tmin) * factor);
    // Every track is resampled to its set's length, so a damaged key time must not ask for
    // billions of frames.
    if (!(fr < float(kMaxAnimFrames))) throw XError("animation " + o.name + " is too long");
    k.Time = uint32_t(fr);
    last = std::max(last, k.Time);
    if (k.LoadScale || k.LoadRotation || k.LoadTranslation) {
      // The parts are multiplied on in the order scale, rotation, translation; matrix products
      // depend on their order, so swapping them would change the pose.
      g2::Mat4 m = k.KeyMatrix;
      if (k.LoadScale) m = m * g2::Mat4::scaling(k.KeyScale.x, k.KeyScale.y, k.KeyScale.z);
      if (k.LoadRotation) m = m * g2::Mat4::rotation_quat(k.KeyRotation);
      if (k.LoadTranslation)
        m = m * g2::Mat4::translation(k.KeyTranslation.x, k.KeyTranslation.y,
                                      k.KeyTranslation.z);
      k.KeyMatrix = m;
    }
  }
  a.KeyCount = uint32_t(a.Keys.size());
  a.FrameCount = last + 1;
  set.KeyCount = std::max(set.KeyCount, a.KeyCount);
  set.FrameCount = std::max(set.FrameCount, a.FrameCount);
  set.XAnims.push_back(std::move(a));
}

void MeshLoaderX::read_animset(const XObject& o) {
  TXAnimSet s;
  s.Name = o.name;
  s.Index = int32_t(m_XAnimSets.size());
  for (const XObject& c : o.children) {
    if (c.type == "Animation")
      read_anim(c, s);
    else
      warn("Template ignored in AnimationSet (" + o.name + "): " +
           (c.is_ref ? std::string("Reference") : c.type));
  }
  m_XAnimSets.push_back(std::move(s));
}

void MeshLoaderX::limit_weights() {
  for (TXSkin& s : m_XSkins)
    for (auto& w : s.Vertices) {
      if (w.size() <= 4) continue;
      // A stable sort keeps file order among equal weights. Five weights of 0.2 become the first
      // four, which sum to 0.8 and are scaled to 0.25 each. Vertices with four weights or fewer
      // are left as the file gives them.
      std::stable_sort(w.begin(), w.end(), [](const TXSkinWeight& a, const TXSkinWeight& b) {
        return a.Weight > b.Weight;
      });
      w.resize(4);
      float sum = 0;
      for (auto& x : w) sum += x.Weight;
      if (sum > 0)
        for (auto& x : w) x.Weight /= sum;
    }
}

bool MeshLoaderX::load(std::span<const uint8_t> data) {
  // Starts from empty lists, so nothing of an earlier load remains when the same loader is used
  // again.
  m_XFrames.clear();
  m_XMeshes.clear();
  m_XAnimSets.clear();
  m_XSkins.clear();
  m_TicksPerSecond = 30;
  std::vector<XObject> top;
  std::string err;
  m_Error.clear();
  if (!parse_xfile(data, top, err)) {
    m_Error = clipped(err);
    g2::engine_log("LoaderX", "(E) " + err);
    return false;
  }
  try {
    // The tick rate gets its own pass because read_anim divides by it, and the file may give it
    // after the animations.
    for (const XObject& o : top)
      if (o.type == "AnimTicksPerSecond") {
        Values v{o};
        uint32_t t = v.u32();
        // A rate of 0 would divide by zero; such a file keeps the default.
        if (t > 0) m_TicksPerSecond = t;
      }
    for (const XObject& o : top)
      if (o.type == "Frame") read_frame(o, -1);
    for (const XObject& o : top)
      if (o.type == "AnimationSet") read_animset(o);
    for (const XObject& o : top)
      if (o.type == "Mesh") {
        // A mesh outside any frame gets an unnamed frame of its own, so its XFrameID points at a
        // frame like that of any other mesh.
        TXFrame fr;
        fr.Index = int32_t(m_XFrames.size());
        m_XFrames.push_back(fr);
        read_mesh(o, fr.Index);
      }
    // Bones are matched by name only now that all frames are in the list; -1 marks a bone without
    // a frame.
    for (TXSkin& s : m_XSkins)
      for (TXSkinBone& b : s.Frames) {
        b.FrameID = -1;
        for (const TXFrame& f : m_XFrames)
          if (f.Name == b.Name) {
            b.FrameID = f.Index;
            break;
          }
      }
    for (const XObject& o : top)
      if (o.type != "Frame" && o.type != "Mesh" && o.type != "AnimationSet")
        warn("Root template ignored: " + (o.is_ref ? std::string("Reference") : o.type));
    limit_weights();
  } catch (const std::exception& e) {
    m_Error = clipped(e.what());
    g2::engine_log("LoaderX", "(E) " + m_Error);
    return false;
  }
  return true;
}

// Gives the pose at frame f from the first key at or after it. Between keys at 0 and 10, frame 4
// blends with t = 0.4. Frames before the first key get that key's matrix, frames after the last
// key the last one's.
g2::Mat4 MeshLoaderX::sample(const TXAnim& a, uint32_t f) {
  for (size_t i = 0; i < a.Keys.size(); ++i) {
    const TXAnimKey& k = a.Keys[i];
    if (k.Time < f) continue;
    if (k.Time == f || i == 0) return k.KeyMatrix;
    const TXAnimKey& p = a.Keys[i - 1];
    float t = float(f - p.Time) / float(k.Time - p.Time);
    g2::Vec3 s0, s1, t0, t1;
    g2::Quat q0, q1;
    // The matrices are split first so the rotation can be blended as a quaternion; blending matrix
    // entries directly would distort the shape on the way.
    p.KeyMatrix.decompose(s0, q0, t0);
    k.KeyMatrix.decompose(s1, q1, t1);
    g2::Vec3 s = s0 + (s1 - s0) * t;
    g2::Vec3 tr = t0 + (t1 - t0) * t;
    g2::Quat q = g2::quat_slerp(g2::quat_normalize(q0), g2::quat_normalize(q1), t);
    return g2::Mat4::compose(s, q, tr);
  }
  return a.Keys.empty() ? g2::Mat4{} : a.Keys.back().KeyMatrix;
}

namespace {

// Per-vertex tangents and binormals from the texture coordinates, summed over the faces.
void tangent_frames(g2::MeshGeom& g) {
  for (const auto& t : g.triangles) {
    g2::MeshVertex& a = g.vertices[t.v[0]];
    g2::MeshVertex& b = g.vertices[t.v[1]];
    g2::MeshVertex& c = g.vertices[t.v[2]];
    g2::Vec3 e1 = b.position - a.position, e2 = c.position - a.position;
    float u1 = b.uv.x - a.uv.x, v1 = b.uv.y - a.uv.y;
    float u2 = c.uv.x - a.uv.x, v2 = c.uv.y - a.uv.y;
    // Solves the two edges for the directions in which u and v grow. With uv steps (1, 0) and (0,
    // 1) det is 1, the tangent is e1 and the binormal e2. A det near 0 means the uv corners lie on
    // a line, and dividing by it would blow up.
    float det = u1 * v2 - u2 * v1;
    if (std::fabs(det) < 1e-12f) continue;
    float r = 1.0f / det;
    g2::Vec3 tan = (e1 * v2 - e2 * v1) * r;
    g2::Vec3 bin = (e2 * u1 - e1 * u2) * r;
    for (g2::MeshVertex* v : {&a, &b, &c}) {
      v->tangent = v->tangent + tan;
      v->binormal = v->binormal + bin;
    }
  }
  // Normalising waits until all faces are added, so a shared vertex gets a direction blended from
  // its faces.
  for (auto& v : g.vertices) {
    v.tangent = g2::normalize(v.tangent);
    v.binormal = g2::normalize(v.binormal);
  }
}

}  // namespace

void MeshLoaderX::export_mesh(g2::MeshData& out) {
  out.clear();
  // Nodes, geometries and skins are written in the order of their lists, so the indices stored
  // while reading stay valid without translation.
  for (const TXFrame& f : m_XFrames) out.nodes.push_back({f.ParentID, f.Name, f.Transform});
  for (const TXAnimSet& s : m_XAnimSets) {
    g2::MeshAnim a;
    a.name = s.Name;
    a.frame_rate = 30;
    a.frame_count = s.FrameCount;
    for (const TXAnim& x : s.XAnims) {
      g2::AnimTrack tr;
      tr.node = x.FrameID;
      // All tracks of a set get the same number of keys, one per frame. In a set of 50 frames, a
      // track whose last key is at frame 20 repeats that key for frames 21 to 49.
      tr.keys.resize(s.FrameCount);
      for (uint32_t f = 0; f < s.FrameCount; ++f) {
        g2::AnimKey& k = tr.keys[f];
        // When a matrix cannot be split into its parts, the key gets scale 0, which shrinks the
        // node to a point.
        if (!sample(x, f).decompose(k.scale, k.rotation, k.translation)) k.scale = {0, 0, 0};
      }
      a.tracks.push_back(std::move(tr));
    }
    out.anims.push_back(std::move(a));
  }
  for (const TXMesh& m : m_XMeshes) {
    g2::MeshGeom g;
    g.node = m.XFrameID;
    g.skin = m.XSkinID;
    g.vertices.resize(m.VCount);
    for (uint32_t i = 0; i < m.VCount; ++i) {
      g.vertices[i].position = m.Vertices[i].position;
      g.vertices[i].normal = m.Vertices[i].normal;
      g.vertices[i].uv = m.Vertices[i].uv;
    }
    g.triangles.resize(m.FCount);
    for (uint32_t t = 0; t < m.FCount; ++t)
      for (int c = 0; c < 3; ++c) g.triangles[t].v[c] = uint16_t(m.Indices[t * 3 + c]);
    tangent_frames(g);
    out.geoms.push_back(std::move(g));
  }
  for (const TXSkin& s : m_XSkins) {
    g2::MeshSkin k;
    k.geom = s.MeshID;
    for (const TXSkinBone& b : s.Frames) k.bones.push_back({b.FrameID, b.Offset});
    k.weights.resize(s.VertexCount);
    for (uint32_t i = 0; i < s.VertexCount; ++i)
      for (const TXSkinWeight& w : s.Vertices[i]) k.weights[i].push_back({w.Bone, w.Weight});
    out.skins.push_back(std::move(k));
  }
  // One default material is written for each file, as read_mesh passes over the material objects
  // inside a mesh with a warning.
  g2::MeshMaterialChannel mat;
  mat.name = "Default";
  out.materials.push_back(mat);
}

void register_xmesh_loader() {
  // Each factory is run to make a loader that can be asked for its definition, so a repeated call
  // finds the one already registered and adds nothing.
  for (auto& f : g2::mesh_loaders())
    if (f && f()->definition() == "DirectX Mesh Loader") return;
  g2::register_mesh_loader([] { return std::make_unique<MeshLoaderX>(); });
  g2::engine_log("Core", "Mesh loader registered: DirectX Mesh Loader");
}

}  // namespace vdx
