// Reading a scene: the script's lines, the texture and side-picture rules, the key files in
// both forms and the size rule between them, the side tables that keep their contents when a
// file is short, and the sounds a scene loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/sound/sound.h"
#include "shell/gfx_load.h"
#include "shell/paths.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "story/cutscenes/player.h"
#include "story/scene_fixture.h"
#include "support/harness.h"

namespace fs = std::filesystem;
using namespace vdx;
using vdx::test::SceneFiles;

namespace {

// A SceneFiles object holds a whole scene in memory. A test changes a few of its values, writes
// the script with its side files, may damage one of them on disk, and then calls LoadXScene. The
// result is read from the global xscene tables and from the error log. Those tables outlive a
// load, and several tests use this to see what a failed read left untouched.
class SceneFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { vdx::test::prepare_scene_world(); }
  void TearDown() override { vdx::test::release_scene_world(); }
  // Reads the file afresh on every call, so lines written since the last check are seen.
  std::string log() const { return test::read_file(g.dir.file("Errorlog.txt")); }
  // The log holds key=value lines. Searching with the "=" makes the key end there, so a longer
  // message that merely begins with the same words does not count.
  bool logged(const std::string& line) const { return log().find(line + "=") != std::string::npos; }
  test::Game g;
};

// With a known class name the mesh line is taken whole; with any other class line its last two
// characters are cut, so "portal.xAB" becomes "portal.x". The fourth entry differs from a known
// name just in its case and is cut as well.
TEST_F(SceneFilesTest, ClassLinesDecideTheCutOfTheMeshLine) {
  SceneFiles s;
  s.entries = {{"TXViewMesh", "portal.x", "", ""},
               {"TXViewMeshGen2", "held.x", "", ""},
               {"", "portal.xAB", "", ""},
               {"txviewmesh", "held.xCD", "", ""}};
  s.write(g, "T.scn");
  ASSERT_TRUE(LoadXScene("T.scn"));
  ASSERT_EQ(xscene_meshes.size(), 4u);
  EXPECT_EQ(xscene_meshes[0]->name, "portal.x");
  EXPECT_EQ(xscene_meshes[1]->name, "held.x");
  EXPECT_EQ(xscene_meshes[2]->name, "portal.x");  // a blank class line cuts two characters
  EXPECT_EQ(xscene_meshes[3]->name, "held.x");    // compared case-sensitively
  EXPECT_EQ(xscene_mesh_count, 4);
  // Numbered from 1, so the mesh at position 3 has 4.
  EXPECT_EQ(xscene_meshes[3]->nIndex, 4);
}

// The point in "1.5" makes the number unreadable, which ends the reading of the script there. The
// mesh of that entry is in the list already and keeps scale 1, the entry after it is missing, and
// the load still reports success.
TEST_F(SceneFilesTest, ScaleLinesReadTheDecimalCommaOnly) {
  struct Case {
    std::string line;
    bool meshes_after;  // the entry after it is read
    float scale;
  } cases[] = {{"1,5", true, 1.5f}, {"", true, 1.0f}, {"1.5", false, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    SceneFiles s;
    s.entries = {{"TXViewMeshGen2", "portal.x", "", c.line}, {"TXViewMeshGen2", "held.x", "", ""}};
    s.write(g, "S.scn");
    ASSERT_TRUE(LoadXScene("S.scn"));
    ASSERT_GE(xscene_meshes.size(), 1u);
    EXPECT_EQ(xscene_meshes.size(), c.meshes_after ? 2u : 1u);
    EXPECT_FLOAT_EQ(xscene_meshes[0]->scale.x, c.scale);
    EXPECT_FLOAT_EQ(xscene_meshes[0]->scale.z, c.scale);
    EXPECT_EQ(logged("Error loading XScene S.scn"), !c.meshes_after);
  }
}

TEST_F(SceneFilesTest, TextureLinesSetTheMaterialOrOnlyTheNameForKeywords) {
  // The script asks for the ".jpg" while "Data" has a ".png" of the same name. The content is no
  // picture, as the name is all this case needs.
  test::write_file(g.dir.file("Data/PiStOlE1.png"), "x");
  SceneFiles s;
  s.entries = {{"TXViewMeshGen2", "held.x", "PiStOlE1.jpg", ""},
               {"TXViewMeshGen2", "portal.x", "feuerschale001.png", ""},
               {"TXViewMeshGen2", "portal.x", "", ""}};
  s.write(g, "T.scn");
  ASSERT_TRUE(LoadXScene("T.scn"));
  ASSERT_EQ(xscene_meshes.size(), 3u);
  // The cast is right because the script names TXViewMeshGen2 for these entries; the mesh and the
  // names of the side pictures are reached through it.
  auto* gun = static_cast<TXViewMeshGen2*>(xscene_meshes[0]);
  EXPECT_EQ(gun->TexFile, "PiStOlE1.png");  // the picture in "Data" decides the extension
  // For this name the texture is noted in TexFile but the material is left empty, unlike the bowl
  // below.
  EXPECT_EQ(gun->mesh->materials[0].diffuse, tex_empty);
  EXPECT_TRUE(logged("Texture not found: PiStOlE1-mask.png"));
  auto* bowl = static_cast<TXViewMeshGen2*>(xscene_meshes[1]);
  EXPECT_EQ(bowl->TexFile, "feuerschale001.png");
  EXPECT_NE(bowl->mesh->materials[0].diffuse, tex_empty);
  EXPECT_EQ(bowl->MaskFile, "feuerschale001-mask.png");  // found without regard to case
  EXPECT_EQ(bowl->NormalsFile, "feuerschale001-bump.png");
  EXPECT_NE(bowl->mesh->materials[0].specular, tex_empty);
  // An empty texture line leaves the name empty and still logs a failed search, with nothing after
  // the colon.
  EXPECT_TRUE(xscene_meshes[2]->TexFile.empty());
  EXPECT_TRUE(logged("Texture not found:%20")) << log();  // a key's last blank is escaped
}

// The side pictures are looked for under the stem of the texture name, "plain" with "-mask.png"
// and "-bump.png". A missing mask must not end the search for the bump, and neither of them stops
// the scene from loading.
TEST_F(SceneFilesTest, AMeshWithoutMaskAndBumpLogsBoth) {
  test::write_file(g.dir.file("Data/plain.png"), "");
  SceneFiles s;
  s.entries = {{"TXViewMeshGen2", "portal.x", "plain.png", ""}};
  s.write(g, "T.scn");
  ASSERT_TRUE(LoadXScene("T.scn"));
  EXPECT_TRUE(logged("Texture not found: plain-mask.png"));
  EXPECT_TRUE(logged("Texture not found: plain-bump.png"));
}

TEST_F(SceneFilesTest, KeyFilesOfBothFormsAndTheSizeRule) {
  SceneFiles s;
  s.entries = {{"TXViewMeshGen2", "portal.x", "", ""}};
  // Values in the middle of the tables, so a wrong record size or order would put them somewhere
  // else.
  s.meshes[0][1].PosX = 7;
  s.meshes[0][1].bollinear = true;
  s.camera[2].PosY = 3;

  s.write(g, "New.scn");
  ASSERT_TRUE(LoadXScene("New.scn"));
  EXPECT_FLOAT_EQ(xscene_meshes[0]->TimeList[1].PosX, 7);
  EXPECT_TRUE(xscene_meshes[0]->TimeList[1].bollinear);
  EXPECT_FLOAT_EQ(xscene_camera[2].PosY, 3);
  EXPECT_FALSE(logged("Error loading xscene"));

  // The older form: ten values a key, every key eased by the cosine.
  s.old_form = true;
  s.write(g, "Old.scn");
  ASSERT_TRUE(LoadXScene("Old.scn"));
  EXPECT_FLOAT_EQ(xscene_meshes[0]->TimeList[1].PosX, 7);
  // The flag is still set in the scene that was written, but the older form does not carry it and
  // the loader clears it.
  EXPECT_FALSE(xscene_meshes[0]->TimeList[1].bollinear);
  EXPECT_FLOAT_EQ(xscene_camera[2].PosY, 3);
  // The new size did not match, which is logged, although the older form was then read with
  // success.
  EXPECT_TRUE(logged("Error loading xscene"));
  EXPECT_TRUE(logged("Error loading cam for xscene"));

  // A cut new file is no old one: refused, nothing after it is read.
  for (const char* ext : {".pos", ".cam"}) {
    SCOPED_TRACE(ext);
    s.old_form = false;
    // The whole scene is written again on each pass, so one file at a time is damaged.
    s.write(g, "Cut.scn");
    const std::string p = g.dir.file(std::string("Data/Cutscenes/Cut.scn") + ext);
    // A length that matches neither form.
    fs::resize_file(p, 6000);
    // The captions are read after the key files, so this text survives only if the loading stopped
    // at the cut file.
    xscene_captions[0].text = "kept";
    EXPECT_FALSE(LoadXScene("Cut.scn"));
    EXPECT_EQ(xscene_captions[0].text.str(), "kept");
  }
}

// The camera file is there but under the name without ".scn". The loader does not try that name,
// and without a camera the scene is refused.
TEST_F(SceneFilesTest, SideFilesAreFoundOnlyUnderTheWholeSceneName) {
  SceneFiles s;
  s.write(g, "Intro.scn");
  fs::rename(g.dir.file("Data/Cutscenes/Intro.scn.cam"), g.dir.file("Data/Cutscenes/Intro.cam"));
  EXPECT_FALSE(LoadXScene("Intro.scn"));
  EXPECT_TRUE(logged("Error loading cam for xscene"));
}

TEST_F(SceneFilesTest, ShortSideTablesKeepWhatTheyHeld) {
  SceneFiles s;
  s.sounds[0].file = "a.wav";
  s.captions[0].text = "new";
  s.write(g, "T.scn");
  // Put into the tables after the scene is written and before it is loaded, so the text can only
  // come from memory.
  xscene_sounds[5].file = "old.wav";
  xscene_sounds[5].played = true;
  xscene_captions[0].text = "old";
  fs::resize_file(g.dir.file("Data/Cutscenes/T.scn.sfx"), 6399);
  fs::resize_file(g.dir.file("Data/Cutscenes/T.scn.txt"), 100);
  // Short sound and caption files are logged and passed over, while a short key or camera file
  // ends the load.
  ASSERT_TRUE(LoadXScene("T.scn"));
  EXPECT_EQ(xscene_sounds[5].file.str(), "old.wav");
  EXPECT_TRUE(xscene_sounds[5].played);  // not cleared after a failed read
  // The file still has its first 100 bytes, yet the first caption is not taken from them: a short
  // table is not read in part.
  EXPECT_EQ(xscene_captions[0].text.str(), "old");
  EXPECT_TRUE(logged("Error loading sfx for xscene"));
  EXPECT_TRUE(logged("Error loading txt for xscene"));

  // Read whole, the played flags are cleared whatever the file says.
  s.sounds[1].played = true;
  s.sounds[1].file = "b.wav";
  s.write(g, "T.scn");
  ASSERT_TRUE(LoadXScene("T.scn"));
  EXPECT_EQ(xscene_sounds[0].file.str(), "a.wav");
  EXPECT_FALSE(xscene_sounds[1].played);
  EXPECT_EQ(xscene_captions[0].text.str(), "new");
}

TEST_F(SceneFilesTest, OverlayPicturesAndTheirKeys) {
  struct Case {
    std::string btx;
    size_t pictures;
    bool logged;
  } cases[] = {
      {"Verdanix.png\r\n\r\nempty.png\r\n", 1, false},  // stops at the empty line
      {"", 0, false},
  };
  for (const Case& c : cases) {
    SceneFiles s;
    s.btx = c.btx;
    s.write(g, "T.scn");
    // Emptied before each load, so the pictures counted below come from this one.
    overlay_textures = {};
    ASSERT_TRUE(LoadXScene("T.scn"));
    size_t n = 0;
    for (g2::Texture2D* t : overlay_textures) n += t != nullptr;
    EXPECT_EQ(n, c.pictures);
  }
  std::string many;
  // 25 names for a table of 20: the first 20 are loaded and the rest is reported, without an end
  // to the loading.
  for (int i = 0; i < 25; ++i) many += "Verdanix.png\n";
  SceneFiles s;
  s.btx = many;
  // 19 is the last place in the table and stays; 20 is the first past it and is turned into -1, so
  // no later step can use it as an index.
  s.overlays[0].texture = 19;
  s.overlays[1].texture = 20;  // past the table
  s.overlays[0].duration = s.overlays[1].duration = 1;
  s.write(g, "T.scn");
  overlay_textures = {};
  ASSERT_TRUE(LoadXScene("T.scn"));
  size_t n = 0;
  for (g2::Texture2D* t : overlay_textures) n += t != nullptr;
  EXPECT_EQ(n, 20u);
  EXPECT_TRUE(logged("Error loading btx for xscene"));
  EXPECT_EQ(xscene_overlays[0].texture, 19);
  EXPECT_EQ(xscene_overlays[1].texture, -1);
  EXPECT_TRUE(logged("Error loading bil for xscene"));
}

// Slots are given out from 1 in the order of the sounds. A blank name takes none and gets -1, a
// missing file takes one and stays silent, so the third entry does not move the fourth out of step
// with its slot number.
TEST_F(SceneFilesTest, SoundsTakeSlotsFromOneAndGermanDropsEn) {
  SceneFiles s;
  s.sounds[0].file = "Guard_talk_en.wav";
  s.sounds[2].file = "   ";
  s.sounds[3].file = "missing.wav";
  s.write(g, "T.scn");
  cfg_lang = 1;
  ASSERT_TRUE(LoadXScene("T.scn"));
  // Set back at once, since the language is global and would change how later scenes are loaded.
  cfg_lang = 0;
  EXPECT_EQ(xscene_sounds[0].file.str(), "Guard_talk.wav");
  EXPECT_EQ(xscene_sound_slots[0], 1);
  EXPECT_EQ(xscene_sound_slots[2], -1);
  EXPECT_EQ(xscene_sound_slots[3], 2);  // added all the same
  EXPECT_TRUE(logged("SFX Loading error: missing.wav"));
  // Slot 0 and the two sounds that took a slot.
  EXPECT_EQ(soundsystem->count(), 3);
  EXPECT_TRUE(soundsystem->sound(1)->loaded());
  EXPECT_FALSE(soundsystem->sound(2)->loaded());
}

// The bounds are looked for as the mesh name with ".dat" added. A point at the start and the last
// checked bound are set, so both arrays have to be read from their right places.
TEST_F(SceneFilesTest, BoundsGiveTheFlamePointAndAShortFileStopsTheLoading) {
  SceneFiles s;
  s.entries = {{"TXViewMeshGen2", "portal.x", "", ""}};
  s.write(g, "T.scn");
  TXMeshBounds b;
  b.Points[0] = {1, 2, 3};
  b.bounds[17] = 9;
  std::vector<uint8_t> bytes(kBoundsFileSize);
  write_bounds(bytes.data(), b);
  test::write_file(g.dir.file("Data/portal.x.dat"), std::string(bytes.begin(), bytes.end()));
  ASSERT_TRUE(LoadXScene("T.scn"));
  EXPECT_EQ(xscene_meshes[0]->Points[0], (g2::Vec3{1, 2, 3}));
  EXPECT_FLOAT_EQ(xscene_meshes[0]->bounds[17], 9);
  // Far shorter than kBoundsFileSize. Unlike a missing texture, this makes the whole load fail.
  test::write_file(g.dir.file("Data/portal.x.dat"), std::string(100, '\0'));
  EXPECT_FALSE(LoadXScene("T.scn"));
}

// The result of the loads is not looked at: a script passes when the call comes back.
TEST_F(SceneFilesTest, HostileScriptsEndTheirStepAndCrashNothing) {
  const char* scripts[] = {
      "",                                    // no line
      "x\n10\n1\n",                          // first line no number
      "1\n10\n99999999\nTXViewMesh\n",       // more entries than lines
      "1\n10\n-3\n",                         // a negative count reads no entry
      "1\n\n1\nTXViewMeshGen2\nportal.x\n\n\n",  // the length line empty keeps the length
  };
  for (const char* text : scripts) {
    SCOPED_TRACE(text);
    SceneFiles s;
    s.write(g, "H.scn");
    // Written over the script just made, so the side files are whole and the script alone is
    // broken.
    test::write_file(g.dir.file("Data/Cutscenes/H.scn"), text);
    // A value the scripts do not contain, so a length taken from a file can be told from one that
    // was kept.
    xscene_length = 33;
    LoadXScene("H.scn");
  }
  test::write_file(g.dir.file("Data/Cutscenes/H.scn"), "1\n\n0\n");
  xscene_length = 33;
  LoadXScene("H.scn");
  EXPECT_EQ(xscene_length, 33);  // an empty length line keeps the length
  std::string longline(300, 'a');
  SceneFiles s;
  s.write(g, "L.scn");
  // The mesh name is 300 characters long. The entry is refused and logged before a mesh is added,
  // so the list stays empty.
  test::write_file(g.dir.file("Data/Cutscenes/L.scn"), "1\n10\n1\nTXViewMesh\n" + longline + "\n\n\n");
  LoadXScene("L.scn");
  EXPECT_TRUE(xscene_meshes.empty());
  EXPECT_TRUE(logged("Error loading XScene L.scn"));
}

}  // namespace
