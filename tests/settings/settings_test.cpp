// Reading and writing Game.ini and Monster.ini, and the virtual-key table.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "shell/paths.h"
#include "shell/settings.h"

namespace fs = std::filesystem;
using namespace vdx;

namespace {

// Checks how the ini files become the global settings and how the settings are written back. The
// fixture points app_dir at a temporary folder; a test writes ini text there, calls load_settings
// and compares the cfg_ values, key bindings and monster factors, or calls save_settings and reads
// the file again. Since the settings are globals, they are reset before and after each of these
// tests. The last test needs no folder: it compares the virtual-key conversion with a full table.
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A fresh program folder with an Ini folder, as the game lays it out.
class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vdx_settings_XXXXXX";
    // mkdtemp writes the final name over the X characters, so the template has to be a writable
    // array, not a pointer to a literal.
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    fs::create_directories(dir_ / "Ini");
    saved_app_dir_ = app_dir;
    app_dir = dir_.string() + "/";
    reset_settings();
  }
  // Puts the old program folder back and clears the settings, so that later tests in the same
  // program don't see this test's values.
  void TearDown() override {
    app_dir = saved_app_dir_;
    fs::remove_all(dir_);
    reset_settings();
  }
  void write(const std::string& name, const std::string& text) {
    // Binary mode keeps line ends as given, which the byte comparison after a save relies on. The
    // temporary stream closes at the end of the statement, so the text is on disk before anything
    // loads it.
    std::ofstream(dir_ / "Ini" / name, std::ios::binary) << text;
  }
  // Tests call this several times without a reset in between, so loading itself has to give every
  // key a fresh value.
  void load(const std::string& game_ini) {
    write("Game.ini", game_ini);
    load_settings();
  }
  // Whether the error log got the line (the log file, or the interim log on stderr, which
  // the caller captured).
  bool logged(const std::string& line) {
    // Fetching the captured text also ends the capture, so each call needs its own CaptureStderr
    // before it.
    const std::string err = ::testing::internal::GetCapturedStderr();
    return err.find(line) != std::string::npos ||
           slurp(dir_ / "Errorlog.txt").find(line) != std::string::npos;
  }
  fs::path dir_;
  std::string saved_app_dir_;
};

// Numbers are clamped, 12 to 8 and -3 to 2, while text and an empty value give the default 8.
// "many" comes right after -3, so its 8 cannot be left over from the round before.
TEST_F(SettingsFile, LightsAreLimitedToTwoToEight) {
  const struct {
    const char* value;
    int32_t lights;
  } cases[] = {{"5", 5}, {"12", 8}, {"0", 2}, {"2", 2}, {"8", 8}, {"-3", 2}, {"many", 8}, {"", 8}};
  for (const auto& c : cases) {
    load(std::string("[Verdanix]\nLights=") + c.value + "\n");
    EXPECT_EQ(cfg_lights, c.lights) << "Lights=" << c.value;
  }
}

TEST_F(SettingsFile, NonNumericValuesReadAsTheirDefaults) {
  // Values chosen so that each default differs from what a careless parse would give.
  load(
      "[Verdanix]\nLang=de\nTextures=high\nFullscreen=no\nErrorlog=yes\nAntialiasing=4x\n"
      "[SOUND]\nVolMusic=loud\nMono=1.5\n"
      "[GFX]\nAmbLight=70%\n"
      "[USER INPUT]\nInputPL1=pad\nJoystick=on\nUP1=W\nFire2=F\nPAUSE=\n");
  EXPECT_EQ(cfg_lang, 0);
  EXPECT_EQ(cfg_textures, 1);
  // "no" is not a number, so it does not switch the option off: the default, true, stands.
  EXPECT_TRUE(cfg_fullscreen);
  EXPECT_FALSE(cfg_errorlog);
  EXPECT_EQ(cfg_antialiasing, 0);
  EXPECT_EQ(cfg_volmusic, 70);
  EXPECT_EQ(cfg_mono, 1);
  EXPECT_EQ(cfg_amblight, 70);
  EXPECT_EQ(cfg_inputpl1, 0);
  EXPECT_FALSE(cfg_joystick);
  EXPECT_EQ(key_up1, 200);            // default 38, the up arrow
  // The one ini key Fire2 feeds two settings with different defaults, so the same unreadable "F"
  // ends as 33 here and as 3 in the key table.
  EXPECT_EQ(key_fire2, 33);           // default 70, F
  EXPECT_EQ(keytable[KEY_FIRE2], 3);  // default 50, the 2 key
  EXPECT_EQ(keytable[KEY_PAUSE], 25);
}

TEST_F(SettingsFile, MissingFilesGiveEveryDefault) {
  // Spoils a few values first, to prove that loading writes the defaults and does not just leave
  // the reset values in place.
  cfg_lights = 3;
  cfg_fullscreen = false;
  key_up2 = 0;
  monster_walk[4] = 9;
  load_settings();  // no Game.ini, no Monster.ini
  EXPECT_EQ(cfg_resolution, "1024x768");
  EXPECT_EQ(cfg_bpp, "bbR5G6B5");
  EXPECT_EQ(cfg_lights, 8);
  EXPECT_TRUE(cfg_fullscreen && cfg_xscene && cfg_shader && cfg_particles);
  EXPECT_FALSE(cfg_errorlog || cfg_fps || cfg_ignoreonline || cfg_3dsoundhw || cfg_joystick);
  EXPECT_EQ(cfg_volmusic, 70);
  EXPECT_EQ(cfg_volsound, 90);
  EXPECT_EQ(cfg_amblight, 70);
  EXPECT_EQ(cfg_diflight, 70);
  EXPECT_EQ(cfg_mono, 1);
  EXPECT_EQ(cfg_speaker, 3);
  EXPECT_EQ((std::array{key_up1, key_down1, key_left1, key_right1}),
            (std::array{200, 208, 203, 205}));
  EXPECT_EQ((std::array{key_up2, key_down2, key_left2, key_right2}), (std::array{17, 31, 30, 32}));
  EXPECT_EQ(key_fire2, 33);
  // Starts at zero, so the entries not listed below, 20, 21 and 23 to 31, are expected to have no
  // key.
  std::array<int32_t, 32> want = {};
  const int32_t listed[][2] = {{0, 57}, {1, 3},   {2, 48},  {3, 25},  {4, 1},   {5, 1},
                               {6, 50}, {7, 23},  {8, 31},  {9, 46},  {10, 2},  {11, 3},
                               {12, 4}, {13, 5},  {14, 6},  {15, 7},  {16, 8},  {17, 9},
                               {18, 10}, {19, 11}, {22, 47}};
  for (const auto& e : listed) want[static_cast<size_t>(e[0])] = e[1];
  EXPECT_EQ(keytable, want);
  for (size_t k = 0; k < 11; ++k) {
    // The default of 10 tenths gives a factor of 1.0.
    EXPECT_EQ(monster_walk[k], 1.0f);
    EXPECT_EQ(monster_anim[k], 1.0f);
  }
}

// Sections and keys are written here in mixed case on purpose. The bindings also go through the
// conversion: 87 becomes scan code 17 and 75 becomes 37.
TEST_F(SettingsFile, SectionsAndKeysMatchWithoutRegardToCase) {
  load(
      "[verdanix]\nlights=5\nRESOLUTION=800x600\n[sound]\nvolmusic=33\n[Gfx]\ndiflight=40\n"
      "[user input]\nup1=87\nInventory=75\n");
  EXPECT_EQ(cfg_lights, 5);
  EXPECT_EQ(cfg_resolution, "800x600");
  EXPECT_EQ(cfg_volmusic, 33);
  EXPECT_EQ(cfg_diflight, 40);
  EXPECT_EQ(key_up1, 17);
  EXPECT_EQ(keytable[KEY_INVENTORY], 37);
}

TEST_F(SettingsFile, BooleansAreNumbersAndAnyNonZeroIsTrue) {
  const struct {
    const char* value;
    bool on;
  } cases[] = {{"0", false}, {"1", true}, {"2", true}, {"-1", true}, {"$10", true}};
  for (const auto& c : cases) {
    load(std::string("[Verdanix]\nFPS=") + c.value + "\n[USER INPUT]\nJoystick=" + c.value + "\n");
    EXPECT_EQ(cfg_fps, c.on) << c.value;
    EXPECT_EQ(cfg_joystick, c.on) << c.value;
  }
}

TEST_F(SettingsFile, BindingsAreStoredAsScanCodes) {
  load(
      "[USER INPUT]\nUP1=87\nUP2=87\nLEFT1=128\nRIGHT2=300\nFire2=16\nQUIT=81\nVideoRec=123\n"
      "0=96\nInputPL1=257\nInputPL2=3\n");
  EXPECT_EQ(key_up1, 17);  // both sets may bind the same key
  EXPECT_EQ(key_up2, 17);
  EXPECT_EQ(key_left1, 0);   // no scan code: never held
  EXPECT_EQ(key_right2, 0);  // out of range
  EXPECT_EQ(key_fire2, 42);
  EXPECT_EQ(keytable[KEY_FIRE2], 42);  // the same ini key with its own default
  EXPECT_EQ(keytable[KEY_QUIT], 16);
  EXPECT_EQ(keytable[KEY_ESC], 1);  // fixed whatever QUIT says
  EXPECT_EQ(keytable[KEY_VIDEOREC], 88);
  // The ini key named 0 has its place at index 19; 96 converts to 82, where the default would be
  // 11.
  EXPECT_EQ(keytable[19], 82);
  EXPECT_EQ(keytable[31], 0);
  // 257 wraps round to 1, as 257 - 256.
  EXPECT_EQ(cfg_inputpl1, 1);  // kept in a byte
  EXPECT_EQ(cfg_inputpl2, 3);
}

TEST_F(SettingsFile, ShippedGameIniReadsAsConfigured) {
  std::ifstream in(std::string(VDX_SOURCE_DIR) + "/data/Ini/Game.ini", std::ios::binary);
  // Without this check an unreadable file would pass as empty text and the test would look at
  // plain defaults.
  ASSERT_TRUE(in);
  std::stringstream ss;
  ss << in.rdbuf();
  // Loads a copy in the temporary folder, so the file in the source tree is only read.
  load(ss.str());
  // This and the next value are the opposite of their defaults, so they must have come from the
  // file.
  EXPECT_FALSE(cfg_fullscreen);
  EXPECT_TRUE(cfg_ignoreonline);
  EXPECT_EQ(key_fire2, 33);
  EXPECT_EQ(keytable[KEY_FIRE2], 33);  // "Fire2" is 70 there, so both read F
  EXPECT_EQ(keytable[KEY_SAVEBUILD], 48);
  EXPECT_EQ(keytable[KEY_MAP], 50);
  EXPECT_EQ(keytable[KEY_CRAFT], 46);
}

// Section numbers start at 1 and array indexes at 0, so [11] fills the last entry and [12] has no
// place. Walk=15 gives 15 / 10 = 1.5; a missing section or key gives 1.0.
TEST_F(SettingsFile, MonsterIniGivesFactorsInTenths) {
  write("Monster.ini",
        "[1]\nWalk=15\nAnim=5\n[3]\nwalk=20\n[11]\nWalk=7\nAnim=fast\n[12]\nWalk=99\n");
  load_settings();
  EXPECT_EQ(monster_walk[0], 1.5f);
  EXPECT_EQ(monster_anim[0], 0.5f);
  EXPECT_EQ(monster_walk[1], 1.0f);
  EXPECT_EQ(monster_walk[2], 2.0f);
  EXPECT_EQ(monster_anim[2], 1.0f);
  EXPECT_EQ(monster_walk[10], 0.7f);
  EXPECT_EQ(monster_anim[10], 1.0f);  // not a number: the default 10
}

// The comparison covers the whole file, so comments, blank lines, CRLF line ends, key order and
// the unknown key must all survive the save.
TEST_F(SettingsFile, SaveRewritesItsFourKeysAndKeepsEverythingElse) {
  const std::string before =
      "; Verdanix settings\r\n"
      "[Verdanix]\r\n"
      "Lights=5\r\n"
      "\r\n"
      "[SOUND]\r\n"
      "; percent\r\n"
      "VolMusic=70\r\n"
      "3DSoundHW=0\r\n"
      "VolSound=90\r\n"
      "Mono=1\r\n"
      "\r\n"
      "[GFX]\r\n"
      "DifLight=70\r\n"
      "Unknown=keep me\r\n"
      "AmbLight=70\r\n"
      "\r\n"
      "[USER INPUT]\r\n"
      "UP1=38\r\n";
  write("Game.ini", before);
  cfg_volmusic = 12;
  cfg_volsound = 34;
  cfg_amblight = 56;
  cfg_diflight = 78;
  cfg_lights = 2;  // not saved
  EXPECT_TRUE(save_settings());
  std::string want = before;
  auto swap = [&](const std::string& from, const std::string& to) {
    const size_t at = want.find(from);
    // Stops a misspelt key from passing unnoticed; the assertion leaves only the lambda, and the
    // test goes on as failed.
    ASSERT_NE(at, std::string::npos) << from;
    want.replace(at, from.size(), to);
  };
  swap("VolMusic=70", "VolMusic=12");
  swap("VolSound=90", "VolSound=34");
  swap("AmbLight=70", "AmbLight=56");
  swap("DifLight=70", "DifLight=78");
  EXPECT_EQ(slurp(dir_ / "Ini" / "Game.ini"), want);
}

TEST_F(SettingsFile, SaveAddsMissingKeysAndSavedValuesReadBack) {
  // The file lacks the keys and also their sections, SOUND and GFX, so saving has to add both.
  write("Game.ini", "[Verdanix]\nLights=4\n");
  cfg_volmusic = 5;
  cfg_volsound = 6;
  cfg_amblight = 7;
  cfg_diflight = 8;
  save_settings();
  // Forgets the values in memory, so the ones checked below can only come from the file. None of
  // the four equals its default.
  reset_settings();
  load_settings();
  EXPECT_EQ(cfg_lights, 4);
  EXPECT_EQ(cfg_volmusic, 5);
  EXPECT_EQ(cfg_volsound, 6);
  EXPECT_EQ(cfg_amblight, 7);
  EXPECT_EQ(cfg_diflight, 8);
}

TEST_F(SettingsFile, SaveThatCannotWriteIsLogged) {
  // With the folder gone the file cannot be created, and saving must not make the folder again, as
  // the last check shows.
  fs::remove_all(dir_ / "Ini");
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(save_settings());
  EXPECT_TRUE(logged("Error writing settings"));
  EXPECT_FALSE(fs::exists(dir_ / "Ini"));
}

TEST_F(SettingsFile, EndOfLoadingIsLoggedOnlyWithTheProgressLog) {
  for (const bool on : {false, true}) {
    ::testing::internal::CaptureStderr();
    load(on ? "[Verdanix]\nErrorlog=1\n" : "[Verdanix]\nErrorlog=0\n");
    EXPECT_EQ(logged("End Loadini"), on);
    // Removes the log so that a line from one round cannot be found in the next.
    fs::remove(dir_ / "Errorlog.txt");
  }
}

// The whole virtual-key list; every code not in it has no scan code.
TEST(VkToScancode, MatchesTheWholeTable) {
  // Several virtual keys may share a scan code, as 16 and 160 do with 42, so the table cannot be
  // turned round.
  std::map<int, int> want = {
      {8, 14},    {9, 15},    {12, 76},   {13, 28},   {16, 42},   {17, 29},   {18, 56},
      {20, 58},   {27, 1},    {32, 57},   {33, 201},  {34, 209},  {35, 207},  {36, 199},
      {37, 203},  {38, 200},  {39, 205},  {40, 208},  {45, 210},  {46, 211},  {48, 11},
      {65, 30},   {66, 48},   {67, 46},   {68, 32},   {69, 18},   {70, 33},   {71, 34},
      {72, 35},   {73, 23},   {74, 36},   {75, 37},   {76, 38},   {77, 50},   {78, 49},
      {79, 24},   {80, 25},   {81, 16},   {82, 19},   {83, 31},   {84, 20},   {85, 22},
      {86, 47},   {87, 17},   {88, 45},   {89, 21},   {90, 44},   {91, 219},  {92, 220},
      {93, 221},  {96, 82},   {97, 79},   {98, 80},   {99, 81},   {100, 75},  {101, 76},
      {102, 77},  {103, 71},  {104, 72},  {105, 73},  {106, 55},  {107, 78},  {109, 74},
      {110, 83},  {111, 181}, {122, 87},  {123, 88},  {144, 69},  {145, 70},  {160, 42},
      {161, 54},  {162, 29},  {163, 157}, {164, 56},  {165, 184}, {186, 26},  {187, 27},
      {188, 51},  {189, 53},  {190, 52},  {191, 43},  {192, 39},  {219, 12},  {220, 41},
      {221, 13},  {222, 40}};
  // The 0 key, 48, breaks this run with scan code 11 and is listed above, as are F11 and F12,
  // which do not follow F10.
  for (int d = 49; d <= 57; ++d) want[d] = d - 47;    // 1..9 -> 2..10
  for (int f = 112; f <= 121; ++f) want[f] = f - 53;  // F1..F10 -> 59..68
  // 86 listed pairs, 9 digits and 10 function keys. A map silently drops a repeated key, so a slip
  // in the list would show up here as a smaller count.
  ASSERT_EQ(want.size(), 105u);
  // Goes well past 0 to 255 on both sides, since codes come from a text file and can be any
  // number; those must give 0 too.
  for (int vk = -300; vk < 600; ++vk) {
    const auto it = want.find(vk);
    EXPECT_EQ(vk_to_scancode(vk), it == want.end() ? 0 : it->second) << "virtual key " << vk;
  }
}

}  // namespace
