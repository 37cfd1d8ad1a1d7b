// The cut-scene player: screen 0's frame with sky, meshes, lights, particles, captions,
// overlay pictures, the speaker label and the sound keys.
#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/gfx/render.h"
#include "engine/render.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/gfx_load.h"
#include "shell/helpers.h"
#include "shell/kit2d.h"
#include "shell/random.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "shell/startup.h"
#include "story/cutscenes/player.h"
#include "world/gameview.h"
#include "world/lights.h"
#include "world/particles.h"

namespace vdx {

// These globals hold one scene at a time. StartXScene fills them, RenderXSceneFrame reads them on
// each frame and marks what has run (a key's played, xscene_ended), and reset_cutscenes puts them
// back to their starting values.
std::string xscene_name;
bool xscene_ended = false;
std::vector<TXViewMesh*> xscene_meshes;
int32_t xscene_mesh_count = 0;
TTimelist xscene_camera{};
std::array<TXSound, kXSceneKeys> xscene_sounds{};
std::array<TXCaption, kXSceneKeys> xscene_captions{};
std::array<TXOverlay, kXSceneKeys> xscene_overlays{};
std::array<g2::Texture2D*, kOverlayTextures> overlay_textures{};
std::array<uint8_t, kParFileSize> xscene_par{};
std::array<std::string, 3> xscene_lan;
int32_t xscene_length = 0;
g2::MeshInst* xscene_sky = nullptr;
std::array<float, 10> xscene_light_range{};
// The speaker label shows while this is above 0; fire_sound_key sets it from the key's display
// time.
float speaker_timer = 0;
std::string speaker_line1, speaker_line2;
std::vector<std::unique_ptr<TXViewMesh>> xscene_mesh_store;

namespace {

// A light slot at this distance or more counts as free. SetXSceneLights resets the slots to it
// before handing them out.
constexpr float kFreeLight = 500;

// The upper bound of 10 matches the ten entries of xscene_light_range, so a larger setting cannot
// index past them.
int32_t light_slots() { return std::clamp(cfg_lights, 0, 10); }

int32_t screen_width() { return g2::gfx::client_width(); }
int32_t screen_height() { return g2::gfx::client_height(); }


// Plays the key's sound at the given point and picks the speaker label from the file name. The key
// is marked as played in either case, so RenderXSceneFrame fires it once.
void fire_sound_key(TXSound& key, size_t i, const g2::Vec3& at) {
  const float t = static_cast<float>(scene_time);
  // A key reached a second or more late, say after a long stall, stays silent, but its label below
  // is still set.
  if (t - key.start < 1) {
    // The table holds absolute slots with -1 for no sound, while play_sfx counts from
    // SFX_FIRST_SLOT, hence the subtraction.
    const int32_t slot = xscene_sound_slots[i];
    if (slot >= 0) play_sfx(slot - SFX_FIRST_SLOT, at.x, at.y, at.z);
  }
  key.played = true;
  const std::string n = scene_lower(key.file.str());
  // The name is already in lower case, and leaving out the first letter lets both "control" and
  // "kontrol" match.
  if (n.find("ontrol") != std::string::npos) {
    speaker_timer = key.display;
    speaker_line1 = "Kontrolle";
    speaker_line2 = "Valdren";
  }
  if (n.find("pilot-1") != std::string::npos || n.find("pilot1") != std::string::npos) {
    speaker_timer = key.display;
    speaker_line1 = "Mumblebee";
    speaker_line2 = "QTR1";
  }
  if (n.find("pilot-2") != std::string::npos || n.find("pilot2") != std::string::npos) {
    speaker_timer = key.display;
    speaker_line1 = "Grumbold";
    speaker_line2 = "QTR2";
  }
}

void draw_overlay(const TXOverlay& o) {
  // One factor for both axes, the larger one, keeps the picture's proportions in a window of
  // another shape; its position below is still scaled per axis.
  const XOverlayLook look = overlay_look(o, static_cast<float>(scene_time),
                                         std::max(ui_scale_x, ui_scale_y));
  if (!look.shown) return;
  // overlay_look has already turned down indexes outside the texture table, so this lookup stays
  // in range.
  g2::Texture2D* tex = overlay_textures[static_cast<size_t>(o.texture)];
  if (!tex) return;
  const float w = static_cast<float>(tex->width) * look.scale;
  const float h = static_cast<float>(tex->height) * look.scale;
  // The key's x and y are the centre of the picture, so half the drawn size is taken off.
  g2::render2d::draw_rect(o.x * ui_scale_x - w / 2, o.y * ui_scale_y - h / 2, w, h,
                          g2::argb(static_cast<uint32_t>(look.alpha), 255, 255, 255), tex);
}

// Moves the mesh's point 0 into the scene: turned about x, then y, then z, then shifted to the
// mesh's position. It reads Pos and Rot, so set_posrot must have run for the current time.
g2::Vec3 fire_point(const TXViewMesh& m) {
  g2::Mat4 r;
  if (m.Rot.x != 0) r = r * g2::Mat4::rotation_x(m.Rot.x);
  if (m.Rot.y != 0) r = r * g2::Mat4::rotation_y(m.Rot.y);
  if (m.Rot.z != 0) r = r * g2::Mat4::rotation_z(m.Rot.z);
  r = r * g2::Mat4::translation(m.Pos.x, m.Pos.y, m.Pos.z);
  return r.transform_point(m.Points[0]);
}

}  // namespace

// Works from its arguments alone. With start 5 and duration 3 the picture shows from 4 up to, but
// not including, 9.
XOverlayLook overlay_look(const TXOverlay& o, float t, float ui_scale) {
  XOverlayLook look;
  const float s = o.start, d = o.duration;
  if (s - 1 > t || d <= 0 || s + d + 1 <= t || o.texture <= -1) return look;
  if (o.texture >= static_cast<int32_t>(kOverlayTextures)) return look;
  look.shown = true;
  look.scale = o.size;
  look.alpha = 255;
  if (t < s) {
    // At half a second before the start, size 1 gives 1 + 1 + 1 = 3 and an alpha of 255 - 100 =
    // 155.
    look.scale = o.size + 1 - (t - s) * 2;
    look.alpha = round_even32(255 - (s - t) * 200);
  } else if (t > s + d) {
    // Half a second past the end, 127.5 rounds to 128 and leaves an alpha of 127.
    look.alpha = 255 - std::min(255, round_even32((t - s - d) * 255));
  }
  look.alpha = std::clamp(look.alpha, 0, 255);
  // A resulting scale of 0 means the texture's own size, without the window scaling.
  look.scale = look.scale == 0 ? 1 : look.scale * ui_scale;
  return look;
}

void ClearXLights() {
  try {
    for (int32_t i = 0; i < std::min(cfg_lights, g2::kMaxLights); ++i) g2::enable_light(i, false);
  } catch (...) {
    write_errorlog("Error clearing xlights");
  }
}

// Sets the camera from the two keys around the scene time; position and look-at point are
// interpolated separately.
void UpdateXSceneCamera() {
  const float t = static_cast<float>(scene_time);
  size_t k = 0;
  // The scan does not stop at the first match, so the last key at or before t wins. It ends at 98
  // because key k + 1 is read below.
  for (size_t j = 0; j <= 98; ++j)
    if (xscene_camera[j].ntime <= t) k = j;
  if (t == 0) k = 0;
  const TTimerrecord& a = xscene_camera[k];
  const TTimerrecord& b = xscene_camera[k + 1];
  g2::Camera& cam = g2::main_camera();
  // Two keys with the same time span no interval to interpolate over, so the camera keeps its last
  // view.
  if (b.ntime != a.ntime) {
    // The earlier key's flag decides the interpolation for the whole stretch up to the next key.
    const bool lin = a.bollinear;
    const g2::Vec3 pos{InterpolateKey(lin, t, a.ntime, b.ntime, a.PosX, b.PosX),
                       InterpolateKey(lin, t, a.ntime, b.ntime, a.PosY, b.PosY),
                       InterpolateKey(lin, t, a.ntime, b.ntime, a.PosZ, b.PosZ)};
    const g2::Vec3 to{InterpolateKey(lin, t, a.ntime, b.ntime, a.Xto, b.Xto),
                      InterpolateKey(lin, t, a.ntime, b.ntime, a.Yto, b.Yto),
                      InterpolateKey(lin, t, a.ntime, b.ntime, a.Zto, b.Zto)};
    cam.set_view(pos, to, {0, 1, 0});
  }
  cam.apply();
}

// The sphere is centred on the camera, so it moves along and the viewer never gets closer to it.
// UpdateXSceneCamera must run first, and W[0] is left holding the sky's transform.
void RenderXSceneSky() {
  const g2::Vec3 c = g2::main_camera().pos;
  g2::transforms.W[0] = g2::Mat4::scaling(40, 40, 40) * g2::Mat4::translation(c.x, c.y, c.z);
  g2::transforms.apply_w(0);
  g2::transforms.apply_p();
  g2::transforms.apply_v();
  if (xscene_sky) xscene_sky->render();
}

void PreRenderXScene() {
  if (!cfg_xscene) return;
  UpdateXSceneCamera();
  g2::transforms.W[0] = g2::Mat4::identity();
  g2::transforms.apply_w(0);
}

// On a tie the lowest slot wins, and slot 0 is returned when no distance is above 0.
int32_t FarthestXLight() {
  int32_t best = 0;
  float far = 0;
  for (int32_t i = 0; i < light_slots(); ++i) {
    if (lights[static_cast<size_t>(i)].distance > far) {
      far = lights[static_cast<size_t>(i)].distance;
      best = i;
    }
  }
  return best;
}

// Shares the few light slots among the burning meshes, measuring distance on the ground plane from
// (tx, tz), the camera's target. A mesh takes a free slot first; with none left, it replaces the
// farthest light if some light is at least as far away as itself.
void SetXSceneLights(float tx, float tz) {
  if (xscene_ended) return;
  try {
    for (TLight& l : lights) l.distance = kFreeLight;
    const int32_t n = light_slots();
    for (TXViewMesh* m : xscene_meshes) {
      // Brings position, rotation and fire up to the current time before they are read here.
      m->set_posrot(false);
      const float f = m->fire;
      if (f <= 0) continue;
      // Above 10, fire carries a flag as well as a strength: 12 means strength 2 with the light's
      // offsets zeroed in take, so it stands still.
      const float v = f > 10 ? f - 10 : f;
      const g2::Vec3 p = fire_point(*m);
      const float d = std::hypot(tx - p.x, tz - p.z);
      auto take = [&](int32_t i, float range) {
        TLight& l = lights[static_cast<size_t>(i)];
        l.distance = d;
        xscene_light_range[static_cast<size_t>(i)] = range;
        l.x = p.x;
        l.y = p.y;
        l.z = p.z;
        if (f >= 10) l.fx = l.fy = l.fz = 0;
      };
      bool placed = false;
      for (int32_t i = 0; i < n && !placed; ++i) {
        if (lights[static_cast<size_t>(i)].distance >= kFreeLight) {
          // Strength 2 gives a range of 2 * 4 + 5 = 13 here, and 2 * 3 + 9 = 15 when a light is
          // replaced below.
          take(i, v * 4 + 5);
          placed = true;
        }
      }
      for (int32_t i = 0; i < n && !placed; ++i) {
        if (lights[static_cast<size_t>(i)].distance >= d) {
          take(FarthestXLight(), v * 3 + 9);
          placed = true;
        }
      }
    }
    for (int32_t i = 0; i < std::min(n, g2::kMaxLights); ++i) {
      const TLight& l = lights[static_cast<size_t>(i)];
      // A slot nobody took, or one taken by a fire 500 or more away, is not passed to the
      // renderer.
      if (l.distance >= kFreeLight) continue;
      g2::Light& e = g2::lights[i];
      e.range = xscene_light_range[static_cast<size_t>(i)];
      e.falloff = e.range / 3;
      e.pos = {l.x + l.fx * 2, l.y + l.fy * 2, l.z + l.fz * 2};
      e.enabled = true;
    }
  } catch (...) {
    write_errorlog("Error setting lights");
  }
}

// The scene's small print: our game font is drawn at 40 pixels, so these lines are scaled to
// the 12-pixel rows they are laid out on (the label's two lines are 12 pixels apart), and
// centred at the size they are drawn.
void PrintXSceneText(int32_t x, int32_t y, const std::string& text, float scale, bool centred) {
  (void)scale;
  if (text.empty() || !gamefont) return;
  const float h = gamefont->text_height(1);
  // A font height of 40 gives 12 / 40 = 0.3; a height of 0 falls back to 1 instead of dividing by
  // it.
  const float s = h > 0 ? 12.0f / h : 1.0f;
  float px = static_cast<float>(x);
  // Centred text ignores the x passed in.
  if (centred)
    px = static_cast<float>(
        round_even32((static_cast<float>(screen_width()) - gamefont->text_width(s, text)) / 2));
  gamefont->print(px, static_cast<float>(y), s, s, g2::argb(255, 155, 255, 155), text);
}

// Letters fly in from both sides, meet at `time`, then fade. With time 10 and hold 4 the caption
// is drawn between 6 and 18, both excluded.
void DrawXSceneCaption(const std::string& text, float time, float hold, float x, float y,
                       float size) {
  if (text.empty() || !gamefont) return;
  const float t = static_cast<float>(scene_time);
  const float f = size / 3;
  if (!(time - hold < t && t < time + 2 * hold)) return;
  // An x of 0 asks for centring, measured at the drawn size.
  if (x == 0) x = static_cast<float>(screen_width()) / 2 - gamefont->text_width(1, text) / 2 * f;
  float alpha = 255;
  // Losing 55 a second, the text is fully transparent about 4.6 seconds after `time`; the clamp
  // keeps the alpha from going negative.
  if (t > time) alpha = std::max(0.0f, 255 - (t - time) * 55);
  const g2::Color col = g2::argb(static_cast<uint32_t>(alpha), 255, 255, 255);
  const float py = static_cast<float>(screen_height()) * y / 768;
  for (size_t i = 1; i <= text.size(); ++i) {
    const char c = text[i - 1];
    if (c == 0) continue;
    // Each letter is placed by the width of the text before it, since it is printed on its own.
    float cx = x + gamefont->text_width(1, std::string_view(text).substr(0, i - 1)) * f;
    // Odd letters come from the right and even ones from the left, at 512 pixels a second: one
    // second early, each is 512 pixels off its place.
    if (t < time) cx += (i % 2 == 1 ? 1 : -1) * (time - t) * 512;
    gamefont->print(cx, py, f, f, col, std::string_view(&text[i - 1], 1));
  }
}

void StartXScene(const std::string& scene) {
  try {
    scene_ambient = 0xDD303030;
    ClearXLights();
    if (!cfg_shader) scene_ambient = 0xFFDDDDDD;
    g2::set_ambient(daylight_color(12));
    for (int32_t i = 0; i < std::min(cfg_lights, g2::kMaxLights); ++i) {
      g2::set_point_light(i, scale_brightness(0xFF998888), 15, {0, 10, 0});
      g2::enable_light(i, false);
    }
    xscene_sky = nullptr;
    if (g2::Mesh* sky = load_mesh("skysphere.x")) {
      xscene_sky = sky->instance_create();
      if (!xscene_sky->materials.empty()) xscene_sky->materials[0].diffuse = load_texture("space.png");
    }
    // Cleared before the early return below, so no picture of an earlier scene stays behind even
    // when scenes are switched off.
    for (TXOverlay& o : xscene_overlays) {
      o.texture = -1;
      o.start = o.x = o.y = o.duration = 0;
    }
    xscene_name = scene;
    if (!cfg_xscene) {
      // With scenes switched off the scene counts as over at once, so the shell does not wait for
      // it.
      xscene_ended = true;
      return;
    }
    xscene_ended = false;
    xscene_meshes.clear();
    // A failed load joins the other errors in the handler below, which logs them.
    if (!LoadXScene(scene)) throw std::runtime_error("scene files");
    play_sfx(0, 0, 0, 0);
    for (int i = 0; i < 11; ++i) PreRenderXScene();
    // Reset last, so the time spent loading does not eat into the scene.
    reset_scene_clock();
  } catch (...) {
    write_errorlog("Error initialising XScene");
  }
}

// Draws one frame in a fixed order: sky, lights, meshes, sounds, particles, then the flat layers.
// The camera comes first because the sky, the lights and the view depend on it.
void RenderXSceneFrame() {
  if (!cfg_xscene || xscene_ended) return;
  UpdateXSceneCamera();
  if (!g2::render::can_render()) return;
  g2::gfx::clear(true, 0xFF000000, true, 1.0f, false);
  g2::render::start();
  RenderXSceneSky();
  g2::set_depth_test(true);
  const g2::Vec3 target = g2::main_camera().target;
  SetXSceneLights(target.x, target.z);

  g2::Vec3 sound_at;
  for (TXViewMesh* m : xscene_meshes) {
    if (xscene_ended) break;
    // Guarded one by one, so a mesh that fails does not take the rest of the frame with it.
    try {
      // At an explosion value of 10 or more the mesh is no longer drawn, but its position still
      // counts for the sounds.
      if (m->explosion < 10) m->render();
      sound_at = m->Pos;
    } catch (...) {
      write_errorlog("Error rendering xscene");
    }
  }
  const float t = static_cast<float>(scene_time);
  for (size_t i = 0; i < kXSceneKeys && !xscene_ended; ++i) {
    TXSound& key = xscene_sounds[i];
    // Sounds play at the position of the last mesh handled above, which is why they follow the
    // mesh loop.
    if (t >= key.start && !key.played && !key.file.empty()) fire_sound_key(key, i, sound_at);
  }

  g2::set_depth_test(true);
  // W[0] still holds the transform of something drawn earlier, which would displace the particles.
  g2::transforms.W[0] = g2::Mat4::identity();
  g2::transforms.apply_w(0);
  if (cfg_particles) particles3d_render();
  g2::set_depth_test(false);

  // Caption and overlay of the same index are drawn as a pair, so overlay 3 covers captions 0 to 3
  // and lies under caption 4.
  for (size_t k = 0; k < kXSceneKeys; ++k) {
    const TXCaption& c = xscene_captions[k];
    // Both limits apply: the key's lead, and the 4 seconds before its time that DrawXSceneCaption
    // allows.
    if (!c.text.empty() && c.time - c.lead <= t)
      DrawXSceneCaption(c.text.str(), c.time, 4, 0, c.y, c.size);
    draw_overlay(xscene_overlays[k]);
  }
  if (speaker_timer > 0) {
    if (!speaker_line1.empty()) PrintXSceneText(0, 98, speaker_line1, 0.6f, true);
    if (!speaker_line2.empty()) PrintXSceneText(0, 110, speaker_line2, 0.6f, true);
  }
  if (cfg_fps && App)
    PrintXSceneText(10, 70, "FPS: " + std::to_string(App->timer.fps()), 1, false);
  g2::render::stop();
  g2::render::present();
  if (t > static_cast<float>(xscene_length)) xscene_ended = true;
}

// Stops and frees all sounds in the sound system, not just the scene's own; with scenes switched
// off it does nothing.
void EndXScene(bool freeMeshes) {
  if (!cfg_xscene) return;
  if (freeMeshes) {
    try {
      // The store owns the meshes, so erasing there destroys them; the list holds dangling
      // pointers until it is cleared just after.
      for (TXViewMesh* m : xscene_meshes)
        std::erase_if(xscene_mesh_store, [m](const auto& p) { return p.get() == m; });
      xscene_meshes.clear();
    } catch (...) {
      write_errorlog("Error ending xscene");
    }
  }
  if (soundsystem) {
    // Slot 0 is freed again and again, so the loop relies on free_sound shrinking the count.
    while (soundsystem->count() > 0) {
      if (g2::Sound* s = soundsystem->sound(0)) s->stop();
      soundsystem->free_sound(0);
    }
  }
}

// Dropping the store destroys the meshes, while the sky and overlay textures only lose their
// pointers here.
void reset_cutscenes() {
  xscene_name.clear();
  xscene_ended = false;
  xscene_meshes.clear();
  xscene_mesh_store.clear();
  xscene_mesh_count = 0;
  xscene_camera = {};
  xscene_sounds = {};
  xscene_captions = {};
  xscene_overlays = {};
  overlay_textures = {};
  xscene_par = {};
  xscene_lan = {};
  xscene_length = 0;
  xscene_sky = nullptr;
  xscene_light_range = {};
  // -1 marks a key without a sound; 0 would be taken for a real slot.
  xscene_sound_slots.fill(-1);
  speaker_timer = 0;
  speaker_line1.clear();
  speaker_line2.clear();
}

}  // namespace vdx
