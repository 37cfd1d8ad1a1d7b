#pragma once
// The character preview: the current character as a 3D figure at a world point, put together
// from the body-part meshes in its skin with the head, the hair and the worn helmet, body
// armour, trousers and boots. The figure's draws are chosen first and drawn after, so a
// headless game records what a drawn one shows.
#include <cstdint>
#include <vector>

#include "engine/gfx/math.h"

namespace vdx {

// Seconds a worn helmet blinks in the preview after a change of looks.
extern float preview_timer;

// The figure with its body origin at world point (x, y, z), scaled and turned about y.
void render_CustomPlayer(float x, float y, float z, float nScale, float nroty);

// What a worn piece looks like: a player_meshes entry and a player_textures entry (-1: the
// mesh keeps its texture). Shared with the player's drawing in the world.
struct PieceLook {
  int32_t mesh;
  int32_t texture;
};
PieceLook helmet_look(int32_t base_id);
// Body armour: the shirt with sleeves (below 2550) or the plate.
PieceLook armour_look(int32_t base_id);
int32_t trousers_texture(int32_t base_id);
int32_t boots_texture(int32_t base_id);
// A player_textures index only while it lies in the table, else -1.
int32_t player_texture_index(int32_t i);

// One draw of the figure.
struct PreviewDraw {
  // Pose: posed only, not drawn; Helmet: drawn unposed.
  enum Kind { Pose, Part, Head, Hair, Helmet } kind = Part;
  int32_t mesh = 0;      // player_meshes
  int32_t texture = -1;  // player_textures, -1 keeps the mesh's
  g2::Mat4 world;
};
// The draws of one call in their order, with the frame number they are posed at. The head
// matrix needs the posed body: `head_place` is the position of its head node.
struct PreviewPlan {
  float frame = 0;
  std::vector<PreviewDraw> draws;
  bool helmet_shown = false;
};
PreviewPlan preview_plan(float x, float y, float z, float nScale, float nroty,
                         const g2::Vec3& head_place, int32_t pointer_x, int32_t pointer_y);

void reset_preview();

}  // namespace vdx
