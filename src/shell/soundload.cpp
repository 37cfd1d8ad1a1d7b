/*
 * Fills the slots of `soundsystem` from set files and music files. load_sfx_set makes sure of the
 * two music slots, frees the slots behind them, loads the set's entries in order and ends by
 * storing the base volumes that play_sfx works from. Effects are addressed by position, so an
 * entry without a file name gets a silent slot instead of being skipped. reload_sfx_volumes
 * repeats only the volume and frequency part. Errors are logged and the game goes on with what was
 * loaded.
 */
#include "shell/soundload.h"

#include <strings.h>

#include <algorithm>
#include <cctype>

#include "character/player.h"
#include "shell/buttons.h"
#include "shell/capture.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/inifile.h"
#include "shell/kit2d.h"
#include "shell/loading.h"
#include "shell/paths.h"
#include "shell/random.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "shell/startup.h"

namespace vdx {

namespace {

std::string lower(std::string s) {
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which 8-bit letters can have.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string replace_nocase(const std::string& text, const std::string& what,
                           const std::string& with) {
  // An empty search text would match at every position without moving on, and the loop would not
  // end.
  if (what.empty()) return text;
  // The search runs on lower-case copies of equal length, so a position found there is valid in
  // the original text, whose own letters are kept.
  const std::string lt = lower(text), lw = lower(what);
  std::string out;
  size_t pos = 0;
  for (;;) {
    size_t hit = lt.find(lw, pos);
    if (hit == std::string::npos) break;
    out.append(text, pos, hit - pos);
    out += with;
    // Continues behind the match in the source and does not look at the inserted text. This
    // matters for "Player" replaced by "PlayerM1", which contains the search text again:
    // "player_hit.wav" becomes "PlayerM1_hit.wav" once.
    pos = hit + what.size();
  }
  out.append(text, pos, std::string::npos);
  return out;
}

bool blank(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return c <= ' '; });
}

// The name with its extension changed (or added when it has none).
std::string change_ext(const std::string& name, const std::string& ext) {
  size_t dot = name.find_last_of('.');
  size_t sep = name.find_last_of("\\/");
  // A dot in front of the last separator belongs to a folder name, so "a.b\song" gets the
  // extension added instead of being cut at "a".
  if (dot == std::string::npos || (sep != std::string::npos && dot < sep)) return name + ext;
  return name.substr(0, dot) + ext;
}

int32_t effect_volume(int32_t percent) {
  // With cfg_volsound 90 an entry of 50 percent gives 45, and one of 120 gives 108, cut to 100.
  return std::min(round_even32(static_cast<double>(cfg_volsound) * percent / 100.0), 100);
}

// A silent slot, so that every later sound keeps its number.
void add_empty_slot() { soundsystem->add_sound(std::string(), g2::SoundType::Sound2D, 0); }

}  // namespace

std::string voice_set(int32_t gender, int32_t cls) {
  if (gender == 1) return cls == 2 ? "PlayerW2" : "PlayerW1";
  return cls == 2 ? "PlayerM2" : "PlayerM1";
}

std::string sfx_set_path(const std::string& set) {
  std::string file = set;
  // The extension is added only when the name does not contain it in any case, so callers may pass
  // a set with or without it.
  if (lower(set).find(".ini") == std::string::npos) file += ".ini";
  return find_nocase(app_path("SoundFX\\" + file));
}

void load_player_sfx() {
  loading_text = translate("Loading SFX");
  try {
    // With n = 152 the sections 0 to 150 are read.
    load_sfx_set("SoundFX.ini", "Player", voice_set(playerdata.gender, playerdata.player_class), 152);
  } catch (const std::exception&) {
    write_errorlog("Error loading Soundfiles");
  }
}

void load_sfx_set(const std::string& set, const std::string& placeholder,
                  const std::string& replacement, int32_t n) {
  if (!soundsystem) return;
  g2::SoundSystem& ss = *soundsystem;
  loading_text = translate("Loading Soundfiles");

  try {
    // On an empty list this makes slot 0. Even if the file is missing, load_music puts a silent
    // slot there, so the fight music still goes to slot 1.
    if (ss.count() == 0) load_music("Menu.ogg", MUSIC_SLOT);
    // More than one slot means that both music slots exist from an earlier call, so they are only
    // stopped and keep their loaded files.
    if (ss.count() > 1) {
      try {
        ss.sound(MUSIC_SLOT)->stop();
        ss.sound(FIGHT_MUSIC_SLOT)->stop();
      } catch (const std::exception&) {
        write_errorlog("Error loading soundfiles");
      }
    } else {
      load_music("BattleMiniLoop.ogg", FIGHT_MUSIC_SLOT);
      if (g2::Sound* s = ss.sound(FIGHT_MUSIC_SLOT)) s->set_volume(cfg_volmusic);
    }
    // Frees slot 2 again and again until just the music slots are left; this relies on free_sound
    // shortening the list by one each time.
    while (ss.count() > SFX_FIRST_SLOT) {
      try {
        ss.sound(SFX_FIRST_SLOT)->stop();
      } catch (const std::exception&) {
        write_errorlog("Error stopping soundfx");
      }
      ss.free_sound(SFX_FIRST_SLOT);
    }
  } catch (const std::exception& e) {
    write_errorlog("Error releasing soundfiles " + set + ": " + exception_text(e));
  }

  try {
    IniFile ini(sfx_set_path(set));
    const g2::SoundType type = cfg_mono > 1 ? g2::SoundType::Sound3D : g2::SoundType::Sound2D;
    for (int32_t k = 0; k <= n - 2; ++k) {
      const std::string sec = std::to_string(k);
      const std::string raw = ini.read_string(sec, "FileName", "");
      std::string name = replace_nocase(raw, placeholder, replacement);
      if (blank(name)) {
        write_errorlog("Error empty soundfile");
        add_empty_slot();  // effect k stays in slot k + 2
        continue;
      }
      // Language 1 uses names without the "_en" part: "door_en.wav" becomes "door.wav".
      if (cfg_lang == 1) name = replace_nocase(name, "_en", "");
      const std::string path = find_nocase(app_path("SoundFX\\" + name));
      if (!file_exists(path)) write_errorlog("SFX Loading error: " + name);
      g2::Sound* s = ss.sound(ss.add_sound(path, type, 0));
      // Keeps the name as written in the set file, before the voice and language replacements.
      s->name = raw;
      s->set_volume(effect_volume(ini.read_integer(sec, "Volume", 100)));
      s->set_frequency(ini.read_integer(sec, "Frequency", 0));
    }
  } catch (const std::exception& e) {
    write_errorlog("Error loading soundfiles " + set + ": " + exception_text(e));
  }
  // Runs after a failed load as well, so the base volumes match whatever the slots hold now.
  store_sfx_volumes();
}

void reload_sfx_volumes(const std::string& set, int32_t n) {
  if (!soundsystem) return;
  try {
    IniFile ini(sfx_set_path(set));
    for (int32_t k = 0; k <= n - 2; ++k) {
      g2::Sound* s = soundsystem->sound(k + SFX_FIRST_SLOT);
      // Ends at the first missing slot, as when the set was loaded with fewer entries than n asks
      // for.
      if (!s) break;
      const std::string sec = std::to_string(k);
      s->set_volume(effect_volume(ini.read_integer(sec, "Volume", 100)));
      s->set_frequency(ini.read_integer(sec, "Frequency", 0));
    }
    // Setting the volumes above has undone any lowering by play_sfx, so the values stored here are
    // full base levels.
    store_sfx_volumes();
  } catch (const std::exception&) {
    write_errorlog("Error loading soundfilevolumes " + set);
  }
}

bool load_music(const std::string& file, int32_t slot) {
  // Having no sound system counts as success, not as a loading error.
  if (!soundsystem) return true;
  g2::SoundSystem& ss = *soundsystem;
  if (slot < 0) {
    write_errorlog("Error loading music");
    return false;
  }
  try {
    std::string path = find_nocase(app_path("Musix\\" + file));
    if (!file_exists(path)) path = find_nocase(app_path("Musix\\" + change_ext(file, ".mp3")));
    // A short list gets silent slots first, so the music lands in its own slot even when an
    // earlier one is missing.
    while (ss.count() < slot) add_empty_slot();
    if (!file_exists(path)) {
      write_errorlog("Error loading music, not found: " + file);
      // Fills the slot only if it does not exist yet; a sound already in it stays when the new
      // file is missing.
      if (ss.count() == slot) add_empty_slot();
      return false;
    }
    // After the filling loop the list has at least `slot` entries. If it has exactly that many,
    // the added sound lands at index `slot`; otherwise the existing slot gets the new file.
    if (ss.count() < slot + 1)
      ss.add_sound(path, g2::SoundType::Music, 1);
    else
      ss.sound(slot)->load(path, g2::SoundType::Sound2D, 1);
    return true;
  } catch (const std::exception&) {
    write_errorlog("Error loading music");
    return false;
  }
}

int32_t read_volume(const std::string& name) {
  try {
    IniFile ini(app_path("Ini\\Volume.ini"));
    std::string value = ini.read_string("Verdanix", name, "");
    // A name that is absent from the file is entered with "90". An entry that exists but is empty
    // is left alone and also counts as 90.
    if (value.empty() && !name.empty() && !ini.value_exists("Verdanix", name))
      ini.write_string("Verdanix", name, "90");
    if (value.empty()) value = "90";
    int32_t v = 0;
    // Text that is no number gives 90 without scaling, whereas a readable value is scaled: 90 with
    // cfg_volsound 50 gives 45.
    if (!parse_int(value, v)) return 90;
    const int32_t result = round_even32(static_cast<double>(v) * cfg_volsound / 100.0);
    if (cfg_errorlog) write_errorlog("End Loadlanguage");
    return result;
  } catch (const std::exception&) {
    return 90;
  }
}

}  // namespace vdx
