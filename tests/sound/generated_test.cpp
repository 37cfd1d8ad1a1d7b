// The program folder the build lays out: every sound the player's set can ask for, in every
// voice and both language forms, and every music track the game loads, is there and reads.
#include <gtest/gtest.h>

#include "shell/music_tracks.h"
#include "shell/paths.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "shell/soundload.h"

namespace vdx::test {
namespace {

class GeneratedFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = app_dir;
    app_dir = VDX_APP_DIR;
    reset_settings();
    reset_sound();
    soundsystem = std::make_unique<g2::SoundSystem>(g2::SoundSystem::Device::None);
  }
  void TearDown() override {
    reset_sound();
    reset_settings();
    app_dir = saved_;
  }
  std::string saved_;
};

TEST_F(GeneratedFolder, PlayerSetLoadsEverySoundInEveryVoiceAndLanguage) {
  ASSERT_TRUE(file_exists(app_path("SoundFX\\SoundFX.ini"))) << "the build did not generate it";
  for (int lang : {0, 1}) {
    cfg_lang = lang;
    for (const char* voice : {"PlayerM1", "PlayerM2", "PlayerW1", "PlayerW2"}) {
      load_sfx_set("SoundFX.ini", "Player", voice, 152);
      ASSERT_EQ(soundsystem->count(), 153);
      for (int i = 0; i < soundsystem->count(); ++i) {
        const g2::Sound* s = soundsystem->sound(i);
        EXPECT_TRUE(s->loaded()) << voice << " lang " << lang << " slot " << i << ": " << s->file();
        EXPECT_GT(s->duration(), 0.0) << s->file();
      }
      EXPECT_GT(sfx_base_volumes[18], 0) << "the hover sound must be audible";
    }
  }
}

TEST_F(GeneratedFolder, EveryMusicTrackLoadsIntoTheMusicSlot) {
  load_music("Menu.ogg", 0);
  for (const char* track : music_tracks) {
    EXPECT_TRUE(file_exists(app_path(std::string("Musix\\") + track))) << track;
    EXPECT_TRUE(load_music(track, 0)) << track;
    const g2::Sound* s = soundsystem->sound(0);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->loaded()) << track;
    EXPECT_GE(s->duration(), 8.0) << track;
  }
}

}  // namespace
}  // namespace vdx::test
