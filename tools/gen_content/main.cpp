// Writes the placeholder content into a program folder: one file below "Data/" for every
// name the asset tables load, and the splash picture beside the program.
//   vdx_gen_content <program folder>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "images.h"
#include "intro.h"
#include "meshes.h"
#include "shell/asset_names.h"

namespace fs = std::filesystem;

namespace {

// Asset names separate folders with backslashes, which std::filesystem treats as ordinary
// characters outside Windows. With '/' in their place, a name such as "a\b.x" splits into folder a
// and file b.x, so main can create the parent folder before it writes.
std::string to_path(std::string name) {
  for (char& c : name)
    if (c == '\\') c = '/';
  return name;
}

// Only the characters of s are lowered, so ext must be given in lower case. A string shorter than
// ext returns false before s.size() - n could wrap round.
bool ends_with_nocase(const std::string& s, const char* ext) {
  const size_t n = std::char_traits<char>::length(ext);
  if (s.size() < n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != ext[i]) return false;
  return true;
}

bool write_texture(const fs::path& path, const std::string& name) {
  const gen::Image img = gen::make_texture(name);
  return ends_with_nocase(name, ".jpg") ? gen::write_jpeg(path.string(), img)
                                        : gen::write_png(path.string(), img);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <program folder>\n", argv[0]);
    return 2;
  }
  const fs::path root(argv[1]);
  const fs::path data = root / "Data";
  std::error_code ec;
  fs::create_directories(data, ec);
  int written = 0, failed = 0;
  for (const vdx::AssetFile& f : vdx::all_asset_files()) {
    const fs::path path = data / to_path(f.name);
    // Passing ec stops create_directories from throwing. Its value isn't read: a folder that
    // couldn't be made shows up as a failed write just below.
    fs::create_directories(path.parent_path(), ec);
    bool ok;
    if (f.kind == vdx::AssetKind::mesh) {
      std::ofstream out(path, std::ios::binary);
      out << gen::write_x(gen::make_model(f.name));
      ok = static_cast<bool>(out);
    } else {
      ok = write_texture(path, f.name);
    }
    if (ok) {
      ++written;
    } else {
      ++failed;
      std::fprintf(stderr, "could not write %s\n", path.string().c_str());
    }
  }
  const std::string splash = vdx::asset_names().splash;
  // The splash picture goes into root itself, not Data, and a failure here also makes the exit
  // code 1.
  if (!write_texture(root / splash, splash)) ++failed;
  if (!gen::write_intro(data)) {
    ++failed;
    std::fprintf(stderr, "could not write the intro\n");
  }
  std::printf("placeholder content: %d files in %s\n", written + 1, data.string().c_str());
  return failed == 0 ? 0 : 1;
}
