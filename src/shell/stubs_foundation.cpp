#include "shell/stubs_foundation.h"

#include "engine/render.h"

namespace vdx {

void clear_and_present() {
  g2::render::clear(true, true, 0xFF000000u);
  if (g2::render::start()) g2::render::stop();
  g2::render::present();
}

std::string loading_text;
void start_loading() { do_loadingscene(); }
void do_loadingscene() { clear_and_present(); }
void load_BasicText() {}

int32_t button_count = 0;
int32_t hovered_button = -1;
std::array<std::string, 506> screentexts;
void Move_Buttons(double) {}

float fade_value = 0;
float clip_time = 0;

bool soundsystem = false;
bool start_soundsystem() { return true; }
void update_soundsystem() {}
void stop_music() {}
void play_sfx(int32_t, float, float, float) {}

void request_engine_modules() {}
void release_engine_modules() {}
void set_point_lights(int32_t) {}
void particles3d_update() {}
void particles3d_clear() {}
void load_particle_textures() {}
void load_base_assets() {}
void load_player_meshes() {}

void reset_shell_stubs() {
  loading_text.clear();
  button_count = 0;
  hovered_button = -1;
  screentexts = {};
  fade_value = clip_time = 0;
  soundsystem = false;
}

}  // namespace vdx
