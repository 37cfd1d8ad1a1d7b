// Loading effect sets and music into their slots, playing them, and the cut-scene volumes.
#include "shell/soundload.h"

#include "shell/inifile.h"
#include "shell/sound.h"
#include "sound_fixture.h"

namespace vdx::test {
namespace {

// Small tone files are laid down once, then a test writes a set file, loads it through
// load_sfx_set and looks at the slots. Slots 0 and 1 hold music and effect k sits in slot k + 2,
// so most checks come down to whether that offset still holds after gaps, reloads and calls out of
// range. The volumes come from cfg_volsound and cfg_volmusic, which a test sets before the call
// that has to see them.
class SoundSets : public SoundFolder {
 protected:
  // The names are picked for the cases below. PlayerW1_hit exists with and without "_en", so the
  // file chosen shows which language was used, and PlayerM2 has a jump but no hit.
  void SetUp() override {
    SoundFolder::SetUp();
    write_tone(file("Musix/Menu.ogg"));
    write_tone(file("Musix/BattleMiniLoop.ogg"));
    for (const char* f : {"click.wav", "thud.wav", "PlayerW1_hit.wav", "PlayerW1_hit_en.wav",
                          "PlayerM2_jump.wav", "rain.ogg"})
      write_tone(file(std::string("SoundFX/") + f));
  }
  // A set file from (section, FileName, Volume, Frequency) rows; an empty volume is left out.
  struct Entry {
    // Effect number k, written as the section name; the loaded effect is found in slot k + 2.
    int section;
    std::string name;
    std::string volume;
    // Left out when empty, like the volume; the slot then reports a frequency of 0.
    std::string frequency;
  };
  // The FileName line is written even for a blank name, which is how a test makes a section that
  // exists but names no file. Writing to the same path again replaces the set, and the reload test
  // depends on that.
  void write_set(const std::string& rel, const std::vector<Entry>& entries) {
    std::string text;
    for (const Entry& e : entries) {
      text += "[" + std::to_string(e.section) + "]\nFileName=" + e.name + "\n";
      if (!e.volume.empty()) text += "Volume=" + e.volume + "\n";
      if (!e.frequency.empty()) text += "Frequency=" + e.frequency + "\n";
    }
    write_text(rel, text);
  }
};

// Set before the load because the music slots take their volume while they are made.
TEST_F(SoundSets, FirstLoadMakesTheMusicSlotsThenEffectKInSlotKPlus2) {
  cfg_volmusic = 60;
  write_set("SoundFX/Test.ini", {{0, "click.wav", "50", ""}, {1, "thud.wav", "", "11025"},
                                 {2, "rain.ogg", "200", ""}});
  load_sfx_set("Test", "", "", 5);  // entries 0 to 3; entry 3 is blank
  // The count passed in is one more than the number of entries read: 5 reads entries 0 to 3, and
  // with the two music slots that gives 2 + 4 = 6.
  ASSERT_EQ(soundsystem->count(), 6);
  EXPECT_EQ(slot(0).file(), file("Musix/Menu.ogg"));
  EXPECT_EQ(slot(0).type(), g2::SoundType::Music);
  EXPECT_EQ(slot(0).group(), 1);
  EXPECT_EQ(slot(1).file(), file("Musix/BattleMiniLoop.ogg"));
  EXPECT_EQ(slot(1).volume(), 60);
  EXPECT_EQ(slot(2).file(), file("SoundFX/click.wav"));
  EXPECT_EQ(slot(2).group(), 0);
  EXPECT_EQ(slot(2).type(), g2::SoundType::Sound2D);
  EXPECT_EQ(slot(3).file(), file("SoundFX/thud.wav"));
  EXPECT_EQ(slot(4).file(), file("SoundFX/rain.ogg"));
  EXPECT_FALSE(slot(5).loaded());

  // volume = round(cfg_volsound x Volume / 100), at most 100; Frequency passed on.
  EXPECT_EQ(slot(2).volume(), 45);   // 90 x 50 / 100
  EXPECT_EQ(slot(3).volume(), 90);   // default 100
  EXPECT_EQ(slot(4).volume(), 100);  // 180, capped
  EXPECT_EQ(slot(3).frequency(), 11025);
  EXPECT_EQ(slot(2).frequency(), 0);
  // The base volumes are indexed by slot and not by effect number, so [2] belongs to effect 0 and
  // [1] to the second music slot with cfg_volmusic.
  EXPECT_EQ(sfx_base_volumes[2], 45);
  EXPECT_EQ(sfx_base_volumes[1], 60);
  EXPECT_TRUE(logged("Error empty soundfile"));
}

// The first load makes 2 + 3 slots. The second finds the music slots there already and has to
// replace the effects behind them instead of adding to the list.
TEST_F(SoundSets, ALaterLoadKeepsTheMusicSlotsAndRebuildsTheEffects) {
  write_set("SoundFX/A.ini", {{0, "click.wav", "", ""}, {1, "thud.wav", "", ""}});
  write_set("SoundFX/B.ini", {{0, "rain.ogg", "", ""}});
  load_sfx_set("A", "", "", 4);
  slot(0).play(true);
  // An effect from the part of the list that goes away is playing too, so the rebuild has to drop
  // a slot in use.
  slot(3).play();
  load_sfx_set("B.ini", "", "", 2);
  // Two music slots and entry 0 of the new set; the slots 3 and 4 of the old set are gone.
  ASSERT_EQ(soundsystem->count(), 3);
  EXPECT_EQ(slot(0).file(), file("Musix/Menu.ogg"));
  EXPECT_FALSE(slot(0).is_playing());  // the music slots are stopped, not reloaded
  EXPECT_EQ(slot(2).file(), file("SoundFX/rain.ogg"));
}

// A gap has to take up a slot. If one were skipped, the effects after it would move down by one
// and play_sfx would start the wrong sound.
TEST_F(SoundSets, MissingFilesAndBlankEntriesKeepEveryLaterEffectInItsSlot) {
  std::filesystem::remove(file("Musix/Menu.ogg"));
  write_set("SoundFX/Gaps.ini", {{0, "click.wav", "", ""}, {1, "   ", "", ""},
                                 {2, "nothere.wav", "", ""}, {3, "thud.wav", "", ""}});
  // A count of 6 reads entries 0 to 4, one more than the set file has sections.
  load_sfx_set("Gaps", "", "", 6);
  ASSERT_EQ(soundsystem->count(), 7);
  EXPECT_FALSE(slot(0).loaded());  // no "Menu.ogg": a silent music slot
  EXPECT_EQ(slot(1).file(), file("Musix/BattleMiniLoop.ogg"));
  EXPECT_EQ(slot(2).file(), file("SoundFX/click.wav"));
  EXPECT_FALSE(slot(3).loaded());  // blank entry
  EXPECT_FALSE(slot(4).loaded());  // missing file, still its slot
  // The slot keeps the path it was asked to load, although nothing was loaded from it.
  EXPECT_EQ(slot(4).file(), file("SoundFX/nothere.wav"));
  EXPECT_EQ(slot(5).file(), file("SoundFX/thud.wav"));
  EXPECT_FALSE(slot(6).loaded());  // section 4 does not exist
  EXPECT_TRUE(logged("Error loading music, not found: Menu.ogg"));
  EXPECT_TRUE(logged("SFX Loading error: nothere.wav"));

  // play_sfx(k) plays effect k.
  play_sfx(3, 0, 0, 0);
  // 3 + 2 = 5, so "thud.wav" is still effect 3 with two silent slots before it.
  EXPECT_EQ(slot(5).play_count(), 1);
}

// The number of slots follows from the count passed in and not from the file: a count of 4 gives
// the silent slots 2, 3 and 4 behind the music.
TEST_F(SoundSets, MissingSetFileGivesSilentSlots) {
  load_sfx_set("NoSuchSet", "", "", 4);
  ASSERT_EQ(soundsystem->count(), 5);
  for (int i = 2; i < 5; ++i) EXPECT_FALSE(slot(i).loaded()) << i;
}

TEST_F(SoundSets, VoiceSetsAndGermanNames) {
  // Gender picks the letter, 0 for M and 1 for W. Classes 0 and 1 share voice 1, and class 2 has
  // voice 2.
  struct Case {
    int gender, cls;
    const char* voice;
  } cases[] = {{0, 0, "PlayerM1"}, {0, 1, "PlayerM1"}, {0, 2, "PlayerM2"},
               {1, 0, "PlayerW1"}, {1, 1, "PlayerW1"}, {1, 2, "PlayerW2"}};
  for (const Case& c : cases) EXPECT_EQ(voice_set(c.gender, c.cls), c.voice) << c.gender << c.cls;

  // The two entries spell the prefix differently, because "Player" is swapped for the voice name
  // without regard to case: "player_hit_en.wav" becomes "PlayerW1_hit_en.wav".
  write_set("SoundFX/Voice.ini", {{0, "player_hit_en.wav", "", ""}, {1, "Player_jump.wav", "", ""}});
  cfg_lang = 0;
  load_sfx_set("Voice", "Player", "PlayerW1", 3);
  EXPECT_EQ(slot(2).file(), file("SoundFX/PlayerW1_hit_en.wav"));
  EXPECT_EQ(slot(2).name, "player_hit_en.wav");  // the entry's text as written
  // With cfg_lang 1 the "_en" is dropped from the file name, after which the same entry leads to
  // "PlayerW1_hit.wav".
  cfg_lang = 1;
  load_sfx_set("Voice", "Player", "PlayerW1", 3);
  EXPECT_EQ(slot(2).file(), file("SoundFX/PlayerW1_hit.wav"));
  EXPECT_TRUE(slot(2).loaded());
  // There is no hit sound for PlayerM2, so slot 2 is not looked at here; the jump in slot 3 has to
  // load all the same.
  load_sfx_set("Voice", "Player", "PlayerM2", 3);
  EXPECT_EQ(slot(3).file(), file("SoundFX/PlayerM2_jump.wav"));
  EXPECT_TRUE(slot(3).loaded());
}

// The sound type is settled while loading, so cfg_mono has to be 2 before the call. The first test
// gets Sound2D without this setting.
TEST_F(SoundSets, ThreeDSoundsWithMono2) {
  write_set("SoundFX/T.ini", {{0, "click.wav", "", ""}});
  cfg_mono = 2;
  load_sfx_set("T", "", "", 2);
  EXPECT_EQ(slot(2).type(), g2::SoundType::Sound3D);
}

// The ending is added only when it is absent, so both spellings lead to one file and not to
// "Named.ini.ini".
TEST_F(SoundSets, SetNameAlreadyEndingInIni) {
  write_set("SoundFX/Named.ini", {{0, "click.wav", "", ""}});
  EXPECT_EQ(sfx_set_path("Named.ini"), file("SoundFX/Named.ini"));
  EXPECT_EQ(sfx_set_path("Named"), file("SoundFX/Named.ini"));
  load_sfx_set("Named.ini", "", "", 2);
  EXPECT_TRUE(slot(2).loaded());
}

// The set file is changed between load and reload. The new frequency shows that the file is read
// again, and the volumes follow from cfg_volsound 40: 40 x 50 / 100 = 20 for the click and the
// full 40 for the thud.
TEST_F(SoundSets, ReloadAppliesTheNewEffectVolume) {
  write_set("SoundFX/V.ini", {{0, "click.wav", "50", ""}, {1, "thud.wav", "", ""}});
  load_sfx_set("V", "", "", 3);
  cfg_volsound = 40;
  write_set("SoundFX/V.ini", {{0, "click.wav", "50", "22050"}, {1, "thud.wav", "", ""}});
  reload_sfx_volumes("V", 3);
  EXPECT_EQ(slot(2).volume(), 20);
  EXPECT_EQ(slot(3).volume(), 40);
  EXPECT_EQ(slot(2).frequency(), 22050);
  // The base volumes have to follow the slots. A stale one would still say 45 after the change.
  EXPECT_EQ(sfx_base_volumes[2], 20);
  EXPECT_EQ(sfx_base_volumes[3], 40);
}

TEST_F(SoundSets, MusicFallsBackToMp3) {
  ASSERT_TRUE(write_tone(file("Musix/Night1.mp3"), 1.0, 22050));
  // No such set exists; the call is made for the two music slots it leaves behind.
  load_sfx_set("None", "", "", 2);
  // The name asked for ends in ".ogg" and only the ".mp3" is on disk. The fallback counts as
  // success, and the slot shows the name really used.
  EXPECT_TRUE(load_music("Night1.ogg", 0));
  EXPECT_EQ(slot(0).file(), file("Musix/Night1.mp3"));
  EXPECT_TRUE(slot(0).loaded());
  EXPECT_NEAR(slot(0).duration(), 1.0, 0.1);
  EXPECT_EQ(slot(0).type(), g2::SoundType::Sound2D);  // reloaded in place
  EXPECT_FALSE(load_music("Nowhere.ogg", 0));
  EXPECT_TRUE(logged("Error loading music, not found: Nowhere.ogg"));
  EXPECT_EQ(slot(0).file(), file("Musix/Night1.mp3"));  // a failed load leaves the slot
}

// No set has been loaded, so slot 0 has to be filled with a silent slot first. Otherwise the music
// for slot 1 would land in slot 0.
TEST_F(SoundSets, MusicIntoAShortListLandsInItsOwnSlot) {
  EXPECT_TRUE(load_music("BattleMiniLoop.ogg", 1));
  ASSERT_EQ(soundsystem->count(), 2);
  EXPECT_FALSE(slot(0).loaded());
  EXPECT_EQ(slot(1).file(), file("Musix/BattleMiniLoop.ogg"));
}

// The volume is changed after the load, so the 55 shows that play_music takes it from cfg_volmusic
// at the moment of playing.
TEST_F(SoundSets, PlayAndStopMusic) {
  load_sfx_set("None", "", "", 2);
  cfg_volmusic = 55;
  play_music(0, true);
  EXPECT_TRUE(slot(0).is_playing());
  EXPECT_TRUE(slot(0).looping());
  EXPECT_EQ(slot(0).volume(), 55);
  stop_music();
  EXPECT_FALSE(slot(0).is_playing());

  cfg_volmusic = 0;  // music off: neither starts nor stops
  play_music(0, true);
  EXPECT_FALSE(slot(0).is_playing());

  cfg_volmusic = 70;
  // Slot 9 lies past the list: the call logs the number it was given and starts nothing.
  play_music(9, false);
  EXPECT_TRUE(logged("Error playing Music9"));
}

// Effect 1 is slot 3. The value -1 stands for everything from slot 1 upwards, which spares the
// music in slot 0.
TEST_F(SoundSets, StopSfx) {
  write_set("SoundFX/S.ini", {{0, "click.wav", "", ""}, {1, "thud.wav", "", ""}});
  load_sfx_set("S", "", "", 3);
  for (int i = 0; i < 4; ++i) slot(i).play(true);
  stop_sfx(1);
  EXPECT_FALSE(slot(3).is_playing());
  EXPECT_TRUE(slot(2).is_playing());
  stop_sfx(-1);  // every effect and the fight music; the music plays on
  EXPECT_FALSE(slot(2).is_playing());
  EXPECT_FALSE(slot(1).is_playing());
  EXPECT_TRUE(slot(0).is_playing());
  stop_sfx(40);  // no such effect
}

// Attenuation with the listener at (100, 50), base volume 90, at the default effect volume:
// 1.8 points per unit of distance.
TEST_F(SoundSets, PlaySfxAttenuatesByDistance) {
  write_set("SoundFX/P.ini", {{0, "click.wav", "100", ""}});
  load_sfx_set("P", "", "", 2);
  soundsystem->set_listener_position(100, 50, 0);
  // The distance is the sum of both axes and not the straight line: (95, 45) is 5 + 5 = 10 units
  // away and loses 18 points, and (130, 70) is 30 + 20 = 50 units away and loses all 90.
  struct Case {
    float x, y;
    int volume;   // slot volume after the call
    bool plays;
  } cases[] = {
      {100, 50, 90, true},    // at the listener
      {110, 50, 72, true},    // 10 units: 90 - 18
      {95, 45, 72, true},     // both axes count
      {150, 50, 0, false},    // 50 units: silent
      {130, 70, 0, false},    // 50 units in two axes
  };
  for (const Case& c : cases) {
    // The count runs on from case to case, so the difference tells whether this call played.
    const int before = slot(2).play_count();
    play_sfx(0, c.x, c.y, 0);
    EXPECT_EQ(slot(2).volume(), c.volume) << c.x << "," << c.y;
    EXPECT_EQ(slot(2).play_count() - before, c.plays ? 1 : 0) << c.x << "," << c.y;
  }
  // At x = 0 the slot keeps the volume it has (here the last attenuated one).
  slot(2).set_volume(33);
  // By the distance rule (0, 0) would be 150 units away and silent. Instead x = 0 turns the
  // attenuation off, while the position is still handed to the slot.
  play_sfx(0, 0, 0, 0);
  EXPECT_EQ(slot(2).volume(), 33);
  EXPECT_EQ(slot(2).position().x, 0);
}

TEST_F(SoundSets, PlaySfxDoesNothingWhenOffOrOutOfRange) {
  write_set("SoundFX/P.ini", {{0, "click.wav", "", ""}});
  load_sfx_set("P", "", "", 2);
  // Switched off after the load, so the loaded slot is there and play_sfx itself has to hold back.
  cfg_volsound = 0;
  play_sfx(0, 0, 0, 0);
  EXPECT_EQ(slot(2).play_count(), 0);
  cfg_volsound = 90;
  // Adding 2 to -1 would give slot 1, a music slot, so negative numbers have to be refused before
  // the offset is added.
  play_sfx(-1, 0, 0, 0);
  play_sfx(-2, 0, 0, 0);  // would be the music slot
  play_sfx(5, 0, 0, 0);
  EXPECT_EQ(slot(0).play_count(), 0);
  EXPECT_EQ(slot(2).play_count(), 0);
  play_sfx(0, 0, 0, 0);
  EXPECT_EQ(slot(2).play_count(), 1);
  EXPECT_TRUE(sfx_playing(0));
  // Effect 7 would be slot 9 in a list of three; the answer is false and not an access past the
  // end.
  EXPECT_FALSE(sfx_playing(7));
}

// With the sound system gone, each of these calls has to return early instead of going through a
// null pointer.
TEST_F(SoundSets, WithoutASoundSystemNothingHappens) {
  reset_sound();
  write_set("SoundFX/P.ini", {{0, "click.wav", "", ""}});
  load_sfx_set("P", "", "", 2);
  play_sfx(0, 1, 1, 0);
  play_music(0, true);
  stop_music();
  stop_sfx(-1);
  // True here does not mean that a slot was filled; sound_slot gives null below.
  EXPECT_TRUE(load_music("Menu.ogg", 0));
  EXPECT_FALSE(sfx_playing(0));
  EXPECT_EQ(sound_slot(0), nullptr);
}

TEST_F(SoundSets, ReadVolume) {
  write_text("Ini/Volume.ini", "[Verdanix]\nwind.wav=50\nempty.wav=\nbad.wav=loud\n");
  // Not 100, so a scaled value differs from an unscaled one: 90 x 80 / 100 = 72, while 90 comes
  // back only where the scaling is skipped.
  cfg_volsound = 80;
  struct Case {
    const char* name;
    int32_t want;
  } cases[] = {
      {"wind.wav", 40},    // 50 x 80 / 100
      {"new.wav", 72},     // missing: 90, written back
      {"empty.wav", 72},   // empty counts as 90
      {"bad.wav", 90},     // not a number: 90 unscaled
  };
  for (const Case& c : cases) EXPECT_EQ(read_volume(c.name), c.want) << c.name;
  // The file is opened after the calls above, to see what they wrote to it.
  IniFile ini(file("Ini/Volume.ini"));
  EXPECT_EQ(ini.read_string("Verdanix", "new.wav", "?"), "90");
  EXPECT_EQ(ini.read_string("Verdanix", "empty.wav", "?"), "");  // present: left alone
  EXPECT_FALSE(ini.value_exists("Verdanix", ""));
  // An empty name gets the default of 90, scaled to 72, but must not leave a key without a name in
  // the file.
  EXPECT_EQ(read_volume(""), 72);
  EXPECT_FALSE(IniFile(file("Ini/Volume.ini")).value_exists("Verdanix", ""));
}

TEST_F(SoundSets, ReadVolumeWithoutTheFileCreatesIt) {
  EXPECT_EQ(read_volume("intro.ogg"), 81);  // 90 x 90 / 100
  // The unscaled 90 is stored. Writing 81 would scale the value a second time on the next read.
  EXPECT_EQ(IniFile(file("Ini/Volume.ini")).read_string("Verdanix", "intro.ogg", "?"), "90");
}

}  // namespace
}  // namespace vdx::test
