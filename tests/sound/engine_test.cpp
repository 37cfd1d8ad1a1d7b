// The slot list and the state of sounds, without a device (headless) and on OpenAL's null
// output when that can be opened.
#include <cstdlib>

#include "engine/sound/sound.h"
#include "sound_fixture.h"

namespace vdx::test {
namespace {

using g2::SoundSystem;
using g2::SoundType;

// The tests count on these lengths: a.wav lasts 0.5 s, which is 4000 samples at 8000 a second, and
// b.ogg lasts 0.25 s. Both files are written after the base SetUp, which empties and creates the
// folder.
class EngineSound : public SoundFolder {
 protected:
  void SetUp() override {
    SoundFolder::SetUp();
    write_tone(file("SoundFX/a.wav"), 0.5, 8000);
    write_tone(file("SoundFX/b.ogg"), 0.25, 8000);
  }
};

TEST_F(EngineSound, SlotsAreAddedInOrderEvenWhenTheFileFails) {
  SoundSystem& ss = *soundsystem;
  EXPECT_EQ(ss.add_sound(file("SoundFX/a.wav"), SoundType::Music, 1), 0);
  // The missing file still takes number 1. Callers address sounds by fixed numbers, and a skipped
  // slot would shift the ones after it.
  EXPECT_EQ(ss.add_sound(file("SoundFX/missing.wav"), SoundType::Sound2D, 0), 1);
  EXPECT_EQ(ss.add_sound(file("SoundFX/b.ogg"), SoundType::Sound3D, 0), 2);
  ASSERT_EQ(ss.count(), 3);
  EXPECT_TRUE(slot(0).loaded());
  EXPECT_FALSE(slot(1).loaded());
  EXPECT_TRUE(slot(2).loaded());
  EXPECT_EQ(slot(2).file(), file("SoundFX/b.ogg"));

  // The failed slot plays nothing but keeps its state.
  slot(1).set_volume(40);
  // play_count counts the call, whether or not there is a sample to play.
  slot(1).play();
  EXPECT_FALSE(slot(1).is_playing());
  EXPECT_EQ(slot(1).volume(), 40);
  EXPECT_EQ(slot(1).play_count(), 1);

  // With three slots, 3 is the first index past the end. Callers get a null pointer there and have
  // to check for it.
  EXPECT_EQ(ss.sound(3), nullptr);
  EXPECT_EQ(ss.sound(-1), nullptr);
}

TEST_F(EngineSound, FreeingASlotMovesTheLaterOnesDown) {
  SoundSystem& ss = *soundsystem;
  for (const char* f : {"a.wav", "b.ogg", "missing.wav", "a.wav"})
    ss.add_sound(file(std::string("SoundFX/") + f), SoundType::Sound2D, 0);
  // The list a, b, missing, a becomes a, missing, a. Slot numbers above the freed one are now one
  // too high.
  ss.free_sound(1);
  ASSERT_EQ(ss.count(), 3);
  EXPECT_EQ(slot(1).file(), file("SoundFX/missing.wav"));
  EXPECT_EQ(slot(2).file(), file("SoundFX/a.wav"));
  ss.free_sound(7);  // no such slot: nothing happens
  EXPECT_EQ(ss.count(), 3);
  ss.free_all();
  EXPECT_EQ(ss.count(), 0);
}

TEST_F(EngineSound, SoundsOfTheSameFileAndTypeShareOneSample) {
  SoundSystem& ss = *soundsystem;
  ss.add_sound(file("SoundFX/a.wav"), SoundType::Sound2D, 0);
  ss.add_sound(file("SoundFX/a.wav"), SoundType::Sound2D, 0);
  EXPECT_EQ(ss.samples_read(), 1);
  // The type is part of what identifies a sample, so the same file as a 3D sound is read a second
  // time.
  ss.add_sound(file("SoundFX/a.wav"), SoundType::Sound3D, 0);
  EXPECT_EQ(ss.samples_read(), 2);
}

TEST_F(EngineSound, VolumeIsKeptWithinPercent) {
  g2::Sound& s = slot(soundsystem->add_sound(file("SoundFX/a.wav"), SoundType::Sound2D, 0));
  EXPECT_EQ(s.volume(), 100);
  struct Case {
    int set, want;
  } cases[] = {{0, 0}, {55, 55}, {100, 100}, {130, 100}, {-20, 0}};
  for (const Case& c : cases) {
    s.set_volume(c.set);
    EXPECT_EQ(s.volume(), c.want) << c.set;
  }
}

TEST_F(EngineSound, OneShotEndsAfterItsLengthAtItsFrequency) {
  g2::Sound& s = slot(soundsystem->add_sound(file("SoundFX/a.wav"), SoundType::Sound2D, 0));
  EXPECT_EQ(s.file_frequency(), 8000);
  EXPECT_DOUBLE_EQ(s.duration(), 0.5);
  s.play();
  EXPECT_TRUE(s.is_playing());
  // Playing time comes from the fixture's clock, so no real waiting is needed: 0.49 s is just
  // inside the length of 0.5 s, and 0.51 s is past it.
  clock_ += 0.49;
  EXPECT_TRUE(s.is_playing());
  clock_ += 0.02;
  EXPECT_FALSE(s.is_playing());

  // Twice the file's rate: half as long. 0 is the file's own rate again.
  s.set_frequency(16000);
  // 4000 samples at 16000 a second last 0.25 s.
  EXPECT_DOUBLE_EQ(s.duration(), 0.25);
  s.play();
  clock_ += 0.26;
  EXPECT_FALSE(s.is_playing());
  s.set_frequency(0);
  EXPECT_DOUBLE_EQ(s.duration(), 0.5);
}

TEST_F(EngineSound, LoopedSoundPlaysUntilStopped) {
  g2::Sound& s = slot(soundsystem->add_sound(file("SoundFX/b.ogg"), SoundType::Music, 1));
  s.play(true);
  EXPECT_TRUE(s.looping());
  // 60 s is 240 times the length of the file, so only the loop can keep it playing.
  clock_ += 60;
  EXPECT_TRUE(s.is_playing());
  s.stop();
  EXPECT_FALSE(s.is_playing());
}

TEST_F(EngineSound, PauseHoldsThePlaceAndPlayResumes) {
  g2::Sound& s = slot(soundsystem->add_sound(file("SoundFX/a.wav"), SoundType::Sound2D, 0));
  s.play();
  // 0.3 s of 0.5 s are played, which leaves 0.2 s. The 10 s of pause do not count; after resuming,
  // 0.15 s is still inside the rest and 0.25 s is past it.
  clock_ += 0.3;
  s.pause();
  EXPECT_FALSE(s.is_playing());
  EXPECT_TRUE(s.is_paused());
  clock_ += 10;
  s.play();
  EXPECT_TRUE(s.is_playing());
  clock_ += 0.15;
  EXPECT_TRUE(s.is_playing());
  clock_ += 0.1;
  EXPECT_FALSE(s.is_playing());
}

TEST_F(EngineSound, ReloadingASlotKeepsItsPlace) {
  SoundSystem& ss = *soundsystem;
  ss.add_sound(file("SoundFX/a.wav"), SoundType::Music, 1);
  ss.add_sound(file("SoundFX/b.ogg"), SoundType::Sound2D, 0);
  slot(0).play(true);
  // Loading replaces the sound within its slot, so the number stays valid and the count stays at
  // 2, even after the failed load below.
  EXPECT_TRUE(slot(0).load(file("SoundFX/b.ogg"), SoundType::Sound2D, 1));
  EXPECT_FALSE(slot(0).is_playing());  // loading stops it
  EXPECT_EQ(slot(0).file(), file("SoundFX/b.ogg"));
  EXPECT_FALSE(slot(0).load(file("SoundFX/none.ogg"), SoundType::Sound2D, 1));
  EXPECT_EQ(ss.count(), 2);
}

TEST_F(EngineSound, ListenerAndEnvironmentCallsAreAccepted) {
  SoundSystem& ss = *soundsystem;
  ss.set_listener_position(12, 34, 0);
  EXPECT_FLOAT_EQ(ss.listener_position().x, 12);
  EXPECT_FLOAT_EQ(ss.listener_position().y, 34);
  ss.set_listener_orientation({1, 0, 0}, {0, 1, 0});
  EXPECT_TRUE(ss.eax_set_properties(ss.eax_version(), 1));
  EXPECT_TRUE(ss.eax_set_preset(15));
  EXPECT_TRUE(ss.set_speaker_mode(0));
  ss.update();
}

// The same rules through OpenAL, on its null output (no sound card needed).
TEST_F(EngineSound, DevicePathOnNullOutput) {
  // OpenAL Soft takes its driver from the environment, so this has to be set before the device is
  // opened. It stays set for the rest of the process.
  setenv("ALSOFT_DRIVERS", "null", 1);
  // This system is separate from the fixture's headless one and does not get the fake clock. The
  // music is looped so that its quarter second cannot run out before the check.
  auto dev = std::make_unique<SoundSystem>(SoundSystem::Device::Open);
  if (!dev->has_device()) GTEST_SKIP() << "OpenAL could not open its null output";
  int a = dev->add_sound(file("SoundFX/a.wav"), SoundType::Sound3D, 0);
  int m = dev->add_sound(file("SoundFX/missing.wav"), SoundType::Sound2D, 0);
  int b = dev->add_sound(file("SoundFX/b.ogg"), SoundType::Music, 1);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(m, 1);
  EXPECT_EQ(b, 2);
  dev->sound(b)->play(true);
  EXPECT_TRUE(dev->sound(b)->is_playing());
  dev->sound(m)->play();
  EXPECT_FALSE(dev->sound(m)->is_playing());
  dev->sound(a)->set_frequency(11025);
  dev->sound(a)->play_at(5, 6, 0);
  EXPECT_TRUE(dev->sound(a)->is_playing());
  dev->sound(b)->stop();
  EXPECT_FALSE(dev->sound(b)->is_playing());
  dev->free_sound(0);
  EXPECT_EQ(dev->count(), 2);
  // Slot 0 now holds the missing file, which moved down from 1.
  EXPECT_FALSE(dev->sound(0)->loaded());
}

}  // namespace
}  // namespace vdx::test
