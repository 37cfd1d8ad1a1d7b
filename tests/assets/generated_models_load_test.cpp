// The game's own loader reads every generated model without a warning: the files hold only
// what it reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/gfx/log.h"
#include "shell/asset_names.h"
#include "shell/xmesh_loader.h"

namespace vdx {
namespace {

namespace fs = std::filesystem;

TEST(GeneratedModelsLoad, ReadWithoutWarnings) {
  g2::set_engine_log_quiet(true);
  g2::reset_engine_log();
  size_t files = 0;
  for (const AssetFile& f : all_asset_files()) {
    if (f.kind != AssetKind::mesh) continue;
    SCOPED_TRACE(f.name);
    std::ifstream in(fs::path(VDX_APP_DIR) / "Data" / f.name, std::ios::binary);
    ASSERT_TRUE(in) << f.name;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    MeshLoaderX x;
    ASSERT_TRUE(x.load(bytes));
    g2::MeshData d;
    x.export_mesh(d);
    EXPECT_FALSE(d.geoms.empty());
    ++files;
  }
  EXPECT_GT(files, 150u);
  for (const std::string& line : g2::engine_log_lines())
    ADD_FAILURE() << line;
  g2::reset_engine_log();
  g2::set_engine_log_quiet(false);
}

}  // namespace
}  // namespace vdx
