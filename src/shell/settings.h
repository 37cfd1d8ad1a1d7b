#pragma once
// The game's configuration, read once at start-up from "Ini/Game.ini" and "Ini/Monster.ini".
#include <array>
#include <cstdint>
#include <string>

namespace vdx {

extern std::string cfg_resolution;  // "1024x768"
extern std::string cfg_bpp;         // back-buffer format name
extern int32_t cfg_lang;            // language index 0..11
extern int32_t cfg_lights;          // dynamic lights, 2..8
extern int32_t cfg_antialiasing;
extern int32_t cfg_textures;  // 0 low, 1 normal, 2 high
extern bool cfg_fullscreen;
extern bool cfg_xscene;
extern bool cfg_shader;
extern bool cfg_errorlog;
extern bool cfg_fps;
extern bool cfg_ignoreonline;
// The score server's host name, the text its hash of a submission ends with (a secret shared
// with the server: never logged or shown), and the address blueprints are mailed to.
extern std::string cfg_score_host;
extern std::string cfg_score_salt;
extern std::string cfg_support_mail;
// The product's web site (home and download pages); a placeholder until the site exists.
extern std::string cfg_web_host;
constexpr const char* kDefaultWebHost = "verdanix.example";
extern bool cfg_particles;
extern int32_t cfg_volmusic;  // percent
extern int32_t cfg_volsound;  // percent
extern bool cfg_3dsoundhw;
extern int32_t cfg_amblight;
extern int32_t cfg_diflight;
extern uint8_t cfg_inputpl1;
extern uint8_t cfg_inputpl2;
extern bool cfg_joystick;
extern int32_t cfg_mono;
extern int32_t cfg_speaker;

// Movement and fight keys, as scan codes.
extern int32_t key_up1, key_down1, key_left1, key_right1;
extern int32_t key_up2, key_down2, key_left2, key_right2;
extern int32_t key_fire2;

// Command keys by fixed entry (scan codes; 5 is the fixed Esc, 31 always 0).
extern std::array<int32_t, 32> keytable;
enum KeyEntry : int {
  KEY_FIRE1 = 0, KEY_FIRE2 = 1, KEY_SAVEBUILD = 2, KEY_PAUSE = 3, KEY_QUIT = 4, KEY_ESC = 5,
  KEY_MAP = 6, KEY_INVENTORY = 7, KEY_SKILLS = 8, KEY_CRAFT = 9, KEY_SLOT_PREV = 10,
  KEY_SLOT_NEXT = 11, KEY_VIDEOREC = 22
};

// Walk and animation factors of the 11 monster kinds.
extern std::array<float, 11> monster_walk;
extern std::array<float, 11> monster_anim;

// Every setting back to its default (as with a missing Game.ini).
void reset_settings();
void load_settings();
// Writes the four slider values into Game.ini, keeping every other key; false when it could not.
bool save_settings();

// Windows virtual-key code -> DirectInput scan code; 0 for codes without one.
int32_t vk_to_scancode(int32_t vk);

}  // namespace vdx
