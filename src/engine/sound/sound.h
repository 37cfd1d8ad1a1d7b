#pragma once
// The sound system: one list of sounds addressed by slot number. Adding a sound always adds a
// slot, even when its file cannot be read (that slot then plays nothing); freeing a slot moves
// the later ones down. Without a sound device (headless, or no device could be opened) every
// call still works and keeps its state, so the game's logic runs the same; nothing is heard.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace g2 {

enum class SoundType { Sound2D, Sound3D, Music };

struct Vec3f {
  float x = 0, y = 0, z = 0;
};

class SoundSystem;
struct SoundSample;

class Sound {
 public:
  ~Sound();
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;

  // Free text the game keeps with the sound (the set file's entry).
  std::string name;

  // (Re)loads the slot with another file; stops it first. False when the file could not be
  // read; the slot stays and plays nothing.
  bool load(const std::string& path, SoundType type, int group);

  const std::string& file() const { return file_; }
  SoundType type() const { return type_; }
  int group() const { return group_; }
  bool loaded() const;  // the file was read
  int file_frequency() const;  // the file's own sample rate, 0 when not loaded
  double duration() const;     // seconds at the current frequency

  // Percent, kept within 0..100.
  void set_volume(int percent);
  int volume() const { return volume_; }
  // Playback rate in Hz; 0 keeps the file's own.
  void set_frequency(int hz);
  int frequency() const { return frequency_; }

  void set_position(float x, float y, float z);
  Vec3f position() const { return pos_; }

  void play(bool loop = false);
  void play_at(float x, float y, float z, bool loop = false);
  void stop();
  void pause();
  bool is_playing() const;
  bool is_paused() const { return paused_; }
  bool looping() const { return loop_; }
  // Every start of this sound since it was added; for tests and the recording backend.
  int play_count() const { return plays_; }

 private:
  friend class SoundSystem;
  explicit Sound(SoundSystem* sys);
  void apply_gain();
  void apply_pitch();

  SoundSystem* sys_;
  std::shared_ptr<SoundSample> sample_;
  std::string file_;
  SoundType type_ = SoundType::Sound2D;
  int group_ = 0;
  int volume_ = 100;
  int frequency_ = 0;
  Vec3f pos_;
  bool loop_ = false;
  bool paused_ = false;
  bool started_ = false;    // no device: a start was made and not stopped
  double started_at_ = 0;   // no device: clock at the start
  double paused_elapsed_ = 0;
  int plays_ = 0;
  unsigned source_ = 0;     // OpenAL source, 0 without a device
};

class SoundSystem {
 public:
  enum class Device { Auto, None, Open };
  // Auto opens the default device unless the engine runs headless.
  explicit SoundSystem(Device want = Device::Auto);
  ~SoundSystem();
  SoundSystem(const SoundSystem&) = delete;
  SoundSystem& operator=(const SoundSystem&) = delete;

  bool has_device() const { return device_ != nullptr; }

  // Appends a slot and loads the file into it; returns the new slot's number.
  int add_sound(const std::string& path, SoundType type, int group);
  int count() const { return static_cast<int>(sounds_.size()); }
  // The sound in a slot, nullptr when there is no such slot.
  Sound* sound(int slot);
  const Sound* sound(int slot) const;
  // Removes a slot; the later slots move down by one.
  void free_sound(int slot);
  void free_all();

  // The listener. Front and top are directions.
  void set_listener_position(float x, float y, float z);
  Vec3f listener_position() const { return listener_; }
  void set_listener_orientation(Vec3f front, Vec3f top);
  void set_distance_factor(float f);
  void set_rolloff_factor(float f);
  void set_doppler_factor(float f);
  void set_hw3d(bool on) { hw3d_ = on; }
  bool hw3d() const { return hw3d_; }

  // Environment effects and speaker layouts have no counterpart here: they succeed and do
  // nothing.
  int eax_version() const { return 0; }
  bool eax_set_properties(int version, int mono) { (void)version; (void)mono; return true; }
  bool eax_set_preset(int preset) { (void)preset; return true; }
  bool set_speaker_mode(int mode) { (void)mode; return true; }

  // Per update. The device mixes on its own thread, so there is little to do here.
  void update();

  // Seconds on the clock that times sounds without a device (a steady clock unless set).
  double now() const;
  void set_clock(std::function<double()> clock) { clock_ = std::move(clock); }

  // Files read since the system started (a shared sample counts once).
  int samples_read() const { return samples_read_; }

 private:
  friend class Sound;
  std::shared_ptr<SoundSample> get_sample(const std::string& path, SoundType type);

  void* device_ = nullptr;   // ALCdevice*
  void* context_ = nullptr;  // ALCcontext*
  std::vector<std::unique_ptr<Sound>> sounds_;
  std::vector<std::weak_ptr<SoundSample>> cache_;
  Vec3f listener_;
  float rolloff_ = 1.0f;
  bool hw3d_ = false;
  int samples_read_ = 0;
  std::function<double()> clock_;
};

}  // namespace g2
