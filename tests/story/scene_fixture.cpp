/*
 * Turns a scene held in memory into a script and side files on disk, for tests that build their
 * own cutscenes. The constructor sets the starting values, a test changes what it needs, and
 * write() puts the result into the game's folder. The world set-up creates the managers before the
 * sound system, and the release undoes the two in reverse.
 */
#include "story/scene_fixture.h"

#include <memory>

#include "engine/sound/sound.h"
#include "shell/gfx_load.h"
#include "shell/sound.h"

namespace vdx::test {

SceneFiles::SceneFiles() {
  // Key k gets time k, so the keys run in rising order before a test sets its own.
  for (TTimelist& l : meshes)
    for (size_t k = 0; k < l.size(); ++k) l[k].ntime = static_cast<float>(k);
  for (size_t k = 0; k < camera.size(); ++k) camera[k].ntime = static_cast<float>(k);
  for (TXOverlay& o : overlays) o.texture = -1;
}

// Entry k takes its keys from meshes[k], so there may be no more entries than meshes: 8 unless a
// test adds some.
void SceneFiles::write(const Game& g, const std::string& scene) const {
  const std::string base = g.dir.file("Data/Cutscenes/" + scene);
  std::string script = "1,0\r\n" + std::to_string(length) + "\r\n" +
                       std::to_string(entries.size()) + "\r\n";
  for (const SceneEntry& e : entries)
    script += e.cls + "\r\n" + e.mesh + "\r\n" + e.texture + "\r\n" + e.scale + "\r\n";
  write_file(base, script);
  auto bytes = [](const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); };
  std::vector<uint8_t> pos, cam;
  const size_t rec = old_form ? kOldTimelistSize : kTimelistSize;
  // One record for each entry, back to back: with three entries the last starts at 2 * rec.
  pos.resize(entries.size() * rec);
  cam.resize(rec);
  for (size_t k = 0; k < entries.size(); ++k) {
    if (old_form) write_old_timelist(pos.data() + k * rec, meshes[k]);
    else write_timelist(pos.data() + k * rec, meshes[k]);
  }
  if (old_form) write_old_timelist(cam.data(), camera);
  else write_timelist(cam.data(), camera);
  // A scene without meshes still has its key file.
  if (pos.empty()) pos.resize(0);
  write_file(base + ".pos", bytes(pos));
  write_file(base + ".cam", bytes(cam));
  write_file(base + ".sfx", bytes(table_image<TXSound, kXSceneKeys, kXSoundSize>(sounds, write_xsound)));
  write_file(base + ".txt",
             bytes(table_image<TXCaption, kXSceneKeys, kXCaptionSize>(captions, write_xcaption)));
  write_file(base + ".par", std::string(kParFileSize, '\0'));
  write_file(base + ".lan", "a\r\nb\r\nc\r\n");
  write_file(base + ".bil",
             bytes(table_image<TXOverlay, kXSceneKeys, kXOverlaySize>(overlays, write_xoverlay)));
  write_file(base + ".btx", btx);
}

void prepare_scene_world() {
  create_asset_managers();
  soundsystem = std::make_unique<g2::SoundSystem>(g2::SoundSystem::Device::None);
}

void release_scene_world() {
  soundsystem.reset();
  release_asset_managers();
}

}  // namespace vdx::test
