// The .x reader: text and binary agree, polygons become fans, key times become frames at 30 a
// second, skins keep at most four weights, and damaged files fail without reading past the end.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/gfx/image.h"
#include "engine/gfx/log.h"
#include "shell/random.h"
#include "shell/xmesh_loader.h"

using namespace vdx;

namespace {

// Reads a file from the source tree's fixture folder. The check is EXPECT, not ASSERT, because
// gtest's ASSERT macros return without a value and so can't stand in a function that returns one.
// A failed read is reported with the file's name, and the test then goes on with whatever is in
// the buffer.
std::vector<uint8_t> fixture(const std::string& name) {
  std::vector<uint8_t> b;
  EXPECT_TRUE(g2::read_file_bytes(std::string(VDX_SOURCE_DIR) + "/tests/gfx/fixtures/" + name, b))
      << name;
  return b;
}

// Copies the string by its length, so zero bytes inside the binary cases survive. No terminator is
// added: the reader gets exactly the characters given and has to stop by size.
std::vector<uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Looks for the text anywhere in any line collected since the last reset_engine_log(). A test that
// loads several files must reset the log between them, or a line from an earlier file would
// satisfy the check.
bool has_log(const std::string& part) {
  for (const auto& l : g2::engine_log_lines())
    if (l.find(part) != std::string::npos) return true;
  return false;
}

// Clears the log before each test, so has_log() can't match a line left by another one. Quiet mode
// must still collect lines, since the tests read them back; it is switched off again in TearDown
// because the setting is global and would carry over to other tests.
struct XMesh : ::testing::Test {
  void SetUp() override {
    g2::set_engine_log_quiet(true);
    g2::reset_engine_log();
  }
  void TearDown() override { g2::set_engine_log_quiet(false); }
};

// Compares element by element with an absolute tolerance. A failure prints the row and column,
// which tells a wrong translation (row 3) from a wrong rotation.
void expect_mat_near(const g2::Mat4& a, const g2::Mat4& b, float eps = 1e-4f) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(a.m[r][c], b.m[r][c], eps) << r << "," << c;
}

// Compares two exported meshes. Each count is an ASSERT placed before the loop that indexes both
// sides, so unequal sizes end the comparison instead of reading past the shorter one. Such an
// ASSERT leaves only this helper: the calling test is marked as failed but keeps running.
void expect_same(const g2::MeshData& a, const g2::MeshData& b) {
  ASSERT_EQ(a.nodes.size(), b.nodes.size());
  for (size_t i = 0; i < a.nodes.size(); ++i) {
    EXPECT_EQ(a.nodes[i].name, b.nodes[i].name);
    EXPECT_EQ(a.nodes[i].parent, b.nodes[i].parent);
    expect_mat_near(a.nodes[i].transform, b.nodes[i].transform);
  }
  ASSERT_EQ(a.geoms.size(), b.geoms.size());
  for (size_t g = 0; g < a.geoms.size(); ++g) {
    // Indices, nodes and skins must match exactly, while floats get a small tolerance, because
    // decimal text and binary floats need not give the same last bits.
    const auto &ga = a.geoms[g], &gb = b.geoms[g];
    EXPECT_EQ(ga.node, gb.node);
    EXPECT_EQ(ga.skin, gb.skin);
    ASSERT_EQ(ga.vertices.size(), gb.vertices.size());
    for (size_t v = 0; v < ga.vertices.size(); ++v) {
      EXPECT_NEAR(ga.vertices[v].position.x, gb.vertices[v].position.x, 1e-5);
      EXPECT_NEAR(ga.vertices[v].position.y, gb.vertices[v].position.y, 1e-5);
      EXPECT_NEAR(ga.vertices[v].normal.z, gb.vertices[v].normal.z, 1e-5);
      EXPECT_NEAR(ga.vertices[v].uv.x, gb.vertices[v].uv.x, 1e-5);
      EXPECT_NEAR(ga.vertices[v].uv.y, gb.vertices[v].uv.y, 1e-5);
    }
    ASSERT_EQ(ga.triangles.size(), gb.triangles.size());
    for (size_t t = 0; t < ga.triangles.size(); ++t)
      for (int c = 0; c < 3; ++c) EXPECT_EQ(ga.triangles[t].v[c], gb.triangles[t].v[c]);
  }
  // Weights are compared position by position, so both forms must also list a vertex's bones in
  // the same order, not just hold the same set.
  ASSERT_EQ(a.skins.size(), b.skins.size());
  for (size_t s = 0; s < a.skins.size(); ++s) {
    ASSERT_EQ(a.skins[s].bones.size(), b.skins[s].bones.size());
    for (size_t k = 0; k < a.skins[s].bones.size(); ++k)
      EXPECT_EQ(a.skins[s].bones[k].node, b.skins[s].bones[k].node);
    ASSERT_EQ(a.skins[s].weights.size(), b.skins[s].weights.size());
    for (size_t v = 0; v < a.skins[s].weights.size(); ++v) {
      ASSERT_EQ(a.skins[s].weights[v].size(), b.skins[s].weights[v].size());
      for (size_t k = 0; k < a.skins[s].weights[v].size(); ++k) {
        EXPECT_EQ(a.skins[s].weights[v][k].bone, b.skins[s].weights[v][k].bone);
        EXPECT_NEAR(a.skins[s].weights[v][k].weight, b.skins[s].weights[v][k].weight, 1e-5);
      }
    }
  }
  ASSERT_EQ(a.anims.size(), b.anims.size());
  for (size_t i = 0; i < a.anims.size(); ++i) {
    EXPECT_EQ(a.anims[i].name, b.anims[i].name);
    EXPECT_EQ(a.anims[i].frame_count, b.anims[i].frame_count);
    ASSERT_EQ(a.anims[i].tracks.size(), b.anims[i].tracks.size());
    for (size_t t = 0; t < a.anims[i].tracks.size(); ++t) {
      EXPECT_EQ(a.anims[i].tracks[t].node, b.anims[i].tracks[t].node);
      ASSERT_EQ(a.anims[i].tracks[t].keys.size(), b.anims[i].tracks[t].keys.size());
      for (size_t k = 0; k < a.anims[i].tracks[t].keys.size(); ++k) {
        // The exported keys are resampled ones, one per frame, so they carry interpolation error
        // as well and get a wider tolerance than the vertices.
        const auto &ka = a.anims[i].tracks[t].keys[k], &kb = b.anims[i].tracks[t].keys[k];
        EXPECT_NEAR(ka.translation.y, kb.translation.y, 1e-4);
        EXPECT_NEAR(ka.rotation.w, kb.rotation.w, 1e-4);
        EXPECT_NEAR(ka.rotation.z, kb.rotation.z, 1e-4);
      }
    }
  }
}

}  // namespace

// The three files hold one model as text, as binary with 32-bit floats and as binary with 64-bit
// floats. Comparing what export_mesh() gives, rather than the parsed structures, covers the whole
// path from bytes to engine data.
TEST_F(XMesh, TextAndBinaryFormsGiveTheSameMesh) {
  MeshLoaderX t, b32, b64;
  ASSERT_TRUE(t.load(fixture("skinned.x")));
  ASSERT_TRUE(b32.load(fixture("skinned_bin32.x")));
  ASSERT_TRUE(b64.load(fixture("skinned_bin64.x")));
  g2::MeshData dt, d32, d64;
  t.export_mesh(dt);
  b32.export_mesh(d32);
  b64.export_mesh(d64);
  expect_same(dt, d32);
  expect_same(dt, d64);
  // The file's MeshMaterialList is skipped with a warning, so the export supplies a single
  // material of its own named "Default".
  ASSERT_EQ(dt.materials.size(), 1u);
  EXPECT_EQ(dt.materials[0].name, "Default");
  EXPECT_EQ(dt.materials[0].colors[0], 0u);
}

// Checks how frames and meshes are numbered and linked, and which templates are reported as
// ignored.
TEST_F(XMesh, FramesMeshesAndWarnings) {
  MeshLoaderX x;
  ASSERT_TRUE(x.load(fixture("skinned.x")));
  // Root, Bone1, Bone2, Bone3, Bone4, then the node made for the top-level mesh.
  ASSERT_EQ(x.m_XFrames.size(), 6u);
  const char* names[] = {"Root", "Bone1", "Bone2", "Bone3", "Bone4", ""};
  // Frames are stored depth first: Bone2 is the child of Bone1 and comes before Bone3, which hangs
  // from Root again. A parent is an index into the same array, with -1 for none, so Index has to
  // equal the position.
  const int32_t parents[] = {-1, 0, 1, 0, 0, -1};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(x.m_XFrames[i].Name, names[i]);
    EXPECT_EQ(x.m_XFrames[i].ParentID, parents[i]);
    EXPECT_EQ(x.m_XFrames[i].Index, int32_t(i));
  }
  // Matrices keep the translation in row 3, so m[3][1] is the y offset.
  EXPECT_FLOAT_EQ(x.m_XFrames[1].Transform.m[3][1], 1.0f);
  EXPECT_EQ(x.m_XFrames[4].Transform, g2::Mat4::identity());
  ASSERT_EQ(x.m_XMeshes.size(), 2u);
  // Frame and mesh point at each other by index. Mesh 0 sits in Root; mesh 1 was written outside
  // any frame and gets the unnamed frame 5 as its owner.
  EXPECT_EQ(x.m_XFrames[0].MeshID, 0);
  EXPECT_EQ(x.m_XMeshes[1].XFrameID, 5);
  EXPECT_EQ(x.m_XFrames[5].MeshID, 1);
  // The rate is taken from AnimTicksPerSecond even though the log also lists that template as
  // ignored, so the warning alone does not mean the value was dropped.
  EXPECT_EQ(x.m_TicksPerSecond, 60u);
  EXPECT_TRUE(has_log("(W) Template ignored in Frame (Root): MyData"));
  EXPECT_TRUE(has_log("(W) Template ignored in Mesh (Body): MeshMaterialList"));
  EXPECT_TRUE(has_log("(W) Root template ignored: Header"));
  EXPECT_TRUE(has_log("(W) Root template ignored: AnimTicksPerSecond"));
}

// Each polygon is split around its first corner, and n corners give n - 2 triangles. FCount
// therefore counts triangles, not the polygons written in the file.
TEST_F(XMesh, PolygonsBecomeFansAndNormalsFollowTheLastFace) {
  MeshLoaderX x;
  ASSERT_TRUE(x.load(fixture("skinned.x")));
  const TXMesh& m = x.m_XMeshes[0];
  EXPECT_EQ(m.VCount, 6u);
  EXPECT_EQ(m.FCount, 5u);  // a pentagon (3) and a quad (2)
  // The pentagon 0,1,2,3,4 gives the first three triangles, and the quad 0,4,5,1 gives (0,4,5) and
  // (0,5,1). Corner order is kept, so the winding stays that of the file.
  const std::vector<uint32_t> want = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5, 0, 5, 1};
  EXPECT_EQ(m.Indices, want);
  // Vertex 0 is in both faces: the quad, read last, gives it normal 1 (0, 0, 1).
  EXPECT_FLOAT_EQ(m.Vertices[0].normal.z, 1.0f);
  // Vertex 2 belongs to the pentagon alone, so nothing overwrites the normal that face gave it.
  EXPECT_FLOAT_EQ(m.Vertices[2].normal.z, -1.0f);
  EXPECT_FLOAT_EQ(m.Vertices[2].uv.x, 0.75f);
}

// A vertex with more than four influences loses the smallest ones, and the rest are divided by
// their own sum so that they add up to 1 again.
TEST_F(XMesh, SkinKeepsTheFourLargestWeightsScaled) {
  MeshLoaderX x;
  ASSERT_TRUE(x.load(fixture("skinned.x")));
  ASSERT_EQ(x.m_XSkins.size(), 1u);
  const TXSkin& s = x.m_XSkins[0];
  EXPECT_EQ(x.m_XMeshes[0].XSkinID, 0);
  ASSERT_EQ(s.FrameCount, 5u);
  const char* bones[] = {"Root", "Bone1", "Bone2", "Bone3", "Bone4"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(s.Frames[size_t(i)].Name, bones[i]);
    // A weight's Bone indexes the skin's Frames, and FrameID there indexes the loader's frames.
    // The two numbers agree in this file only because the bones are listed in frame order.
    EXPECT_EQ(s.Frames[size_t(i)].FrameID, i);
  }
  // 0.1 (Root), 0.05 (Bone1), 0.4 (Bone2), 0.3 (Bone3), 0.15 (Bone4): keeps 0.4, 0.3, 0.15, 0.1.
  const auto& w = s.Vertices[0];
  ASSERT_EQ(w.size(), 4u);
  const uint32_t order[] = {2, 3, 4, 0};
  // Dropping 0.05 leaves 0.95, so 0.4 becomes about 0.421 and 0.1 about 0.105. The kept weights
  // come largest first, which is why the expected bones are 2, 3, 4, 0.
  const float want[] = {0.4f, 0.3f, 0.15f, 0.1f};
  float sum = 0;
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(w[i].Bone, order[i]);
    EXPECT_NEAR(w[i].Weight, want[i] / 0.95f, 1e-5);
    sum += w[i].Weight;
  }
  EXPECT_NEAR(sum, 1.0f, 1e-5);
  // Vertex 1 has a single influence, and its list is not padded to four entries.
  ASSERT_EQ(s.Vertices[1].size(), 1u);
  EXPECT_EQ(s.Vertices[1][0].Bone, 1u);
}

// Follows one animation from file ticks to frame numbers, then through sample() and finally
// through the export, where every frame has a key.
TEST_F(XMesh, KeysAreResampledToThirtyFramesASecond) {
  MeshLoaderX x;
  ASSERT_TRUE(x.load(fixture("skinned.x")));
  ASSERT_EQ(x.m_XAnimSets.size(), 2u);
  const TXAnimSet& walk = x.m_XAnimSets[0];
  EXPECT_EQ(walk.Name, "Walk");
  ASSERT_EQ(walk.XAnims.size(), 2u);
  const TXAnim& a1 = walk.XAnims[0];
  EXPECT_EQ(a1.FrameID, 1);
  // Ticks 0 and 60 at 60 a second: frames 0 and 30; rotation and translation keys merged.
  ASSERT_EQ(a1.Keys.size(), 2u);
  EXPECT_EQ(a1.Keys[0].Time, 0u);
  EXPECT_EQ(a1.Keys[1].Time, 30u);
  // Rotation and translation keys at the same time share one record, and the Load flags tell which
  // parts the file gave. Scale was not given, so its flag stays clear.
  EXPECT_TRUE(a1.Keys[1].LoadRotation && a1.Keys[1].LoadTranslation);
  EXPECT_FALSE(a1.Keys[1].LoadScale);
  // Rotations keep the file's w negated.
  EXPECT_NEAR(a1.Keys[1].KeyRotation.w, -std::cos(M_PI / 4), 1e-5);
  EXPECT_NEAR(a1.Keys[1].KeyRotation.z, std::sin(M_PI / 4), 1e-5);
  // The count includes frame 0, so a last key at 30 makes 31 frames.
  EXPECT_EQ(a1.FrameCount, 31u);
  // 30 ticks * 30 / 60 = frame 15. The set still has 31 frames, because the first animation runs
  // to frame 30.
  EXPECT_EQ(walk.XAnims[1].Keys[1].Time, 15u);  // tick 30
  EXPECT_EQ(walk.FrameCount, 31u);
  // An animation without keys gets one identity key at 0.
  const TXAnimSet& idle = x.m_XAnimSets[1];
  ASSERT_EQ(idle.XAnims.size(), 1u);
  ASSERT_EQ(idle.XAnims[0].Keys.size(), 1u);
  EXPECT_EQ(idle.XAnims[0].Keys[0].KeyMatrix, g2::Mat4::identity());
  EXPECT_EQ(idle.FrameCount, 1u);

  // Sampling half-way: translation halfway, rotation half of 90 degrees.
  g2::Mat4 m = MeshLoaderX::sample(a1, 15);
  g2::Vec3 s, t;
  g2::Quat q;
  ASSERT_TRUE(m.decompose(s, q, t));
  EXPECT_NEAR(t.y, 2.0f, 1e-4);
  g2::Mat4 end = MeshLoaderX::sample(a1, 30);
  // Turning the x axis and measuring its angle tests the rotation itself, whatever the sign of the
  // quaternion, since q and -q turn alike.
  g2::Vec3 x0 = end.transform_dir({1, 0, 0});
  g2::Vec3 xh = m.transform_dir({1, 0, 0});
  // The half pose lies between the start (1, 0, 0) and the end direction.
  float ang_end = std::atan2(x0.y, x0.x), ang_half = std::atan2(xh.y, xh.x);
  // The direction of the turn is left open here, but the next check ties the half pose to the same
  // side: it must be half of the signed end angle.
  EXPECT_NEAR(std::fabs(ang_end), float(M_PI / 2), 1e-3);
  EXPECT_NEAR(ang_half, ang_end / 2, 1e-3);
  // Past the last key: the last key.
  expect_mat_near(MeshLoaderX::sample(a1, 99), end);

  g2::MeshData d;
  x.export_mesh(d);
  ASSERT_EQ(d.anims.size(), 2u);
  EXPECT_EQ(d.anims[0].frame_rate, 30u);
  EXPECT_EQ(d.anims[0].frame_count, 31u);
  // Every track is resampled to the set's full length.
  EXPECT_EQ(d.anims[0].tracks[1].keys.size(), 31u);
  EXPECT_NEAR(d.anims[0].tracks[1].keys[30].translation.y, 2.0f, 1e-4);
}

// Key times count from the first key and are scaled by 30 / rate. Without a rate the ticks are
// taken as frames, so 100 and 300 give 0 and 200; at 60 a second the same 200 ticks give 100.
TEST_F(XMesh, TickRateConversionTable) {
  struct Case {
    const char* ticks;  // AnimTicksPerSecond object or none
    int first, second;
    uint32_t want_second;
  } cases[] = {
      {"", 0, 60, 60},
      {"AnimTicksPerSecond { 4800; }", 0, 60, 0},
      {"", 100, 300, 200},
      {"AnimTicksPerSecond { 60; }", 100, 300, 100},
      {"AnimTicksPerSecond { 0; }", 0, 60, 60},  // a rate of 0 keeps 30
  };
  for (const Case& c : cases) {
    // Builds a file with one frame and one position track of two keys. The rate object, when there
    // is one, stands ahead of the animation set.
    std::string f = std::string("xof 0303txt 0032\n") + c.ticks +
                    "Frame A { }\nAnimationSet S { Animation { { A } AnimationKey { 2; 2; " +
                    std::to_string(c.first) + "; 3; 0; 0; 0;;, " + std::to_string(c.second) +
                    "; 3; 1; 0; 0;;; } } }\n";
    MeshLoaderX x;
    ASSERT_TRUE(x.load(bytes(f))) << f;
    // Both keys must survive even when they land on the same frame: at 4800 a second, 60 ticks are
    // 0.375 of a frame, so both times become 0.
    ASSERT_EQ(x.m_XAnimSets[0].XAnims[0].Keys.size(), 2u);
    EXPECT_EQ(x.m_XAnimSets[0].XAnims[0].Keys[0].Time, 0u) << c.ticks;
    EXPECT_EQ(x.m_XAnimSets[0].XAnims[0].Keys[1].Time, c.want_second) << c.ticks << c.second;
    EXPECT_EQ(x.m_XAnimSets[0].XAnims[0].FrameID, 0);
  }
}

// can_load() looks at no more than the first four characters, "xof" in any case and then a blank,
// so "xOf " alone is enough. It promises nothing about the rest: load() may still refuse the file.
TEST_F(XMesh, MagicInEitherCase) {
  MeshLoaderX x;
  EXPECT_TRUE(x.can_load(bytes("xof 0303txt 0032")));
  EXPECT_TRUE(x.can_load(bytes("XOF 0303txt 0032")));
  EXPECT_TRUE(x.can_load(bytes("xOf ")));
  EXPECT_FALSE(x.can_load(bytes("xofx0303txt")));
  EXPECT_FALSE(x.can_load(bytes("xo")));
  EXPECT_FALSE(x.can_load(bytes("\x89PNG")));
  // Upper-case magic loads too.
  EXPECT_TRUE(x.load(bytes("XOF 0303txt 0032\nFrame A { }\n")));
  EXPECT_EQ(x.m_XFrames.size(), 1u);
}

// Every refusal must show in three places: load() returns false, error() holds the reason, and the
// same message is in the log as an error line.
TEST_F(XMesh, MalformedFilesAreRefusedWithTheirReason) {
  struct Case {
    const char* what;
    std::string text;
    const char* reason;  // a part of the message the game's error log shows
  };
  // Supplies all 210000 numbers that 70000 vertices need. With less data the check of the count
  // against the data would refuse the file first, and the limit of 65535 would never be reached.
  std::string many_zeros;
  for (int i = 0; i < 70000 * 3; ++i) many_zeros += "0;";
  const Case cases[] = {
      {"header", "xof 0303", "file too short"},
      {"compressed", "xof 0303tzip0032xxxx", "unsupported .x format 'tzip'"},
      {"face index out of range", "xof 0303txt 0032\nMesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3; 0,1,7;; }",
       "face index out of range in mesh"},
      {"vertex count past the data", "xof 0303txt 0032\nMesh { 99999; 0;0;0;; 0;; }",
       "count larger than the data in Mesh"},
      {"unclosed object", "xof 0303txt 0032\nFrame A { Frame B { ", "unexpected end of file in Frame"},
      {"stray brace", "xof 0303txt 0032\n}", "unexpected token at top level on line 2"},
      {"bad number", "xof 0303txt 0032\n\nMesh { 1.2.3; }", "bad number '1.2.3' on line 3"},
      {"string where a count goes", "xof 0303txt 0032\nMesh { \"x\"; }", "number expected in Mesh"},
      {"unterminated string", "xof 0303txt 0032\nMesh { \"abc", "unterminated string"},
      {"unterminated GUID", "xof 0303txt 0032\nFrame A { <1234", "unterminated GUID"},
      {"stray character", "xof 0303txt 0032\nFrame A {\n @ }", "unexpected character '@' on line 3"},
      {"too many vertices", "xof 0303txt 0032\nMesh { 70000; " + many_zeros + "}",
       "more than 65535 vertices"},
      {"key time of hours", "xof 0303txt 0032\nFrame A { }\nAnimationSet S { Animation { { A }"
                            " AnimationKey { 2; 2; 0; 3; 0;0;0;;, 4294967295; 3; 1;0;0;;; } } }",
       "is too long"},
      {"binary truncated list", std::string("xof 0303bin 0032") + std::string("\x01\x00\x04\x00\x00\x00Mesh\x0a\x00\x06\x00\xff\xff\x00\x00", 18),
       "truncated binary data"},
      {"binary unknown token", std::string("xof 0303bin 0032") + std::string("\x63\x00", 2),
       "unknown binary token"},
      // Template declarations that break the grammar.
      {"template without end", "xof 0303txt 0032\ntemplate T { <12345678-0000-0000-0000-000000000000> DWORD n;",
       "unterminated template T"},
      {"template without a name", "xof 0303txt 0032\ntemplate { DWORD n; }", "template without a name"},
      {"template without a body", "xof 0303txt 0032\ntemplate T DWORD n;", "expected '{' after template T"},
      {"nested list", "xof 0303txt 0032\ntemplate T { [[...]] }", "'[' inside '[' in template T"},
      {"unopened list", "xof 0303txt 0032\ntemplate T { DWORD n; ] }", "']' without '[' in template T"},
      {"unclosed list", "xof 0303txt 0032\ntemplate T { [ Material }", "unclosed '[' in template T"},
      {"object inside a template", "xof 0303txt 0032\ntemplate T { Frame { } }", "unexpected token in template T"},
      {"template inside an object", "xof 0303txt 0032\nFrame A { template T { } }", "template declared inside Frame"},
      {"list inside data", "xof 0303txt 0032\nMesh { 1; [ 0;0;0; ] }", "unexpected '[' in Mesh"},
      {"bad reference", "xof 0303txt 0032\n{ A 1 }", "bad reference in the file"},
      // A long token is shown cut, so the log line stays readable.
      {"long bad number", "xof 0303txt 0032\nMesh { 1." + std::string(5000, '5') + ".3; }",
       "bad number '1.555555555555555555555555555555' on line 2"},
  };
  for (const Case& c : cases) {
    // Without this reset, a message from an earlier case could satisfy the log check below.
    g2::reset_engine_log();
    MeshLoaderX x;
    EXPECT_FALSE(x.load(bytes(c.text))) << c.what;
    EXPECT_NE(x.error().find(c.reason), std::string::npos) << c.what << ": " << x.error();
    EXPECT_TRUE(has_log("(E) " + x.error())) << c.what;
    // Messages quote text from the file, so their length has to be bounded. The case with the
    // 5000-digit number exercises this.
    EXPECT_LE(x.error().size(), 200u) << c.what;
  }
}

// Each file describes the same cube, so 8 vertices and 6 quads * 2 = 12 triangles are expected
// whatever surrounds them. A set's frame count is its last key's frame plus one, hence 31 and 61.
TEST_F(XMesh, FilesOfEveryFormLoadWithTheirCounts) {
  // A cube (8 vertices, 6 quads) with each construct of the format as exporters write it.
  struct Case {
    const char* file;
    size_t frames, meshes;
    uint32_t vertices, triangles, bones;
    size_t sets;
    uint32_t set_frames;
  } cases[] = {
      {"templates.x", 1, 1, 8, 12, 0, 0, 0},     {"names_guids.x", 3, 1, 8, 12, 0, 0, 0},
      {"references.x", 1, 1, 8, 12, 0, 1, 31},   {"ignored.x", 1, 1, 8, 12, 0, 0, 0},
      {"separators.x", 1, 1, 8, 12, 0, 0, 0},    {"nan.x", 1, 1, 8, 12, 0, 0, 0},
      {"comments.x", 1, 1, 8, 12, 0, 0, 0},      {"crlf.x", 1, 1, 8, 12, 0, 0, 0},
      {"skinned_anim.x", 4, 1, 8, 12, 2, 1, 61}, {"skinned_anim_bin32.x", 4, 1, 8, 12, 2, 1, 61},
      {"skinned_anim_bin64.x", 4, 1, 8, 12, 2, 1, 61},
  };
  for (const Case& c : cases) {
    MeshLoaderX x;
    ASSERT_TRUE(x.load(fixture(std::string("forms/") + c.file))) << c.file << ": " << x.error();
    EXPECT_EQ(x.m_XFrames.size(), c.frames) << c.file;
    ASSERT_EQ(x.m_XMeshes.size(), c.meshes) << c.file;
    EXPECT_EQ(x.m_XMeshes[0].VCount, c.vertices) << c.file;
    EXPECT_EQ(x.m_XMeshes[0].FCount, c.triangles) << c.file;
    uint32_t bones = 0;
    // Summing over the skins gives 0 for a file without any, so one column serves both kinds of
    // file.
    for (const TXSkin& s : x.m_XSkins) bones += s.FrameCount;
    EXPECT_EQ(bones, c.bones) << c.file;
    ASSERT_EQ(x.m_XAnimSets.size(), c.sets) << c.file;
    // Most of the files have no animation set, and then there is no element 0 to read.
    if (c.sets) {
      EXPECT_EQ(x.m_XAnimSets[0].FrameCount, c.set_frames) << c.file;
    }
    g2::MeshData d;
    x.export_mesh(d);
    EXPECT_EQ(d.geoms.size(), c.meshes) << c.file;
  }
}

// One loader reads several files in turn, so each load() has to replace what the one before left.
// If old frames or meshes stayed, index 0 would still show the previous file.
TEST_F(XMesh, WhatTheFormsCarry) {
  MeshLoaderX x;
  // Objects without names keep an empty one; a GUID is no name.
  ASSERT_TRUE(x.load(fixture("forms/names_guids.x")));
  EXPECT_EQ(x.m_XFrames[0].Name, "");
  EXPECT_EQ(x.m_XFrames[1].Name, "Named");
  EXPECT_EQ(x.m_XFrames[1].ParentID, 0);
  EXPECT_EQ(x.m_XFrames[2].Name, "Second_1.b-2");
  EXPECT_EQ(x.m_XMeshes[0].XFrameID, 1);
  EXPECT_FLOAT_EQ(x.m_XMeshes[0].Vertices[5].normal.y, 1.0f);

  // A reference with a GUID finds its frame; references outside an object are passed over.
  g2::reset_engine_log();
  ASSERT_TRUE(x.load(fixture("forms/references.x")));
  // The reference inside an Animation is the one that counts: it binds the track to frame 0.
  // References at the top level or inside a Frame only produce warnings.
  EXPECT_EQ(x.m_XAnimSets[0].XAnims[0].FrameID, 0);
  size_t refs = 0;
  for (const auto& l : g2::engine_log_lines())
    refs += l.find("Root template ignored: Reference") != std::string::npos;
  // The count is exact, which is why the log had to be cleared before this load.
  EXPECT_EQ(refs, 3u);
  EXPECT_TRUE(has_log("Template ignored in Frame (Box): Reference"));

  // What the game does not use is named in a warning and skipped whole.
  g2::reset_engine_log();
  ASSERT_TRUE(x.load(fixture("forms/ignored.x")));
  EXPECT_EQ(x.m_TicksPerSecond, 24u);
  // An XSkinMeshHeader outside a mesh belongs to no mesh and creates no skin.
  EXPECT_TRUE(x.m_XSkins.empty());
  for (const char* t : {"Header", "AnimTicksPerSecond", "Material", "VertexDuplicationIndices",
                        "XSkinMeshHeader", "MeshVertexColors", "FVFData", "DeclData", "ModderThing"})
    EXPECT_TRUE(has_log(std::string("Root template ignored: ") + t)) << t;
  for (const char* t : {"VertexDuplicationIndices", "MeshVertexColors", "MeshMaterialList",
                        "FVFData", "DeclData", "ModderThing"})
    EXPECT_TRUE(has_log(std::string("Template ignored in Mesh (CubeMesh): ") + t)) << t;

  // Values that are no number read as 0, the numbers around them as written.
  ASSERT_TRUE(x.load(fixture("forms/nan.x")));
  // This refers into the loader's own storage, so it must not be used once x loads another file
  // below.
  const auto& v = x.m_XMeshes[0].Vertices;
  // Exact comparison also rules out a NaN that slipped through, since NaN equals nothing, not even
  // itself.
  EXPECT_EQ(v[0].position.x, 0.0f);
  EXPECT_EQ(v[0].position.y, -1.0f);
  EXPECT_EQ(v[7].position.z, 0.0f);
  EXPECT_EQ(v[7].position.x, 1.0f);
  EXPECT_EQ(v[0].normal.x, 0.0f);
  EXPECT_EQ(v[0].normal.y, 0.0f);
  EXPECT_EQ(v[0].normal.z, 0.0f);
  EXPECT_EQ(v[6].normal.y, 1.0f);
  EXPECT_EQ(v[0].uv.x, 0.0f);
  EXPECT_EQ(v[0].uv.y, 0.0f);
  EXPECT_EQ(v[7].uv.x, 0.5f);
  EXPECT_EQ(v[7].uv.y, 0.25f);

  // Comments and line ends change nothing: the same cube as the plain file.
  MeshLoaderX plain;
  ASSERT_TRUE(plain.load(fixture("forms/templates.x")));
  for (const char* f : {"forms/comments.x", "forms/crlf.x", "forms/separators.x"}) {
    ASSERT_TRUE(x.load(fixture(f))) << f;
    // The cube has 8 vertices. Equal positions and an equal index list show that no number was
    // lost or shifted by a comment, a line end or an extra separator.
    for (size_t i = 0; i < 8; ++i) {
      EXPECT_EQ(x.m_XMeshes[0].Vertices[i].position.x, plain.m_XMeshes[0].Vertices[i].position.x) << f;
      EXPECT_EQ(x.m_XMeshes[0].Vertices[i].position.z, plain.m_XMeshes[0].Vertices[i].position.z) << f;
    }
    EXPECT_EQ(x.m_XMeshes[0].Indices, plain.m_XMeshes[0].Indices) << f;
  }
  EXPECT_FLOAT_EQ(plain.m_XFrames[0].Transform.m[3][1], 2.0f);
}

// Here the bones are not numbered like the frames: bone 0 is frame 1 and bone 1 is frame 2, so
// mixing up the two kinds of index would show.
TEST_F(XMesh, ExportersSkinnedAnimatedCubeInTextAndBinary) {
  MeshLoaderX t, b32, b64;
  ASSERT_TRUE(t.load(fixture("forms/skinned_anim.x"))) << t.error();
  ASSERT_TRUE(b32.load(fixture("forms/skinned_anim_bin32.x"))) << b32.error();
  ASSERT_TRUE(b64.load(fixture("forms/skinned_anim_bin64.x"))) << b64.error();
  EXPECT_EQ(t.m_TicksPerSecond, 4800u);
  const TXSkin& s = t.m_XSkins[0];
  EXPECT_EQ(s.Frames[0].FrameID, 1);  // Bone01
  EXPECT_EQ(s.Frames[1].FrameID, 2);  // Bone02
  // Two weights are within the limit of four and already add up to 1, so they stay as written.
  // They are not sorted by size either: 0.25 comes before 0.75.
  ASSERT_EQ(s.Vertices[4].size(), 2u);
  EXPECT_FLOAT_EQ(s.Vertices[4][0].Weight, 0.25f);
  EXPECT_EQ(s.Vertices[4][1].Bone, 1u);
  EXPECT_FLOAT_EQ(s.Vertices[4][1].Weight, 0.75f);
  // Ticks at 4800 a second: key 4800 is frame 30, key 9600 frame 60.
  const TXAnimSet& a = t.m_XAnimSets[0];
  ASSERT_EQ(a.XAnims.size(), 2u);
  EXPECT_EQ(a.XAnims[0].FrameID, 1);
  EXPECT_EQ(a.XAnims[0].Keys[1].Time, 30u);
  EXPECT_EQ(a.XAnims[1].FrameID, 2);
  EXPECT_EQ(a.XAnims[1].Keys[1].Time, 60u);
  EXPECT_FLOAT_EQ(t.m_XMeshes[0].Vertices[2].normal.y, 1.0f);  // the last face that names it
  EXPECT_FLOAT_EQ(t.m_XMeshes[0].Vertices[3].uv.y, 1.0f);
  g2::MeshData dt, d32, d64;
  t.export_mesh(dt);
  b32.export_mesh(d32);
  b64.export_mesh(d64);
  expect_same(dt, d32);
  expect_same(dt, d64);
  // A quarter turn about z at frame 30, on node Bone01.
  EXPECT_EQ(dt.anims[0].tracks[0].node, 1);
  // A quarter turn has z = sin(45°) = 0.707107. Only the size is compared, so the sign convention
  // of the stored rotation does not matter here.
  EXPECT_NEAR(std::fabs(dt.anims[0].tracks[0].keys[30].rotation.z), 0.707107f, 1e-4f);
}

// Has no expected result for a single input: a damaged file may be refused or may still load. What
// counts is that load() returns, and that whatever it accepts can be exported without a crash or a
// bad read.
TEST_F(XMesh, EveryTruncationAndManyMutationsFailCleanly) {
  for (const char* name : {"skinned.x", "skinned_bin32.x", "skinned_bin64.x", "forms/templates.x",
                           "forms/skinned_anim_bin32.x"}) {
    std::vector<uint8_t> full = fixture(name);
    // Cuts at every byte through the first 64, where the header lies, and at every seventh after
    // that to limit the run time. The first cut is an empty buffer.
    for (size_t n = 0; n < full.size(); n += (n < 64 ? 1 : 7)) {
      // Each prefix in a buffer of its own size, so a read past it is caught by the sanitizer.
      std::vector<uint8_t> cut(full.begin(), full.begin() + long(n));
      MeshLoaderX x;
      if (x.load(cut)) {
        g2::MeshData d;
        x.export_mesh(d);
      }
    }
    // A fixed seed, set again for each file, makes the mutations the same on every run and
    // independent of the files before, so a failure can be repeated.
    vdx::randseed = 12345;
    for (int i = 0; i < 300; ++i) {
      std::vector<uint8_t> m = full;
      // One to four bytes are overwritten, and the size never changes. Damaged counts, indices and
      // tokens are thus met with the rest of the file still in place.
      int edits = 1 + int(vdx::Random(4));
      for (int e = 0; e < edits; ++e)
        m[size_t(vdx::Random(int32_t(m.size())))] = uint8_t(vdx::Random(256));
      MeshLoaderX x;
      // A changed byte can leave a file that still parses. Exporting it follows the stored
      // indices, so one that slipped past the parser would show up here.
      if (x.load(m)) {
        g2::MeshData d;
        x.export_mesh(d);
      }
    }
  }
}

// Bad skin data is dropped piece by piece and the mesh still loads. The weight for vertex 9 goes
// because the mesh has three vertices, and the entry for "C" goes because the header announced one
// bone, which leaves vertex 1 without weights.
TEST_F(XMesh, SkinCountsTakenWithCare) {
  // Two SkinWeights for a header of one bone, and a weight for a vertex that does not exist.
  std::string f =
      "xof 0303txt 0032\nFrame B { Mesh M { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3; 0,1,2;;\n"
      "XSkinMeshHeader { 1; 1; 1; }\n"
      "SkinWeights { \"B\"; 2; 0, 9; 1.0, 1.0; 1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1;; }\n"
      "SkinWeights { \"C\"; 1; 1; 1.0; 1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1;; } } }\n";
  MeshLoaderX x;
  ASSERT_TRUE(x.load(bytes(f)));
  ASSERT_EQ(x.m_XSkins.size(), 1u);
  EXPECT_EQ(x.m_XSkins[0].FrameCount, 1u);
  EXPECT_EQ(x.m_XSkins[0].Vertices[0].size(), 1u);
  EXPECT_TRUE(x.m_XSkins[0].Vertices[1].empty());
  EXPECT_EQ(x.m_XSkins[0].Frames[0].FrameID, 0);
}

// A leading digit does not decide what a token is: 1Bone is a name, in a declaration as well as in
// a reference, while 1e0 is a number. A name may also contain a hyphen, as A17-23 does.
TEST_F(XMesh, NamesMayStartWithADigit) {
  MeshLoaderX x;
  ASSERT_TRUE(x.load(bytes("xof 0303txt 0032\nFrame 1Bone { Frame A17-23 { } }\n"
                           "AnimationSet S { Animation { { 1Bone } } }\n")));
  ASSERT_EQ(x.m_XFrames.size(), 2u);
  EXPECT_EQ(x.m_XFrames[0].Name, "1Bone");
  EXPECT_EQ(x.m_XFrames[1].Name, "A17-23");
  EXPECT_EQ(x.m_XAnimSets[0].XAnims[0].FrameID, 0);
  // A number in exponent form is still a number.
  ASSERT_TRUE(x.load(bytes("xof 0303txt 0032\nFrame A { FrameTransformMatrix { 1e0,0,0,0, 0,1,0,0,"
                           " 0,0,1,0, 2.5E+1,0,0,1;; } }\n")));
  // 2.5E+1 is 25, the thirteenth value of the matrix and so row 3, column 0: the x offset.
  EXPECT_FLOAT_EQ(x.m_XFrames[0].Transform.m[3][0], 25.0f);
}
