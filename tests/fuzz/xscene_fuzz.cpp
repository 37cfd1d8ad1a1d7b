// The cut-scene files as a scene's start reads them. The first byte picks the file the rest
// becomes (the script, ".pos", ".cam", ".sfx", ".txt", ".par", ".lan", ".bil", ".btx" or the
// mesh's bounds file); the others are a small valid scene.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/sound/sound.h"
#include "fuzz_support.h"
#include "shell/gfx_load.h"
#include "shell/sound.h"
#include "story/cutscenes/records.h"
#include "story/cutscenes/player.h"

namespace {

std::vector<uint8_t> text(const std::string& s) { return {s.begin(), s.end()}; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vdx;
  fuzz::prepare_app_dir();
  static bool ready = [] {
    create_asset_managers();
    soundsystem = std::make_unique<g2::SoundSystem>(g2::SoundSystem::Device::None);
    return true;
  }();
  (void)ready;
  const char* names[] = {"", ".pos", ".cam", ".sfx", ".txt", ".par", ".lan", ".bil", ".btx"};
  const std::vector<uint8_t> base[] = {
      text("1,0\r\n5\r\n1\r\nTXViewMeshGen2\r\nscene.x\r\nscene.png\r\n1,5\r\n"),
      std::vector<uint8_t>(kTimelistSize, 0),
      std::vector<uint8_t>(kTimelistSize, 0),
      std::vector<uint8_t>(kSfxFileSize, 0),
      std::vector<uint8_t>(kCaptionFileSize, 0),
      std::vector<uint8_t>(kParFileSize, 0),
      text("a\r\nb\r\nc\r\n"),
      std::vector<uint8_t>(kOverlayFileSize, 0),
      text("scene.png\r\n"),
  };
  const fuzz::Choice c = fuzz::choose({data, size}, 10);
  for (size_t i = 0; i < 9; ++i)
    fuzz::write_app_file(std::string("Data\\Cutscenes\\F.scn") + names[i],
                         i == c.which ? c.rest : std::span<const uint8_t>(base[i]));
  fuzz::write_app_file("Data\\scene.x.dat",
                       c.which == 9 ? c.rest
                                    : std::span<const uint8_t>(std::vector<uint8_t>(kBoundsFileSize, 0)));
  LoadXScene("F.scn");
  for (TXViewMesh* m : xscene_meshes) m->set_posrot(true);
  xscene_meshes.clear();
  xscene_mesh_store.clear();
  return 0;
}
