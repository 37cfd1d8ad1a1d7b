/*
 * Holds the configuration as plain globals and moves it between them and the ini files.
 * load_settings fills the globals from Game.ini and Monster.ini, reset_settings restores built-in
 * values without touching a file, and save_settings writes back just the sound volumes and light
 * levels. Key bindings are virtual-key codes in the file but scan codes in memory, so they pass
 * through vk_to_scancode on reading. Defaults are written out separately in the initialisers, in
 * reset_settings and in load_settings, so a changed default has to be changed in each.
 */
#include "shell/settings.h"

#include <exception>

#include "shell/errorlog.h"
#include "shell/inifile.h"
#include "shell/paths.h"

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
std::string cfg_score_host;
// Empty until reset_settings or load_settings supplies kDefaultWebHost.
std::string cfg_web_host;
std::string cfg_score_salt;
std::string cfg_support_mail;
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

// Scan codes, not virtual-key codes: the arrow keys for the first set, W, S, A, D for the second
// and F for its fire key. They match the virtual-key defaults in load_settings, for example 38
// there becomes 200 here.
int32_t key_up1 = 200, key_down1 = 208, key_left1 = 203, key_right1 = 205;
int32_t key_up2 = 17, key_down2 = 31, key_left2 = 30, key_right2 = 32;
int32_t key_fire2 = 33;

std::array<int32_t, 32> keytable = {};
std::array<float, 11> monster_walk = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
std::array<float, 11> monster_anim = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

}  // namespace vdx

namespace vdx {

namespace {

// Virtual-key code -> DirectInput scan code, US layout; 0 where the key has none.
constexpr std::array<uint8_t, 256> make_vk_table() {
  // Starts with zeros, so a code that gets no entry below reads as "no key". Several codes may
  // share one scan code: 16 and 160 both give 42.
  std::array<uint8_t, 256> t = {};
  t[8] = 14;    // Backspace
  t[9] = 15;    // Tab
  t[12] = 76;   // Clear: the number pad's 5
  t[13] = 28;   // Enter
  t[16] = 42;   // Shift, Control and Alt name the left-hand keys
  t[17] = 29;
  t[18] = 56;
  t[20] = 58;   // Caps Lock
  t[27] = 1;    // Esc
  t[32] = 57;   // space
  t[33] = 201;  // Page Up
  t[34] = 209;  // Page Down
  t[35] = 207;  // End
  t[36] = 199;  // Home
  t[37] = 203;  // arrows
  t[38] = 200;
  t[39] = 205;
  t[40] = 208;
  t[45] = 210;  // Insert
  t[46] = 211;  // Delete
  t[48] = 11;   // 0
  // The digit 0 sits after 9 on the keyboard, so it has its own entry above and the loop covers 1
  // to 9: code 49 gives 2, code 57 gives 10.
  for (int d = 1; d <= 9; ++d) t[48 + d] = static_cast<uint8_t>(1 + d);  // 1..9 -> 2..10
  // A..Z in keyboard order
  constexpr uint8_t letters[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                   49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  // Code 65 is A. W is letter 22 counted from 0, so code 87 gives 17.
  for (int i = 0; i < 26; ++i) t[65 + i] = letters[i];
  t[91] = 219;  // left and right Windows keys, menu key
  t[92] = 220;
  t[93] = 221;
  // Number pad 0..9
  constexpr uint8_t pad[10] = {82, 79, 80, 81, 75, 76, 77, 71, 72, 73};
  // Number pad codes start at 96, so pad 5 is code 101 and gives 76, the same as code 12 above.
  for (int i = 0; i < 10; ++i) t[96 + i] = pad[i];
  t[106] = 55;   // pad *
  t[107] = 78;   // pad +
  t[109] = 74;   // pad -
  t[110] = 83;   // pad .
  t[111] = 181;  // pad /
  // Scan codes run on from 59 to 68 for F1 to F10 but not beyond, which is why F11 and F12 are set
  // singly.
  for (int i = 0; i < 10; ++i) t[112 + i] = static_cast<uint8_t>(59 + i);  // F1..F10
  t[122] = 87;   // F11
  t[123] = 88;   // F12
  t[144] = 69;   // Num Lock
  t[145] = 70;   // Scroll Lock
  t[160] = 42;   // left / right Shift, Control, Alt
  t[161] = 54;
  t[162] = 29;
  t[163] = 157;
  t[164] = 56;
  t[165] = 184;
  t[186] = 26;   // the punctuation keys of the US layout
  t[187] = 27;
  t[188] = 51;
  t[189] = 53;
  t[190] = 52;
  t[191] = 43;
  t[192] = 39;
  t[219] = 12;
  t[220] = 41;
  t[221] = 13;
  t[222] = 40;
  return t;
}

// Built at compile time, so it is ready before any code runs and needs no initialisation order.
constexpr std::array<uint8_t, 256> vk_table = make_vk_table();

// Both the file's value and def_vk are virtual-key codes; the conversion comes last and covers
// either. A number outside the table leaves the key unbound, as 0.
int32_t read_key(const IniFile& ini, const char* key, int32_t def_vk) {
  return vk_to_scancode(ini.read_integer("USER INPUT", key, def_vk));
}

}  // namespace

int32_t vk_to_scancode(int32_t vk) {
  // The range is checked before the cast, since a negative code turned into size_t would index far
  // outside the table.
  if (vk < 0 || vk > 255) return 0;
  return vk_table[static_cast<size_t>(vk)];
}

// Key values here are scan codes already, unlike the defaults in load_settings, which are
// converted on the way in.
void reset_settings() {
  decimal_separator = ',';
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
  cfg_score_host.clear();
  cfg_web_host = kDefaultWebHost;
  cfg_score_salt.clear();
  cfg_support_mail.clear();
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
  // Only the Esc entry gets a value (scan code 1); the other command entries stay 0 until
  // load_settings fills them.
  keytable[KEY_ESC] = 1;
  monster_walk.fill(1.0f);
  monster_anim.fill(1.0f);
}

void load_settings() {
  {
    // The inner block limits the life of this reader, so Game.ini is finished with before
    // Monster.ini is opened under the same name.
    const IniFile ini(find_nocase(app_path("Ini\\Game.ini")));
    const char* v = "Verdanix";
    cfg_resolution = ini.read_string(v, "Resolution", "1024x768");
    cfg_bpp = ini.read_string(v, "bpp", "bbR5G6B5");
    cfg_lang = ini.read_integer(v, "Lang", 0);
    cfg_lights = ini.read_integer(v, "Lights", 8);
    // Out-of-range numbers are pulled to the nearest limit: 20 becomes 8 and 0 becomes 2.
    if (cfg_lights > 8) cfg_lights = 8;
    if (cfg_lights < 2) cfg_lights = 2;
    cfg_antialiasing = ini.read_integer(v, "Antialiasing", 0);
    cfg_textures = ini.read_integer(v, "Textures", 1);
    cfg_fullscreen = ini.read_bool(v, "Fullscreen", true);
    cfg_xscene = ini.read_bool(v, "XScene", true);
    cfg_shader = ini.read_bool(v, "Shader", true);
    cfg_errorlog = ini.read_bool(v, "Errorlog", false);
    cfg_fps = ini.read_bool(v, "FPS", false);
    cfg_ignoreonline = ini.read_bool(v, "IgnoreOnline", false);
    cfg_score_host = ini.read_string(v, "ScoreHost", "");
    cfg_web_host = ini.read_string(v, "WebHost", kDefaultWebHost);
    cfg_score_salt = ini.read_string(v, "ScoreSalt", "");
    cfg_support_mail = ini.read_string(v, "SupportMail", "");
    cfg_particles = ini.read_bool(v, "Particles", true);

    cfg_volmusic = ini.read_integer("SOUND", "VolMusic", 70);
    cfg_volsound = ini.read_integer("SOUND", "VolSound", 90);
    cfg_3dsoundhw = ini.read_bool("SOUND", "3DSoundHW", false);

    cfg_amblight = ini.read_integer("GFX", "AmbLight", 70);
    cfg_diflight = ini.read_integer("GFX", "DifLight", 70);

    // Stored in a byte, as the input modes always were.
    cfg_inputpl1 = static_cast<uint8_t>(ini.read_integer("USER INPUT", "InputPL1", 0));
    // Only the low byte is kept, so 256 in the file becomes 0 and -1 becomes 255.
    cfg_inputpl2 = static_cast<uint8_t>(ini.read_integer("USER INPUT", "InputPL2", 0));
    cfg_joystick = ini.read_bool("USER INPUT", "Joystick", false);
    key_up1 = read_key(ini, "UP1", 38);
    key_down1 = read_key(ini, "DOWN1", 40);
    key_left1 = read_key(ini, "LEFT1", 37);
    key_right1 = read_key(ini, "RIGHT1", 39);
    key_up2 = read_key(ini, "UP2", 87);
    key_down2 = read_key(ini, "DOWN2", 83);
    key_left2 = read_key(ini, "LEFT2", 65);
    key_right2 = read_key(ini, "RIGHT2", 68);
    // Shares the entry "Fire2" with keytable[KEY_FIRE2] below. A value in the file sets both;
    // without one this key is F (code 70, scan code 33) and the other is the digit 2 (code 50,
    // scan code 3).
    key_fire2 = read_key(ini, "Fire2", 70);

    // Cleared first so that entries with no assignment below, such as 20 and 21, hold 0.
    keytable = {};
    keytable[KEY_FIRE1] = read_key(ini, "Fire1", 32);
    keytable[KEY_FIRE2] = read_key(ini, "Fire2", 50);
    keytable[KEY_SAVEBUILD] = read_key(ini, "SaveBuild", 66);
    keytable[KEY_PAUSE] = read_key(ini, "PAUSE", 80);
    keytable[KEY_QUIT] = read_key(ini, "QUIT", 27);
    // Not read from the file, so Esc stays available however the user binds the QUIT entry, which
    // merely defaults to the same key.
    keytable[KEY_ESC] = vk_to_scancode(27);
    keytable[KEY_MAP] = read_key(ini, "MAP", 77);
    keytable[KEY_INVENTORY] = read_key(ini, "Inventory", 73);
    keytable[KEY_SKILLS] = read_key(ini, "Skills", 83);
    keytable[KEY_CRAFT] = read_key(ini, "Craft", 67);
    keytable[KEY_SLOT_PREV] = read_key(ini, "1", 49);
    keytable[KEY_SLOT_NEXT] = read_key(ini, "2", 50);
    static const char* const digit_keys[8] = {"3", "4", "5", "6", "7", "8", "9", "0"};
    // Entries 12 to 19 take the digit keys 3 to 9 and then 0. With i = 0 entry 12 defaults to code
    // 51, with i = 6 entry 18 to code 57, and i = 7 needs the special case 48 because 0 comes
    // before 1 in the codes.
    for (int i = 0; i < 8; ++i)
      keytable[static_cast<size_t>(12 + i)] = read_key(ini, digit_keys[i], i < 7 ? 51 + i : 48);
    keytable[KEY_VIDEOREC] = read_key(ini, "VideoRec", 86);
    // Code 128 has no entry in the table, so this is 0.
    keytable[31] = vk_to_scancode(128);

    cfg_mono = ini.read_integer("SOUND", "Mono", 1);
    cfg_speaker = ini.read_integer("SOUND", "Speaker", 3);
  }
  {
    const IniFile ini(find_nocase(app_path("Ini\\Monster.ini")));
    // The sections are named "1" to "11" while the arrays count from 0, so section "1" fills
    // element 0.
    for (int k = 0; k < 11; ++k) {
      const std::string section = std::to_string(k + 1);
      // The file holds tenths as whole numbers: 10 is the normal factor 1.0 and 15 gives 1.5.
      // Dividing by 10.0 keeps the fraction that an integer division would drop.
      monster_walk[static_cast<size_t>(k)] =
          static_cast<float>(ini.read_integer(section, "Walk", 10) / 10.0);
      monster_anim[static_cast<size_t>(k)] =
          static_cast<float>(ini.read_integer(section, "Anim", 10) / 10.0);
    }
  }
  // Can only be decided here, once Game.ini has set cfg_errorlog.
  if (cfg_errorlog) write_errorlog("End Loadini");
}

bool save_settings() {
  try {
    IniFile ini(find_nocase(app_path("Ini\\Game.ini")));
    bool ok = ini.write_integer("Sound", "VolMusic", cfg_volmusic);
    // The write stands to the left of `&& ok` so that it runs even after an earlier one failed;
    // the other way round, one failure would skip the remaining values.
    ok = ini.write_integer("Sound", "VolSound", cfg_volsound) && ok;
    ok = ini.write_integer("GFX", "AmbLight", cfg_amblight) && ok;
    ok = ini.write_integer("GFX", "DifLight", cfg_diflight) && ok;
    // An unwritable file must not pass for saved settings.
    if (!ok) write_errorlog("Error writing settings");
    return ok;
  } catch (const std::exception&) {
    write_errorlog("Error writing settings");
    return false;
  }
}

}  // namespace vdx
