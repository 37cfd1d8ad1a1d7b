// Writes the placeholder sounds into the program folder: every effect the sound set
// "SoundFX\SoundFX.ini" names (in each of the four voice sets and both language forms), the set
// file itself, and every music track below "Musix\". Effects are short synthesized clicks,
// thuds, chimes, swooshes and noises; the music is simple chord loops.
//
// Usage: gen_sounds <program folder> [stamp file]
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "shell/music_tracks.h"
#include "story/cutscenes/intro.h"

namespace fs = std::filesystem;

namespace {

// All durations in seconds become sample counts through this rate, the filter coefficients are
// computed for it, and write_sound puts it in each file header. Frequencies need to stay below
// half of it, 11025 Hz, or they fold back as false tones. The highest partial of coins() is 3100 *
// 3.02 = 9362 Hz.
constexpr int RATE = 22050;
constexpr double PI = 3.14159265358979323846;

using Samples = std::vector<float>;

// One generator with a fixed seed feeds all the noise, so a sound depends on how many draws came
// before it. Adding, removing or reordering a noisy effect changes the noise in those generated
// after it.
std::mt19937 rng(20261218);
float noise() { return std::uniform_real_distribution<float>(-1.f, 1.f)(rng); }

// Gives a zeroed buffer to fill or mix into. The length is cut to whole samples, so 0.05 s gives
// 1102.
Samples silence(double seconds) { return Samples(static_cast<size_t>(seconds * RATE), 0.f); }

// A two-pole resonator (band-pass) over a signal.
struct Resonator {
  // y1 and y2 are the last two outputs. They carry over from one step to the next, so each sound
  // needs its own Resonator.
  double a1 = 0, a2 = 0, gain = 1, y1 = 0, y2 = 0;
  // Changes only the coefficients and leaves y1 and y2 alone, which lets swoosh retune on every
  // sample without a jump in the output.
  void tune(double freq, double bandwidth) {
    // The pole radius. It is below 1 for a positive bandwidth, so the ringing dies out; a
    // bandwidth of 0 would ring forever. A bandwidth of 300 gives about 0.958, and a narrower band
    // moves it closer to 1.
    const double r = std::exp(-PI * bandwidth / RATE);
    a1 = 2 * r * std::cos(2 * PI * freq / RATE);
    a2 = -r * r;
    // A narrow band rings longer and builds up more, so its input is scaled down to match.
    gain = 1 - r;
  }
  float step(float x) {
    const double y = gain * x + a1 * y1 + a2 * y2;
    // y2 must take the old y1 before y1 is overwritten, or both would hold the same output.
    y2 = y1;
    y1 = y;
    return static_cast<float>(y);
  }
};

// A one-pole smoother: each step moves y a fraction a of the way to the input. A cutoff of 400 Hz
// gives a of about 0.11. Like Resonator it keeps state, so it serves one signal at a time.
struct Lowpass {
  double a = 0, y = 0;
  explicit Lowpass(double cutoff) { a = 1 - std::exp(-2 * PI * cutoff / RATE); }
  float step(float x) { return static_cast<float>(y += a * (x - y)); }
};

// Scales so that the largest absolute sample equals peak. The synthesis code can therefore add
// layers freely without watching their sum, since write_sound calls this last.
void normalize(Samples& s, float peak) {
  float m = 0;
  for (float v : s) m = std::max(m, std::fabs(v));
  // An empty or all-zero buffer is left as it is, which avoids dividing by zero.
  if (m > 0)
    for (float& v : s) v *= peak / m;
}

// Adds s into the buffer from time "at", in seconds, growing the buffer when s runs past its end.
// "at" must not be negative, because it is converted to an unsigned offset. Nothing is clipped
// here; sums above 1 are brought down later by normalize.
void mix(Samples& into, const Samples& s, double at, float gain = 1.f) {
  const size_t off = static_cast<size_t>(at * RATE);
  if (into.size() < off + s.size()) into.resize(off + s.size(), 0.f);
  for (size_t i = 0; i < s.size(); ++i) into[off + i] += s[i] * gain;
}

// Short fades at both ends so no effect starts or stops with a click of its own.
void edges(Samples& s) {
  // Each fade lasts 110 samples, about 5 ms, but at most a quarter of the sound, so the two fades
  // never overlap. An empty buffer gives n = 0 and skips the loop.
  const size_t n = std::min<size_t>(s.size() / 4, RATE / 200);
  for (size_t i = 0; i < n; ++i) {
    // The gain is 0 at i = 0, so the first and last samples become exactly zero.
    const float g = static_cast<float>(i) / n;
    s[i] *= g;
    s[s.size() - 1 - i] *= g;
  }
}

// ---- effects ----

Samples click(double freq) {
  Samples s = silence(0.06);
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = double(i) / RATE;
    // At a decay rate of 90 the level has dropped to about 0.5% by the end of the 0.06 s, so the
    // cut is not heard.
    s[i] = static_cast<float>((std::sin(2 * PI * freq * t) + 0.3 * noise()) * std::exp(-t * 90));
  }
  return s;
}

Samples thud(double freq, double len = 0.25) {
  Samples s = silence(len);
  Lowpass lp(400);
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = double(i) / RATE;
    // The pitch drops from freq towards half of it, as a struck body does. After 0.05 s it is at
    // about 0.68 * freq.
    const double f = freq * (0.5 + 0.5 * std::exp(-t * 20));
    // The phase is summed step by step because the frequency changes. Computing sin(2 * PI * f *
    // t) with a moving f would bend the pitch wrongly.
    phase += 2 * PI * f / RATE;
    s[i] = static_cast<float>((std::sin(phase) + 0.6 * lp.step(noise())) * std::exp(-t * 14));
  }
  return s;
}

Samples chime(double freq, double len = 0.6) {
  Samples s = silence(len);
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = double(i) / RATE;
    // The upper partials sit slightly off 2 and 3 times the base, which makes them shimmer like
    // metal instead of blending into one tone.
    const double v = std::sin(2 * PI * freq * t) + 0.5 * std::sin(2 * PI * freq * 2.01 * t) +
                     0.25 * std::sin(2 * PI * freq * 3.02 * t);
    // The min() term ramps the start up over 2.5 ms, so the strike has no hard edge.
    s[i] = static_cast<float>(v * std::exp(-t * 6) * std::min(1.0, t * 400));
  }
  return s;
}

// Noise through a band that slides from one frequency to the other. A rising sweep sounds like a
// swing, and splash uses a falling one. The half-sine envelope starts at zero and returns close to
// it.
Samples swoosh(double from, double to, double len = 0.3) {
  Samples s = silence(len);
  Resonator r;
  for (size_t i = 0; i < s.size(); ++i) {
    const double p = double(i) / s.size();
    r.tune(from + (to - from) * p, 300);
    s[i] = r.step(noise()) * static_cast<float>(std::sin(PI * p));
  }
  return s;
}

Samples crunch(double cutoff, double len = 0.3) {
  Samples s = silence(len);
  Lowpass lp(cutoff);
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = double(i) / RATE;
    // Grainy: the noise comes in short bursts, as gravel or wood does.
    const double grain = (std::sin(2 * PI * 37 * t) > 0.2) ? 1.0 : 0.35;
    // The filter runs on every sample, also between bursts, so only the loudness is gated and the
    // filter state stays continuous. The gate opens 37 times a second.
    s[i] = static_cast<float>(lp.step(noise()) * grain * std::exp(-t * 9));
  }
  return s;
}

// rise is a fraction of freq: the pitch climbs in a straight line to freq * (1 + rise) at the end,
// while the level falls in a straight line to zero. len must be above zero, since both divide by
// it.
Samples blip(double freq, double rise, double len = 0.15) {
  Samples s = silence(len);
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = double(i) / RATE;
    phase += 2 * PI * freq * (1 + rise * t / len) / RATE;
    const double sq = std::sin(phase) > 0 ? 1.0 : -1.0;
    s[i] = static_cast<float>((0.4 * sq + 0.6 * std::sin(phase)) * (1 - t / len));
  }
  return s;
}

// A vowel-like cry: a sawtooth with a pitch contour through two formants.
Samples voice(double pitch, double f1, double f2, double contour, double len = 0.4) {
  Samples s = silence(len);
  Resonator r1, r2;
  r1.tune(f1, 120);
  r2.tune(f2, 180);
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double p = double(i) / s.size();
    // Here phase counts cycles, not radians, and is wrapped to 0..1 so that 2 * phase - 1 is the
    // sawtooth. The contour pivots at 30% of the length: -0.6 starts at 1.18 times the pitch and
    // ends near 0.58 times.
    phase += pitch * (1 + contour * (p - 0.3)) / RATE;
    phase -= std::floor(phase);
    const float saw = static_cast<float>(2 * phase - 1) + 0.05f * noise();
    // The envelope reaches zero at five sixths of the length and stays there, so a 0.16 s syllable
    // sounds for about 0.13 s. That gap keeps the syllables of spoken lines apart.
    const double envv = std::sin(PI * std::min(1.0, p * 1.2));
    s[i] = static_cast<float>((r1.step(saw) * 1.0 + r2.step(saw) * 0.6) * envv);
  }
  return s;
}

Samples growl(double pitch, double len = 0.5) {
  Samples s = silence(len);
  Resonator r;
  // The resonance sits at four times the pitch, so a 55 Hz growl is strongest around 220 Hz.
  r.tune(pitch * 4, 250);
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = double(i) / RATE;
    const double p = t / len;
    // The pitch wobbles by 8% nine times a second, which gives the rough throb.
    phase += pitch * (1 + 0.08 * std::sin(2 * PI * 9 * t)) / RATE;
    phase -= std::floor(phase);
    const float saw = static_cast<float>(2 * phase - 1) + 0.3f * noise();
    s[i] = r.step(saw) * static_cast<float>(std::sin(PI * p));
  }
  return s;
}

Samples splash() {
  Samples s = swoosh(2500, 400, 0.45);
  mix(s, crunch(3000, 0.3), 0.0, 0.5f);
  return s;
}

Samples heartbeat() {
  // The second beat ends at 0.44 s; the rest of the 0.7 s is the pause before a repeat.
  Samples s = silence(0.7);
  mix(s, thud(70, 0.18), 0.0);
  mix(s, thud(60, 0.2), 0.24, 0.8f);
  return s;
}

Samples coins() {
  Samples s = silence(0.5);
  mix(s, chime(2200, 0.3), 0.0);
  mix(s, chime(2650, 0.3), 0.07, 0.7f);
  mix(s, chime(3100, 0.3), 0.15, 0.5f);
  return s;
}

Samples rain() {
  Samples s = silence(4.0);
  Lowpass lp(1800);
  for (float& v : s) v = lp.step(noise()) * 0.5f;
  // A drop lasts 0.06 s, so one starting at 3.9 s still ends inside the 4 s buffer. A later start
  // could make mix grow it and shift the tail that is folded back below.
  std::uniform_real_distribution<double> when(0.0, 3.9);
  for (int i = 0; i < 60; ++i) mix(s, click(1500 + 40 * (i % 20)), when(rng), 0.15f);
  // The ends match, so the ambience can repeat without a seam.
  const size_t n = RATE / 10;
  // Blends the last 0.1 s into the first. At i = 0 the result is wholly the tail sample that
  // followed the last one kept, and by the end it is almost wholly the original head. The tail is
  // then cut off, leaving 3.9 s.
  for (size_t i = 0; i < n; ++i) {
    const float g = static_cast<float>(i) / n;
    s[i] = s[i] * g + s[s.size() - n + i] * (1 - g);
  }
  s.resize(s.size() - n);
  return s;
}

// ---- the effect set ----

struct Effect {
  // Used directly as an index into the name and volume lists in main, without a check, so it must
  // lie in 0..EFFECTS - 1. If a number appears twice, the later row wins.
  int number;
  const char* file;  // "Player" stands for the voice set; "_en" marks an English line
  int volume;
};

// The numbers the game plays by meaning; every other number gets a generic effect.
const Effect named_effects[] = {
    {0, "step_dirt.wav", 70},         {1, "step_wood.wav", 70},
    {2, "creature_chirp.wav", 90},    {4, "Player_gasp.wav", 100},
    {5, "Player_jump.wav", 90},       {7, "bat_flutter.wav", 80},
    {8, "creature_grunt.wav", 90},    {10, "Player_death.wav", 100},
    {14, "Player_swing1.wav", 90},    {16, "menu_hover.wav", 80},
    {17, "Player_roll.wav", 90},      {20, "dig_crumble.wav", 90},
    {21, "swing_light.wav", 90},      {22, "spell_cast.wav", 90},
    {24, "creature_hiss.wav", 90},    {26, "magic_orb.wav", 90},
    {27, "monster_appear.wav", 100},  {28, "Player_hurt.wav", 100},
    {30, "creature_howl.wav", 90},    {33, "Player_drown.wav", 100},
    {34, "place_wall.wav", 90},       {36, "creature_snarl.wav", 90},
    {37, "Player_pain.wav", 100},     {38, "Player_swing2.wav", 90},
    {41, "splash.wav", 90},           {42, "Player_fire.wav", 90},
    {45, "swing_staff.wav", 90},      {46, "step_stone.wav", 70},
    {47, "craft_item.wav", 90},       {58, "craft_build.wav", 90},
    {48, "dig_rock.wav", 90},         {49, "chop_wood.wav", 90},
    {50, "dig_earth.wav", 90},        {51, "dig_soft.wav", 90},
    {52, "swing_weapon.wav", 90},     {53, "mine_pick.wav", 90},
    {54, "Player_tired.wav", 90},     {55, "Player_land.wav", 90},
    {56, "Player_landhard.wav", 100}, {57, "Player_hit.wav", 100},
    {59, "craft_station.wav", 90},    {63, "build_wood.wav", 90},
    {64, "build_block.wav", 90},      {65, "spawn_puff.wav", 90},
    {68, "trader_hello2.wav", 90},    {70, "trader_hello1.wav", 90},
    {71, "Guard_talk_en.wav", 100},   {79, "swim_stroke.wav", 80},
    {80, "step_water.wav", 80},       {81, "tree_fall.wav", 100},
    {82, "portal_open.wav", 90},      {83, "skill_up.wav", 90},
    {84, "coins.wav", 90},            {88, "Witch_talk_en.wav", 100},
    {91, "blob_hop.wav", 80},         {93, "item_take.wav", 80},
    {95, "step_grass.wav", 70},       {96, "step_sand.wav", 70},
    {97, "step_ice.wav", 70},         {98, "shield_block.wav", 100},
    {99, "blocked.wav", 100},         {100, "menu_select.wav", 90},
    {102, "Player_hungry_en.wav", 100}, {107, "equip_trousers.wav", 90},
    {108, "equip_weapon.wav", 90},    {109, "equip_tool.wav", 90},
    {110, "equip_helmet.wav", 90},    {111, "equip_armour.wav", 90},
    {112, "equip_boots.wav", 90},     {113, "equip_shield.wav", 90},
    {116, "ghoul_rise.wav", 100},     {120, "boss_roar.wav", 100},
    {122, "boss_swing.wav", 100},     {124, "knight_appear.wav", 100},
    {126, "fighter_swing.wav", 100},  {128, "orc_appear.wav", 100},
    {130, "orc_swing.wav", 100},      {132, "spider_appear.wav", 100},
    {139, "heal.wav", 90},            {140, "quest_new.wav", 90},
    {141, "quest_done.wav", 90},      {143, "wolf_appear.wav", 100},
    {144, "toad_croak.wav", 80},      {148, "boss_step.wav", 100},
    {149, "heartbeat.wav", 100},      {150, "rain.ogg", 60},
};

// Sizes the lists in main, so it must be raised before named_effects gets a number above 150.
constexpr int EFFECTS = 151;  // entries 0 to 150: slots 2 to 152
// These names replace "Player" in file names and are compared as whole strings in voice_shape, so
// a new set needs an entry in both places.
const char* const voices[] = {"PlayerM1", "PlayerM2", "PlayerW1", "PlayerW2"};

bool contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

std::string replace_all(std::string s, const std::string& what, const std::string& with) {
  // The search resumes after the inserted text. "Player" becomes "PlayerM1", which contains
  // "Player" again, so searching from p would never end. For the same reason what must not be
  // empty.
  for (size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + with.size()))
    s.replace(p, what.size(), with);
  return s;
}

// The voice of a set: pitch and formants of a man, an older man, a woman, an older woman.
struct VoiceShape {
  double pitch, f1, f2;
};
VoiceShape voice_shape(const std::string& set) {
  if (set == "PlayerM2") return {100, 600, 1100};
  if (set == "PlayerW1") return {230, 850, 1900};
  if (set == "PlayerW2") return {200, 780, 1700};
  // PlayerM1 has no test of its own and gets this shape, as does a set name not listed above.
  return {125, 700, 1200};
}

// Picks a cry by the words in the name, first match wins. It expects the name with "Player" still
// in it; the set is expressed only through v. The German and English forms of a line take the same
// branch.
Samples voice_effect(const std::string& what, const VoiceShape& v) {
  // The steep negative contour makes the pitch sink over a long 0.8 s.
  if (contains(what, "death")) return voice(v.pitch, v.f1, v.f2, -0.6, 0.8);
  if (contains(what, "hurt") || contains(what, "pain") || contains(what, "hit"))
    return voice(v.pitch * 1.2, v.f1, v.f2, -0.4, 0.3);
  if (contains(what, "jump") || contains(what, "roll")) return voice(v.pitch, v.f1 * 0.8, v.f2, 0.3, 0.2);
  if (contains(what, "swing") || contains(what, "fire")) return voice(v.pitch * 1.1, v.f1, v.f2 * 1.1, 0.2, 0.18);
  if (contains(what, "land")) return voice(v.pitch * 0.9, v.f1 * 0.7, v.f2 * 0.9, -0.3, 0.2);
  if (contains(what, "gasp") || contains(what, "drown") || contains(what, "tired")) {
    Samples s = voice(v.pitch, v.f1, v.f2, 0.1, 0.5);
    // A breath of noise, sliding from the second formant down to the first, is laid over the cry
    // for its whole length.
    mix(s, swoosh(v.f2, v.f1, 0.5), 0.0, 0.6f);
    return s;
  }
  // Spoken lines: a few syllables.
  Samples s = silence(0.05);
  double at = 0;
  // Syllables start every 0.18 s and mix grows the short buffer to about 0.7 s. The pitch
  // alternates between 1 and 1.1 times, and the first formant steps through 1, 0.85 and 0.7 times,
  // so they sound like different vowels.
  for (int i = 0; i < 4; ++i) {
    mix(s, voice(v.pitch * (1 + 0.1 * (i % 2)), v.f1 * (1 - 0.15 * (i % 3)), v.f2, 0.1, 0.16), at);
    at += 0.18;
  }
  return s;
}

// The first matching word decides, so the order of the tests is part of the result. number only
// varies the pitch within a family. Names matching nothing reach the final blip, whose three
// settings together repeat only after 200 numbers, so no two of the 151 entries would share one.
Samples plain_effect(int number, const std::string& name) {
  if (contains(name, "heartbeat")) return heartbeat();
  if (contains(name, "rain")) return rain();
  if (contains(name, "coins")) return coins();
  // "step_water" must be tested before "step_" below, or wading would sound like a dry footstep.
  if (contains(name, "splash") || contains(name, "swim") || contains(name, "step_water")) return splash();
  // Gives 90 to 130 Hz: step_dirt (0) gets 90 and step_ice (97) gets 125. "boss_step.wav" has no
  // underscore after "step", so it passes this test and becomes a growl.
  if (contains(name, "step_")) return thud(90 + 5 * (number % 9), 0.12);
  if (contains(name, "menu_")) return click(number == 16 ? 1800 : 1200);
  if (contains(name, "dig") || contains(name, "mine") || contains(name, "chop") || contains(name, "crumble"))
    return crunch(900 + 60 * (number % 13));
  // This comes before the "boss" test, so boss_swing is a swoosh and not a growl.
  if (contains(name, "swing") || contains(name, "flutter") || contains(name, "roll")) return swoosh(600, 2400);
  if (contains(name, "equip") || contains(name, "item") || contains(name, "place") || contains(name, "build") ||
      contains(name, "craft") || contains(name, "shield") || contains(name, "blocked"))
    return thud(160 + 9 * (number % 17), 0.2);
  if (contains(name, "spell") || contains(name, "magic") || contains(name, "portal") ||
      contains(name, "heal") || contains(name, "quest") || contains(name, "skill"))
    return chime(520 + 22 * (number % 19), 0.7);
  if (contains(name, "talk") || contains(name, "hello")) {
    Samples s = silence(0.05);
    // Three syllables rising from 170 to 210 Hz, started 0.19 s apart.
    for (int i = 0; i < 3; ++i) mix(s, voice(170 + 20 * i, 700, 1500, 0.2, 0.17), 0.19 * i);
    return s;
  }
  if (contains(name, "boss") || contains(name, "roar") || contains(name, "fall")) return growl(55, 0.7);
  if (contains(name, "creature") || contains(name, "appear") || contains(name, "croak") ||
      contains(name, "hop") || contains(name, "rise") || contains(name, "puff"))
    return growl(80 + 7 * (number % 11), 0.45);
  // Generic effects for the numbers no routine gives a meaning: a blip each, by number.
  return blip(300 + 17 * (number % 40), 0.5 + 0.02 * (number % 25), 0.12 + 0.01 * (number % 10));
}

// The last stage for every sound: levels it, fades the ends and encodes it. s is taken by value,
// so the caller's buffer stays unchanged. Returns false if the file cannot be opened or not all
// samples are written.
bool write_sound(const fs::path& path, Samples s, float peak) {
  normalize(s, peak);
  edges(s);
  SF_INFO info{};
  info.samplerate = RATE;
  info.channels = 1;
  // The extension alone picks the encoding: exactly ".ogg" gives Vorbis, and anything else is
  // written as 16-bit WAV.
  const bool ogg = path.extension() == ".ogg";
  info.format = ogg ? (SF_FORMAT_OGG | SF_FORMAT_VORBIS) : (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  fs::create_directories(path.parent_path());
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!f) {
    // With no handle to ask, a null argument makes sf_strerror report the error of the failed
    // open.
    std::fprintf(stderr, "gen_sounds: cannot write %s: %s\n", path.c_str(), sf_strerror(nullptr));
    return false;
  }
  if (ogg) {
    // The quality runs from 0 to 1 and has to be set before the first samples are written.
    double q = 0.3;
    sf_command(f, SFC_SET_VBR_ENCODING_QUALITY, &q, sizeof q);
  }
  const sf_count_t n = static_cast<sf_count_t>(s.size());
  // With one channel a frame is one sample, so the sample count can be used as the frame count.
  const bool ok = sf_writef_float(f, s.data(), n) == n;
  sf_close(f);
  return ok;
}

// ---- music ----

double note_freq(int semitones_from_a4) { return 440.0 * std::pow(2.0, semitones_from_a4 / 12.0); }

struct Track {
  int root;       // semitones from A4
  bool minor;
  double bpm;
  int timbre;     // 0 soft pluck, 1 bell, 2 organ
  bool drums;
  // A target length; compose rounds it to whole chord cycles.
  double seconds;
};

// Derives the settings from the name alone, without the random generator, so a track keeps its
// key, tempo and timbre whatever is generated before it. Renaming a track can change them all.
Track track_for(const std::string& name) {
  unsigned h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  Track t{};
  // Gives roots from -14 to -5, which is about 196 to 330 Hz.
  t.root = -14 + static_cast<int>(h % 10);
  t.minor = contains(name, "Battle") || contains(name, "Underworld") || contains(name, "Mine") ||
            contains(name, "Dark") || contains(name, "Night") || contains(name, "Dusk") ||
            contains(name, "DeepSpace") || contains(name, "GameOver") || contains(name, "Dead");
  // Battle and Dead tracks run at 140; the rest fall between 78 and 107.
  t.bpm = contains(name, "Battle") || contains(name, "Dead") ? 140 : 78 + static_cast<int>(h % 30);
  // Uses higher bits of the hash than the root and tempo do, so the timbre is not tied to the key.
  t.timbre = static_cast<int>((h >> 8) % 3);
  t.drums = contains(name, "Battle") || contains(name, "Dead");
  t.seconds = contains(name, "GameOver") ? 10 : 20;
  return t;
}

Samples tone(double freq, double len, int timbre) {
  Samples s = silence(len);
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = double(i) / RATE;
    double v;
    if (timbre == 1) {
      // The partial at 2.76 times the base is not a harmonic, which gives the bell its metallic
      // ring.
      v = (std::sin(2 * PI * freq * t) + 0.3 * std::sin(2 * PI * freq * 2.76 * t)) * std::exp(-t * 4);
    } else if (timbre == 2) {
      v = (std::sin(2 * PI * freq * t) + 0.5 * std::sin(2 * PI * freq * 2 * t) +
           0.25 * std::sin(2 * PI * freq * 3 * t)) * std::min(1.0, t * 30) * std::exp(-t * 1.5);
    } else {
      // ph is the position within the cycle. The formula below turns it into a triangle wave: 1 at
      // ph = 0, -1 at ph = 0.5 and back.
      const double ph = std::fmod(freq * t, 1.0);
      v = (4 * std::fabs(ph - 0.5) - 1) * std::exp(-t * 6);
    }
    // Fades out over the last 20 ms, so notes can follow one another without a click.
    s[i] = static_cast<float>(v * std::min(1.0, (len - t) * 50));
  }
  return s;
}

Samples compose(const Track& t) {
  // Chord roots in scale steps: I vi IV V for major, i VI III VII for minor.
  const int major_prog[4] = {0, 9, 5, 7};
  const int minor_prog[4] = {0, 8, 3, 10};
  const double beat = 60.0 / t.bpm;
  const double bar = 4 * beat;
  const double cycle = 4 * 2 * bar;  // four chords, two bars each
  // Only whole cycles are played, so the music ends where the progression does. At 140 bpm a cycle
  // is 13.7 s, and 20 / 13.7 rounds to 1. A 10 s target at 78 bpm gives 10 / 24.6, which rounds to
  // 0, so max() is needed to get any music.
  const int cycles = std::max(1, static_cast<int>(std::round(t.seconds / cycle)));
  const double total = cycles * cycle;
  Samples s = silence(total);
  const int* prog = t.minor ? minor_prog : major_prog;
  for (int c = 0; c < cycles * 4; ++c) {
    // The progression entries are semitones added to the track's root: 9 above a root of -14 gives
    // -5.
    const int step = prog[c % 4];
    const int root = t.root + step;
    const int third = root + ((t.minor ? (step == 0 || step == 3 ? 3 : 4) : (step == 9 ? 3 : 4)));
    const int fifth = root + 7;
    const double start = c * 2 * bar;
    // Pad: the chord held for two bars, swelling in and out so chords join without a click.
    for (int n : {root, third, fifth}) {
      Samples pad = silence(2 * bar);
      const double f = note_freq(n);
      for (size_t i = 0; i < pad.size(); ++i) {
        const double tt = double(i) / RATE;
        pad[i] = static_cast<float>(std::sin(2 * PI * f * tt) * std::sin(PI * tt / (2 * bar)));
      }
      mix(s, pad, start, 0.12f);
    }
    // Bass on every beat.
    for (int b = 0; b < 8; ++b) mix(s, tone(note_freq(root - 24), beat * 0.9, 2), start + b * beat, 0.35f);
    // Arpeggio in eighths, an octave up.
    const int arp[4] = {root + 12, third + 12, fifth + 12, third + 12};
    // Sixteen eighths fill the two bars, so the four-note figure root, third, fifth, third is
    // played four times per chord.
    for (int e = 0; e < 16; ++e) {
      if (t.minor && e % 8 == 7) continue;  // a breath at the end of each bar
      mix(s, tone(note_freq(arp[e % 4]), beat * 0.5, t.timbre), start + e * beat / 2, 0.3f);
    }
    if (t.drums) {
      for (int b = 0; b < 8; ++b) {
        // The even beats, counted from 0, are struck harder than the odd ones, and the noise hit
        // below falls halfway between beats.
        mix(s, thud(60, 0.15), start + b * beat, b % 2 == 0 ? 0.5f : 0.2f);
        mix(s, crunch(6000, 0.05), start + b * beat + beat / 2, 0.15f);
      }
    }
  }
  // All parts end within their two bars, so this only evens out rounding of a sample or so.
  s.resize(static_cast<size_t>(total * RATE));
  return s;
}

}  // namespace

// Returns 2 for missing arguments, 1 if a sound could not be written or read back, and 0 on
// success. A failure does not stop the run, so one pass reports every bad file.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: gen_sounds <program folder> [stamp file]\n");
    return 2;
  }
  const fs::path app = argv[1];
  const fs::path sfx = app / "SoundFX";
  const fs::path musix = app / "Musix";
  // The folder must exist before the set file is opened, since ofstream does not create folders.
  fs::create_directories(sfx);
  fs::create_directories(musix);
  bool ok = true;

  // The set file and its sounds. Names are generated for numbers without a meaning of their own.
  std::vector<std::string> names(EFFECTS);
  std::vector<int> volumes(EFFECTS, 90);
  for (int k = 0; k < EFFECTS; ++k) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "effect_%03d.wav", k);
    names[k] = buf;
  }
  // Overwrites the generated names, such as "effect_003.wav", and the default volume of 90 where
  // the table has an entry.
  for (const Effect& e : named_effects) {
    names[e.number] = e.file;
    volumes[e.number] = e.volume;
  }
  {
    // Binary mode keeps the written "\r\n" as it is; text mode on Windows would turn it into
    // "\r\r\n".
    std::ofstream ini(sfx / "SoundFX.ini", std::ios::binary);
    for (int k = 0; k < EFFECTS; ++k) {
      // The names go in as they stand in the table, with "Player" and "_en" still in them; only
      // the files on disk get the replaced forms.
      ini << '[' << k << "]\r\nFileName=" << names[k] << "\r\nVolume=" << volumes[k]
          << "\r\nFrequency=0\r\n";
    }
    ok = ok && static_cast<bool>(ini);
  }

  // Every file a load can ask for: each voice set, and each name with and without "_en" (the
  // German game drops it).
  std::vector<std::string> wanted;
  for (int k = 0; k < EFFECTS; ++k) {
    std::vector<std::string> forms{names[k]};
    // Player_hungry_en.wav thus yields two forms in four voices, eight files, while
    // Guard_talk_en.wav yields two.
    if (contains(names[k], "_en")) forms.push_back(replace_all(names[k], "_en", ""));
    for (const std::string& f : forms) {
      if (f.rfind("Player", 0) == 0) {
        for (const char* v : voices) {
          const std::string file = replace_all(f, "Player", v);
          // write_sound stands before "&& ok" so that it still runs after an earlier failure; the
          // other way round, one failure would skip all later files. The effect is chosen by f,
          // the name before the voice set is put in.
          ok = write_sound(sfx / file, voice_effect(f, voice_shape(v)), 0.8f) && ok;
          wanted.push_back(file);
        }
      } else {
        ok = write_sound(sfx / f, plain_effect(k, f), 0.8f) && ok;
        wanted.push_back(f);
      }
    }
  }

  for (const char* m : vdx::music_tracks) {
    ok = write_sound(musix / m, compose(track_for(m)), 0.7f) && ok;
    // Paths in wanted are relative to the SoundFX folder, so the music is reached by going up one
    // level.
    wanted.push_back(std::string("../Musix/") + m);
  }

  // The intro's sounds: a near-silent first key, the music bed and the pilot's line.
  {
    Samples quiet = silence(0.5);
    for (float& v : quiet) v = 0.01f * noise();
    // The final level comes from the 0.02 peak, because normalize rescales the noise whatever
    // factor was used above.
    ok = write_sound(sfx / vdx::intro::kSounds[0], quiet, 0.02f) && ok;
    // "Intro" matches none of the mood words, so the bed is in major and has no drums. Its 20 s
    // default is replaced before compose runs.
    Track bed = track_for("Intro");
    bed.seconds = vdx::intro::kLength + 2;
    ok = write_sound(sfx / vdx::intro::kSounds[1], compose(bed), 0.7f) && ok;
    Samples line = silence(1.6);
    // Five words start 0.28 s apart; the last begins at 1.22 s and ends at 1.48 s, inside the 1.6
    // s buffer.
    for (int w = 0; w < 5; ++w)
      mix(line, voice(150 + 20 * (w % 3), 700 + 90 * w, 1200 + 60 * w, 0.4, 0.26), 0.1 + 0.28 * w, 1.0f);
    ok = write_sound(sfx / vdx::intro::kSounds[2], line, 0.8f) && ok;
    // Every entry of kSounds is checked below, but only the first three are written here, so a new
    // entry needs its own write.
    for (const char* f : vdx::intro::kSounds) wanted.push_back(f);
  }

  // Check what was written can be read back.
  for (const std::string& w : wanted) {
    const fs::path p = sfx / w;
    // libsndfile expects a zeroed info when opening for reading and fills it from the file header.
    SF_INFO info{};
    SNDFILE* f = sf_open(p.c_str(), SFM_READ, &info);
    // A file that opens but holds no frames counts as a failure too.
    if (!f || info.frames <= 0) {
      std::fprintf(stderr, "gen_sounds: %s does not read back\n", p.c_str());
      ok = false;
    }
    if (f) sf_close(f);
  }
  if (!ok) return 1;
  // Written only after every check has passed, so a failed run neither creates nor refreshes the
  // stamp.
  if (argc > 2) std::ofstream(argv[2]) << wanted.size() << " sounds\n";
  return 0;
}
