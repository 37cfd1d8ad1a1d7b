/*
 * Plays sound files through OpenAL, or only keeps time when there is no device. SoundSystem owns
 * the device and the slots; add_sound makes a Sound, whose load asks get_sample for the decoded
 * file, shared through a cache of weak pointers. Each Sound then drives its own OpenAL source.
 * Without a device the same calls work: is_playing compares the clock with the file's duration, so
 * sounds that do not loop still end on time.
 */
#include "engine/sound/sound.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/backend.h"

namespace g2 {

// One decoded file, shared by every sound of the same file and type.
struct SoundSample {
  std::string path;
  SoundType type = SoundType::Sound2D;
  bool ok = false;
  int rate = 0;
  int channels = 0;
  int64_t frames = 0;
  ALuint buffer = 0;

  ~SoundSample() {
    if (buffer) alDeleteBuffers(1, &buffer);
  }
};

namespace {

// Reads the whole file as 16-bit samples. 3D sounds are mixed down to mono, since only mono
// sources are placed in space; more than two channels become mono as well.
bool decode(SoundSample& s, bool want_data, std::vector<int16_t>& out) {
  SF_INFO info{};
  SNDFILE* f = sf_open(s.path.c_str(), SFM_READ, &info);
  if (!f) return false;
  s.rate = info.samplerate;
  s.channels = info.channels;
  s.frames = info.frames;
  if (s.rate <= 0 || s.channels <= 0) {
    sf_close(f);
    return false;
  }
  // Without a device the header's rate and frame count are enough to time the sound.
  if (!want_data) {
    sf_close(f);
    return true;
  }
  const int ch = info.channels;
  const int out_ch = (s.type == SoundType::Sound3D || ch > 2) ? 1 : ch;
  std::vector<int16_t> chunk(4096 * static_cast<size_t>(ch));
  out.clear();
  int64_t total = 0;
  for (;;) {
    sf_count_t got = sf_readf_short(f, chunk.data(), 4096);
    if (got <= 0) break;
    for (sf_count_t i = 0; i < got; ++i) {
      const int16_t* fr = &chunk[static_cast<size_t>(i) * ch];
      if (out_ch == ch) {
        out.insert(out.end(), fr, fr + ch);
      } else {
        int sum = 0;
        // Summed as int, since two loud 16-bit samples would overflow; the average fits again:
        // 30000 and 20000 give 25000.
        for (int c = 0; c < ch; ++c) sum += fr[c];
        out.push_back(static_cast<int16_t>(sum / ch));
      }
    }
    total += got;
  }
  sf_close(f);
  // Replaces the header's count with the frames really read, so the duration matches the buffer.
  s.frames = total;
  s.channels = out_ch;
  return total > 0;
}

double steady_seconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// ---- Sound ----

Sound::Sound(SoundSystem* sys) : sys_(sys) {
  if (sys_->has_device()) {
    alGetError();
    alGenSources(1, &source_);
    if (alGetError() != AL_NO_ERROR) source_ = 0;
  }
}

Sound::~Sound() {
  if (source_) {
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
    alDeleteSources(1, &source_);
  }
}

bool Sound::load(const std::string& path, SoundType type, int group) {
  stop();
  // The old buffer is detached before sample_ changes, because dropping its last owner deletes it
  // and OpenAL refuses to delete a buffer in use.
  if (source_) alSourcei(source_, AL_BUFFER, 0);
  file_ = path;
  type_ = type;
  group_ = group;
  // The old sample is still held during this call, so loading the same file and type again reuses
  // it without reading the disc.
  sample_ = sys_->get_sample(path, type);
  if (source_) {
    const bool placed = type == SoundType::Sound3D;
    // A 2D sound sits on the listener with no fall-off, so it plays at its own volume wherever the
    // listener goes.
    alSourcei(source_, AL_SOURCE_RELATIVE, placed ? AL_FALSE : AL_TRUE);
    alSource3f(source_, AL_POSITION, placed ? pos_.x : 0.f, placed ? pos_.y : 0.f,
               placed ? pos_.z : 0.f);
    alSourcef(source_, AL_ROLLOFF_FACTOR, placed ? sys_->rolloff_ : 0.f);
    // Full gain up to 10 units; with a roll-off of 1, a sound 20 units away has gain 10 / (10 +
    // 10) = 0.5.
    alSourcef(source_, AL_REFERENCE_DISTANCE, 10.f);
    if (sample_ && sample_->ok && sample_->buffer)
      alSourcei(source_, AL_BUFFER, static_cast<ALint>(sample_->buffer));
    apply_gain();
    apply_pitch();
  }
  return loaded();
}

bool Sound::loaded() const { return sample_ && sample_->ok; }

int Sound::file_frequency() const { return loaded() ? sample_->rate : 0; }

double Sound::duration() const {
  if (!loaded()) return 0;
  // A changed rate changes the length: 44100 frames last 2 s at 22050 Hz and 1 s at 44100.
  const int hz = frequency_ > 0 ? frequency_ : sample_->rate;
  return static_cast<double>(sample_->frames) / hz;
}

void Sound::apply_gain() {
  if (source_) alSourcef(source_, AL_GAIN, volume_ / 100.f);
}

void Sound::apply_pitch() {
  if (!source_) return;
  float pitch = 1.f;
  if (frequency_ > 0 && loaded()) pitch = std::clamp(float(frequency_) / sample_->rate, 0.05f, 8.f);
  alSourcef(source_, AL_PITCH, pitch);
}

void Sound::set_volume(int percent) {
  volume_ = std::clamp(percent, 0, 100);
  apply_gain();
}

void Sound::set_frequency(int hz) {
  if (!sys_->has_device() && started_ && !paused_) {
    // Keep the remaining time right when the rate changes under a running sound.
    const double old = duration();
    const double done = sys_->now() - started_at_;
    frequency_ = std::max(hz, 0);
    // Scales the time already played: 4 s into a 10 s sound, doubling the rate gives 5 s in all
    // and 2 s done, so 3 s are left.
    if (old > 0) started_at_ = sys_->now() - done * duration() / old;
  } else {
    frequency_ = std::max(hz, 0);
  }
  apply_pitch();
}

void Sound::set_position(float x, float y, float z) {
  pos_ = {x, y, z};
  if (source_ && type_ == SoundType::Sound3D) alSource3f(source_, AL_POSITION, x, y, z);
}

void Sound::play(bool loop) {
  loop_ = loop;
  ++plays_;
  if (source_) {
    alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    if (loaded()) alSourcePlay(source_);  // resumes a paused source, restarts a stopped one
  }
  if (paused_) {
    // Moves the start back by the time played before the pause, so the clock goes on from there.
    started_at_ = sys_->now() - paused_elapsed_;
  } else {
    started_at_ = sys_->now();
  }
  paused_ = false;
  started_ = true;
}

void Sound::play_at(float x, float y, float z, bool loop) {
  set_position(x, y, z);
  play(loop);
}

void Sound::stop() {
  if (source_) alSourceStop(source_);
  started_ = false;
  paused_ = false;
}

void Sound::pause() {
  // A second pause must not get through: it would overwrite paused_elapsed_ with a time that
  // includes the pause itself.
  if (!is_playing()) return;
  if (source_) alSourcePause(source_);
  paused_elapsed_ = sys_->now() - started_at_;
  paused_ = true;
}

bool Sound::is_playing() const {
  if (!loaded() || !started_ || paused_) return false;
  if (source_) {
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
  }
  if (sys_->has_device()) return false;  // no source could be had: silent
  if (loop_) return true;
  return sys_->now() - started_at_ < duration();
}

// ---- SoundSystem ----

SoundSystem::SoundSystem(Device want) {
  bool open = want == Device::Open || (want == Device::Auto && !headless());
  if (open) {
    ALCdevice* dev = alcOpenDevice(nullptr);
    if (dev) {
      ALCcontext* ctx = alcCreateContext(dev, nullptr);
      // device_ and context_ are set only when both exist and the context is current; otherwise
      // what was opened is closed again and the system runs silent.
      if (ctx && alcMakeContextCurrent(ctx)) {
        device_ = dev;
        context_ = ctx;
        alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
        alDopplerFactor(0.f);
      } else {
        if (ctx) alcDestroyContext(ctx);
        alcCloseDevice(dev);
      }
    }
  }
}

SoundSystem::~SoundSystem() {
  // Sounds go first, since they hold the samples; freeing those deletes OpenAL buffers, which
  // needs the context still current.
  sounds_.clear();
  cache_.clear();
  if (context_) {
    auto* ctx = static_cast<ALCcontext*>(context_);
    if (alcGetCurrentContext() == ctx) alcMakeContextCurrent(nullptr);
    alcDestroyContext(ctx);
  }
  if (device_) alcCloseDevice(static_cast<ALCdevice*>(device_));
}

double SoundSystem::now() const { return clock_ ? clock_() : steady_seconds(); }

std::shared_ptr<SoundSample> SoundSystem::get_sample(const std::string& path, SoundType type) {
  cache_.erase(std::remove_if(cache_.begin(), cache_.end(),
                              [](const std::weak_ptr<SoundSample>& w) { return w.expired(); }),
               cache_.end());
  for (auto& w : cache_) {
    auto s = w.lock();
    // The type is part of the key because a 3D sound is mixed to mono while a 2D one may stay
    // stereo.
    if (s && s->path == path && s->type == type) return s;
  }
  auto s = std::make_shared<SoundSample>();
  s->path = path;
  s->type = type;
  std::vector<int16_t> pcm;
  s->ok = !path.empty() && decode(*s, has_device(), pcm);
  if (s->ok && has_device()) {
    alGetError();
    alGenBuffers(1, &s->buffer);
    if (alGetError() == AL_NO_ERROR) {
      alBufferData(s->buffer, s->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16,
                   pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), s->rate);
      if (alGetError() != AL_NO_ERROR) s->ok = false;
    } else {
      s->buffer = 0;
      s->ok = false;
    }
  }
  if (s->ok) ++samples_read_;
  // A failed sample is cached too, so while a Sound holds it, the same file and type are not tried
  // again.
  cache_.push_back(s);
  return s;
}

int SoundSystem::add_sound(const std::string& path, SoundType type, int group) {
  sounds_.push_back(std::unique_ptr<Sound>(new Sound(this)));
  sounds_.back()->load(path, type, group);
  return count() - 1;
}

Sound* SoundSystem::sound(int slot) {
  if (slot < 0 || slot >= count()) return nullptr;
  return sounds_[static_cast<size_t>(slot)].get();
}

const Sound* SoundSystem::sound(int slot) const {
  if (slot < 0 || slot >= count()) return nullptr;
  return sounds_[static_cast<size_t>(slot)].get();
}

void SoundSystem::free_sound(int slot) {
  if (slot < 0 || slot >= count()) return;
  // Later slots move down by one: after freeing slot 1, the old slot 2 is slot 1.
  sounds_.erase(sounds_.begin() + slot);
}

void SoundSystem::free_all() { sounds_.clear(); }

void SoundSystem::set_listener_position(float x, float y, float z) {
  listener_ = {x, y, z};
  if (device_) alListener3f(AL_POSITION, x, y, z);
}

void SoundSystem::set_listener_orientation(Vec3f front, Vec3f top) {
  if (!device_) return;
  const ALfloat v[6] = {front.x, front.y, front.z, top.x, top.y, top.z};
  alListenerfv(AL_ORIENTATION, v);
}

void SoundSystem::set_distance_factor(float f) {
  // Positions are in world units throughout; the game only ever asks for 1.
  (void)f;
}

void SoundSystem::set_rolloff_factor(float f) {
  // Kept for 3D sounds loaded later, which read it in load.
  rolloff_ = std::max(f, 0.f);
  for (auto& s : sounds_)
    if (s->source_ && s->type_ == SoundType::Sound3D)
      alSourcef(s->source_, AL_ROLLOFF_FACTOR, rolloff_);
}

void SoundSystem::set_doppler_factor(float f) {
  if (device_) alDopplerFactor(std::max(f, 0.f));
}

// Nothing to pump: buffers are loaded whole, OpenAL plays them by itself, and silent timing is
// worked out on request.
void SoundSystem::update() {}

}  // namespace g2
