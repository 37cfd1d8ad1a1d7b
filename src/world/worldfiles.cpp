/*
 * Saves and loads worlds, characters and building blueprints as sets of fixed-size files. The
 * image functions turn global tables into file bytes and back. Saves pass views of those bytes to
 * write_file_set, which goes through temporary files; loads open and size-check a whole set before
 * reading a byte of it. In load_level the small tables go through buffers and the four big layers
 * straight into the grid, after which read_level_tables rebuilds the rest. Failures end in a false
 * result, a log line or both.
 */
#include "world/worldfiles.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <system_error>
#include <thread>
#include <typeinfo>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "actors/monsters.h"
#include "character/crafting.h"
#include "character/potions.h"
#include "character/inventory.h"
#include "character/player.h"
#include "character/unique.h"
#include "engine/gfx/render.h"
#include "screens/menu.h"
#include "screens/selection.h"
#include "shell/overlays.h"
#include "shell/messages.h"
#include "shell/buttons.h"
#include "shell/capture.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/kit2d.h"
#include "shell/loading.h"
#include "shell/paths.h"
#include "shell/random.h"
#include "shell/records.h"
#include "shell/sound.h"
#include "shell/startup.h"
#include "story/history.h"
#include "world/billboards.h"
#include "world/blueprint_file.h"
#include "world/browsers.h"
#include "world/buildings.h"
#include "world/containers.h"
#include "world/gameview.h"
#include "world/landscape.h"
#include "world/level.h"
#include "world/levelgen.h"
#include "world/levelrender.h"
#include "world/lights.h"
#include "world/mouseaction.h"
#include "world/particles.h"
#include "world/weather.h"

namespace vdx {

namespace fs = std::filesystem;

bool world_loaded = false;
// Raised by load_char before it reads and lowered once all four files are in; while it is set,
// save_char refuses to write.
bool char_unreadable = false;
int32_t file_count = 0;
bool files_save = false;
// Index, within the set being saved, of the file whose write is made to fail; -1 matches none.
int32_t file_write_fail_at = -1;
// Index into load_level's list of files whose read is made to fail; -1 leaves them all alone.
int32_t file_read_fail_at = -1;

// These arrays are written and read as they lie in memory, so a changed grid size has to stop the
// build rather than change the file format unnoticed.
static_assert(sizeof(levelmap) == layer_file_size);
static_assert(sizeof(levelknown) == known_file_size);
static_assert(containers_image_size == containers_file_size);
static_assert(portals_image_size == portals_file_size);

// Accepts a name that can serve as one path component on common file systems. Callers also pass
// joined world and character names, so the limit of 200 bytes covers both together.
bool is_safe_file_name(const std::string& name) {
  if (name.empty() || name.size() > 200) return false;
  // Two dots are refused anywhere, so "a..b" fails as well as "..".
  if (name.find("..") != std::string::npos) return false;
  if (name.front() == ' ' || name.back() == ' ' || name.back() == '.') return false;
  // Read as unsigned, since bytes of non-ASCII letters would otherwise be negative where char is
  // signed and fail the test against 32.
  for (unsigned char ch : name) {
    if (ch < 32 || ch == 127) return false;
    switch (ch) {
      case '/': case '\\': case ':': case '*': case '?': case '"': case '<': case '>': case '|':
        return false;
      default:
        break;
    }
  }
  return true;
}

// --- table images ------------------------------------------------------------------------

// A table of int32 fields without padding is its file's image on a little-endian machine and
// is copied whole; elsewhere it goes field by field.
constexpr bool little_endian = std::endian::native == std::endian::little;
static_assert(sizeof(levelheight) == height_file_size);
// Eight bytes for two int32 fields proves there is no padding, which the whole-table copy relies
// on.
static_assert(sizeof(TLandscape) == 8 && sizeof(landscapes) == landscapes_file_size);
static_assert(sizeof(dayhistory) == history_file_size);

namespace {
template <class T>
std::vector<uint8_t> raw_image(const T& table) {
  const auto* p = reinterpret_cast<const uint8_t*>(&table);
  return {p, p + sizeof table};
}
// Copies the table's full size without looking at the length of the input, so callers compare the
// sizes first.
template <class T>
void read_raw(T& table, std::span<const uint8_t> in) {
  std::memcpy(&table, in.data(), sizeof table);
}
}  // namespace

// Both branches give the same bytes, four per column with the lowest first, so a world can move
// between machines.
std::vector<uint8_t> heights_image() {
  if constexpr (little_endian) {
    return raw_image(levelheight);
  } else {
    std::vector<uint8_t> v(height_file_size);
    for (size_t i = 0; i < LEVEL_COLS; ++i) put_i32(v.data() + 4 * i, levelheight[i]);
    return v;
  }
}
// The size is checked before the table is touched; input of a wrong length leaves the old heights
// in place.
bool read_heights_image(std::span<const uint8_t> in) {
  if (in.size() != height_file_size) return false;
  if constexpr (little_endian) {
    read_raw(levelheight, in);
  } else {
    for (size_t i = 0; i < LEVEL_COLS; ++i) levelheight[i] = get_i32(in.data() + 4 * i);
  }
  return true;
}

// Recipes have no raw shortcut: each is written by its own routine at a fixed stride, recipe i
// starting at potion_recipe_size * i.
std::vector<uint8_t> recipes_image() {
  std::vector<uint8_t> v(recipes_file_size);
  for (size_t i = 0; i < potionrecipes.size(); ++i)
    write_potionrecipe(v.data() + potion_recipe_size * i, potionrecipes[i]);
  return v;
}
bool read_recipes_image(std::span<const uint8_t> in) {
  if (in.size() != recipes_file_size) return false;
  for (size_t i = 0; i < potionrecipes.size(); ++i)
    read_potionrecipe(in.data() + potion_recipe_size * i, potionrecipes[i]);
  return true;
}

std::vector<uint8_t> landscapes_image() {
  if constexpr (little_endian) {
    return raw_image(landscapes);
  } else {
    std::vector<uint8_t> v(landscapes_file_size);
    for (size_t i = 0; i < landscapes.size(); ++i) {
      // Each entry takes 8 bytes, x first: the type of entry 2 lies at 8 * 2 + 4 = 20.
      put_i32(v.data() + 8 * i, landscapes[i].x);
      put_i32(v.data() + 8 * i + 4, landscapes[i].type);
    }
    return v;
  }
}
bool read_landscapes_image(std::span<const uint8_t> in) {
  if (in.size() != landscapes_file_size) return false;
  if constexpr (little_endian) {
    read_raw(landscapes, in);
  } else {
    for (size_t i = 0; i < landscapes.size(); ++i) {
      landscapes[i].x = get_i32(in.data() + 8 * i);
      landscapes[i].type = get_i32(in.data() + 8 * i + 4);
    }
  }
  return true;
}

// Each record takes 16 bytes: x, y, spare, kind. The spare field is carried along unchanged, so
// loading and saving again loses nothing of it.
std::vector<uint8_t> npcs_image() {
  std::vector<uint8_t> v(npcs_file_size);
  for (size_t i = 0; i < npcs.size(); ++i) {
    uint8_t* p = v.data() + 16 * i;
    put_f32(p, npcs[i].x);
    put_f32(p + 4, npcs[i].y);
    put_i32(p + 8, npcs[i].spare);
    put_i32(p + 12, npcs[i].kind);
  }
  return v;
}
bool read_npcs_image(std::span<const uint8_t> in) {
  if (in.size() != npcs_file_size) return false;
  for (size_t i = 0; i < npcs.size(); ++i) {
    const uint8_t* p = in.data() + 16 * i;
    npcs[i].x = get_f32(p);
    npcs[i].y = get_f32(p + 4);
    npcs[i].spare = get_i32(p + 8);
    npcs[i].kind = get_i32(p + 12);
  }
  return true;
}

std::vector<uint8_t> history_image() {
  if constexpr (little_endian) {
    return raw_image(dayhistory);
  } else {
    std::vector<uint8_t> v(history_file_size);
    // One index runs on across the days, so the counters lie day after day without gaps, as in the
    // raw copy.
    size_t k = 0;
    for (const auto& day : dayhistory)
      for (int32_t c : day) put_i32(v.data() + 4 * k++, c);
    return v;
  }
}
bool read_history_image(std::span<const uint8_t> in) {
  if (in.size() != history_file_size) return false;
  if constexpr (little_endian) {
    read_raw(dayhistory, in);
  } else {
    size_t k = 0;
    for (auto& day : dayhistory)
      for (int32_t& c : day) c = get_i32(in.data() + 4 * k++);
  }
  return true;
}

std::vector<uint8_t> blueprint_image() {
  std::vector<uint8_t> v(blueprint_file_size);
  write_blueprint(v.data(), blueprint);
  return v;
}
// Overwrites the global blueprint but not blueprint_bounds; load_building recomputes those
// afterwards.
bool read_blueprint_image(std::span<const uint8_t> in) {
  if (in.size() != blueprint_file_size) return false;
  read_blueprint(in.data(), blueprint);
  return true;
}

// --- files -------------------------------------------------------------------------------

namespace {

// The data is only a view, so the buffer behind it must live until write_file_set returns.
struct OutFile {
  std::string path;
  std::span<const uint8_t> data;
};

// Whole writes and reads on a descriptor, through interruptions and partial transfers.
bool write_all(int fd, const uint8_t* p, size_t n) {
  while (n > 0) {
    const ssize_t k = ::write(fd, p, n);
    if (k < 0 && errno == EINTR) continue;
    // A result of 0 counts as failure too, or the loop could spin without progress.
    if (k <= 0) return false;
    p += k;
    n -= static_cast<size_t>(k);
  }
  return true;
}

bool read_all(int fd, uint8_t* p, size_t n) {
  while (n > 0) {
    const ssize_t k = ::read(fd, p, n);
    if (k < 0 && errno == EINTR) continue;
    // Zero means the file ended early, for instance because it shrank after its size was checked;
    // the caller must then treat the buffer as partly filled.
    if (k <= 0) return false;
    p += k;
    n -= static_cast<size_t>(k);
  }
  return true;
}

// Owns one descriptor and closes it at the end of its life. Declaring the moves rules out copies,
// so two objects never close the same number; a moved-from object holds -1.
class Fd {
 public:
  Fd() = default;
  explicit Fd(int fd) : fd_(fd) {}
  Fd(Fd&& o) noexcept : fd_(std::exchange(o.fd_, -1)) {}
  Fd& operator=(Fd&& o) noexcept {
    if (this != &o) {
      close();
      fd_ = std::exchange(o.fd_, -1);
    }
    return *this;
  }
  ~Fd() { close(); }
  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  // Gives up the number before closing, so a second call does nothing and returns true. The result
  // matters for written files, as a delayed write error may first show at the close.
  bool close() {
    const int fd = std::exchange(fd_, -1);
    return fd < 0 || ::close(fd) == 0;
  }

 private:
  int fd_ = -1;
};

// A rename lives in the folder, not in the file, so flushing the file alone would not make the new
// name last through a crash.
bool sync_folder(const std::string& dir) {
  Fd d(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return d && ::fsync(d.get()) == 0;
}

// The thread takes the descriptors with it and touches nothing of the caller's, which is why it
// can be detached.
void release_later(std::vector<Fd> files) {
  if (files.empty()) return;
  try {
    std::thread([f = std::move(files)]() mutable { f.clear(); }).detach();
  } catch (const std::system_error&) {
    // Closed here, as the vector goes.
  }
}

// Every file goes to "<name>.tmp" beside its final name and is flushed to the disk; only when
// all of them are there are they renamed over the old ones (and the folders flushed), so a
// failed or interrupted save, or a crash, leaves the previous one whole.
bool write_file_set(const std::vector<OutFile>& files) {
  std::error_code ec;
  std::vector<std::string> dirs;
  for (const OutFile& f : files) {
    const std::string dir = fs::path(f.path).parent_path().string();
    // Each folder is listed once, so it is created and flushed once however many files it holds.
    if (std::find(dirs.begin(), dirs.end(), dir) == dirs.end()) dirs.push_back(dir);
  }
  // The error code is not examined here; a folder that could not be made shows as a failed open
  // below.
  for (const std::string& d : dirs) fs::create_directories(d, ec);

  std::vector<Fd> open;
  bool ok = true;
  for (size_t i = 0; i < files.size() && ok; ++i) {
    const std::string tmp = files[i].path + ".tmp";
    Fd fd(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    ok = static_cast<bool>(fd);
    if (!ok) break;
    // The test index is compared first, so the chosen file fails before a byte of it is written.
    ok = file_write_fail_at != static_cast<int32_t>(i) &&
         write_all(fd.get(), files[i].data.data(), files[i].data.size());
    // The disk starts on this file while the next one is written.
    if (ok) ::sync_file_range(fd.get(), 0, 0, SYNC_FILE_RANGE_WRITE);
    // Kept even after a failed write, so the loop below closes it with the others.
    open.push_back(std::move(fd));
  }
  // All the data must be on the disk before the first rename. After a failure the flushing stops,
  // but each file is still closed.
  for (Fd& fd : open) {
    if (ok && ::fsync(fd.get()) != 0) ok = false;
    if (!fd.close()) ok = false;
  }
  // The previous files stay open across the renames, so the time the system takes to free
  // them is spent later on a thread of its own, not in the save.
  std::vector<Fd> old;
  if (ok) {
    for (const OutFile& f : files) {
      // Only files of 1 MiB or more are worth holding. On a first save there is no previous file,
      // and the failed open just gives an empty Fd.
      if (f.data.size() >= (1u << 20)) old.emplace_back(::open(f.path.c_str(), O_RDONLY | O_CLOEXEC));
      ok = ::rename((f.path + ".tmp").c_str(), f.path.c_str()) == 0;
      if (!ok) break;
    }
  }
  release_later(std::move(old));
  if (!ok) {
    // Covers the whole set; for files that were never created or already renamed the unlink simply
    // finds nothing.
    for (const OutFile& f : files) ::unlink((f.path + ".tmp").c_str());
    return false;
  }
  // The new files already stand under their final names here; false means only that the renames
  // are not known to have reached the disk.
  for (const std::string& d : dirs)
    if (!sync_folder(d)) return false;
  return true;
}

struct InFile {
  std::string path;
  size_t size;
  std::vector<uint8_t> data;
  uint8_t* into = nullptr;  // read straight into this table instead of `data`
  int fd = -1;              // open from the size check until read
  bool fail = false;        // tests: the read fails as a disk error would
};

// Closes whatever a set still holds open when it goes out of scope.
struct OpenFiles {
  // A reference, so the guard has to be declared after the vector it watches and go before it.
  std::vector<InFile>& files;
  ~OpenFiles() {
    // Files already read hold -1 and are passed over, so no descriptor is closed twice.
    for (InFile& f : files)
      if (f.fd >= 0) ::close(std::exchange(f.fd, -1));
  }
};

std::string existing(const std::string& path) { return find_nocase(path); }

// Every file must be there with its size, and open, before any is read. `why` names the
// first file that is not, and what is wrong with it.
bool files_whole(std::vector<InFile>& files, std::string* why = nullptr) {
  for (InFile& f : files) {
    f.path = existing(f.path);
    f.fd = ::open(f.path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    // Taken at once, since later library calls may overwrite errno before the message is built.
    const int err = errno;
    if (f.fd < 0 || ::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<uintmax_t>(st.st_size) != f.size) {
      if (why) {
        const std::string name = fs::path(f.path).filename().string();
        if (f.fd < 0) *why = name + ": " + std::strerror(err);
        else if (!S_ISREG(st.st_mode)) *why = name + ": not a file";
        else
          *why = name + ": " + std::to_string(st.st_size) + " bytes, not " +
                 std::to_string(f.size);
      }
      // Files opened so far stay open here; the caller's OpenFiles guard closes them.
      return false;
    }
  }
  // All of them whole: the disk may start on every file at once, the small ones first, as
  // they are read first.
  for (const bool small : {true, false})
    for (InFile& f : files)
      if ((f.size < (1u << 20)) == small) ::posix_fadvise(f.fd, 0, 0, POSIX_FADV_WILLNEED);
  return true;
}

// One read of the whole file into its table or its buffer.
bool read_whole(InFile& f) {
  // A table given in `into` must have room for `size` bytes. It is overwritten as the read goes
  // on, so a failed read leaves it half new.
  uint8_t* to = f.into;
  if (!to) {
    f.data.resize(f.size);
    to = f.data.data();
  }
  const bool ok = !f.fail && read_all(f.fd, to, f.size);
  ::close(std::exchange(f.fd, -1));
  return ok;
}

// Reads the files at the same time, each on a thread of its own but the first, which this thread
// reads; a file whose thread cannot be started is read here too. The grid is copied from the
// page cache (or the disk) by several cores rather than one.
bool read_at_once(std::span<InFile> files) {
  if (files.empty()) return true;
  // Chars rather than bools: the threads write neighbouring entries at the same time, and
  // vector<bool> packs those into shared bytes, which would be a data race.
  std::vector<char> ok(files.size(), 0);
  std::vector<size_t> here = {0};
  {
    // The threads join at the end of this block, so the results are complete before they are
    // checked below.
    std::vector<std::jthread> threads;
    threads.reserve(files.size());
    for (size_t i = 1; i < files.size(); ++i) {
      try {
        // The index is captured by value, because the loop moves on while the thread runs.
        threads.emplace_back([&files, &ok, i] { ok[i] = read_whole(files[i]); });
      } catch (const std::system_error&) {
        here.push_back(i);
      }
    }
    for (size_t i : here) ok[i] = read_whole(files[i]);
  }
  return std::all_of(ok.begin(), ok.end(), [](char c) { return c != 0; });
}

// Checks the set, then reads it file by file and stops at the first error. Its callers use buffers
// only, so on failure no game table has changed yet.
bool read_file_set(std::vector<InFile>& files, std::string* why = nullptr) {
  const OpenFiles guard{files};
  if (!files_whole(files, why)) return false;
  for (InFile& f : files)
    if (!read_whole(f)) {
      if (why) *why = fs::path(f.path).filename().string() + ": read error";
      return false;
    }
  return true;
}

std::string world_path(const std::string& name, const char* ext) {
  return app_path("Worlds\\" + name + ext);
}
std::string char_path(const std::string& name, const char* ext) {
  return app_path("Character\\" + name + ext);
}

// Only `s` is folded to lower case, so `tail` must already be lower case: "Home.LEV" ends with
// ".lev", but nothing would end with ".LEV".
bool ends_with_nocase(const std::string& s, const std::string& tail) {
  if (s.size() < tail.size()) return false;
  for (size_t i = 0; i < tail.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - tail.size() + i])) != tail[i])
      return false;
  return true;
}


// load_char picks the buffers by index, so this order is fixed: player data, item slots, history,
// unique items.
std::vector<InFile> character_files(const std::string& name) {
  return {
      {char_path(name, ".sav"), char_file_size, {}},
      {char_path(name, ".slo"), slots_file_size, {}},
      {char_path(name, ".his"), history_file_size, {}},
      {char_path(name, ".mag"), uniques_file_size, {}},
  };
}

// Shared by save_level and load_level when the world has no name; the count, the mode and the
// choice are set before the list is read and the screen started.
void open_file_browser(bool saving) {
  file_count = 0;
  files_save = saving;
  file_chosen = false;
  readfiles();
  start_showFiles();
}

std::span<const uint8_t> bytes(const uint8_t* p, size_t n) { return {p, n}; }

}  // namespace

// Turns "Home.LEV" into "Home" and returns other names unchanged; a bare extension comes back
// empty.
std::string cut_extension(const std::string& s, const std::string& ext) {
  return ends_with_nocase(s, ext) ? s.substr(0, s.size() - ext.size()) : s;
}

// True means the whole set was written. An empty world name opens the file browser and returns
// false, so false is not always an error.
bool save_level() {
  try {
    if (world_name.empty()) {
      world_name.clear();
      open_file_browser(true);
      return false;
    }
    // The joined name is tested as well, because the position and the picture are kept per
    // character: world "Home" and character "Ann" give "HomeAnn.pos".
    if (!is_safe_file_name(world_name) || !is_safe_file_name(world_name + char_name)) {
      write_errorlog("Error in Saving world " + world_name + ": the name cannot be a file name");
      msg_line1 = translate("This name cannot be used for a file");
      return false;
    }
    world_file = world_name;
    // Negative zone types are made positive before the image is taken, so -3 is saved as 3. This
    // changes the table in memory too.
    for (auto& l : landscapes)
      if (l.type < 0) l.type = -l.type;

    std::vector<uint8_t> density(density_file_size);
    put_i32(density.data(), monster_density);
    std::vector<uint8_t> por(portals_file_size), con(containers_file_size);
    write_portals(std::span<uint8_t, portals_image_size>(por.data(), portals_image_size));
    write_containers(std::span<uint8_t, containers_image_size>(con.data(), containers_image_size));
    // Named locals, not temporaries: the file list below only views them until the write is done.
    const auto top = heights_image(), pot = recipes_image(), lan = landscapes_image(),
               npc = npcs_image();
    std::vector<uint8_t> pos(respawn_file_size);
    put_f32(pos.data(), respawn_x);
    put_f32(pos.data() + 4, respawn_y);
    put_f32(pos.data() + 8, respawn_z);

    const std::string& n = world_name;
    // The .bac file is written empty, and load_level does not ask for it. The failure index for
    // tests counts along this list from 0.
    const std::vector<OutFile> files = {
        {world_path(n, ".lev"), bytes(levelmap, layer_file_size)},
        {world_path(n, ".le2"), bytes(levelback, layer_file_size)},
        {world_path(n, ".le3"), bytes(levelliquid, layer_file_size)},
        {world_path(n, ".bac"), {}},
        {world_path(n, ".kno"), bytes(levelknown, known_file_size)},
        {world_path(n, ".top"), top},
        {world_path(n, ".sky"), bytes(levelsky, sky_file_size)},
        {world_path(n, ".dat"), density},
        {world_path(n, ".por"), por},
        {world_path(n, ".con"), con},
        {world_path(n, ".pot"), pot},
        {world_path(n, ".lan"), lan},
        {world_path(n, ".npc"), npc},
        {world_path(n + char_name, ".pos"), pos},
    };
    if (!write_file_set(files)) {
      write_errorlog("Error in Saving world " + n);
      msg_line1 = translate("The world could not be saved");
      return false;
    }
    // Taken only once the set is in place; the picture has no part in the result.
    g2::gfx::save_screenshot(world_path(n + char_name, ".jpg"));
    msg_line1 = translate("Saved world and player successfully");
    return true;
  } catch (const std::exception& e) {
    write_errorlog(std::string("Error in Saving world ") + exception_text(e));
    msg_line1 = translate("The world could not be saved");
    return false;
  }
}

// Rebuilds what the small files hold, with the tables in the fixed order of `sizes`. load_level
// fills the grid layers beforehand, so the clearing here must leave them alone.
bool read_level_tables(std::span<const std::span<const uint8_t>> t) {
  static constexpr size_t sizes[level_table_count] = {
      height_file_size,     sky_file_size,     density_file_size,    portals_file_size,
      containers_file_size, recipes_file_size, landscapes_file_size, npcs_file_size};
  if (t.size() != level_table_count) return false;
  // All sizes are checked before the clearing, so a false result leaves the world as it was. It
  // also means the readers below cannot fail on length, and their results are not looked at.
  for (size_t i = 0; i < level_table_count; ++i)
    if (t[i].size() != sizes[i]) return false;

  clear_level_but_layers();
  read_heights_image(t[0]);
  std::copy(t[1].begin(), t[1].end(), levelsky);
  monster_density = get_i32(t[2].data());
  read_portals(t[3].first<portals_image_size>());
  read_containers(t[4].first<containers_image_size>());
  read_recipes_image(t[5]);
  read_landscapes_image(t[6]);

  // The zones taken again, into the entries of types 2, 1, 3, 3, 4, 5, 7, 6.
  landscape_starts[0] = take_landscape(2);
  landscape_starts[1] = take_landscape(1);
  landscape_starts[2] = take_landscape(3);
  landscape_starts[3] = take_landscape(3);
  landscape_starts[4] = take_landscape(4);
  landscape_starts[5] = take_landscape(5);
  landscape_starts[7] = take_landscape(7);
  landscape_starts[6] = take_landscape(6);

  for (int i = 0; i < 100; ++i) npcs[static_cast<size_t>(i)].kind = 0;
  read_npcs_image(t[7]);
  for (int i = 0; i < 100; ++i) {
    const TNpcSpawn& s = npcs[static_cast<size_t>(i)];
    // A kind of 0 or less marks an empty record and is passed over without a log line.
    if (s.kind <= 0) continue;
    // Only NPC kinds at a cell of the grid come back; the record itself stays as read.
    const int32_t kind = s.kind & 0xFF;
    // Infinite and NaN coordinates are ruled out along with those beyond the last column or row.
    const bool cell = std::isfinite(s.x) && std::isfinite(s.y) && s.x >= 0 &&
                      s.x <= float(LEVEL_COLS - 1) && s.y >= 0 && s.y <= float(LEVEL_ROWS - 1);
    // Only the low byte was taken above: a stored 286 is 256 + 30 and comes back as kind 30, while
    // 50 is logged and skipped.
    if (kind < 30 || kind > 49 || !cell) {
      log_error("NPC record " + std::to_string(i) + " not recreated");
      continue;
    }
    add_monster(s.x, s.y, static_cast<uint8_t>(kind), false, true);
  }
  return true;
}

// Checks the whole set, reads the small tables, then the layers, and only then rebuilds the world
// from the buffers. False comes with the file browser for an empty name and with the main menu for
// a failed load; after an exception it comes with a log line alone.
bool load_level() {
  try {
    paused = false;
    quit_request = false;
    built_workbench = false;
    world_file = world_name;
    game_camera.x = game_camera.y = 1.0f;
    if (world_name.empty()) {
      clear_level();
      open_file_browser(false);
      return false;
    }
    last_name = cut_extension(world_name, ".lev");
    // Decided before a path is built from the name, so a refused name never reaches the disk.
    const bool safe = is_safe_file_name(world_name) && is_safe_file_name(world_name + char_name);
    const bool there = safe && file_exists(existing(world_path(world_name, ".lev")));
    std::vector<InFile> files;
    if (there) {
      const std::string& l = last_name;
      const std::string& n = world_name;
      // The order matters twice: entries 0 to 3 are the layers that go straight into the grid, and
      // those from 4 on match the order read_level_tables expects.
      files = {
          {world_path(l, ".lev"), layer_file_size, {}, levelmap},
          {world_path(l, ".le2"), layer_file_size, {}, levelback},
          {world_path(l, ".le3"), layer_file_size, {}, levelliquid},
          {world_path(l, ".kno"), known_file_size, {}, levelknown},
          {world_path(n, ".top"), height_file_size, {}},
          {world_path(n, ".sky"), sky_file_size, {}},
          {world_path(n, ".dat"), density_file_size, {}},
          {world_path(n, ".por"), portals_file_size, {}},
          {world_path(n, ".con"), containers_file_size, {}},
          {world_path(n, ".pot"), recipes_file_size, {}},
          {world_path(n, ".lan"), landscapes_file_size, {}},
          {world_path(n, ".npc"), npcs_file_size, {}},
      };
    }
    if (file_read_fail_at >= 0 && static_cast<size_t>(file_read_fail_at) < files.size())
      files[static_cast<size_t>(file_read_fail_at)].fail = true;
    // A world with a missing or short file is not loaded: the one in memory stays. Every file
    // is open with its size right before anything is read.
    const OpenFiles guard{files};
    bool whole = there && files_whole(files);
    if (whole) {
      // The loading picture is drawn before the reads, which block this thread, and only when the
      // set has passed its check.
      loading_text = "Loading World";
      screen_state = SCREEN_LOADING;
      do_loadingscene();
      // The small tables into buffers first; then the layers straight into the grid, which
      // they fill whole, so the grid needs no clearing before. Only a read error after every
      // size was right can stop it there, and then the world is emptied rather than left
      // half read.
      for (size_t i = 4; i < files.size() && whole; ++i) whole = read_whole(files[i]);
      if (whole) {
        // The four layers go into four separate tables, so the threads never write to the same
        // memory.
        whole = read_at_once(std::span<InFile>(files.data(), 4));
        if (!whole) {
          // The known map is one of the four tables being filled, so it is wiped here as well.
          clear_level();
          std::memset(levelknown, 0, sizeof levelknown);
        }
      }
    }
    if (!whole) {
      // A damaged set or a refused name gives a message and a log line; a name with no world
      // behind it just gives an empty world.
      if (there || !safe) {
        write_errorlog("Error loading level");
        msg_line1 = translate("The world could not be read: ") + world_name;
        msg_line2.clear();
        msg_timer = 8;  // the main menu shows it while this runs
      } else {
        clear_level();
      }
      timer_off();
      reset_scene_clock();
      timer_on();
      hovered_button = -1;
      start_menu(false, true);
      screen_state = SCREEN_MENU;
      world_loaded = true;
      return false;
    }

    std::vector<std::span<const uint8_t>> tables;
    // These are views into the buffers of `files`, which stay alive to the end of the function.
    for (size_t i = 4; i < files.size(); ++i) tables.emplace_back(files[i].data);
    read_level_tables(tables);

    // This file may be missing, as for a character who never saved in this world; the load still
    // succeeds and the respawn point stays as it is.
    std::vector<InFile> pos = {{world_path(world_name + char_name, ".pos"), respawn_file_size, {}}};
    if (read_file_set(pos)) {
      respawn_x = get_f32(pos[0].data.data());
      respawn_y = get_f32(pos[0].data.data() + 4);
      respawn_z = get_f32(pos[0].data.data() + 8);
    }
    // The flag is not stored in a file but found again by searching the grid for block 102.
    built_workbench = std::memchr(levelmap, 102, LEVEL_CELLS) != nullptr;
    // Behind the menu the view goes to a random level point. The count is tested first, so no
    // point is drawn from an empty list.
    if ((screen_state == SCREEN_MENU || next_screen == SCREEN_MENU) && level_point_count > 0) {
      const TLevelPoint& p = level_points[static_cast<size_t>(Random(level_point_count))];
      view_x = static_cast<float>(p.x);
      view_y = static_cast<float>(p.y);
    }
    return true;
  } catch (const std::exception&) {
    write_errorlog("Error loading level");
    return false;
  }
}

bool save_char() {
  try {
    if (char_name.empty()) {
      write_errorlog("Error: empty char name saving char");
      // The later line wins: the name in the player data beats the edited text, and "Player1"
      // serves when both are empty.
      if (!edit_text.empty()) char_name = edit_text;
      if (!playerdata.name.empty()) char_name = playerdata.name.str();
      if (char_name.empty()) char_name = "Player1";
    }
    if (!is_safe_file_name(char_name)) {
      write_errorlog("Error in Saving char " + char_name + ": the name cannot be a file name");
      msg_line1 = translate("This name cannot be used for a file");
      return false;
    }
    // Files that could not be read whole are kept for the player to look into, not replaced
    // by a blank character.
    if (char_unreadable) {
      write_errorlog("Error in Saving char " + char_name + ": its files could not be read");
      msg_line1 = translate("The character could not be saved");
      return false;
    }
    // The buffers are filled from memory before any file is opened, so an exception here leaves
    // the saved character alone.
    std::vector<uint8_t> sav(char_file_size), slo(slots_file_size), mag(uniques_file_size);
    write_playerdata(sav);
    write_itemslots(slo);
    write_uniqueitems(mag);
    const auto his = history_image();
    const std::vector<OutFile> files = {
        {char_path(char_name, ".sav"), sav},
        {char_path(char_name, ".slo"), slo},
        {char_path(char_name, ".his"), his},
        {char_path(char_name, ".mag"), mag},
    };
    if (!write_file_set(files)) {
      write_errorlog("Error in Saving char " + char_name);
      msg_line1 = translate("The character could not be saved");
      return false;
    }
    // Updated only after the four files are in place, so a failed save leaves the continue
    // information as it was.
    save_continueinfo();
    return true;
  } catch (const std::exception& e) {
    write_errorlog(std::string("Error in Saving char ") + exception_text(e));
    msg_line1 = translate("The character could not be saved");
    return false;
  }
}

bool load_char() {
  try {
    edit_text = char_name;
    msg_line1 = translate("Loading character, please wait...");
    edit_text = cut_extension(edit_text, ".sav");
    bool ok = false;
    // Set first, so that a refused name, a failed read or an exception leaves it set without
    // further care.
    char_unreadable = true;
    if (!is_safe_file_name(edit_text)) {
      write_errorlog("Error loading character " + edit_text + ": not a file name");
    } else {
      std::vector<InFile> files = character_files(edit_text);
      // A character missing a file or with a short one is not mixed into the one in memory,
      // cannot be continued and is never saved over.
      std::string why;
      if (!read_file_set(files, &why)) {
        char_unreadable = true;
        write_errorlog("Error loading character " + edit_text + ": " + why);
      } else {
        char_unreadable = false;
        read_playerdata(files[0].data);
        // Gender 0 goes with heads from 2 up, so a stored 0 or 1 is raised to 2.
        if (playerdata.gender == 0 && playerdata.head < 2) playerdata.head = 2;
        read_itemslots(files[1].data);
        read_history_image(files[2].data);
        read_uniqueitems(files[3].data);
        ok = true;
      }
    }
    // Runs after a failed read too, so the loading screen gives way to the game either way; the
    // caller has to look at the result.
    tutorial = false;
    reset_scene_clock();
    wander_timer = 0;
    set_playertitle();
    if (screen_state == SCREEN_LOADING) {
      screen_state = SCREEN_GAME;
      timer_on();
    }
    return ok;
  } catch (...) {
    char_unreadable = true;
    return false;
  }
}

// Tests presence, type and size without reading the contents. The files are opened for the check,
// and the guard closes them again on return.
bool character_whole(const std::string& name, std::string* why) {
  if (!is_safe_file_name(name)) {
    if (why) *why = "not a file name";
    return false;
  }
  std::vector<InFile> files = character_files(name);
  const OpenFiles guard{files};
  return files_whole(files, why);
}

// A refused name sets a message; a failed write is told to the caller by the result alone.
bool save_building(const std::string& sName) {
  if (!is_safe_file_name(sName)) {
    msg_line1 = translate("This name cannot be used for a file");
    return false;
  }
  const auto img = blueprint_image();
  return write_file_set({{app_path("Buildings\\" + sName + ".bui"), img}});
}

void load_building(const std::string& sName) {
  try {
    std::vector<InFile> f = {{app_path("Buildings\\" + sName + ".bui"), blueprint_file_size, {}}};
    // The name is tested before the path is looked up, so a refused name is logged as not found.
    if (!is_safe_file_name(sName) || !file_exists(existing(f[0].path))) {
      write_errorlog("Cannot find building: " + sName);
    } else if (!read_file_set(f)) {
      write_errorlog("Error loading building " + sName);
    } else {
      read_blueprint_image(f[0].data);
    }
    // Done after a failed load as well; the bounds then describe the blueprint still in memory.
    blueprint_bounds = compute_blueprint_bounds();
  } catch (const std::exception&) {
    write_errorlog("Error loading building " + sName);
  }
}

// Resets the flags and the test switches only; the world and character tables keep their contents.
void reset_worldfiles() {
  world_loaded = false;
  char_unreadable = false;
  file_count = 0;
  files_save = false;
  file_write_fail_at = -1;
  file_read_fail_at = -1;
}

}  // namespace vdx
