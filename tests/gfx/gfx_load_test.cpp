// Loading by name: quality folders, extension swaps, the particle folder, the fallbacks for
// missing masks and bumps, the editor mesh for a missing mesh, and one cache per manager.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/backend.h"
#include "engine/gfx/image.h"
#include "engine/gfx/log.h"
#include "engine/gfx/render.h"
#include "shell/gfx_load.h"
#include "shell/paths.h"
#include "shell/settings.h"

namespace fs = std::filesystem;
using namespace vdx;

namespace {

// A picture whose width tells which file it came from.
void write_picture(const fs::path& p, int w) {
  fs::create_directories(p.parent_path());
  g2::Image img;
  img.width = w;
  img.height = 2;
  img.rgba.assign(size_t(w) * 2 * 4, 200);
  if (p.extension() == ".jpg")
    ASSERT_TRUE(g2::save_jpeg(p.string(), img));
  else
    ASSERT_TRUE(g2::save_png(p.string(), img));
}

struct GfxLoad : ::testing::Test {
  fs::path dir;
  std::string saved_dir;
  int32_t saved_quality = 1;

  void SetUp() override {
    g2::set_backend(g2::Backend::Headless);
    g2::set_engine_log_quiet(true);
    saved_dir = app_dir;
    saved_quality = cfg_textures;
    dir = fs::temp_directory_path() /
          ("vdx_gfxload_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "Data");
    app_dir = dir.string() + "/";
    write_picture(dir / "Data/empty.png", 1);
    write_picture(dir / "Data/specular.jpg", 1);
    write_picture(dir / "Data/normals.jpg", 1);
    write_picture(dir / "Data/only.jpg", 7);
    write_picture(dir / "Data/q.png", 8);
    write_picture(dir / "Data/Lores/q.png", 4);
    write_picture(dir / "Data/Lores/lowonly.jpg", 9);
    write_picture(dir / "Data/smoke.png", 5);
    write_picture(dir / "Data/particles/smoke.png", 2);
    write_picture(dir / "Data/Lores/particles/smoke.png", 3);
    write_picture(dir / "Data/deep.png", 6);
    std::ofstream(dir / "Data/bad.png") << "not a picture";
    std::ofstream(dir / "Data/broken.x") << "xof 0303txt 0032\nMesh { 5; }";
    fs::copy_file(fs::path(VDX_SOURCE_DIR) / "tests/gfx/fixtures/cube.x", dir / "Data/editor.x");
    fs::copy_file(fs::path(VDX_SOURCE_DIR) / "tests/gfx/fixtures/skinned.x",
                  dir / "Data/Skinned.x");
    create_asset_managers();
    tex_empty = load_texture("empty.png");
    tex_specular = load_texture("specular.jpg");
    tex_normals = load_texture("normals.jpg");
    g2::Mesh* ed = load_mesh("editor.x");
    ASSERT_NE(ed, nullptr);
    editor_mesh = ed->instance_create();
  }
  void TearDown() override {
    release_asset_managers();
    cfg_textures = saved_quality;
    app_dir = saved_dir;
    fs::remove_all(dir);
    g2::set_engine_log_quiet(false);
  }
  // The error log's lines of one call, from stderr or the log file, whichever the build has.
  template <class F>
  std::string logged(F&& f) {
    fs::remove(dir / "Errorlog.txt");
    ::testing::internal::CaptureStderr();
    f();
    std::string out = ::testing::internal::GetCapturedStderr();
    std::ifstream lf(dir / "Errorlog.txt");
    out += std::string(std::istreambuf_iterator<char>(lf), {});
    return out;
  }
};

}  // namespace

TEST_F(GfxLoad, TextureSearchTable) {
  struct Case {
    int32_t quality;
    const char* name;
    int32_t width;  // which file was found; 1 = a fallback
  } cases[] = {
      {1, "q.png", 8},
      {0, "q.png", 4},  // the quality folder overrides
      {2, "q.png", 8},  // no high variant: the data folder
      {0, "only.png", 7},  // ".png" satisfied by the ".jpg"
      {1, "only.png", 7},
      {0, "lowonly.png", 9},  // quality folder, extension swapped
      {1, "lowonly.jpg", 1},  // only in the low folder: missing at normal quality
      {0, "particles\\smoke.png", 3},  // keeps its folder, never the bare "smoke.png"
      {1, "particles\\smoke.png", 2},
      {2, "particles\\smoke.png", 2},
      {1, "sub\\deep.png", 6},  // other folders fall back to the bare name
      {0, "sub\\deep.png", 6},
      {7, "q.png", 8},  // an unknown quality ends at the data folder
  };
  for (const Case& c : cases) {
    release_asset_managers();
    create_asset_managers();
    tex_empty = load_texture("empty.png");
    cfg_textures = c.quality;
    g2::Texture2D* t = load_texture(c.name);
    ASSERT_NE(t, nullptr) << c.name;
    EXPECT_EQ(t->width, c.width) << c.name << " at quality " << c.quality;
    if (c.width != 1) {
      EXPECT_EQ(texture_mgr->find_texture(c.name), t) << c.name;
    }
  }
}

TEST_F(GfxLoad, SecondRequestComesFromTheCache) {
  cfg_textures = 0;
  g2::Texture2D* a = load_texture("only.png");
  ASSERT_NE(a, nullptr);
  fs::remove(dir / "Data/only.jpg");
  std::string log = logged([&] { EXPECT_EQ(load_texture("only.png"), a); });
  EXPECT_EQ(log.find("load_texture"), std::string::npos);
  // The second pair keeps its own copy (and here finds the file gone).
  write_picture(dir / "Data/only.jpg", 7);
  g2::Texture2D* b = load_texturetemp("only.png");
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(b->width, 7);
  EXPECT_EQ(texture_mgr->find_texture("only.png"), a);
  EXPECT_EQ(texture_mgr_temp->find_texture("only.png"), b);
}

TEST_F(GfxLoad, MissingTexturesGiveTheirFallbacks) {
  struct Case {
    const char* name;
    g2::Texture2D** fallback;
  } cases[] = {
      {"stein-mask.jpg", &tex_specular},
      {"eisen-bump.jpg", &tex_normals},
      {"both-mask-bump.png", &tex_specular},  // "mask" is tested first
      {"gone.png", &tex_empty},
      {"bad.png", &tex_empty},  // exists but cannot be read
      {"", &tex_empty},         // a folder ("Data\") is no picture; reading it asked for exabytes
      {"Lores", &tex_empty},
  };
  for (const Case& c : cases) {
    g2::Texture2D* got = nullptr;
    std::string log = logged([&] { got = load_texture(c.name); });
    EXPECT_EQ(got, *c.fallback) << c.name;
    const std::string path = app_dir + "Data\\" + c.name;
    bool missing = std::string(c.name) != "bad.png";
    EXPECT_EQ(log.find("File not found load_texture " + path) != std::string::npos, missing)
        << log;
    EXPECT_NE(log.find("Error load_texture " + path), std::string::npos) << log;
    // Not kept under the name: the next request searches and logs again.
    EXPECT_EQ(texture_mgr->find_texture(c.name), nullptr);
  }
  std::string log = logged([&] { load_texturetemp("gone.png"); });
  EXPECT_NE(log.find("File not found load_texturetemp "), std::string::npos);
  EXPECT_NE(log.find("Error load_texturetemp "), std::string::npos);
}

TEST_F(GfxLoad, Meshes) {
  // Found without regard to case, kept under the name asked for, materials made white.
  g2::Mesh* m = load_mesh("skinned.x");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(mesh_mgr->find_mesh("skinned.x"), m);
  EXPECT_EQ(m->materials[0].colors[0], 0u);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(m->materials[0].colors[i], 0xFFFFFFFFu);
  EXPECT_EQ(load_mesh("skinned.x"), m);
  g2::Mesh* t = load_meshtemp("skinned.x");
  EXPECT_NE(t, m);

  // A missing mesh: the editor mesh, logged on every request.
  for (int i = 0; i < 2; ++i) {
    g2::Mesh* got = nullptr;
    std::string log = logged([&] { got = load_mesh("nothing.x"); });
    EXPECT_EQ(got, editor_mesh->mesh);
    EXPECT_NE(log.find("File not found load_mesh " + app_dir + "Data\\nothing.x"),
              std::string::npos);
  }
  EXPECT_EQ(mesh_mgr->find_mesh("nothing.x"), nullptr);
  std::string log = logged([&] { EXPECT_EQ(load_meshtemp("nothing.x"), editor_mesh->mesh); });
  EXPECT_NE(log.find("File not found load_meshtemp "), std::string::npos);

  // A damaged file: nil and one line with the name, the reason after its "=".
  log = logged([&] { EXPECT_EQ(load_mesh("broken.x"), nullptr); });
  EXPECT_NE(log.find("Error load_mesh broken.x=count larger than the data in Mesh\n"),
            std::string::npos);
  log = logged([&] { EXPECT_EQ(load_meshtemp("broken.x"), nullptr); });
  EXPECT_NE(log.find("Error load_meshtemp broken.x=count larger than the data in Mesh\n"),
            std::string::npos);

  // Before the editor mesh exists a missing mesh is nil.
  editor_mesh = nullptr;
  EXPECT_EQ(load_mesh("nothing.x"), nullptr);
}

TEST_F(GfxLoad, WithoutManagersNothingThrows) {
  release_asset_managers();
  std::string log = logged([&] {
    EXPECT_EQ(load_mesh("skinned.x"), nullptr);
    EXPECT_EQ(load_texture("q.png"), nullptr);  // the fallback is gone too
  });
  EXPECT_NE(log.find("Exception load_mesh skinned.x"), std::string::npos);
  EXPECT_NE(log.find("Exception load_texture"), std::string::npos);
}
