#include "shell/settings.h"

namespace vdx {

std::string cfg_resolution = "1024x768";
std::string cfg_bpp = "bbR5G6B5";
int32_t cfg_lang = 0;
int32_t cfg_lights = 8;
int32_t cfg_antialiasing = 0;
int32_t cfg_textures = 1;
bool cfg_fullscreen = true;
bool cfg_xscene = true;
bool cfg_shader = true;
bool cfg_errorlog = false;
bool cfg_fps = false;
bool cfg_ignoreonline = false;
bool cfg_particles = true;
int32_t cfg_volmusic = 70;
int32_t cfg_volsound = 90;
bool cfg_3dsoundhw = false;
int32_t cfg_amblight = 70;
int32_t cfg_diflight = 70;
uint8_t cfg_inputpl1 = 0;
uint8_t cfg_inputpl2 = 0;
bool cfg_joystick = false;
int32_t cfg_mono = 1;
int32_t cfg_speaker = 3;

int32_t key_up1 = 200, key_down1 = 208, key_left1 = 203, key_right1 = 205;
int32_t key_up2 = 17, key_down2 = 31, key_left2 = 30, key_right2 = 32;
int32_t key_fire2 = 33;

std::array<int32_t, 32> keytable = {};
std::array<float, 11> monster_walk = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
std::array<float, 11> monster_anim = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

}  // namespace vdx

namespace vdx {

void reset_settings() {
  cfg_resolution = "1024x768";
  cfg_bpp = "bbR5G6B5";
  cfg_lang = 0;
  cfg_lights = 8;
  cfg_antialiasing = 0;
  cfg_textures = 1;
  cfg_fullscreen = true;
  cfg_xscene = true;
  cfg_shader = true;
  cfg_errorlog = false;
  cfg_fps = false;
  cfg_ignoreonline = false;
  cfg_particles = true;
  cfg_volmusic = 70;
  cfg_volsound = 90;
  cfg_3dsoundhw = false;
  cfg_amblight = 70;
  cfg_diflight = 70;
  cfg_inputpl1 = cfg_inputpl2 = 0;
  cfg_joystick = false;
  cfg_mono = 1;
  cfg_speaker = 3;
  key_up1 = 200, key_down1 = 208, key_left1 = 203, key_right1 = 205;
  key_up2 = 17, key_down2 = 31, key_left2 = 30, key_right2 = 32;
  key_fire2 = 33;
  keytable = {};
  keytable[KEY_ESC] = 1;
  monster_walk.fill(1.0f);
  monster_anim.fill(1.0f);
}

// Until the ini reader lands: defaults only.
void load_settings() { reset_settings(); }
void save_settings() {}
int32_t vk_to_scancode(int32_t) { return 0; }

}  // namespace vdx
