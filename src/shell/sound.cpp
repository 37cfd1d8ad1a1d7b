/*
 * Plays and stops sounds by slot number in the shared `soundsystem`, turning effect numbers into
 * slots by adding SFX_FIRST_SLOT. Volumes come in two layers: sfx_base_volumes keeps the loaded
 * level of a slot, and play_sfx sets the slot's current level from it for each positioned effect.
 * Exceptions from playing or stopping are caught here, so a failing sound does not interrupt the
 * game.
 */
#include "shell/sound.h"


#include <cmath>
#include <cstdlib>
#include <typeinfo>

#include "shell/errorlog.h"
#include "shell/random.h"
#include "shell/settings.h"

namespace vdx {

std::unique_ptr<g2::SoundSystem> soundsystem;
std::array<int32_t, SFX_BASE_COUNT> sfx_base_volumes{};

g2::Sound* sound_slot(int32_t slot) { return soundsystem ? soundsystem->sound(slot) : nullptr; }

bool slot_playing(int32_t slot) {
  const g2::Sound* s = sound_slot(slot);
  return s && s->is_playing();
}

bool sfx_playing(int32_t k) { return slot_playing(k + SFX_FIRST_SLOT); }

void play_sfx(int32_t k, float x, float y, float z) {
  // Numbers below -1 would reach the music slots.
  if (k < 0 || !soundsystem) return;
  const int32_t slot = k + SFX_FIRST_SLOT;
  g2::Sound* s = soundsystem->sound(slot);
  if (!s || cfg_volsound == 0) return;
  try {
    const int32_t base = slot < SFX_BASE_COUNT ? sfx_base_volumes[static_cast<size_t>(slot)] : 0;
    if (base > 0 && x != 0) {
      // Distance is |dx| + |dy|, with z left out. With base 80, cfg_volsound 50 and a distance of
      // 30 the volume becomes 80 - 30 * 50 / 50 = 50; from a distance of 80 on it is 0 or less and
      // the effect is not started.
      const g2::Vec3f l = soundsystem->listener_position();
      const float dist = std::fabs(l.x - x) + std::fabs(l.y - y);
      s->set_volume(base - round_even32(dist * static_cast<float>(cfg_volsound) / 50.0f));
    }
    if (s->volume() > 0) s->play_at(x, y, z, false);
  } catch (const std::exception&) {
    write_errorlog("Error playing SFX" + std::to_string(k));
  }
}

void stop_sfx(int32_t k) {
  // Rejects numbers below -1, since -2 would map to slot 0 and stop the music.
  if (!soundsystem || k < -1) return;
  try {
    if (k == -1) {
      for (int32_t i = FIGHT_MUSIC_SLOT; i < soundsystem->count(); ++i) soundsystem->sound(i)->stop();
    } else if (g2::Sound* s = soundsystem->sound(k + SFX_FIRST_SLOT)) {
      s->stop();
    }
  } catch (const std::exception&) {
  }
}

void play_music(int32_t slot, bool loop) {
  // At music volume 0 this returns before touching the slot, so music already in it is not stopped
  // either.
  if (!soundsystem || cfg_volmusic == 0) return;
  g2::Sound* s = soundsystem->sound(slot);
  if (!s) {
    write_errorlog("Error playing Music" + std::to_string(slot));
    return;
  }
  try {
    s->stop();
    s->set_volume(cfg_volmusic);
    s->play(loop);
  } catch (const std::exception&) {
    write_errorlog("Error playing Music" + std::to_string(slot));
  }
}

void stop_music() {
  if (!soundsystem || cfg_volmusic == 0 || soundsystem->count() == 0) return;
  try {
    soundsystem->sound(MUSIC_SLOT)->stop();
  } catch (const std::exception&) {
    write_errorlog("Error stop music");
  }
}

// Has to run after volumes are loaded and before play_sfx changes them; otherwise a volume lowered
// by distance would become the new base.
void store_sfx_volumes() {
  if (!soundsystem) return;
  const int32_t n = soundsystem->count();
  for (int32_t i = 0; i < n && i < SFX_BASE_COUNT; ++i) {
    try {
      sfx_base_volumes[static_cast<size_t>(i)] = soundsystem->sound(i)->volume();
    } catch (const std::exception&) {
      write_errorlog("Error setting soundfx volumes");
    }
  }
}

void reset_sound() {
  soundsystem.reset();
  sfx_base_volumes.fill(0);
}

}  // namespace vdx
