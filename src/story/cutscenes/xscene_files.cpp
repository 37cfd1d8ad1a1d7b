// Reading a scene: the script, the side files beside it and each mesh's bounds file.
#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "shell/errorlog.h"
#include "shell/gfx_load.h"
#include "shell/helpers.h"
#include "shell/inifile.h"
#include "shell/loading.h"
#include "shell/paths.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "shell/soundload.h"
#include "story/cutscenes/player.h"

namespace vdx {

namespace {

// Longer script or list lines are no line the scene files can hold.
constexpr size_t kMaxLine = 255;

// Thrown by LineReader, number and integer for a line that is missing, too long or malformed.
// LoadXScene catches it, logs it and goes on with the entries read before the throw.
struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Success means the file opened and the stream did not go bad, not that it held anything. An empty
// file gives true with no bytes, so callers must check the size before they decode. If the file
// can't be opened, out keeps its old content.
bool read_whole(const std::string& path, std::vector<uint8_t>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// An empty ext names the script itself; the side files share its name and differ in the extension.
std::string scene_path(const std::string& scene, const char* ext) {
  return find_nocase(app_path("Data\\Cutscenes\\" + scene + ext));
}

std::string data_path(const std::string& name) { return find_nocase(app_path("Data\\" + name)); }

// Text lines ending in LF or CRLF.
std::vector<std::string> split_lines(const std::vector<uint8_t>& bytes) {
  std::vector<std::string> lines;
  std::string cur;
  for (uint8_t b : bytes) {
    if (b == '\n') {
      // A single CR before the LF belongs to the line end. A CR elsewhere in the line stays part
      // of the text.
      if (!cur.empty() && cur.back() == '\r') cur.pop_back();
      lines.push_back(std::move(cur));
      // A moved-from string has no guaranteed content, so it is emptied before the next line is
      // gathered.
      cur.clear();
    } else {
      cur.push_back(static_cast<char>(b));
    }
  }
  // A last line without LF still counts. A file that ends in LF gets no extra empty line: "a LF b
  // LF" gives two lines, and so does "a LF b".
  if (!cur.empty()) {
    if (cur.back() == '\r') cur.pop_back();
    lines.push_back(std::move(cur));
  }
  return lines;
}



// Strings of n characters or fewer become empty instead of wrapping the unsigned length. With n =
// 4, "wall.jpg" gives "wall" and ".jpg" gives an empty string.
std::string drop_last(const std::string& s, size_t n) {
  return s.size() > n ? s.substr(0, s.size() - n) : std::string();
}

// Hands out the script lines strictly in order, so a reader must take a line even when it has no
// use for it. The returned reference points into lines_, which does not change after construction,
// and so holds as long as the reader lives.
class LineReader {
 public:
  explicit LineReader(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  const std::string& next() {
    if (at_ >= lines_.size()) throw ScriptError("line missing");
    const std::string& l = lines_[at_++];
    if (l.size() > kMaxLine) throw ScriptError("line too long");
    return l;
  }

 private:
  std::vector<std::string> lines_;
  size_t at_ = 0;
};

double number(const std::string& s) {
  double v;
  if (!parse_float(s, v)) throw ScriptError("not a number");
  return v;
}

// Accepts leading spaces, one sign and then digits up to the end of the line; a trailing space is
// refused. The limit is checked after each digit, so the 64-bit value can't overflow on a long
// line. It applies before the sign, which means "-2147483647" passes and "-2147483648" throws.
int32_t integer(const std::string& s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool neg = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) neg = s[i++] == '-';
  if (i >= s.size()) throw ScriptError("not an integer");
  int64_t v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') throw ScriptError("not an integer");
    v = v * 10 + (s[i] - '0');
    if (v > INT32_MAX) throw ScriptError("integer too large");
  }
  return static_cast<int32_t>(neg ? -v : v);
}

// A null from the loader is passed on, so callers test the result before they put it into a
// material.
g2::Texture2D* mipmapped(const std::string& name) {
  g2::Texture2D* t = load_texturetemp(name);
  if (t) t->generate_mipmaps();
  return t;
}

// The mask or normal map beside a texture: "<base><suffix>.png", else ".jpg".
std::string side_texture(const std::string& base, const char* suffix) {
  if (base.empty()) return {};
  for (const char* ext : {".png", ".jpg"}) {
    const std::string n = base + suffix + ext;
    if (file_exists(data_path(n))) return n;
  }
  return {};
}

// Sets the three texture names of a mesh from one script line and, for ordinary names, the
// textures of its first material. "wall.jpg" gives the base "wall", then "wall-mask.png" or
// "wall-mask.jpg", and the same with "-bump". Names with one of the two keywords set the name
// fields but leave the material alone. A missing side texture is logged and its field left empty.
void apply_texture_line(TXViewMeshGen2& m, const std::string& line) {
  std::string t = line;
  const std::string l = scene_lower(t);
  const bool keyword = l.find("drkrane") != std::string::npos ||
                       l.find("pistole") != std::string::npos;
  g2::Material* mat = m.mesh && !m.mesh->materials.empty() ? &m.mesh->materials[0] : nullptr;
  if (t.empty()) {
    m.TexFile.clear();
    write_errorlog("Texture not found: ");
  } else if (keyword) {
    // The extension written in the script is ignored here: .png is preferred, then .jpg. If
    // neither exists, TexFile keeps the name without an extension.
    t = drop_last(t, 4);
    if (file_exists(data_path(t + ".png"))) t += ".png";
    else if (file_exists(data_path(t + ".jpg"))) t += ".jpg";
    m.TexFile = t;
  } else {
    g2::Texture2D* tex = mipmapped(t);
    if (mat && tex) mat->diffuse = tex;
    m.TexFile = t;
  }
  // The base is the line without its extension, also for the keyword names.
  const std::string base = drop_last(line, 4);
  m.MaskFile = side_texture(base, "-mask");
  if (m.MaskFile.empty()) {
    write_errorlog("Texture not found: " + base + "-mask.png");
  } else if (!keyword) {
    g2::Texture2D* tex = mipmapped(m.MaskFile);
    if (mat && tex) mat->specular = tex;
  }
  m.NormalsFile = side_texture(base, "-bump");
  if (m.NormalsFile.empty()) {
    write_errorlog("Texture not found: " + base + "-bump.png");
  } else if (!keyword) {
    g2::Texture2D* tex = mipmapped(m.NormalsFile);
    if (mat && tex) mat->normals = tex;
  }
}

// The mesh of each script entry in order; nullptr where the mesh could not be made. A failed
// entry keeps its place, so key record k stays with entry k.
std::vector<TXViewMesh*> entry_meshes;

// The header is three lines: a number that is checked but not kept, the scene length and the entry
// count. An empty second line leaves xscene_length as it was. Then come four lines per entry:
// class name, mesh file, texture and scale. A throw part of the way through leaves the entries
// made so far in place.
void read_script(const std::string& scene) {
  std::vector<uint8_t> bytes;
  if (!read_whole(scene_path(scene, ""), bytes)) throw ScriptError("no script");
  LineReader lines(split_lines(bytes));
  if (const std::string& l1 = lines.next(); !l1.empty()) number(l1);
  if (const std::string& l2 = lines.next(); !l2.empty()) xscene_length = integer(l2);
  const int32_t n = integer(lines.next());
  xscene_mesh_count = 0;
  loading_text = "Loading GFX";
  for (int32_t e = 0; e < n; ++e) {
    const std::string a = lines.next();
    std::string b = lines.next();
    // For other class names the last two characters of the mesh line are cut, so "tree.x" becomes
    // "tree".
    if (a != "TXViewMesh" && a != "TXViewMeshGen2") b = drop_last(b, 2);
    auto mesh = std::make_unique<TXViewMeshGen2>();
    TXViewMeshGen2* m = mesh.get();
    // A successful create has also put the raw pointer into xscene_meshes. Moving the unique_ptr
    // into the store does not move the mesh, so that pointer and m stay valid. After a failure the
    // mesh is destroyed at the end of this pass, which is why m is set to null.
    if (m->create(app_path("Data\\" + b))) {
      xscene_mesh_store.push_back(std::move(mesh));
    } else {
      m = nullptr;
    }
    // Failed entries are counted too, so nIndex is the entry's place in the script, starting at 1,
    // and not its place in xscene_meshes.
    ++xscene_mesh_count;
    if (m) m->nIndex = xscene_mesh_count;
    entry_meshes.push_back(m);
    // The texture and scale lines are read even for a failed mesh; otherwise the next entry would
    // start on the wrong line.
    const std::string c = lines.next();
    if (m) apply_texture_line(*m, c);
    const std::string d = lines.next();
    const float s = d.empty() ? 1.0f : static_cast<float>(number(d));
    if (m) m->scale = {s, s, s};
  }
}

// A key file holding `records` lists: the new form when the file holds them whole, else the
// older form when its size is whole older records; anything else is refused.
bool read_key_file(const std::string& path, size_t records, const char* log_line,
                   const std::vector<TTimelist*>& targets) {
  std::vector<uint8_t> bytes;
  const bool ok = read_whole(path, bytes);
  // Longer files are accepted and the surplus is ignored. A null target is skipped, but its record
  // still takes up its place, because the offset comes from k.
  if (ok && bytes.size() >= records * kTimelistSize) {
    for (size_t k = 0; k < targets.size(); ++k)
      if (targets[k]) read_timelist(bytes.data() + k * kTimelistSize, *targets[k]);
    return true;
  }
  // The log line is written before the older form is tried, so it also appears when that form then
  // loads.
  write_errorlog(log_line);
  if (!ok || bytes.size() % kOldTimelistSize != 0 || bytes.size() < records * kOldTimelistSize ||
      bytes.empty())
    return false;
  for (size_t k = 0; k < targets.size(); ++k)
    if (targets[k]) read_old_timelist(bytes.data() + k * kOldTimelistSize, *targets[k]);
  return true;
}

// The table is filled whole or not at all: a missing or short file leaves it as it was. size is
// the least file size and must cover N records of rec bytes, since the loop makes no further
// check. silent_missing silences a missing file, but a short one is still logged.
template <typename T, size_t N>
void read_table(const std::string& path, size_t size, std::array<T, N>& table,
                void (*read)(const uint8_t*, T&), size_t rec, const char* log_line,
                bool silent_missing) {
  std::vector<uint8_t> bytes;
  if (!read_whole(path, bytes)) {
    if (!silent_missing) write_errorlog(log_line);
    return;
  }
  if (bytes.size() < size) {
    write_errorlog(log_line);
    return;
  }
  for (size_t i = 0; i < N; ++i) read(bytes.data() + i * rec, table[i]);
}

void read_overlay_keys(const std::string& scene) {
  read_table(scene_path(scene, ".bil"), kOverlayFileSize, xscene_overlays, read_xoverlay,
             kXOverlaySize, "Error loading bil for xscene", true);
  bool refused = false;
  // Runs over the whole table, even if no file was read. A texture number past the picture slots
  // becomes -1, so it can't index beyond overlay_textures. Several bad entries give one log line.
  for (TXOverlay& o : xscene_overlays) {
    if (o.texture >= static_cast<int32_t>(kOverlayTextures)) {
      o.texture = -1;
      refused = true;
    }
  }
  if (refused) write_errorlog("Error loading bil for xscene");
}

// Line k fills picture slot k, and the first empty line ends the list. An overlong line is skipped
// but uses up its slot, so later pictures keep their numbers. Slots without a loaded line keep
// what they held.
void read_overlay_pictures(const std::string& scene) {
  std::vector<uint8_t> bytes;
  if (!read_whole(scene_path(scene, ".btx"), bytes)) return;
  const std::vector<std::string> lines = split_lines(bytes);
  for (size_t k = 0; k < lines.size(); ++k) {
    if (lines[k].empty()) break;
    if (k >= kOverlayTextures) {
      write_errorlog("Error loading btx for xscene");
      break;
    }
    if (lines[k].size() > kMaxLine) {
      write_errorlog("Error loading btx for xscene");
      continue;
    }
    overlay_textures[k] = load_texturetemp(lines[k]);
  }
}

// Here overlong lines are cut to kMaxLine instead of refused. Entries beyond the end of the file
// are emptied, while a missing file leaves the old lines in place.
void read_language_lines(const std::string& scene) {
  std::vector<uint8_t> bytes;
  if (!read_whole(scene_path(scene, ".lan"), bytes)) return;
  const std::vector<std::string> lines = split_lines(bytes);
  for (size_t i = 0; i < xscene_lan.size(); ++i)
    xscene_lan[i] = i < lines.size() ? lines[i].substr(0, kMaxLine) : std::string();
}

}  // namespace

// A mesh without a bounds file is a success and keeps its present bounds. A file that exists but
// is unreadable or too short is a failure, as is an index outside xscene_meshes, and LoadXScene
// then gives up.
bool LoadXMeshBounds(const std::string& mesh_file, int32_t index) {
  const std::string path = data_path(scene_file_part(mesh_file) + ".dat");
  if (!file_exists(path)) return true;
  std::vector<uint8_t> bytes;
  if (!read_whole(path, bytes) || bytes.size() < kBoundsFileSize) return false;
  if (index < 0 || static_cast<size_t>(index) >= xscene_meshes.size()) return false;
  TXMeshBounds b;
  read_bounds(bytes.data(), b);
  TXViewMesh& m = *xscene_meshes[static_cast<size_t>(index)];
  for (size_t i = 0; i < 6; ++i) m.Points[i] = {b.Points[i][0], b.Points[i][1], b.Points[i][2]};
  m.bounds = b.bounds;
  return true;
}

// The order matters: the script makes the meshes, the key files fill their time lists, and only
// then can bounds and first poses be set. Bad .pos, .cam or bounds files make it return false;
// errors in the script, sounds, captions or .par are logged and loading goes on.
bool LoadXScene(const std::string& scene) {
  // Default camera keys, one time unit apart, which the .cam file then overwrites.
  for (size_t k = 0; k < kTimelistKeys; ++k) {
    TTimerrecord& r = xscene_camera[k];
    r.PosX = -16;
    r.PosY = r.PosZ = 0;
    r.Xto = r.Yto = r.Zto = 0;
    r.ntime = static_cast<float>(k);
    r.bollinear = false;
  }
  xscene_meshes.clear();
  entry_meshes.clear();

  try {
    read_script(scene);
  } catch (const std::exception&) {
    write_errorlog("Error loading XScene " + scene);
  }

  std::vector<TTimelist*> lists;
  // A failed entry gives a null target, so read_key_file steps over its record and the following
  // meshes still get their own.
  for (TXViewMesh* m : entry_meshes) lists.push_back(m ? &m->TimeList : nullptr);
  if (!read_key_file(scene_path(scene, ".pos"), entry_meshes.size(), "Error loading xscene",
                     lists))
    return false;
  if (!read_key_file(scene_path(scene, ".cam"), 1, "Error loading cam for xscene",
                     {&xscene_camera}))
    return false;

  // Records are decoded into a copy that replaces the table once they have all been read, with
  // played cleared whatever the file says. A missing or short file leaves the present sounds
  // untouched.
  std::array<TXSound, kXSceneKeys> sounds = xscene_sounds;
  std::vector<uint8_t> bytes;
  if (read_whole(scene_path(scene, ".sfx"), bytes) && bytes.size() >= kSfxFileSize) {
    for (size_t i = 0; i < kXSceneKeys; ++i) read_xsound(bytes.data() + i * kXSoundSize, sounds[i]);
    for (TXSound& s : sounds) s.played = false;
    xscene_sounds = sounds;
  } else {
    write_errorlog("Error loading sfx for xscene");
  }
  read_table(scene_path(scene, ".txt"), kCaptionFileSize, xscene_captions, read_xcaption,
             kXCaptionSize, "Error loading txt for xscene", false);
  if (read_whole(scene_path(scene, ".par"), bytes) && bytes.size() >= kParFileSize)
    std::copy_n(bytes.begin(), kParFileSize, xscene_par.begin());
  else
    write_errorlog("Error loading par for xscene");
  read_language_lines(scene);
  read_overlay_keys(scene);
  read_overlay_pictures(scene);

  for (size_t i = 0; i < xscene_meshes.size(); ++i) {
    if (!LoadXMeshBounds(xscene_meshes[i]->name, static_cast<int32_t>(i))) return false;
    // Poses the mesh on its current key without searching the time list or advancing the
    // animation.
    xscene_meshes[i]->set_posrot(false);
  }
  LoadXSceneSounds();
  return true;
}

// -1 marks a key without a sound. Zero would not do, because slot 0 exists once the sounds are
// loaded.
std::array<int32_t, kXSceneKeys> xscene_sound_slots = [] {
  std::array<int32_t, kXSceneKeys> a;
  a.fill(-1);
  return a;
}();

void LoadXSceneSounds() {
  xscene_sound_slots.fill(-1);
  if (!soundsystem) return;
  g2::SoundSystem& ss = *soundsystem;
  // Slot 0 is freed until the count is zero, so the loop depends on free_sound lowering the count.
  // An error while stopping a sound is logged and the slot is still freed.
  while (ss.count() > 0) {
    try {
      if (g2::Sound* s = ss.sound(0)) s->stop();
    } catch (const std::exception&) {
      write_errorlog("Error freeing Soundfiles for XScene");
    }
    ss.free_sound(0);
  }
  // An empty first slot, so the scene's own sounds start at slot 1.
  ss.add_sound(app_path("SoundFX\\"), g2::SoundType::Sound2D, 1);
  for (size_t k = 0; k < kXSceneKeys; ++k) {
    TXSound& key = xscene_sounds[k];
    if (key.file.empty()) continue;
    std::string name = key.file.str();
    // With language 1 each "_en" is cut from the name, whatever its case, and the other characters
    // keep theirs: "Door_EN.wav" becomes "Door.wav". The shorter name is stored in the key and
    // read back from it, so the key and the loaded file agree.
    if (cfg_lang == 1 && scene_lower(name).find("_en") != std::string::npos) {
      std::string cut;
      for (size_t i = 0; i < name.size();) {
        if (i + 3 <= name.size() && scene_lower(name.substr(i, 3)) == "_en") {
          i += 3;
        } else {
          cut.push_back(name[i++]);
        }
      }
      name = cut;
      key.file = name;
      name = key.file.str();
    }
    if (trim_text(name).empty()) continue;
    const std::string path = find_nocase(app_path("SoundFX\\" + name));
    if (!file_exists(path)) write_errorlog("SFX Loading error: " + name);
    try {
      const int slot = ss.add_sound(
          path, cfg_mono < 2 ? g2::SoundType::Sound2D : g2::SoundType::Sound3D, 0);
      // The slot is noted before volume and frequency are set, so a failure there does not lose
      // the sound that was added.
      xscene_sound_slots[k] = slot;
      if (g2::Sound* s = ss.sound(slot)) {
        s->set_volume(read_volume(name));
        s->set_frequency(0);
      }
    } catch (const std::exception&) {
      write_errorlog("SFX Loading error: " + name);
    }
  }
  // The effects' distance rule is for the game's slots; a scene's sounds keep their volume.
  sfx_base_volumes.fill(0);
}

}  // namespace vdx
