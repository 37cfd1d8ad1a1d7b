#pragma once
// A scene written into a test's program folder with the game's own record writers.
#include <array>
#include <string>
#include <vector>

#include "story/cutscenes/records.h"
#include "support/harness.h"

namespace vdx::test {

struct SceneEntry {
  std::string cls, mesh, texture, scale;
};

struct SceneFiles {
  int32_t length = 10;
  std::vector<SceneEntry> entries;
  std::vector<TTimelist> meshes = std::vector<TTimelist>(8);  // keys of entry k
  TTimelist camera{};
  std::array<TXSound, kXSceneKeys> sounds{};
  std::array<TXCaption, kXSceneKeys> captions{};
  std::array<TXOverlay, kXSceneKeys> overlays{};
  std::string btx;
  bool old_form = false;

  SceneFiles();
  // The script and its eight side files below "Data/Cutscenes/".
  void write(const Game& g, const std::string& scene) const;
};

// The managers and a sound system without a device, as a started game has them.
void prepare_scene_world();
void release_scene_world();

}  // namespace vdx::test
