/*
 * Gives each test an empty program folder of its own by pointing the global app_dir at it and
 * replacing the global soundsystem with one that has no device. Time passes only when a test adds
 * to clock_, so the ends of sounds can be checked without waiting. Derived fixtures call this
 * SetUp before they write files or add sounds, and this TearDown after their own cleanup.
 */
#pragma once
// A temporary program folder with small sound files, a headless sound system on a fake clock,
// and the log lines written meanwhile.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "shell/paths.h"
#include "shell/settings.h"
#include "shell/sound.h"

namespace vdx::test {

// Writes a short mono tone; format from the extension (.wav, .ogg, .mp3).
inline bool write_tone(const std::string& path, double seconds = 0.1, int rate = 8000) {
  // Opening a file for writing does not create its folders.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = 1;
  const std::string ext = std::filesystem::path(path).extension().string();
  if (ext == ".ogg")
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
  else if (ext == ".mp3")
    info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
  else
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  // Also reached when libsndfile cannot write the chosen format.
  if (!f) return false;
  std::vector<float> s(static_cast<size_t>(seconds * rate));
  // 0.3 radians a sample is about 382 Hz at 8000 samples a second.
  for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(i * 0.3f);
  sf_writef_float(f, s.data(), static_cast<sf_count_t>(s.size()));
  sf_close(f);
  return true;
}

class SoundFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_dir_ = app_dir;
    // Process id and test name keep tests that run at the same time out of each other's folders.
    dir_ = std::filesystem::temp_directory_path() /
           ("vdx_sound_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "SoundFX");
    std::filesystem::create_directories(dir_ / "Musix");
    std::filesystem::create_directories(dir_ / "Ini");
    app_dir = dir_.string() + "/";
    reset_settings();
    reset_sound();
    soundsystem = std::make_unique<g2::SoundSystem>(g2::SoundSystem::Device::None);
    // The clock refers to this fixture, so the sound system must not ask for the time once the
    // fixture is gone.
    soundsystem->set_clock([this] { return clock_; });
    ::testing::internal::CaptureStderr();
  }
  void TearDown() override {
    // log() starts a new capture after reading, so the capture still has to be ended below.
    log();
    if (capturing_) {
      ::testing::internal::GetCapturedStderr();
      capturing_ = false;
    }
    reset_sound();
    reset_settings();
    app_dir = saved_dir_;
    std::filesystem::remove_all(dir_);
  }

  std::string file(const std::string& rel) const { return app_path(rel); }
  void write_text(const std::string& rel, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(file(rel)).parent_path());
    std::ofstream(file(rel), std::ios::binary) << text;
  }
  std::string read_text(const std::string& rel) const {
    std::ifstream in(file(rel), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  // Everything logged so far: the interim log goes to stderr, the real one to Errorlog.txt.
  const std::string& log() {
    // Reading the captured text ends the capture and discards it, so the text is kept in log_ and
    // a new capture begins.
    if (capturing_) {
      log_ += ::testing::internal::GetCapturedStderr();
      ::testing::internal::CaptureStderr();
    }
    // The file is read whole each time and is therefore not added to log_, where it would pile up.
    all_log_ = log_ + read_text("Errorlog.txt");
    return all_log_;
  }
  bool logged(const std::string& text) { return log().find(text) != std::string::npos; }

  g2::Sound& slot(int i) {
    g2::Sound* s = soundsystem->sound(i);
    // Throwing makes a wrong slot number fail the test instead of dereferencing null.
    if (!s) throw std::out_of_range("no slot " + std::to_string(i));
    return *s;
  }

  std::filesystem::path dir_;
  std::string saved_dir_;
  double clock_ = 100.0;
  bool capturing_ = true;
  std::string log_, all_log_;
};

}  // namespace vdx::test
