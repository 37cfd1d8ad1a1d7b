#pragma once
// The cut-scene player: scene files, the scene's meshes on their keys, the camera, lights,
// captions, overlay pictures and sound keys, shown as screen 0.
#include <array>
#include <cctype>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/math.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/texture.h"
#include "story/cutscenes/records.h"

namespace vdx {

// The current scene's file name and whether it is over (the shell reads both).
extern std::string xscene_name;
extern bool xscene_ended;

class TXViewMesh {
 public:
  virtual ~TXViewMesh();
  // Builds the object from a path (only its file name counts) and appends it to
  // `xscene_meshes`; throws when the mesh cannot be created.
  void create(const std::string& filename);
  virtual void render();
  virtual void set_posrot(bool bolAnim);

  std::string TexFile;
  g2::MeshInst* mesh = nullptr;
  int32_t nIndex = 0;
  int32_t nold = 0;
  TTimelist TimeList{};
  int32_t status = 0;
  int32_t ntime = 0;
  std::string name;
  std::array<float, 18> bounds{};  // xmin1..zmax3, kept and not used
  float explosion = 0;
  float fire = 0;
  std::string sanimname;
  float nanimpos = 0;
  std::array<g2::Vec3, 6> Points{};
  g2::Vec3 Pos, Rot, scale{1, 1, 1};
};

class TXViewMeshGen2 : public TXViewMesh {
 public:
  // The guarded create: false (and "Mesh not found: " logged) when the mesh could not be made.
  bool create(const std::string& sfilename);
  void render() override;
  std::string MaskFile, NormalsFile;
};

float CosineInterpolate(float va, float vb, float mu);
float InterpolateKey(bool linear, float t, float t0, float t1, float va, float vb);

// Tables of the running scene.
extern std::vector<TXViewMesh*> xscene_meshes;
// Every mesh object made by the scenes; the list above only points into it.
extern std::vector<std::unique_ptr<TXViewMesh>> xscene_mesh_store;
// The sound slot of each sound key, -1 for a key without a sound.
extern std::array<int32_t, kXSceneKeys> xscene_sound_slots;
extern int32_t xscene_mesh_count;
extern TTimelist xscene_camera;
extern std::array<TXSound, kXSceneKeys> xscene_sounds;
extern std::array<TXCaption, kXSceneKeys> xscene_captions;
extern std::array<TXOverlay, kXSceneKeys> xscene_overlays;
extern std::array<g2::Texture2D*, kOverlayTextures> overlay_textures;
extern std::array<uint8_t, kParFileSize> xscene_par;
extern std::array<std::string, 3> xscene_lan;
extern int32_t xscene_length;
extern g2::MeshInst* xscene_sky;
// The range of each light slot (the world's light records have none).
extern std::array<float, 10> xscene_light_range;
extern float speaker_timer;
extern std::string speaker_line1, speaker_line2;

// The scene's files. LoadXScene throws nothing; a failed key file ends the loading with false
// (the start then reports "Error initialising XScene").
bool LoadXScene(const std::string& scene);
bool LoadXMeshBounds(const std::string& mesh_file, int32_t index);
void LoadXSceneSounds();

void StartXScene(const std::string& scene);
void RenderXSceneFrame();
void EndXScene(bool freeMeshes);
void ClearXLights();
void UpdateXSceneCamera();
void RenderXSceneSky();
void PreRenderXScene();
void SetXSceneLights(float targetX, float targetZ);
int32_t FarthestXLight();
void DrawXSceneCaption(const std::string& text, float time, float hold, float x, float y,
                       float size);
void PrintXSceneText(int32_t x, int32_t y, const std::string& text, float scale, bool centred);

// How overlay key o shows at scene time t: the fade-in second before its start (growing from
// size + 3), the steady time, the fade-out second after it.
struct XOverlayLook {
  bool shown = false;
  float scale = 0;
  int32_t alpha = 0;
};
XOverlayLook overlay_look(const TXOverlay& o, float t, float ui_scale);

// Names in the scene files: lower case, and the file name of a path.
inline std::string scene_lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
inline std::string scene_file_part(const std::string& path) {
  const size_t at = path.find_last_of("\\/");
  return at == std::string::npos ? path : path.substr(at + 1);
}

void reset_cutscenes();

}  // namespace vdx
